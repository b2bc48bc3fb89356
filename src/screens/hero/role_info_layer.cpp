/*
 * Builds the hero screen's three tabs from UI scripts and drives them, with one tab visible at a
 * time. sharedRoleInfoLayer creates the single kept instance, init fills it through initWithData,
 * and onEnter brings it up to date with the hero. Touches go to the current tab's handlers and,
 * through touchRects, to handleTouchSpritePool; changeLayer rebuilds those areas so that they
 * match the visible tab. setStatusInfo copies the hero's worn pieces and values into the fields
 * that the preview and the popups rely on, so it must follow a change of gear. handleBack ends the
 * screen and gives up the shared instance.
 */
#include "src/screens/hero/role_info_layer.h"

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/net/net_agent.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hero/touch_rect_lookup.h"
#include "src/widgets/att_infor_panel.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/role_property.h"
#include "src/widgets/equip_infor_panel.h"

// Holds the reference that came from new; purgeSharedRoleInfoLayer gives it back.
RoleInfoLayer* RoleInfoLayer::s_pSharedRoleInfoLayer = nullptr;
// init reads this, so it has to be set before the instance is built. The value 0 hides the team
// entries and the share picture and blocks the team tab; handleBack puts it back to -1.
int RoleInfoLayer::enterScene = -1;

namespace {

const char* const kStatusScript = "UI/uiScript/script_roleInfo_status.plist";
const char* const kEquipmentScript = "UI/uiScript/script_roleInfo_equipment.plist";
const char* const kTeamScript = "UI/uiScript/script_roleInfo_team.plist";
constexpr int kShareRectTag = 191;
// Debug area i gets tag 100 + i, which lets changeLayer remove the old ones by counting through
// touchRects.
constexpr int kDebugRectTag = 100;
constexpr engine::Color3B kCaptionColour{190, 178, 128};
// The order must match the first eight entries of readValues, because caption j is placed beside
// value j.
const char* const kCaptionWords[8] = {"atk", "spd", "def", "brk", "avd", "hit", "crt", "sta"};

}  // namespace

// --- the shared instance ---

RoleInfoLayer* RoleInfoLayer::sharedRoleInfoLayer() {
    RoleInfoLayer* kept = s_pSharedRoleInfoLayer;
    // A kept screen is replaced if it is off the stage and was built for another hero. While it
    // has a parent it stays. Comparing pointers is enough, since heroHeld_ keeps the old hero
    // alive and its address cannot be reused.
    if (kept != nullptr && kept->getParent() == nullptr && kept->hero != RQDataBase::sharedDataBase()->getHero()) {
        purgeSharedRoleInfoLayer();
    }
    if (s_pSharedRoleInfoLayer == nullptr) {
        auto* screen = new RoleInfoLayer();
        if (!screen->init()) {
            // The screen is not yet registered here, so releasing the one reference is the whole
            // clean-up and the next call tries again.
            screen->release();
            return nullptr;
        }
        s_pSharedRoleInfoLayer = screen;
    }
    return s_pSharedRoleInfoLayer;
}

void RoleInfoLayer::purgeSharedRoleInfoLayer() {
    RoleInfoLayer* screen = s_pSharedRoleInfoLayer;
    // The pointer is cleared before the children go, so code that runs during the teardown cannot
    // reach the dying screen through it.
    s_pSharedRoleInfoLayer = nullptr;
    if (screen == nullptr) return;
    screen->removeAllChildren(true);
    screen->release();
}

void RoleInfoLayer::setCloseCallback(engine::Ref* target, std::function<void()> selector) {
    // init clears both values, so they must be set after the screen has been created. handleBack
    // calls the selector if both are present.
    closeTarget = target;
    closeSelector = std::move(selector);
}

RoleInfoLayer::~RoleInfoLayer() {
    // onExit deletes the agent as well and sets it to null, which makes this second delete
    // harmless.
    delete netAgent;
    netAgent = nullptr;
    // purgeSharedRoleInfoLayer removes the children before its release, so pictures that were used
    // by this screen alone can be dropped from the cache here.
    engine::TextureCache::getInstance().removeUnusedTextures();
    if (s_pSharedRoleInfoLayer == this) s_pSharedRoleInfoLayer = nullptr;
}

// --- construction ---

