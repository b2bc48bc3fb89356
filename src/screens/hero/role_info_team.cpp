// The hero information screen's team tab: the mercenary list, the two team slots filled by
// dragging a portrait, emptied through the member's property sheet, and the team tutorial.

#include <cstdlib>

#include "engine/director/touch.h"
#include "engine/resources/texture.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/core/utility_nodes.h"
#include "src/core/game_tools_words.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/role_property.h"

namespace {

// Slot rectangles in pixels relative to the team tab node.
constexpr engine::Rect kSlotRects[2] = {{347, 463, 70, 70}, {347, 282, 70, 70}};

// The slot number, 1 or 2, indexes the team list directly, while kSlotRects is read with slot - 1.
// Null means that there is no hero or that the slot is empty.
RQHero* teamHero(RQHero* hero, int slot) { return hero ? hero->getTeamList()[static_cast<std::size_t>(slot)].hero : nullptr; }

}  // namespace

// Fills the tab node with tag 2 and makes the two slot cells and the drag portrait. It must run
// before placeInSlot or emptySlot, which use the slot cells without a null check.
void RoleInfoLayer::buildTeamHeader() {
    engine::Node* tab = getChildByTag(2);
    if (tab == nullptr || hero == nullptr) return;
    if (engine::Sprite* portrait = engine::Sprite::create(hero->getImagePath())) {
        portrait->setAnchorPoint({0, 0});
        portrait->setScale(0.7f);
        portrait->setPositionInPixels({73, 320});
        tab->addChild(portrait, 3, kTeamPortraitTag);
    }
    // A label that could not be made is left out and the rest of the header still appears. The
    // anchor is the left edge at half height, so longer text grows to the right.
    auto addLabel = [tab](engine::LabelTTF* label, engine::Point at, engine::Color3B colour) {
        if (label == nullptr) return;
        label->setAnchorPoint({0, 0.5f});
        label->setPositionInPixels(at);
        label->setColor(colour);
        tab->addChild(label, 3);
    };
    addLabel(engine::LabelTTF::create(hero->getName(), sFontNormal, static_cast<float>(custom_font_size[2])), {73, 300},
             {248, 227, 172});
    addLabel(engine::LabelTTF::create("Lv." + std::to_string(hero->getLevel()), sFontNormal,
                                      static_cast<float>(custom_font_size[2])),
             {230, 300}, {219, 189, 99});
    if (engine::Sprite* badge = Utility::spriteWithSpriteFile(name_families::kGradeBadge.where,
                                                              name_families::kGradeBadge.name(hero->getGrade()))) {
        badge->setAnchorPoint({0, 0.5f});
        badge->setPositionInPixels({76, 270});
        // Our grade shields are drawn for the lists; at full size this one would reach up into the
        // name and under the grade's word, which both stand closer than its size.
        badge->setScale(0.7f);
        tab->addChild(badge, 3);
    }
    addLabel(engine::LabelTTF::create(Utility::getWordWithFile(name_families::kGradeName.where,
                                                               name_families::kGradeName.name(hero->getGrade())),
                                      sFontNormal, static_cast<float>(iFontSize[24])),
             {113, 270}, {99, 246, 253});
    // These cells show who fills the slots and are separate from the list's rows. An empty slot
    // gets a cell with a null hero, which placeInSlot and emptySlot later reset in place.
    firstSlotCell = new RQMercenaryListItem(teamHero(hero, 1), 0, 0, 0, 0, 0);
    firstSlotCell->setPositionInPixels({472, 513});
    tab->addChild(firstSlotCell, 4);
    secondSlotCell = new RQMercenaryListItem(teamHero(hero, 2), 0, 0, 0, 0, 0);
    secondSlotCell->setPositionInPixels({472, 332});
    tab->addChild(secondSlotCell, 4);
    // The member's portrait sits in its slot's frame, the one place that takes a drop: the row
    // moves left and down by what its portrait stands off the frame's middle.
    for (int slot = 1; slot <= 2; ++slot) {
        RQMercenaryListItem* cell = slot == 1 ? firstSlotCell : secondSlotCell;
        // Without a portrait there is nothing to measure, so the cell keeps the position set
        // above.
        if (cell->getPortrait() == nullptr) continue;
        const engine::Rect frame = teamSlotOnScreen(slot);
        const engine::Rect portrait = Utility::getNodeTouchRect(cell->getPortrait());
        // The cell moves by frame middle minus portrait middle. With the frame's middle at (100,
        // 200) and the portrait's at (112, 205), it moves by (-12, -5). The portrait is measured
        // after the cell has joined the tab, and the sum is in points, hence setPosition and not
        // setPositionInPixels.
        cell->setPosition({cell->getPosition().x + frame.getMidX() - portrait.getMidX(),
                           cell->getPosition().y + frame.getMidY() - portrait.getMidY()});
    }
    dragPortrait = Utility::spriteWithSpriteFile("touxiang fang.sprite", "clip0");
    // It carries whichever portrait is dragged: with its sheet unread, mercenaries are still dragged.
    if (dragPortrait == nullptr) dragPortrait = engine::Sprite::create();
    if (dragPortrait) {
        dragPortrait->setAnchorPoint({0.5f, 0.5f});
        dragPortrait->setVisible(false);
        dragPortrait->setScale(0.8f);
        // A child of the whole layer, not of the tab, so it takes the touch's position without the
        // tab's offset.
        addChild(dragPortrait, 10001);
    }
}

