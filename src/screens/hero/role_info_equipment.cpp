// The hero information screen's equipment handling: the preview, dragging a bag piece onto its
// slot, the equip, unequip and sell popups, the equipment tab's filter, count and sell-all, and
// the equipment tutorial.

#include <cstdlib>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/touch_rect_lookup.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/equ_item.h"
#include "src/widgets/equ_sell_all_layer.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"

namespace {

// setEquipment paints the captions with these two colours, so exactly one caption stands out for a
// filter from -1 to 5.
constexpr engine::Color3B kFilterColour{160, 184, 188};
constexpr engine::Color3B kSelectedFilterColour{255, 210, 0};
// Denominator of the count text that writeStorageCount builds, as in "12/40".
constexpr int kStorageLimit = 40;

// A null cell and a cell of another kind both give null, because dynamic_cast on either yields
// null. Callers can therefore pass a list's selection straight in and test just the piece.
RQEquipment* pieceOf(RQListItem* cell) {
    auto* equipCell = dynamic_cast<RQEquipListItem*>(cell);
    return equipCell ? equipCell->getEquipment() : nullptr;
}

// Both differences, each truncated to an integer, lie below the limit.
bool within(engine::Point a, engine::Point b, int limit) {
    // Truncation goes towards zero, so with a limit of 11 a difference of 10.9 becomes 10 and
    // passes, while 11.0 fails. Both axes must pass.
    return std::abs(static_cast<int>(a.x - b.x)) < limit && std::abs(static_cast<int>(a.y - b.y)) < limit;
}

}  // namespace

// --- the equipment tab ---

void RoleInfoLayer::setEquipment(int type) {
    // Filter numbers start at -1 for "everything", caption tags at 0, hence the shift by one: type
    // 2 lights caption 3, and type -1 lights caption 0.
    for (int k = 0; k < 7; ++k) {
        auto* caption = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "1,1," + std::to_string(k) + ",1", 0));
        if (caption) caption->setColor(k == type + 1 ? kSelectedFilterColour : kFilterColour);
    }
    if (engine::Node* filterTab = Utility::getNodeByTag(this, "1,1," + std::to_string(type + 1), 0)) {
        // Both cursors take their height from the chosen filter's node, with the same offsets of
        // 30 and 32 that initWithData uses for their first position. A change to one place needs
        // the other changed too.
        const float y = filterTab->getPositionInPixels().y;
        if (itemCursor) itemCursor->setPositionInPixels({266, y - 30});
        if (typeCursor) typeCursor->setPositionInPixels({174, y - 32});
    }
    if (equipBagList && hero) {
        // The list is rebuilt from the hero's storage, so cells taken from it earlier must not be
        // used after this call.
        equipBagList->removeAllItems();
        for (RQEquipment* piece : hero->getStorage()) {
            if (type == -1 || piece->equipmentType == type) equipBagList->addItem(new RQEquipListItem(piece, 0, 0, 0, 0, 0));
        }
        equipBagList->refresh();
    }
    // Remembered so that changeLayer can restore the same filter when the tab is opened again and
    // handleSellAll can pass on the filter that the list was built with.
    typeFilter = type;
}

void RoleInfoLayer::refreshItemList() {
    if (itemList == nullptr || hero == nullptr) return;
    itemList->removeAllItems();
    // An item slot that gives null is skipped, while the others keep their own index i. The flag
    // passed for i == 0 marks the entry whose name and text buildItemBox shows.
    for (int i = 0; i < hero->getItemSize(); ++i) {
        if (RQItem* item = hero->getItem(i)) itemList->addItem(new RQEquItem(item, hero->getItemNum(i), i == 0), i);
    }
    itemList->refresh();
}