bool RoleInfoLayer::init() {
    if (!engine::Layer::init()) return false;
    typeFilter = -1;
    // Starting at 0 makes the changeLayer(0) call further down return at once. That is why the
    // other tabs are hidden by hand below and initWithData registers the status tab's areas
    // itself.
    currentTab = 0;
    // Without any one of its tabs the screen would have no way out.
    bool read = Utility::addChildFromScript(this, kStatusScript);
    // The call stands left of &&, so the remaining scripts are still loaded after one has failed.
    read = Utility::addChildFromScript(this, kTeamScript) && read;
    read = Utility::addChildFromScript(this, kEquipmentScript) && read;
    if (!read) return false;

    if (engine::Node* shareAnchor = Utility::getNodeByTag(this, "0,0,19", 0)) {
        if (engine::Sprite* share = engine::Sprite::create("UIImages/share.png")) {
            share->setPositionInPixels({-20, 55});
            share->setVisible(openShare && enterScene != 0);
            shareAnchor->addChild(share, 0, 1);
        }
        Utility::addTouchRect(getTouchSpriteRect(this, Utility::getNodeByTag(this, "0,0,19,1", 0)), kShareRectTag,
                              nullptr, touchRects);
    }
    if (engine::Node* hidden = Utility::getNodeByTag(this, "0,0,152", 0)) hidden->setVisible(false);
    // The scripts build every tab shown; the screen opens on the status tab.
    for (int t = 1; t < 3; ++t) {
        if (engine::Node* tab = getChildByTag(t)) tab->setVisible(false);
    }

    initWithData();
    changeLayer(0);
    cleanValueAdd();
    if (iLanguage == 5) {
        if (engine::Node* caption = Utility::getNodeByTag(this, "1,1,7,1", 0)) caption->setScale(0.9f);
    }
    schedule(&RoleInfoLayer::run);
    // A reused or new screen starts without a closing action; the caller installs it after
    // sharedRoleInfoLayer returns.
    closeTarget = nullptr;
    closeSelector = nullptr;

    if (isTeachStatus) {
        const int record = RQDataBase::sharedDataBase()->getTeachRecord();
        // Record 2 runs a chain: teach_equ_3 ends in showRoleInfoAndEquip, which shows
        // teach_equ_5, then teach_equ_8 follows, and completeTeachEqu saves record 3. Record 9
        // starts the team lesson instead.
        if (record == 2) addTeachLayer("teach_equ_3.plist", &RoleInfoLayer::showRoleInfoAndEquip);
        if (record == 9) addTeachLayer("mercenary/teach_team_enter2.plist", &RoleInfoLayer::handleTeam);
    }
    // The team entry appears on the status and the equipment tab, so both copies are hidden.
    // changeLayer refuses tab 2 under the same condition.
    for (const char* path : {"0,0,83", "1,0,83"}) {
        if (engine::Node* teamEntry = Utility::getNodeByTag(this, path, 0)) teamEntry->setVisible(enterScene != 0);
    }
    return true;
}