// Rebuilds the rows from the hero's mercenaries. firstSlotMember and secondSlotMember point at
// rows of this list, so they are cleared along with the old rows and found again by comparing hero
// pointers. A slot whose hero is not in the list keeps a null member.
void RoleInfoLayer::refreshTeamList() {
    if (teamList == nullptr || hero == nullptr) return;
    teamList->removeAllItems();
    firstSlotMember = nullptr;
    secondSlotMember = nullptr;
    for (RQHero* mercenary : hero->getMercenaryList()) {
        auto* cell = new RQMercenaryListItem(mercenary, 0, 0, 0, 0, 0);
        if (mercenary == teamHero(hero, 1)) {
            firstSlotMember = cell;
            cell->setMember(true, 1);
        } else if (mercenary == teamHero(hero, 2)) {
            secondSlotMember = cell;
            cell->setMember(true, 2);
        }
        teamList->addItem(cell);
    }
    teamList->refresh();
}

// The slot must be 1 or 2. The tab's origin is added in pixels before the conversion to points:
// with the tab at (20, 10), slot 2 covers 70 by 70 pixels from (367, 292). A missing tab counts as
// origin (0, 0).
engine::Rect RoleInfoLayer::teamSlotOnScreen(int slot) const {
    const engine::Node* tab = const_cast<RoleInfoLayer*>(this)->getChildByTag(2);
    const engine::Point origin = tab ? tab->getPositionInPixels() : engine::Point{};
    const engine::Rect& pixels = kSlotRects[slot - 1];
    return GameTools::RQ_RECT_PIXELS_TO_POINTS(
        {origin.x + pixels.origin.x, origin.y + pixels.origin.y, pixels.size.width, pixels.size.height});
}

bool RoleInfoLayer::inTeamSlot(int slot, engine::Point point) const { return teamSlotOnScreen(slot).containsPoint(point); }

// Starts a new gesture: state 0 is undecided, 1 is dragging a portrait, 2 is scrolling the list. A
// touch on a filled slot opens the member's sheet at once, with the remove handler of that slot;
// on an empty slot it opens nothing.
void RoleInfoLayer::teamTouchBegan(engine::Touch* touch, engine::Point point) {
    teamDragState = 0;
    teamListTouched = teamList && teamList->containsTouch(touch);
    teamTouchDownPoint = point;
    for (int slot = 1; slot <= 2; ++slot) {
        RQMercenaryListItem* member = slot == 1 ? firstSlotMember : secondSlotMember;
        if (!inTeamSlot(slot, point)) continue;
        if (member) {
            auto* sheet = new RQRoleProperty(member->getHero(), 3);
            sheet->setSelector(this, slot == 1 ? &RoleInfoLayer::handleRemoveMember1 : &RoleInfoLayer::handleRemoveMember2);
            addChild(sheet, 1000);
        }
        return;
    }
}

