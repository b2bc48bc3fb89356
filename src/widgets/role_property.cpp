/*
 * Builds the hero sheet from a UI script and then runs it by taps. The constructor adds the
 * script's nodes first, initStatusInfo finds them again by tag path and fills them from the hero,
 * and the touch areas are read from the same script. A tap then goes from ccTouchBegan to
 * handleTouchSpritePool, where the first area that holds the point gives a tag, and the tag picks
 * the handler. The mode, the teaching flag and the hidden-enemy flag decide both what is drawn and
 * which taps count, so a change to one of them usually concerns both halves.
 */
#include "src/widgets/role_property.h"

#include <string>

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/shared_constants.h"
#include "src/core/action_string.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/image_tools.h"
#include "src/core/name_families.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/widgets/att_infor_panel.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/skill_infor_panel.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr char kScript[] = "UI/uiScript/script_roleproperty.plist";
// Paths from the sheet down to each equipment slot, not in numeric order. The position in the
// array is also the index into the hero's equipment list and, plus 10, the touch tag, so the order
// must not be changed on its own.
constexpr const char* kEquipmentSlots[6] = {"100,0,108", "100,0,106", "100,0,105", "100,0,104", "100,0,109", "100,0,107"};
// The same for skills: the position is the index into the hero's skill list and, plus 20, the
// touch tag.
constexpr const char* kSkillSlots[6] = {"100,0,170", "100,0,169", "100,0,165", "100,0,166", "100,0,167", "100,0,168"};
// Key j captions statusValues[j], so this order must match the first eight values set in
// initStatusInfo.
constexpr const char* kAttributeKeys[8] = {"atk", "spd", "def", "brk", "avd", "hit", "crt", "sta"};

engine::Node* pathNode(engine::Node* root, const char* path) { return Utility::getNodeByTag(root, std::string(path), 0); }

engine::LabelTTF* word(const std::string& text, int fontSize, engine::Color3B colour, engine::Point anchor, float x, float y) {
    engine::LabelTTF* label = GameTools::createWord(text, fontSize);
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPositionInPixels({x, y});
    return label;
}

}  // namespace

// The order matters: the script's children must exist before panelRoot is looked up, and
// initStatusInfo needs panelRoot for its origin. Because the sheet is already autoreleased here,
// the opener has to add it to a parent before the pool is drained.
RQRoleProperty::RQRoleProperty(RQHero* shown, int sheetMode) : hero(shown), mode(sheetMode) {
    setTag(kTag);
    init();
    autorelease();
    Utility::addChildFromScript(this, kScript);
    panelRoot = getChildByTag(100);
    initStatusInfo();
    Utility::addTouchRectFromScript(kScript, this, touchRects);
    btnTarget = nullptr;
    closeTarget = nullptr;
    if (isTeachStatus) addTeachHand();
}

RQRoleProperty::~RQRoleProperty() { widgets::releaseChildrenAndTextures(this); }

// The hand appears in modes 0 and 1, the same two in which handleTouchSpritePool answers a tap
// during teaching. In other modes, or when the node is not found, nothing is added.
void RQRoleProperty::addTeachHand() {
    const char* path = mode == 0 ? "100,0,171" : mode == 1 ? "100,0,82" : nullptr;
    engine::Node* target = path ? pathNode(this, path) : nullptr;
    if (!target) return;
    engine::Sprite* hand = widgets::imageSprite("UIImages/teachImages/teach_hand.png");
    Utility::readSpriteActionFile("UI/teachScript/cast/teach_enter_cast_7.plist", hand, "image_hand");
    const engine::Size size = target->getContentSizeInPixels();
    hand->setPositionInPixels({size.width / 2 * target->getScaleX(), size.height / 2 * target->getScaleY()});
    target->addChild(hand);
}