void RoleInfoLayer::initWithData() {
    hero = RQDataBase::sharedDataBase()->getHero();
    // The plain hero pointer is used throughout the screen; this reference keeps it valid even if
    // the data base moves on to another hero.
    heroHeld_ = engine::RefPtr<RQHero>(hero);
    setPriority(100000, 1);
    Utility::addTouchRectFromScript(kStatusScript, this, touchRects);

    struct ListSpec {
        RQListWidget** list;
        int width, height, cellWidth, cellHeight;
        bool screenDriven;
        engine::Point position;
        int tag, tab, z;
    };
    // The item list is the one with false in the flag column: the touch handlers here pass moves
    // to the two bags but not to it. The tab column names the parent by tag.
    const ListSpec specs[] = {
        {&statusBagList, 310, 490, 310, 70, true, {670, 171}, kStatusBagTag, 0, 0},
        {&equipBagList, 316, 430, 316, 70, true, {318, 177}, kEquipBagTag, 1, 0},
        {&itemList, 305, 330, 305, 66, false, {675, 320}, kItemListTag, 1, 0},
        {&teamList, 300, 496, 300, 80, true, {670, 171}, kTeamListTag, 2, 3},
    };
    for (const ListSpec& spec : specs) {
        RQListWidget* list = RQListWidget::listWidgetWithWidthHeight(spec.width, spec.height, spec.cellWidth,
                                                                     spec.cellHeight, spec.screenDriven, -3);
        *spec.list = list;
        // The member has already been set to null at this point, which is why users of the lists
        // test them first.
        if (list == nullptr) continue;
        list->setPositionInPixels(spec.position);
        engine::Node* tab = getChildByTag(spec.tab);
        (tab ? tab : this)->addChild(list, spec.z, spec.tag);
    }

    // The fixed captions are made once here; setStatusInfo makes the changing parts and can be
    // called again and again.
    initStatusInfo();
    setStatusInfo();

    renameButton = GameTools::createGeneralButton3(Utility::getWordWithFile("customWord.plist", "rename"));
    if (renameButton && getChildByTag(0)) {
        renameButton->setAnchorPoint({0, 0.5f});
        renameButton->setPositionInPixels({103, 590});
        // The button stays hidden until refresh has compared the hero's name. Its touch area is
        // registered regardless, so renameAllowed is what guards a press.
        renameButton->setVisible(false);
        getChildByTag(0)->addChild(renameButton, 999, kRenameTag);
    }
    renameAllowed = false;
    Utility::addTouchRect(getTouchSpriteRect(this, renameButton), kRenameTag, renameButton, touchRects);

    if (engine::Node* filterBar = Utility::getNodeByTag(this, "1,1", 0)) {
        engine::Node* firstFilter = filterBar->getChildByTag(0);
        // The cursors start beside the first filter, in line with typeFilter being -1. Without
        // that node the height falls back to 0.
        const float y0 = firstFilter ? firstFilter->getPositionInPixels().y : 0;
        itemCursor = engine::Sprite::create("UIImages/slc_item.png");
        if (itemCursor) {
            itemCursor->setPositionInPixels({266, y0 - 30});
            itemCursor->setVisible(false);
            filterBar->addChild(itemCursor, -1);
        }
        if (auto* caption = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "1,1,0,1", 0))) {
            caption->setColor({255, 210, 0});
        }
        typeCursor = engine::Sprite::create("UIImages/slc_equ.png");
        if (typeCursor) {
            typeCursor->setPositionInPixels({174, y0 - 32});
            filterBar->addChild(typeCursor, 100);
        }
    }
    buildTeamHeader();
    // With currentTab at 0 this fills the status bag and settles the rename button; the other
    // lists are filled when their tab opens.
    refresh(-1);
}

void RoleInfoLayer::initStatusInfo() {
    engine::Node* tab = getChildByTag(0);
    if (tab == nullptr) return;
    for (int j = 0; j < 8; ++j) {
        const std::string text = Utility::getWordWithFile("customWord.plist", kCaptionWords[j]) + ":";
        if (engine::LabelTTF* caption = GameTools::createWord(text, iFontSize[22])) {
            caption->setColor(kCaptionColour);
            // Column is j % 2 and row is j / 2, so caption 5 goes to x 363 and y 335 - 50 * 2 =
            // 235. setStatusInfo places the values on the same grid.
            caption->setPositionInPixels({j % 2 == 0 ? 143.0f : 363.0f, 335.0f - 50.0f * static_cast<float>(j / 2)});
            tab->addChild(caption, 200);
        }
    }
    struct Fixed {
        const char* text;
        engine::Point position;
        engine::Point anchor;
    };
    // The dash at x 238 stands between the lowest attack at 183 and the highest at 253.
    for (const Fixed& fixed : {Fixed{"-", {238, 335}, {0, 0.5f}}, Fixed{"HP:", {298, 495}, {0.5f, 0.5f}},
                               Fixed{"SP:", {298, 445}, {0.5f, 0.5f}}}) {
        if (engine::LabelTTF* label = GameTools::createWord(fixed.text, iFontSize[22])) {
            label->setAnchorPoint(fixed.anchor);
            label->setPositionInPixels(fixed.position);
            tab->addChild(label, 200);
        }
    }
    dragIcon = engine::Sprite::create("UIImages/equipIcon/equipIcon00.png");
    // It carries whichever piece is dragged: with its first picture unread, pieces are still dragged.
    if (dragIcon == nullptr) dragIcon = engine::Sprite::create();
    if (dragIcon) {
        dragIcon->setVisible(false);
        // Added to the status tab, so positions must be in that tab's space; the large order
        // number keeps it above the labels, which use 200.
        tab->addChild(dragIcon, 123457);
    }
    infoMarker = engine::Sprite::create("UIImages/info.png");
    if (infoMarker) {
        infoMarker->setAnchorPoint({0, 0});
        infoMarker->setVisible(false);
        tab->addChild(infoMarker, 123457, kInfoMarkerTag);
        infoMarker->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 0.95f))));
    }
}