void RoleInfoLayer::teamTouchMoved(engine::Touch* touch, engine::Point point) {
    const int dx = static_cast<int>(point.x - teamTouchDownPoint.x);
    const int dy = static_cast<int>(point.y - teamTouchDownPoint.y);
    // Movement under 11 points on both axes is ignored, so a slightly shaky tap starts neither a
    // drag nor a scroll. The differences are cut to whole numbers first: 10.9 counts as 10.
    if ((std::abs(dx) < 11 && std::abs(dy) < 11) || !teamListTouched || teamList == nullptr) return;
    if (teamDragState == 0) {
        // The first large enough move settles the direction. A move of (6, 12) is steep enough to
        // scroll, as 12 >= 2 * 6; (12, 5) picks up the portrait. Once set, the state holds until
        // the touch ends.
        if (std::abs(dy) >= 2 * std::abs(dx)) {
            teamDragState = 2;
            return;
        }
        auto* cell = dynamic_cast<RQMercenaryListItem*>(teamList->getSelectItem());
        // The state stays 0 here, so the next move tries again.
        if (cell == nullptr || dragPortrait == nullptr) return;
        if (engine::Sprite* portrait = cell->getPortrait(); portrait && portrait->getTexture()) {
            dragPortrait->setTexture(portrait->getTexture());
            // The rectangle goes with the texture, so that the drag portrait shows the same part
            // of it as the row does.
            dragPortrait->setTextureRect(portrait->getTextureRect());
        }
        dragPortrait->setPositionInPixels(GameTools::RQ_POINT_POINTS_TO_PIXELS(point));
        dragPortrait->setVisible(true);
        // placeInSlot hands this value to the hero, so it must be set before any drop. An empty
        // slot is written as {-1, nullptr}.
        draggedTeammate = {1, cell->getHero()};
        teamDragState = 1;
    } else if (teamDragState == 1) {
        if (dragPortrait) dragPortrait->setPositionInPixels(GameTools::RQ_POINT_POINTS_TO_PIXELS(point));
    } else {
        teamList->ccTouchMoved(touch);
    }
}

// Puts the row's mercenary into the slot and keeps four things in step: the row's mark, the member
// pointer, the slot cell and the hero's team. The caller must have set draggedTeammate to the same
// mercenary, since that is what the hero receives.
void RoleInfoLayer::placeInSlot(int slot, RQMercenaryListItem* cell) {
    RQMercenaryListItem*& member = slot == 1 ? firstSlotMember : secondSlotMember;
    RQMercenaryListItem*& other = slot == 1 ? secondSlotMember : firstSlotMember;
    // The old mark goes before the new one is set, so a mercenary dropped on the slot it already
    // fills ends up marked.
    if (member) member->setMember(false, slot);
    member = cell;
    cell->setMember(true, slot);
    (slot == 1 ? firstSlotCell : secondSlotCell)->reset(cell->getHero(), 0);
    if (slot == 1) {
        hero->setMember1(draggedTeammate);
    } else {
        hero->setMember2(draggedTeammate);
    }
    // One mercenary cannot hold both slots. With B in slot 1 and A in slot 2, dropping A on slot 1
    // leaves A there and slot 2 empty; the two do not swap, and B is out of the team.
    if (other == cell) {
        other = nullptr;
        (slot == 1 ? secondSlotCell : firstSlotCell)->reset(nullptr, 0);
        if (slot == 1) {
            hero->setMember2({-1, nullptr});
        } else {
            hero->setMember1({-1, nullptr});
        }
    }
}

// A portrait let go outside both slots changes nothing in the team. During the tutorial slot 1
// alone takes a drop, and the list is not told that the touch ended.
void RoleInfoLayer::teamTouchEnded(engine::Touch* touch, engine::Point point) {
    if (!teamListTouched) return;
    if (teamDragState == 1 && teamList) {
        if (auto* cell = dynamic_cast<RQMercenaryListItem*>(teamList->getSelectItem())) {
            if (inTeamSlot(1, point)) {
                placeInSlot(1, cell);
                if (isTeachStatus) handleCompleteLoadMer();
            } else if (inTeamSlot(2, point) && !isTeachStatus) {
                placeInSlot(2, cell);
            }
        }
    }
    if (!isTeachStatus && teamList) teamList->ccTouchEnded(touch);
    teamDragState = 0;
    if (dragPortrait) dragPortrait->setVisible(false);
    teamListTouched = false;
}