void RQRoleProperty::initStatusInfo() {
    const engine::Point root = panelRoot ? panelRoot->getPositionInPixels() : engine::Point{0, 0};
    // The origin for the texts and the portrait, cut to whole pixels: a root at x 100.6 gives 363,
    // not 363.6. Without a panel root it falls back to (263, 270).
    const float ax = static_cast<float>(static_cast<int>(root.x + 263));
    const float ay = static_cast<float>(static_cast<int>(root.y + 270));

    // Null when the node is missing or is not a sprite; setSelector then stores nothing.
    actionButton = dynamic_cast<engine::Sprite*>(pathNode(this, "100,0,171"));
    if (mode == 4) {
        // The button is hidden but not removed, so actionButton stays set. handleTouchSpritePool
        // therefore has to leave out its touch area in this mode.
        if (actionButton) actionButton->setVisible(false);
        if (engine::Node* question = pathNode(this, "100,0,172")) {
            const engine::Point at = question->getPositionInPixels();
            question->setPositionInPixels({at.x, at.y - 50});
        }
    } else if (actionButton) {
        // Modes 1 and 2 share the "fire" caption; mode 2 differs by the call below.
        const char* key = mode == 0 ? "buy" : mode == 3 ? "unload" : "fire";
        engine::LabelTTF* caption = engine::LabelTTF::create(Utility::getWordWithFile("customWord.plist", key),
                                                             "Helvetica-Bold", static_cast<float>(custom_font_size[2]));
        const engine::Size size = actionButton->getContentSizeInPixels();
        caption->setPositionInPixels({size.width / 2, size.height / 2});
        actionButton->addChild(caption);
        if (mode == 2) GameTools::setButtonIsEnable(actionButton, caption, false);
    }

    // A missing hero counts as one with no equipment. The pointers are kept for openEquipment, so
    // the pieces must live as long as the sheet can be tapped.
    const std::vector<RQEquipment*> worn = hero ? hero->getEquipmentList() : std::vector<RQEquipment*>();
    for (int i = 0; i < 6; ++i) {
        // Lists shorter than six are padded with null: with four pieces, indices 4 and 5 are null.
        // This is stored before the slot lookup, so the array is complete even if a node is
        // missing.
        equipments[static_cast<std::size_t>(i)] = i < static_cast<int>(worn.size()) ? worn[static_cast<std::size_t>(i)] : nullptr;
        engine::Node* slot = pathNode(this, kEquipmentSlots[i]);
        if (!slot) continue;
        RQEquipment* piece = equipments[static_cast<std::size_t>(i)];
        // For a hidden enemy each slot gets a lock whether or not something is worn, and a tap on
        // it leads to showHiddenHeroPrompt.
        if (ishideEnemy) {
            engine::Sprite* lock = widgets::imageSprite("UIImages/lockdown.png");
            lock->setAnchorPoint({0, 0});
            slot->addChild(lock);
        } else if (piece) {
            engine::Sprite* icon = piece->getIconSprite();
            // A piece without an icon leaves the slot as the script made it.
            if (!icon) continue;
            icon->setAnchorPoint({0, 0});
            slot->addChild(icon);
            engine::Sprite* cover = widgets::imageSprite("UIImages/equipCover2.png");
            cover->setAnchorPoint({0.5f, 0});
            cover->setPositionInPixels({55, 46});
            // Cover and upgrade text are children of the icon, so they share its coordinates. Both
            // are made in any case and then shown or hidden together: level 3 shows "+3", level 0
            // shows neither.
            icon->addChild(cover, 1);
            engine::LabelTTF* upgrade = engine::LabelTTF::create("+" + GameTools::ConvertToString(piece->upgradeLevel),
                                                                 "Helvetica", static_cast<float>(iFontSize[16]));
            upgrade->setAnchorPoint({0.5f, 0});
            upgrade->setPositionInPixels({55, 48});
            upgrade->setColor({255, 192, 0});
            icon->addChild(upgrade, 1);
            cover->setVisible(piece->upgradeLevel != 0);
            upgrade->setVisible(piece->upgradeLevel != 0);
        } else {
            // An empty slot loses its children and shows a grey picture chosen by slot index and
            // the hero's profession, with 0 as the profession when there is no hero. If the slot
            // is no sprite or there is no grey texture, its own picture stays.
            slot->removeAllChildren(true);
            auto* picture = dynamic_cast<engine::Sprite*>(slot);
            const std::string file = name_families::kEquipmentIcon.name(i, hero ? hero->getProfession() : 0);
            if (engine::Texture2D* grey = picture ? ImageTools::getGrayTexture(file) : nullptr) {
                const engine::Size size = slot->getContentSizeInPixels();
                picture->setTexture(grey);
                // The rectangle is built from the size read before the texture was swapped, so the
                // grey picture covers the same area as the old one. It has to be converted, as
                // sizes here are in pixels and the rectangle is in points.
                picture->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS({0, 0, size.width, size.height}));
            }
        }
    }

    // -1 means no skill in that slot. Without a hero all six stay at -1, and openSkill tests for
    // the same value.
    std::array<int, 6> skills{-1, -1, -1, -1, -1, -1};
    if (hero) skills = hero->getSkillTypeList();
    for (int j = 0; j < 6; ++j) {
        engine::Node* slot = pathNode(this, kSkillSlots[j]);
        if (!slot) continue;
        if (ishideEnemy) {
            engine::Sprite* lock = widgets::imageSprite("UIImages/lockdown2.png");
            lock->setAnchorPoint({0, 0});
            lock->setPosition({3, 5});
            slot->addChild(lock);
        } else if (skills[static_cast<std::size_t>(j)] != -1) {
            engine::Sprite* icon =
                widgets::imageSprite(name_families::kSkillIcon.name(skills[static_cast<std::size_t>(j)]));
            icon->setPositionInPixels({39, 39});
            slot->addChild(icon);
        }
    }

    if (hero) {
        // Indices 0 to 7 follow kAttributeKeys, 8 is the maximum attack that pairs with the
        // minimum at 0, 9 and 10 are current and full HP, 11 and 12 current and full SP. Without a
        // hero they all stay 0.
        statusValues = {hero->getMinAttack(), hero->getSpeed(),    hero->getDefend(), hero->getBreakDef(),
                        hero->getDodge(),     hero->getHit(),      hero->getCritical(), hero->getToughness(),
                        hero->getMaxAttack(), hero->getCurrentHp(), hero->getHp(),      hero->getCurrentSp(),
                        hero->getSp()};
        // The view-only sheet shows full bars: a hero with 300 of 500 HP reads "500/500".
        if (mode == 4) {
            statusValues[9] = statusValues[10];
            statusValues[11] = statusValues[12];
        }
    }

    const int size22 = iFontSize[22];
    const engine::Color3B white{255, 255, 255};
    // Two columns 220 pixels apart and rows 50 apart, filled row by row. For j = 5 the column is 1
    // and the row 2, so the caption stands at ax + 220, ay - 170.
    for (int j = 0; j < 8; ++j) {
        const float x = ax + static_cast<float>(220 * (j % 2));
        const float y = ay - 70 - static_cast<float>(50 * (j / 2));
        addChild(word(Utility::getWordWithFile("customWord.plist", kAttributeKeys[j]) + ":", size22, {190, 178, 128},
                      {0.5f, 0.5f}, x, y),
                 200);
        // Value labels get the tags 301 to 308 in array order; the maximum attack below takes 309.
        addChild(word(GameTools::intToString(statusValues[static_cast<std::size_t>(j)]), size22, white, {0, 0.5f}, x + 40, y),
                 200, 301 + j);
    }
    // The dash and the maximum turn the first cell into a range such as "120-150". Their offsets
    // are fixed and do not follow the width of the minimum.
    addChild(word("-", size22, white, {0, 0.5f}, ax + 95, ay - 70), 200);
    addChild(word(GameTools::intToString(statusValues[8]), size22, white, {0, 0.5f}, ax + 110, ay - 70), 200, 309);

    const std::string hp = GameTools::intToString(statusValues[9]) + "/" + GameTools::intToString(statusValues[10]);
    const std::string sp = GameTools::intToString(statusValues[11]) + "/" + GameTools::intToString(statusValues[12]);
    addChild(word(hp, size22, white, {0, 0.5f}, ax + 185, ay + 140), 200);
    addChild(word(sp, size22, white, {0, 0.5f}, ax + 185, ay + 110), 200);
    addChild(word("HP:", size22, white, {0.5f, 0.5f}, ax + 155, ay + 140), 300);
    addChild(word("SP:", size22, white, {0.5f, 0.5f}, ax + 155, ay + 110), 300);

    const int index = hero ? hero->getIndex() : 1;
    // Three portraits are set lower than the rest: index 8 ends at ay + 79 - 39 = ay + 40.
    const float drop = index == 4 ? 26.0f : index == 6 ? 23.0f : index == 8 ? 39.0f : 0.0f;
    engine::Sprite* portrait = widgets::imageSprite(name_families::kHeroPicture.name(index));
    portrait->setAnchorPoint({0, 0});
    portrait->setScale(0.6f);
    portrait->setPositionInPixels({ax - 74, ay + 79 - drop});
    addChild(portrait, 300);

    engine::LabelTTF* name = GameTools::createWord(hero ? hero->getRoleName() + " " : " ", "Georgia-BoldItalic", iFontSize[30],
                                                 {255, 163, 0});
    name->setAnchorPoint({0, 0.5f});
    name->setPositionInPixels({ax + 100, ay + 255});
    addChild(name, 300);
    addChild(word("Lv." + GameTools::intToString(hero ? hero->getLevel() : 0), iFontSize[20], {181, 144, 74}, {0, 0.5f},
                  ax + 100, ay + 226),
             300);

    // The grade takes the place of the rank picture and stars, so this branch returns before they
    // are built. Anything meant for all modes must be added above it.
    if (mode == 4) {
        const int grade = hero ? hero->getGrade() : 0;
        engine::Sprite* badge =
            widgets::spriteOf(name_families::kGradeBadge.where, name_families::kGradeBadge.name(grade));
        badge->setAnchorPoint({0.5f, 0.5f});
        badge->setPositionInPixels({ax + 110, ay + 196});
        addChild(badge, 300);
        addChild(word(Utility::getWordWithFile(name_families::kGradeName.where, name_families::kGradeName.name(grade)),
                      iFontSize[18], {181, 144, 74}, {0, 0.5f}, ax + 134, ay + 196),
                 300);
        return;
    }
    // The rank shown here is read from getExp, not from the level or the grade.
    const int rank = hero ? hero->getExp() : 0;
    const std::string rankFile = mercenaryRankPicture(rank);
    // A rank without a picture gets an empty sprite instead of null, so the calls below need no
    // check.
    engine::Sprite* rankPicture = rankFile.empty() ? engine::Sprite::create() : widgets::imageSprite(rankFile);
    rankPicture->setAnchorPoint({0, 1});
    rankPicture->setScale(0.7f);
    rankPicture->setPositionInPixels({ax + 110, ay + 196});
    addChild(rankPicture, 300);
    // Each of the six places gets a grey star, and a lit one is laid over it where the rank
    // reaches. The first is lit in any case: rank 0 lights one star, rank 3 four, and rank 5 or
    // more all six.
    for (int k = 0; k < 6; ++k) {
        const engine::Point at{ax + 152 + static_cast<float>(24 * k), ay + 190};
        engine::Sprite* place = widgets::imageSprite("UIImages/star3.png");
        place->setColor({100, 100, 100});
        place->setAnchorPoint({0, 1});
        place->setPositionInPixels(at);
        addChild(place, 300);
        // A rank taken as unsigned: a negative one lights every star.
        if (k == 0 || static_cast<unsigned>(rank) >= static_cast<unsigned>(k)) {
            engine::Sprite* lit = widgets::imageSprite("UIImages/star1.png");
            lit->setAnchorPoint({0, 1});
            lit->setPositionInPixels(at);
            addChild(lit, 300);
        }
    }
}