void RoleInfoLayer::buildItemBox() {
    engine::Node* tab = getChildByTag(1);
    if (tab == nullptr || hero == nullptr) return;
    // changeLayer calls this whenever the equipment tab opens, so the previous box is taken off by
    // its tag first; otherwise boxes would pile up on the tab.
    tab->removeChildByTag(kItemBoxTag, true);
    engine::Layer* box = engine::Layer::create();
    if (box == nullptr) return;
    // The size is converted to points, whereas the position on the next line is given in pixels.
    // The two units must not be mixed.
    box->setContentSize(GameTools::RQ_SIZE_PIXELS_TO_POINTS(engine::Size{280, 130}));
    box->setPositionInPixels({685, 160});
    GameTools::addItemNotePlate(box);
    // With no first item the box still appears, with its plate but without name or description.
    if (RQItem* item = hero->getItem(0)) {
        const float width = GameTools::RQ_NUM_PIXELS_TO_POINTS(276.0f);
        if (auto* name = engine::LabelTTF::create(item->name, sFontNormal, static_cast<float>(iFontSize[24]), {width, 0},
                                                  engine::TextAlignment::Center)) {
            name->setPositionInPixels({145, 110});
            box->addChild(name);
        }
        if (auto* text = engine::LabelTTF::create(item->description, sFontNormal, static_cast<float>(iFontSize[18]),
                                                  {width, 0}, engine::TextAlignment::Left)) {
            text->setColor({0, 0, 0});
            text->setPositionInPixels({145, 60});
            box->addChild(text);
        }
    }
    tab->addChild(box, 100, kItemBoxTag);
}

// The label is looked up by its path at each call instead of being stored; a missing node, or one
// that is not a label, gives null.
engine::LabelTTF* RoleInfoLayer::storageCountLabel() {
    return dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "1,0,91,1", 0));
}

void RoleInfoLayer::writeStorageCount() {
    engine::LabelTTF* label = storageCountLabel();
    if (label == nullptr || hero == nullptr) return;
    // Counts the whole storage, not the filtered list: with 12 pieces stored the text is "12/40"
    // even when the filter shows three.
    label->setString(std::to_string(hero->getStorage().size()) + "/" + std::to_string(kStorageLimit));
}

void RoleInfoLayer::equipTouchEnded(engine::Touch* touch, engine::Point /*point*/) {
    // The flag is set by ccTouchBegan when the touch starts inside the bag. It is cleared here so
    // that a later touch starting elsewhere does not open a popup.
    if (!equipBagTouched || equipBagList == nullptr) return;
    equipBagTouched = false;
    const engine::Point down = equipBagList->touchBeganPoint;
    RQListItem* selected = equipBagList->getSelectItem();
    // A release within 10 whole units of the starting point on both axes counts as a tap and opens
    // the popup; anything farther was a scroll.
    if (within(touch->getLocation(), down, 11) && selected) openEquipPopup(pieceOf(selected), false);
}

void RoleInfoLayer::openEquipPopup(RQEquipment* piece, bool onStatusTab) {
    if (piece == nullptr) return;
    auto* popup = new RQEquipInforPanel(piece, 2, true);
    // The tab decides which pair of handlers the popup calls. Those handlers read the bag's
    // selected cell when they run, not the piece given here, so the selection has to stay the same
    // while the popup is open.
    if (onStatusTab) {
        popup->setSelector1(this, &RoleInfoLayer::handleEquipLoad_status);
        popup->setSelector2(this, &RoleInfoLayer::handleEquipSell_status);
    } else {
        popup->setSelector1(this, &RoleInfoLayer::handleEquipLoad_equip);
        popup->setSelector2(this, &RoleInfoLayer::handleEquipSell_equip);
    }
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    // Centred, then shifted by 64 pixels in y. With a window 640 high and a panel 300 high, y is
    // (640 - 300) / 2 - 64 = 106.
    popup->setPositionInPixels({(window.width - static_cast<float>(popup->getFrameWidth())) / 2,
                                (window.height - static_cast<float>(popup->getFrameHeight())) / 2 - 64});
    addChild(popup, 1000, RQEquipInforPanel::kTag);
}

void RoleInfoLayer::handleEquipLoad_equip(engine::Node* popup) {
    auto* panel = static_cast<RQEquipInforPanel*>(popup);
    RQListItem* selected = equipBagList ? equipBagList->getSelectItem() : nullptr;
    // refresh(-1) rebuilds the bag after a successful change and puts the filter back to
    // "everything". It destroys the link to the selected cell, so nothing after it may use that
    // pointer.
    if (hero && selected && hero->loadEquipment(pieceOf(selected), true)) refresh(-1);
    if (panel) panel->removeFromParent(true);
}