// --- the status display ---

void RoleInfoLayer::readValues(std::array<int, kValueCount>& values) {
    // Other code depends on these positions: 0 to 7 fill the grid, 8 is the highest attack, 9 and
    // 10 are current and full HP, 11 and 12 the same for SP. The preview subtracts two sets entry
    // by entry.
    values = {hero->getMinAttack(), hero->getSpeed(),      hero->getDefend(),      hero->getBreakDef(),
              hero->getDodge(),     hero->getHit(),        hero->getCritical(),    hero->getToughness(),
              hero->getMaxAttack(), hero->getCurrentHp(),  hero->getHp(),          hero->getCurrentSp(),
              hero->getSp()};
}

engine::LabelTTF* RoleInfoLayer::replaceLabel(engine::LabelTTF* old, const std::string& text, int tag,
                                              engine::Point position) {
    engine::Node* tab = getChildByTag(0);
    // The old label leaves the tab even if the new one cannot be made. Callers must store the
    // result, null included, because the old pointer is no longer valid.
    if (old) old->removeFromParent(true);
    engine::LabelTTF* label = GameTools::createWord(text, iFontSize[22]);
    if (label == nullptr || tab == nullptr) return nullptr;
    label->setAnchorPoint({0, 0.5f});
    label->setPositionInPixels(position);
    tab->addChild(label, 200, tag);
    return label;
}