// The target is kept as a plain pointer and not retained, so it must outlive its use by the sheet.
// A null target leaves the button without effect, since both handleBtn and the tap code test it.
void RQRoleProperty::setSelector(engine::Ref* target, std::function<void(engine::Node*)> callback) {
    if (!actionButton) return;
    btnTarget = target;
    btnCallback = std::move(callback);
}

// As with setSelector, the target is not retained, and a null target means that nothing runs on
// closing.
void RQRoleProperty::setCloseCallBack(engine::Ref* target, std::function<void()> callback) {
    closeTarget = target;
    closeCallback = std::move(callback);
}

void RQRoleProperty::handleBtn() {
    // The callback may remove the sheet. This reference keeps the sheet, and with it the stored
    // function that is running, alive until the call returns.
    engine::RefPtr<RQRoleProperty> keepAlive(this);
    if (btnTarget && btnCallback) btnCallback(this);
}

void RQRoleProperty::handleBack() {
    // The close fields are read after the removal, which may free the sheet.
    engine::RefPtr<RQRoleProperty> keepAlive(this);
    removeFromParent(true);
    if (closeTarget && closeCallback) closeCallback();
}

void RQRoleProperty::handleWenhao() { addChild(new RQAttInforPanel(hero), 1000); }

// Hands the node, the handler and the click sound to the shared button feedback. A node that is
// not a sprite, or is null, arrives there as null.
void RQRoleProperty::pressThen(engine::Node* node, void (RQRoleProperty::*then)()) {
    Utility::handleBtnCallBack(dynamic_cast<engine::Sprite*>(node), this, then, Utility::kKeepAnchor, "UI_click.wav");
}