void RoleInfoLayer::handleEquipSell_equip(engine::Node* popup) {
    RQListItem* selected = equipBagList ? equipBagList->getSelectItem() : nullptr;
    RQEquipment* piece = pieceOf(selected);
    if (hero && piece) {
        // Holds the piece until the block ends, whatever references the storage and the cell give
        // up in between. The price is copied before the removal for the same reason.
        const engine::RefPtr<RQEquipment> keep(piece);
        const int price = piece->goldPrice;
        hero->removeEquipFromStorage(piece);
        // Taking out the single cell leaves the current filter as it is, which a full refresh(-1)
        // would reset.
        removeSelectedCell(equipBagList);
        // Integer division rounds the half price down: a piece priced 25 brings 12 gold.
        RQDataBase::sharedDataBase()->addGoldNum(price / 2);
        GameTools::refreshMoney(fatherNode_);
        writeStorageCount();
    }
    // The popup closes even when nothing was sold, for example when no cell is selected.
    if (popup) popup->removeFromParent(true);
    if (infoMarker) infoMarker->setVisible(false);
}

void RoleInfoLayer::handleSellAll() {
    auto* panel = new EquSellAllLayer();
    // Until autorelease is called the panel belongs to this function alone, so a failed init is
    // answered with a plain delete.
    if (!panel->init()) {
        delete panel;
        return;
    }
    panel->autorelease();
    // The panel works with this screen's own list and label, together with the filter they
    // reflect; setEquipment keeps typeFilter in step with the list contents.
    panel->setListWidget(equipBagList, storageCountLabel(), typeFilter);
    addChild(panel, 1000);
}

void RoleInfoLayer::removeSelectedCell(RQListWidget* list) {
    if (list == nullptr) return;
    RQListItem* selected = list->getSelectItem();
    const int index = list->getItemIndex(selected);
    // A negative index means the cell is not in the list; the selection is then left alone too.
    if (index < 0) return;
    // The selection is cleared before the cell goes, so the list does not keep a pointer to a cell
    // it has just given up.
    list->selectItem = nullptr;
    list->removeItem(index);
}

// --- the preview ---

void RoleInfoLayer::cleanValueAdd() {
    // The stored differences and their labels are reset together. The labels stay in place,
    // hidden, ready for the next preview.
    valueChanges.fill(0);
    for (engine::LabelTTF* change : changeLabels) {
        if (change) change->setVisible(false);
    }
}

// Previews a piece by putting it on the hero for a moment, reading the thirteen-value set that
// results, and then putting the former state back. The false argument marks these trial changes,
// as opposed to the true used for real ones. An early return between the two steps would leave the
// hero in the trial state.
void RoleInfoLayer::setEquAttChangeValue() {
    if (statusBagList == nullptr || hero == nullptr) return;
    // In the tutorial the preview is started by showRoleInfoAndEquip without a touch on the bag,
    // so the first cell stands in for a selection.
    RQListItem* cell = isTeachStatus ? (statusBagList->getListSize() > 0 ? statusBagList->getListItem(0) : nullptr)
                                     : statusBagList->getSelectItem();
    RQEquipment* piece = pieceOf(cell);
    if (piece == nullptr) return;
    hero->loadEquipment(piece, false);
    std::array<int, kValueCount> now{};
    readValues(now);
    cleanValueAdd();
    for (std::size_t i = 0; i < now.size(); ++i) {
        // baseValues come from the last setStatusInfo, so they must describe the gear really worn.
        // A base of 120 and a trial value of 135 give "+15" in green; a trial value of 110 gives
        // "-10" in red, the minus coming from to_string. A difference of zero stays hidden.
        const int change = now[i] - baseValues[i];
        valueChanges[i] = change;
        engine::LabelTTF* label = changeLabels[i];
        if (label == nullptr) continue;
        label->setString(change > 0 ? "+" + std::to_string(change) : std::to_string(change));
        if (change != 0) {
            label->setVisible(true);
            label->setColor(change > 0 ? engine::Color3B{0, 148, 2} : engine::Color3B{253, 0, 0});
        }
    }
    const int type = piece->equipmentType;
    // wornEquipment is not touched by the preview, so it still names the piece to put back. If the
    // slot was empty, the trial piece is taken off instead.
    if (RQEquipment* worn = getWornEquipment(type)) {
        hero->loadEquipment(worn, false);
    } else {
        hero->unLoadEquipment(type, false);
    }
}