void RoleInfoLayer::setStatusInfo() {
    engine::Node* tab = getChildByTag(0);
    if (hero == nullptr || tab == nullptr) return;
    const std::vector<RQEquipment*> worn = hero->getEquipmentList();
    for (int t = 0; t < 6; ++t) {
        // The hero's list is indexed by equipment type; a list shorter than six leaves the
        // remaining entries null.
        wornEquipment[static_cast<std::size_t>(t)] = t < static_cast<int>(worn.size()) ? worn[static_cast<std::size_t>(t)] : nullptr;
        engine::Node* slot = slotNode(t);
        if (slot == nullptr) continue;
        // Clears the highlight along with the old icon, so a new hidden highlight is added at once
        // under the tag that setStatusEquSelectBack looks for.
        slot->removeAllChildren(true);
        if (engine::Sprite* highlight = engine::Sprite::create("skill/icon/skill/chooseSkill.png")) {
            highlight->setAnchorPoint({0, 0});
            highlight->setPositionInPixels({-13, -12});
            highlight->setVisible(false);
            slot->addChild(highlight, 0, 444);
        }
        RQEquipment* piece = wornEquipment[static_cast<std::size_t>(t)];
        engine::Sprite* icon =
            piece ? piece->getIconSprite() : engine::Sprite::create(name_families::kEmptyEquipmentSlot.name(t));
        if (icon == nullptr) continue;
        icon->setAnchorPoint({0, 0});
        icon->setPositionInPixels({0, 0});
        slot->addChild(icon);
        if (piece == nullptr) continue;
        // Covers and texts hang on the icon itself, so they vanish together with it at the next
        // rebuild. A picture that failed to load is skipped.
        auto addCover = [icon](engine::Node* node, engine::Point anchor, engine::Point position) {
            if (node == nullptr) return;
            node->setAnchorPoint(anchor);
            node->setPositionInPixels(position);
            icon->addChild(node, 1);
        };
        addCover(engine::Sprite::create("UIImages/equipCover1.png"), {0, 0}, {0, -9});
        addCover(GameTools::createWord("Lv." + std::to_string(piece->level), iFontSize[16]), {0, 0}, {0, -9});
        engine::Sprite* upgradeCover = engine::Sprite::create("UIImages/equipCover2.png");
        addCover(upgradeCover, {0.5f, 0}, {60, 41});
        engine::LabelTTF* upgrade = GameTools::createWord("+" + std::to_string(piece->upgradeLevel), iFontSize[16]);
        addCover(upgrade, {0.5f, 0}, {60, 43});
        if (upgrade) upgrade->setColor({255, 192, 0});
        // An upgrade level of zero shows neither the cover nor "+0".
        if (piece->upgradeLevel == 0) {
            if (upgradeCover) upgradeCover->setVisible(false);
            if (upgrade) upgrade->setVisible(false);
        }
    }

    // Must be read while the hero wears the real gear, because setEquAttChangeValue measures its
    // differences from these numbers.
    readValues(baseValues);
    valueChanges.fill(0);
    cleanValueAdd();
    for (int j = 0; j < 8; ++j) {
        const float x = static_cast<float>(j % 2), row = static_cast<float>(j / 2);
        valueLabels[static_cast<std::size_t>(j)] =
            replaceLabel(valueLabels[static_cast<std::size_t>(j)], std::to_string(baseValues[static_cast<std::size_t>(j)]),
                         301 + j, {183 + 220 * x, 335 - 50 * row});
        // The first change label sits above its value: at its regular place, (243, 335), it would
        // collide with the dash and the highest attack.
        const engine::Point changeAt = j == 0 ? engine::Point{183, 357} : engine::Point{243 + 220 * x, 335 - 50 * row};
        changeLabels[static_cast<std::size_t>(j)] = replaceLabel(changeLabels[static_cast<std::size_t>(j)], "0", 401 + j, changeAt);
    }
    struct Extra {
        int index;
        std::string text;
        engine::Point at, changeAt;
    };
    // HP and SP each share one label, stored under the full value's index: 80 of 100 HP reads
    // "80/100" at index 10. No labels are made for 9 and 11.
    const Extra extras[] = {
        {8, std::to_string(baseValues[8]), {253, 335}, {253, 357}},
        {10, std::to_string(baseValues[9]) + "/" + std::to_string(baseValues[10]), {328, 495}, {328, 473}},
        {12, std::to_string(baseValues[11]) + "/" + std::to_string(baseValues[12]), {328, 445}, {328, 423}},
    };
    for (const Extra& extra : extras) {
        const auto i = static_cast<std::size_t>(extra.index);
        valueLabels[i] = replaceLabel(valueLabels[i], extra.text, 301 + extra.index, extra.at);
        changeLabels[i] = replaceLabel(changeLabels[i], "0", 401 + extra.index, extra.changeAt);
    }
    for (engine::LabelTTF* change : changeLabels) {
        if (change) {
            change->setColor({255, 0, 0});
            change->setVisible(false);
        }
    }

    // The header.
    if (headPicture) headPicture->removeFromParent(true);
    // Sex and profession combine into a picture number: sex 1 with profession 2 gives 1 + 4 + 1 =
    // 6, which is placed at y 391.
    const int k = hero->getSex() + 2 * hero->getProfession() + 1;
    headPicture = engine::Sprite::create(name_families::kHeroPicture.name(k));
    if (headPicture) {
        headPicture->setAnchorPoint({0, 0});
        headPicture->setScale(0.6f);
        const float y = k == 4 ? 388.0f : k == 6 ? 391.0f : k == 8 ? 375.0f : 414.0f;
        headPicture->setPositionInPixels({69, y});
        tab->addChild(headPicture);
    }
    // The member is passed by reference and overwritten even when the new label is null, so it
    // does not keep pointing at the one just removed.
    auto header = [tab](engine::LabelTTF*& label, engine::LabelTTF* made, engine::Color3B colour, engine::Point at) {
        if (label) label->removeFromParent(true);
        label = made;
        if (label == nullptr) return;
        label->setColor(colour);
        label->setAnchorPoint({0, 0.5f});
        label->setPositionInPixels(at);
        tab->addChild(label);
    };
    header(nameLabel, engine::LabelTTF::create(hero->getName() + " ", sFontTitle, static_cast<float>(iFontSize[30])),
           {255, 163, 0}, {223, 590});
    header(levelLabel, GameTools::createWord("Lv." + std::to_string(hero->getLevel()), iFontSize[20]), {181, 144, 74},
           {243, 561});
    if (gradeBadge) gradeBadge->removeFromParent(true);
    gradeBadge = Utility::spriteWithSpriteFile(name_families::kGradeBadge.where,
                                               name_families::kGradeBadge.name(hero->getGrade()));
    if (gradeBadge) {
        gradeBadge->setAnchorPoint({0.5f, 0.5f});
        gradeBadge->setPositionInPixels({253, 531});
        tab->addChild(gradeBadge);
    }
    header(gradeNameLabel,
           GameTools::createWord(Utility::getWordWithFile(name_families::kGradeName.where,
                                                          name_families::kGradeName.name(hero->getGrade())),
                                 iFontSize[18]),
           {181, 144, 74}, {277, 531});
    // If leaving the level takes 500 experience and the hero has 380, the label shows 120.
    const int nextExp = experienceToLeaveLevel(hero->getLevel()) - hero->getExp();
    header(nextExpLabel,
           GameTools::createWord(Utility::getWordWithFile("customWord.plist", "nextexp") + "  " + std::to_string(nextExp),
                                 iFontSize[18]),
           {1, 161, 255}, {303, 561});
    cleanValueAdd();
}