void RQRoleProperty::showHiddenHeroPrompt() {
    // Set before the box is made. In cocos2d's order lower numbers are served first, which puts
    // -200 ahead of the sheet's own -102.
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("ArenaWord.plist", "hideenemy"), 500, 200,
                                                        1, this, ConfirmLayer::Callback(), false,
                                                        engine::TextAlignment::Center);
    if (box) addChild(box, 10000);
}

// The slot must be 0 to 5, which the tag range in handleTouchSpritePool ensures. An empty slot
// does nothing and makes no sound.
void RQRoleProperty::openEquipment(int slot) {
    RQEquipment* piece = equipments[static_cast<std::size_t>(slot)];
    if (!piece) return;
    auto* popup = new RQEquipInforPanel(piece, 0, false);
    const engine::Size window = widgets::winSizeInPixels();
    RQLabelPanel* text = popup->getInfoPanel();
    // Centred by the size of the text panel, then lowered by 64 pixels. In a window of 960 by 640,
    // a panel of 300 by 400 gives (330, 56), counted from the sheet because the popup is its
    // child.
    popup->setPositionInPixels({(window.width - static_cast<float>(text->getWidth())) / 2,
                                (window.height - static_cast<float>(text->getHeight())) / 2 - 64});
    addChild(popup, 1000);
    GameTools::playSysSoundEffect("UI_click.wav");
}