void RoleInfoLayer::setStatusEquSelectBack(int type) {
    for (int t = 0; t < 6; ++t) {
        engine::Node* slot = slotNode(t);
        // 444 is the tag setStatusInfo gives the highlight it adds to a slot. Type -1 matches no
        // slot and so turns the highlights off.
        if (engine::Node* highlight = slot ? slot->getChildByTag(444) : nullptr) highlight->setVisible(t == type);
    }
}

// --- the status bag: drag and drop ---

void RoleInfoLayer::statusTouchMoved(engine::Touch* touch, engine::Point point) {
    if (!statusBagTouched || statusBagList == nullptr) return;
    // Up to 10 whole units on both axes the finger is taken as resting, so a slightly shaky tap
    // neither scrolls nor starts a drag.
    if (std::abs(static_cast<int>(point.x - statusTouchDownPoint.x)) <= 10 &&
        std::abs(static_cast<int>(point.y - statusTouchDownPoint.y)) <= 10) {
        return;
    }
    // The mode depends on where the finger went down, not on where it is now: a start left of 82
    // pixels inside the panel drags the piece, any other start scrolls the list. The gesture thus
    // keeps its mode to the end.
    const float downX = GameTools::RQ_POINT_POINTS_TO_PIXELS(statusBagList->conventToPanel(statusTouchDownPoint)).x;
    if (downX < 82) {
        RQEquipment* piece = pieceOf(statusBagList->getSelectItem());
        if (piece && dragIcon) {
            // The icon's picture is replaced at each move, so the old child must go first or the
            // pictures would stack up.
            dragIcon->removeAllChildren(true);
            if (engine::Sprite* icon = piece->getIconSprite()) {
                icon->setAnchorPoint({0, 0});
                dragIcon->addChild(icon);
            }
            engine::Node* tab = getChildByTag(0);
            // dragIcon is a child of the status tab, so the touch point is turned into that tab's
            // space before it is converted to pixels.
            dragIcon->setPositionInPixels(GameTools::RQ_POINT_POINTS_TO_PIXELS(tab ? tab->convertToNodeSpace(point) : point));
            dragIcon->setVisible(true);
            setStatusEquSelectBack(piece->equipmentType);
            // Tells statusTouchEnded to treat the release as a drop. The preview figures are then
            // cleared, as the piece is on its way to a slot.
            isDraggingEquipment = true;
            cleanValueAdd();
        }
    } else {
        statusBagList->ccTouchMoved(touch);
    }
    // The marker's height was worked out from the list's scroll position, so it would point at the
    // wrong cell once the list moves.
    if (infoMarker) infoMarker->setVisible(false);
}

void RoleInfoLayer::statusTouchEnded(engine::Touch* /*touch*/, engine::Point point) {
    if (!statusBagTouched || statusBagList == nullptr) return;
    RQListItem* selected = statusBagList->getSelectItem();
    if (selected == nullptr) return;
    // A drop is handled first and returns at once. The selected cell may have left the bag by
    // then, so it must not be used again below.
    if (isDraggingEquipment) {
        handleTouchCheckEquip(point, selected);
        isDraggingEquipment = false;
        if (dragIcon) dragIcon->setVisible(false);
        setStatusEquSelectBack(-1);
        statusBagTouched = false;
        return;
    }
    // The first tap on a cell just places the marker; a second tap, on the marker and over the
    // same cell, opens the popup. Testing this before moveInfoMarker matters, or the first tap
    // could fall on the marker it had just placed.
    if (infoMarker && infoMarker->isVisible() && Utility::getNodeTouchRect(infoMarker).containsPoint(point) &&
        statusBagList->getItem(statusBagList->conventToPanel(point)) == selected) {
        openEquipPopup(pieceOf(selected), true);
    }
    moveInfoMarker(selected);
}