// --- tabs ---

void RoleInfoLayer::setPriority(int /*a*/, int /*b*/) { removeChildByTag(50000, true); }

engine::Rect RoleInfoLayer::getTouchSpriteRect(engine::Node* /*root*/, engine::Node* sprite) const {
    // A missing sprite gives an empty rectangle, so callers can hand over the result of a node
    // lookup unchecked.
    if (sprite == nullptr) return {};
    return Utility::getNodeTouchRect(sprite);
}

void RoleInfoLayer::addStatusTabRects() {
    Utility::addTouchRectFromScript(kStatusScript, this, touchRects);
    if (engine::Node* share = Utility::getNodeByTag(this, "0,0,19,1", 0)) {
        Utility::addTouchRect(getTouchSpriteRect(this, share), kShareRectTag, nullptr, touchRects);
    }
    Utility::addTouchRect(getTouchSpriteRect(this, renameButton), kRenameTag, renameButton, touchRects);
}

void RoleInfoLayer::changeLayer(int tab) {
    // Choosing the open tab again does nothing, not even a sound or a refresh; callers that need
    // new contents must ask for them separately.
    if (tab == currentTab || (tab == 2 && enterScene == 0)) return;
    currentTab = tab;
    GameTools::playSysSoundEffect("UI_sys_click.wav");
    // Has to come before the clear, since the number of debug areas is known from the size of
    // touchRects.
    for (std::size_t i = 0; i < touchRects.size(); ++i) removeChildByTag(kDebugRectTag + static_cast<int>(i), true);
    // The list describes one tab at a time. Clearing it makes pointers into it invalid, which
    // matters to callers that still hold a hit.
    touchRects.clear();
    for (int t = 0; t < 3; ++t) {
        if (engine::Node* node = getChildByTag(t)) node->setVisible(t == tab);
    }
    if (tab == 0) {
        setPriority(100000, 1);
        addStatusTabRects();
    } else if (tab == 1) {
        setPriority(100001, 1);
        Utility::addTouchRectFromScript(kEquipmentScript, this, touchRects);
        buildItemBox();
        writeStorageCount();
    } else {
        if (auto* portrait = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "2,350", 0))) {
            if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(hero->getImagePath())) {
                portrait->setTexture(texture);
                // The picture area is set again along with the texture, so the portrait shows the
                // whole of the new image whatever its size.
                portrait->setTextureRect({{0, 0}, texture->getContentSizeInPixels()});
            }
        }
        setPriority(100003, 0);
        Utility::addTouchRectFromScript(kTeamScript, this, touchRects);
    }
    // Passes the remembered filter, so the equipment tab reopens with the player's last choice;
    // the other two tabs ignore it.
    refresh(typeFilter);
    if (isShowTouchRect) {
        for (std::size_t i = 0; i < touchRects.size(); ++i) {
            GameTools::addColorLayer(this, {255, 255, 255, 128}, touchRects[i].rect, 10, kDebugRectTag + static_cast<int>(i));
        }
    }
}