void RQRoleProperty::openSkill(int slot) {
    if (!hero) return;
    // Asked from the hero again at each tap, while the icons were drawn once when the sheet was
    // built.
    const int skill = hero->getSkillTypeList()[static_cast<std::size_t>(slot)];
    if (skill == -1) return;
    addChild(new RQSkillInforPanel(skill), 1000, kSkillPopupTag);
    GameTools::playSysSoundEffect("UI_click.wav");
}

void RQRoleProperty::handleTouchSpritePool(engine::Point point) {
    const TouchRect* hit = nullptr;
    // The first area that holds the point wins, so the list order decides where areas overlap.
    // Skipping the hidden button's area inside the loop, not after it, lets an area later in the
    // list still be hit.
    for (const TouchRect& area : touchRects) {
        if (mode == 4 && area.tag == 1) continue;
        if (widgets::rectHolds(area.rect, point)) {
            hit = &area;
            break;
        }
    }
    if (!hit) return;
    const int tag = hit->tag;
    engine::Node* node = hit->node;
    // While teaching, only the action button in mode 0 and the close area in mode 1 respond. Every
    // other tap ends here.
    if (isTeachStatus) {
        if (mode == 0 && tag == 1 && btnTarget) pressThen(actionButton, &RQRoleProperty::handleBtn);
        else if (mode == 1 && tag == 0) pressThen(node, &RQRoleProperty::handleBack);
        return;
    }
    if (tag == 0) {
        pressThen(node, &RQRoleProperty::handleBack);
    } else if (tag == 1) {
        // Without a target the button gives no press feedback either. The feedback goes to
        // actionButton, not to the node stored with the area.
        if (mode != 4 && btnTarget) pressThen(actionButton, &RQRoleProperty::handleBtn);
    } else if (tag == 2) {
        pressThen(pathNode(this, "100,0,172"), &RQRoleProperty::handleWenhao);
    } else if (tag >= 10 && tag <= 15) {
        // Tags map to slots by subtraction: 13 opens equipment 3, and 22 in the next branch opens
        // skill 2. For a hidden enemy both ranges show the prompt instead.
        if (ishideEnemy) showHiddenHeroPrompt();
        else openEquipment(tag - 10);
    } else if (tag >= 20 && tag <= 25) {
        if (ishideEnemy) showHiddenHeroPrompt();
        else openSkill(tag - 20);
    }
}

void RQRoleProperty::onEnter() {
    // Paired with the removal in onExit, so the sheet is registered only while it is in a running
    // scene.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void RQRoleProperty::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// The tap acts on touch-down, which is why the moved and ended handlers are empty. The point is
// made relative to the sheet: a touch at (500, 300) with the sheet at (20, 40) becomes (480, 260).
// Returning true even when no area was hit claims the touch and so keeps the sheet modal.
bool RQRoleProperty::ccTouchBegan(engine::Touch* touch) {
    const engine::Point at = Utility::getabsolutePos(this);
    const engine::Point point = touch->getLocation();
    handleTouchSpritePool({point.x - at.x, point.y - at.y});
    return true;
}

void RQRoleProperty::ccTouchMoved(engine::Touch* /*touch*/) {}

void RQRoleProperty::ccTouchEnded(engine::Touch* /*touch*/) {}