void RoleInfoLayer::moveInfoMarker(RQListItem* selected) {
    if (infoMarker == nullptr || statusBagList == nullptr || statusBagList->contentLayer == nullptr) return;
    const int index = statusBagList->getItemIndex(selected);
    if (index < 0) return;
    // Row height is counted down from the content layer: with the content at 400, cells 70 high
    // and index 2, y is 400 + 105 - 140 = 365.
    const int y = static_cast<int>(statusBagList->contentLayer->getPositionInPixels().y + 105 -
                                   static_cast<float>(index * statusBagList->getItemHeight()));
    const engine::Point listAt = statusBagList->getPositionInPixels();
    // The marker is placed if its height lies above the list's own y. With the list at (670, 171)
    // and y 365 it goes to x = 670 + 440 - 200 = 910; at a y of 171 or less it is left as it was.
    if (static_cast<int>(listAt.y) < y) {
        infoMarker->setPositionInPixels({static_cast<float>(static_cast<int>(listAt.x + 440) - 200), static_cast<float>(y)});
        infoMarker->setVisible(true);
        if (RQEquipment* piece = pieceOf(selected)) setStatusEquSelectBack(piece->equipmentType);
    }
}

void RoleInfoLayer::returnWornPieceToBag(int type) {
    // Relies on wornEquipment still naming the old piece, so callers must run this before they
    // write the new piece into the slot.
    RQEquipment* previous = getWornEquipment(type);
    if (previous == nullptr) return;
    previous->worn = false;
    if (statusBagList) {
        statusBagList->addItem(new RQEquipListItem(previous, 1, 0, 0, 0, 0));
        statusBagList->refresh();
    }
}

void RoleInfoLayer::handleTouchCheckEquip(engine::Point point, RQListItem* cell) {
    RQEquipment* piece = pieceOf(cell);
    const TouchRect* hit = hero_screens::firstRectHolding(touchRects, point);
    // The drop counts if the slot under the finger has the piece's own type. Tag 204 stands for
    // type 2, so a type 3 piece released there stays in the bag.
    if (piece && hit && currentTab == 0 && slotTypeOfTag(hit->tag) == piece->equipmentType) {
        // The bag cell is removed further down while the piece is still needed, so a reference is
        // held for the length of the exchange.
        const engine::RefPtr<RQEquipment> keep(piece);
        const int type = piece->equipmentType;
        const bool occupied = getWornEquipment(type) != nullptr;
        // When the hero refuses the piece, slot, bag and figures remain unchanged.
        if (hero->loadEquipment(piece, true)) {
            if (occupied) {
                returnWornPieceToBag(type);
                GameTools::playSysSoundEffect("UI_click.wav");
            }
            wornEquipment[static_cast<std::size_t>(type)] = piece;
            removeSelectedCell(statusBagList);
            // Comes last, since it reads the worn pieces and base values back from the hero and
            // redraws the slots from them.
            setStatusInfo();
        }
    }
    // The lesson moves on once slot type 2 is filled. A drop that missed leaves the slot empty and
    // the drag step in place.
    if (isTeachStatus && getWornEquipment(2) != nullptr) completeLoadTeachEqu();
}

// --- popups of the status tab ---

void RoleInfoLayer::wearFromStatusBag(RQListItem* cell) {
    // Does the same exchange as a drop, for the popup and the tutorial. It takes the cell as an
    // argument because the tutorial's first cell need not be the selected one.
    RQEquipment* piece = pieceOf(cell);
    if (hero == nullptr || piece == nullptr) return;
    const engine::RefPtr<RQEquipment> keep(piece);
    const int type = piece->equipmentType;
    const bool occupied = getWornEquipment(type) != nullptr;
    if (!hero->loadEquipment(piece, true)) return;
    if (occupied) returnWornPieceToBag(type);
    wornEquipment[static_cast<std::size_t>(type)] = piece;
    // The index is looked up after the old piece has been added to the bag, so it fits the list as
    // it stands at the removal.
    const int index = statusBagList->getItemIndex(cell);
    // Cleared just when it points to this cell, which leaves another selection untouched.
    if (statusBagList->getSelectItem() == cell) statusBagList->selectItem = nullptr;
    if (index >= 0) statusBagList->removeItem(index);
    setStatusInfo();
}

void RoleInfoLayer::handleEquipLoad_status(engine::Node* popup) {
    // The popup's piece is found again through the selection, which is why the marker and the
    // popup are dealt with after the exchange.
    if (statusBagList) wearFromStatusBag(statusBagList->getSelectItem());
    if (infoMarker) infoMarker->setVisible(false);
    if (popup) popup->removeFromParent(true);
}