void RoleInfoLayer::refresh(int filter) {
    if (currentTab == 0) {
        const int userId = RQUserDefault::getIntegerForKey("user_id");
        if (renameButton) {
            // Renaming is offered while the name is still the one made from the id: user 57 must
            // be called "Player57". An id below 1 rules it out.
            renameAllowed = userId >= 1 && hero != nullptr && hero->getName() == "Player" + std::to_string(userId);
            renameButton->setVisible(renameAllowed);
        }
        refreshStatusBag();
    } else if (currentTab == 1) {
        setEquipment(filter);
        refreshItemList();
    } else {
        refreshTeamList();
    }
}

void RoleInfoLayer::refreshStatusBag() {
    if (statusBagList == nullptr || hero == nullptr) return;
    statusBagList->removeAllItems();
    for (RQEquipment* piece : hero->getStorage()) {
        // Just the pieces this hero can wear are listed here, while the equipment tab with filter
        // -1 lists the whole storage.
        if (hero->canEquipment(piece)) statusBagList->addItem(new RQEquipListItem(piece, 1, 0, 0, 0, 0));
    }
    statusBagList->refresh();
}

// --- entering, leaving, touches ---

void RoleInfoLayer::onEnter() {
    // Registered on entering and removed in onExit; the two must stay paired, or a screen off the
    // stage would go on receiving touches.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, -2, true);
    engine::Layer::onEnter();
    if (RoleInfoLayer* screen = s_pSharedRoleInfoLayer) {
        // The refresh comes first because changeLayer(0) returns early when the status tab is
        // already open, and the bag would then keep its old contents.
        screen->refresh(-1);
        screen->changeLayer(0);
        screen->setStatusInfo();
    }
}

void RoleInfoLayer::onExit() {
    delete netAgent;
    netAgent = nullptr;
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    engine::Layer::onExit();
}

bool RoleInfoLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    // A press can lead to handleBack, which removes and releases the screen; this reference lets
    // the rest of the method finish.
    const engine::RefPtr<RoleInfoLayer> keep(this);
    handleTouchSpritePool(point, true);
    // No parent means the press closed the screen, so the lists are left alone.
    if (getParent() == nullptr) return true;
    if (currentTab == 0) {
        statusBagTouched = statusBagList && statusBagList->containsTouch(touch);
        if (statusBagTouched) {
            // The preview runs on touch-down, before it is known whether the gesture becomes a
            // tap, a scroll or a drag.
            setEquAttChangeValue();
            statusTouchDownPoint = point;
        }
    } else if (currentTab == 1) {
        equipBagTouched = equipBagList && equipBagList->containsTouch(touch);
    } else {
        teamTouchBegan(touch, point);
    }
    return true;
}

void RoleInfoLayer::ccTouchMoved(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    if (point == touch->getPreviousLocation()) return;
    if (currentTab == 0) {
        statusTouchMoved(touch, point);
    } else if (currentTab == 1) {
        if (equipBagTouched && equipBagList) equipBagList->ccTouchMoved(touch);
    } else {
        teamTouchMoved(touch, point);
    }
}

void RoleInfoLayer::ccTouchEnded(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    const engine::RefPtr<RoleInfoLayer> keep(this);
    const int tab = currentTab;
    // Copied beforehand because statusTouchEnded clears the flag after a drop. Without the copy,
    // releasing a piece on its slot would carry on into handleTouchSpritePool and open the popup
    // for that slot.
    const bool beganInStatusBag = statusBagTouched;
    if (tab == 0) {
        statusTouchEnded(touch, point);
    } else if (tab == 1) {
        equipTouchEnded(touch, point);
    } else {
        teamTouchEnded(touch, point);
    }
    if (!(tab == 0 && beganInStatusBag)) handleTouchSpritePool(point, false);
}