// The row stays in the list and loses its mark, which has to happen before the member pointer is
// cleared. With no row known for the slot, the slot cell and the hero's entry are still emptied.
void RoleInfoLayer::emptySlot(int slot) {
    RQMercenaryListItem*& member = slot == 1 ? firstSlotMember : secondSlotMember;
    if (member) member->setMember(false, slot);
    (slot == 1 ? firstSlotCell : secondSlotCell)->reset(nullptr, 0);
    member = nullptr;
    if (slot == 1) {
        hero->setMember1({-1, nullptr});
    } else {
        hero->setMember2({-1, nullptr});
    }
}

void RoleInfoLayer::handleRemoveMember1(engine::Node* sheet) {
    emptySlot(1);
    if (sheet) sheet->removeFromParent(true);
}

void RoleInfoLayer::handleRemoveMember2(engine::Node* sheet) {
    emptySlot(2);
    if (sheet) sheet->removeFromParent(true);
}

// --- the team tutorial ---

void RoleInfoLayer::handleTeam() {
    changeLayer(2);
    addTeachLayer("mercenary/teach_team_enter3.plist", &RoleInfoLayer::handleOpenMerPro);
}

// The tutorial runs from handleTeam through this sheet to handleCloseMerPro, then a drop into slot
// 1, handleCompleteLoadMer and finally handleCompleteTeamTeach. Each step starts the next through
// a callback or a direct call.
void RoleInfoLayer::handleOpenMerPro() {
    if (teamList == nullptr || teamList->getListSize() == 0) return;
    auto* cell = dynamic_cast<RQMercenaryListItem*>(teamList->getListItem(0));
    if (cell == nullptr) return;
    auto* sheet = new RQRoleProperty(cell->getHero(), 1);
    // Its script cannot be read: a sheet with no button to close by does not open, and the
    // tutorial goes on as if the player had looked and closed it.
    if (sheet->getPanelRoot() == nullptr) {
        handleCloseMerPro();
        return;
    }
    sheet->setCloseCallBack(this, &RoleInfoLayer::handleCloseMerPro);
    addChild(sheet, 1000);
}

void RoleInfoLayer::handleCloseMerPro() {
    // The drag step ends by itself only when its script cannot be read (its area lets the touch
    // through): with no hand to follow, or no portrait to take, the mercenary is placed for the
    // player.
    addTeachLayer("mercenary/teach_team_enter6.plist", &RoleInfoLayer::placeTeachMercenaryForPlayer);
    // A source rectangle without width means there is nothing to drag. The overlay just added is
    // then taken away again, by its tag, on either path of placeTeachMercenaryForPlayer.
    if (teachDrag("mercenary/teach_team_enter6.plist").from.size.width <= 0) placeTeachMercenaryForPlayer();
}

void RoleInfoLayer::placeTeachMercenaryForPlayer() {
    auto* cell = teamList && teamList->getListSize() > 0 ? dynamic_cast<RQMercenaryListItem*>(teamList->getListItem(0))
                                                        : nullptr;
    if (cell == nullptr || cell->getHero() == nullptr) {
        // Nobody to place: the step is over all the same, and so is the tutorial.
        removeChildByTag(TeachLayer::kTag, true);
        handleCompleteTeamTeach();
        return;
    }
    // Set as teamTouchMoved would have set it, because no drag took place and placeInSlot reads
    // it.
    draggedTeammate = {1, cell->getHero()};
    placeInSlot(1, cell);
    handleCompleteLoadMer();
}

void RoleInfoLayer::handleCompleteLoadMer() {
    // The drag step's overlay goes first, as the next one is added under the same tag.
    removeChildByTag(TeachLayer::kTag, true);
    TeachLayer* overlay = TeachLayer::layerWithScript(this, "mercenary/teach_team_enter9.plist");
    if (overlay == nullptr) return;
    // The callback has no target and captures nothing; it calls a static method, so it does not
    // depend on this screen.
    overlay->setEndCallBack(nullptr, [] { RoleInfoLayer::handleCompleteTeamTeach(); });
    addChild(overlay, TeachLayer::kZOrder, TeachLayer::kTag);
}

// Clearing the flag lets slot 2 take drops again and passes touch ends on to the list.
void RoleInfoLayer::handleCompleteTeamTeach() {
    RQDataBase::sharedDataBase()->setTeachRecord(-1);
    isTeachStatus = false;
}