void RoleInfoLayer::handleEquipSell_status(engine::Node* popup) {
    RQEquipment* piece = pieceOf(statusBagList ? statusBagList->getSelectItem() : nullptr);
    if (hero && piece) {
        const engine::RefPtr<RQEquipment> keep(piece);
        const int price = piece->goldPrice;
        hero->removeEquipFromStorage(piece);
        removeSelectedCell(statusBagList);
        // Redraws the slots and base values after the sale, so a preview still on display
        // disappears with the piece it described.
        setStatusInfo();
        if (infoMarker) infoMarker->setVisible(false);
        RQDataBase::sharedDataBase()->addGoldNum(price / 2);
        GameTools::refreshMoney(fatherNode_);
    }
    if (popup) popup->removeFromParent(true);
}

void RoleInfoLayer::openWornSlotPopup(int tag, engine::Point point) {
    RQEquipment* piece = getWornEquipment(slotTypeOfTag(tag));
    if (piece == nullptr) return;
    // The popup's callback does not carry a slot, so the type is stored here for
    // handleEquipUnLoad_status. An empty slot returns earlier and leaves it unchanged.
    unloadType = slotTypeOfTag(tag);
    auto* popup = new RQEquipInforPanel(piece, 3, false);
    popup->setSelector1(this, &RoleInfoLayer::handleEquipUnLoad_status);
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    const float pointX = GameTools::RQ_NUM_POINTS_TO_PIXELS(point.x);
    const float width = static_cast<float>(popup->getFrameWidth());
    // Odd tags open the panel to the left of the finger, even tags to the right. For a finger at
    // 500 and a panel 300 wide, x is 160 for tag 201 and 540 for tag 202.
    const float x = tag % 2 == 1 ? pointX - width - 40 : pointX + 40;
    popup->setPositionInPixels({x, (window.height - static_cast<float>(popup->getFrameHeight())) / 2 - 64});
    addChild(popup, 100, RQEquipInforPanel::kTag);
}

void RoleInfoLayer::handleEquipUnLoad_status(engine::Node* popup) {
    const int type = unloadType;
    RQEquipment* piece = getWornEquipment(type);
    if (hero && piece) {
        // The hero and the slot entry both let go of the piece before the bag cell takes it, so a
        // reference is held across the move.
        const engine::RefPtr<RQEquipment> keep(piece);
        hero->unLoadEquipment(type, true);
        wornEquipment[static_cast<std::size_t>(type)] = nullptr;
        if (statusBagList) {
            statusBagList->addItem(new RQEquipListItem(piece, 1, 0, 0, 0, 0));
            statusBagList->refresh();
        }
        // Runs after the hero has been changed, because it fills wornEquipment and the base values
        // from the hero.
        setStatusInfo();
    }
    if (infoMarker) infoMarker->setVisible(false);
    if (popup) popup->removeFromParent(true);
}

// --- the equipment tutorial ---

engine::Rect RoleInfoLayer::teachHole(const std::string& script) const {
    // Gives the first cell or null, so that an empty or absent list leads to an empty rectangle
    // instead of an access past the end.
    const auto firstCell = [](const RQListWidget* list) -> RQListItem* {
        return list && list->getListSize() > 0 ? list->getListItem(0) : nullptr;
    };
    if (script == "mercenary/teach_team_enter2.plist") {
        for (const TouchRect& rect : touchRects) {
            // Tag 3 is what handleTouchSpritePool turns into changeLayer(2), so the hole lies over
            // the very area the player has to press.
            if (rect.tag == 3) return TeachLayer::shownArea(rect.rect, rect.node);  // the team tab
        }
        return {};
    }
    if (script == "mercenary/teach_team_enter3.plist") {
        const RQListItem* cell = firstCell(teamList);
        return cell ? TeachLayer::shownArea(cell->hitRectOnScreen(), cell) : engine::Rect{};
    }
    // The drag starts on the piece's icon; the release on its slot passes through the overlay.
    if (script == "teach_equ_5.plist") {
        // The hole covers the icon instead of the whole cell, since a drag must start in the left
        // part of the cell.
        const auto* cell = dynamic_cast<const RQEquipListItem*>(firstCell(statusBagList));
        return cell ? TeachLayer::shownArea(cell->getIconSprite()) : engine::Rect{};
    }
    if (script == "mercenary/teach_team_enter6.plist" && teamList) return teamList->viewRect();
    return {};
}