void RoleInfoLayer::handleTouchSpritePool(engine::Point point, bool isTouchDown) {
    const TouchRect* hit = hero_screens::firstRectHolding(touchRects, point);
    if (hit == nullptr) return;
    // Tag and sprite are copied out of the entry, since changeLayer below clears touchRects and
    // hit would then point to nothing.
    const int tag = hit->tag;
    auto* sprite = dynamic_cast<engine::Sprite*>(hit->node);
    // Rename, back, tabs and help react when the finger goes down; filters, sell-all and worn
    // slots react on release, so that a drag can end on a slot.
    if (isTouchDown) {
        if (tag == kRenameTag && renameAllowed) {
            openRenameDialog();
        } else if (tag == 0) {
            Utility::handleBtnCallBack(sprite, this, &RoleInfoLayer::handleBack, Utility::kKeepAnchor, "UI_click.wav");
        } else if (tag >= 1 && tag <= 3) {
            changeLayer(tag - 1);
            // Needed even if the status tab was already open, when changeLayer returns without
            // doing anything.
            if (tag == 1) setStatusInfo();
        } else if (tag == 99) {
            Utility::handleBtnCallBack(sprite, this, &RoleInfoLayer::handleRoleStatusHelp, Utility::kKeepAnchor,
                                       "UI_click.wav");
        }
        return;
    }
    if (tag >= 110 && tag <= 116) {
        // Tag 110 gives filter -1 and button 0, tag 116 gives filter 5 and button 6.
        const int filter = tag - 111;
        auto* tabSprite = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "1,1," + std::to_string(tag - 110), 0));
        // The empty handler leaves just the button's feedback; the filter itself is applied
        // directly on the next line.
        Utility::handleBtnCallBack(tabSprite, this, Utility::PressHandler([] {}), Utility::kKeepAnchor, "UI_click.wav");
        setEquipment(filter);
    } else if (tag == 117) {
        Utility::handleBtnCallBack(sprite, this, &RoleInfoLayer::handleSellAll, Utility::kKeepAnchor, "UI_click.wav");
    } else if (slotTypeOfTag(tag) >= 0 && currentTab == 0) {
        openWornSlotPopup(tag, point);
    }
}

void RoleInfoLayer::handleRoleStatusHelp() {
    if (hero == nullptr) return;
    addChild(new RQAttInforPanel(hero), 1000, RQAttInforPanel::kTag);
}

// --- closing ---

void RoleInfoLayer::handleBack() {
    // Leaving the parent and the purge can each drop a reference, so this one keeps the members
    // readable to the end.
    const engine::RefPtr<RoleInfoLayer> keep(this);
    enterScene = -1;
    removeFromParent(true);
    // Runs once the screen has left its parent, so the callback finds the stage without it.
    if (closeTarget && closeSelector) closeSelector();
    if (hero) hero->isChanged = true;
    if (s_pSharedRoleInfoLayer == this) purgeSharedRoleInfoLayer();
}

void RoleInfoLayer::keyBackClicked() {
    // The tutorial must be played to its end, so the key is ignored during it. Outside it, an open
    // popup blocks closing.
    if (isTeachStatus) return;
    for (int tag : {kConfirmTag, RQEquipInforPanel::kTag, RQAttInforPanel::kTag, kBlockingTag, RQRoleProperty::kTag}) {
        if (getChildByTag(tag)) return;
    }
    // The property panel can also hang on the team list's parent instead of this screen, so it is
    // looked for there as well.
    if (teamList && teamList->getParent() && teamList->getParent()->getChildByTag(RQRoleProperty::kTag)) return;
    handleBack();
}

void RoleInfoLayer::run(float dt) { elapsedTime += dt; }

// --- helpers ---

int RoleInfoLayer::slotTypeOfTag(int tag) {
    // Indexed by tag minus 201: tag 204 gives type 2. Tags outside 201 to 206 give -1, which
    // callers use as the test for "not a slot".
    static constexpr int kTypes[6] = {1, 5, 3, 2, 0, 4};
    return tag >= 201 && tag <= 206 ? kTypes[tag - 201] : -1;
}

engine::Node* RoleInfoLayer::slotNode(int type) {
    // Indexed by type, unlike the table above, which is indexed by tag: type 2 leads to node 105.
    static constexpr int kNodes[6] = {108, 106, 105, 104, 109, 107};
    if (type < 0 || type > 5) return nullptr;
    return Utility::getNodeByTag(this, "0,0," + std::to_string(kNodes[type]), 0);
}

RQEquipment* RoleInfoLayer::getWornEquipment(int type) const {
    // The range check lets callers pass the -1 from slotTypeOfTag directly; it is answered like an
    // empty slot.
    return type >= 0 && type < 6 ? wornEquipment[static_cast<std::size_t>(type)] : nullptr;
}