TeachLayer::Drag RoleInfoLayer::teachDrag(const std::string& script) const {
    if (script == "teach_equ_5.plist") {
        // The tutorial's armour, from the bag's first cell onto the armour slot.
        for (const TouchRect& rect : touchRects) {
            // Reuses the hole as the starting area and takes the first area whose tag maps to type
            // 2, which is tag 204, as the goal.
            if (slotTypeOfTag(rect.tag) == 2) return {teachHole(script), rect.rect};
        }
        return {};
    }
    if (script == "mercenary/teach_team_enter6.plist" && teamList && teamList->getListSize() > 0) {
        const auto* cell = dynamic_cast<const RQMercenaryListItem*>(teamList->getListItem(0));
        // Without a portrait there is nothing to start from, and an empty drag is returned.
        // Otherwise the path runs from the first mercenary's portrait to team slot 1.
        if (cell == nullptr || cell->getPortrait() == nullptr) return {};
        return {Utility::getNodeTouchRect(cell->getPortrait()), teamSlotOnScreen(1)};
    }
    return {};
}

void RoleInfoLayer::addTeachLayer(const std::string& script, void (RoleInfoLayer::*next)()) {
    TeachLayer* overlay = TeachLayer::layerWithScript(this, script);
    // If no overlay can be made the step is dropped quietly, and next is not called from here.
    if (overlay == nullptr) return;
    // The finders work out areas when the overlay asks, so they follow the current lists and tabs.
    // They capture this unguarded, which relies on the overlay being a child that goes no later
    // than the screen.
    overlay->setHoleFinder([this](const std::string& name) { return teachHole(name); });
    overlay->setDragFinder([this](const std::string& name) { return teachDrag(name); });
    if (next) overlay->setEndCallBack(this, next);
    addChild(overlay, TeachLayer::kZOrder, TeachLayer::kTag);
}

void RoleInfoLayer::showRoleInfoAndEquip() {
    // Shows the first bag piece's effect on the figures before the hand asks the player to drag
    // it.
    setEquAttChangeValue();
    // The drag step ends by itself only when its script cannot be read (its area lets the touch
    // through): with no hand to follow, the piece is worn for the player.
    addTeachLayer("teach_equ_5.plist", &RoleInfoLayer::wearTeachPieceForPlayer);
    if (!teachPieceDraggable()) wearTeachPieceForPlayer();
}

bool RoleInfoLayer::teachPieceDraggable() const {
    const auto* cell = dynamic_cast<const RQEquipListItem*>(
        statusBagList && statusBagList->getListSize() > 0 ? statusBagList->getListItem(0) : nullptr);
    // The tutorial needs a real piece in the first cell, a cell with an area to touch, and an icon
    // with a texture; lacking one of them, the caller wears the piece itself.
    if (cell == nullptr || cell->getEquipment() == nullptr) return false;
    const engine::Rect cellArea = cell->hitRectOnScreen();
    const engine::Sprite* icon = cell->getIconSprite();
    // Its cell's picture or its icon unread: the bag has nothing a finger can take it by.
    return cellArea.size.width > 0 && cellArea.size.height > 0 && icon && icon->getTexture() != nullptr;
}

void RoleInfoLayer::wearTeachPieceForPlayer() {
    // Reached from showRoleInfoAndEquip or as the drag overlay's end callback. An empty bag skips
    // the exchange, and the slot check below decides how to go on.
    if (statusBagList && statusBagList->getListSize() > 0) wearFromStatusBag(statusBagList->getListItem(0));
    // Without the armour on, the step is still over: the tutorial goes on as done.
    if (getWornEquipment(2) != nullptr) {
        completeLoadTeachEqu();
    } else {
        removeChildByTag(TeachLayer::kTag, true);
        completeTeachEqu();
    }
}

void RoleInfoLayer::completeLoadTeachEqu() {
    // The drag overlay has to go before the next is added, because both carry the same tag and a
    // later removal by tag could take the wrong one.
    removeChildByTag(TeachLayer::kTag, true);
    addTeachLayer("teach_equ_8.plist", &RoleInfoLayer::completeTeachEqu);
}

void RoleInfoLayer::completeTeachEqu() {
    // Record 3 is saved before the screen closes. init starts this lesson at record 2, so it does
    // not begin again, and handleBack stays last because it gives up the screen.
    RQDataBase::sharedDataBase()->setTeachRecord(3);
    handleBack();
}
