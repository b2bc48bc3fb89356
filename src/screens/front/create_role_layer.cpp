/*
 * Runs the screen where the player picks a role slot, looks at its picture, stars, skills and
 * description, and creates a hero from it. The nodes are built once in init, and a switch then
 * mostly swaps textures and visibility. Two fields carry a switch: a tap sets pendingSlot_ and
 * fades out the old picture, and when that fade ends changeHead copies pendingSlot_ into
 * currentSlot_ and refreshes the details from it. Confirming writes the hero's save first, then
 * lists it in the server record, then fades to the loading scene, and that order has to stay.
 */
#include "src/screens/front/create_role_layer.h"

#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
#include "src/core/picture_sprite.h"
#include "src/core/profession_words.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/front_destinations.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/front/screen_factory.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/skill_infor_panel.h"

using namespace role_creation;

namespace {

constexpr char kScript[] = "script_chooseRole_new.plist";
constexpr char kWords[] = "createRoleWord.plist";
constexpr int kDescriptionTag = 333;
constexpr float kSwitchSeconds = 0.3f;
// Positions are relative to the content node, so the hit test in handleTouchSpritePool adds
// contentOffset() to them. The centres lie 93 apart and the touch squares are 70 wide, so a touch
// cannot hit two icons: the first covers x 667 to 737, the second starts at 760.
constexpr engine::Point kSkillIconPositions[3] = {{702, 156}, {795, 156}, {888, 156}};

engine::Sprite* asSprite(engine::Node* node) { return dynamic_cast<engine::Sprite*>(node); }

// The square is given by its centre, while Rect wants its lower left corner, hence the shift by
// half a side.
bool squareHolds(engine::Point centre, float side, engine::Point point) {
    return engine::Rect{centre.x - side / 2, centre.y - side / 2, side, side}.containsPoint(point);
}

}  // namespace

engine::Scene* CreateRoleLayer::scene() { return sceneHolding(createScreen<CreateRoleLayer>()); }

CreateRoleLayer::~CreateRoleLayer() {
    dropUnusedGraphics();
}

bool CreateRoleLayer::init() {
    if (!engine::Layer::init()) return false;
    GameTools::addGeneralFrame(this);
    const std::string script = std::string(sPathUIScript) + kScript;
    Utility::addChildFromScript(this, script);
    // The rectangles collected here are tested against the raw touch point, without the content
    // offset that the icons and portraits need.
    Utility::addTouchRectFromScript(script, this, touchRects_);
    setTouchEnabled(true);
    if (touchRects_.empty()) {
        // Without its script the screen has no buttons: once the fade that brought it has ended,
        // the player goes back to the main menu, where the damaged-data box tells why.
        runAction(engine::Sequence::create(engine::Delay::create(1.0f),
                                           engine::CallFunction::create(this, &CreateRoleLayer::returnMainMenu)));
    }
    GameTools::refreshMoney(this);

    // The node tagged 1 in the script is the parent of what init creates below, so moving it moves
    // the portraits, icons and stars together, and the touch squares follow through
    // contentOffset().
    content_ = getChildByTag(1);
    if (content_ == nullptr) {
        // A script without its content node still gets a working screen.
        content_ = engine::Node::create();
        addChild(content_, 0, 1);
    }
    currentSlot_ = pendingSlot_ = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        // The head's picture comes from the slot's role index, but its place and its entry in
        // heads_ go by the slot itself.
        engine::Sprite* head = Utility::pictureSprite(headIcon(getRoleIndex(i)));
        head->setPositionInPixels(portraitPosition(i));
        head->setScale(0.64f);
        content_->addChild(head, 100);
        heads_[std::size_t(i)] = head;
        // Large pictures are stored by role index, not by slot, so later lookups have to go
        // through getRoleIndex(). They start hidden and are placed by setlargePos() after the
        // loop.
        engine::Sprite* large = Utility::pictureSprite(largePicture(i));
        large->setAnchorPoint({0, 0});
        large->setScale(0.9f);
        large->setVisible(false);
        content_->addChild(large, 10);
        largePictures_[std::size_t(i)] = large;
    }
    setlargePos();
    largePictures_[std::size_t(getRoleIndex(currentSlot_))]->setVisible(true);

    selection_ = Utility::pictureSprite("UIImages/select.png");
    const engine::Point first = portraitPosition(currentSlot_);
    selection_->setPositionInPixels({first.x - 2, first.y + 6});
    selection_->setScale(0.64f);
    content_->addChild(selection_, 101);
    // Two endless actions run side by side: the opacity swings between 50 and 250 once a second,
    // and the frame turns 15 degrees every 0.2 seconds, a full turn in 4.8 seconds. A switch moves
    // the frame without restarting them.
    selection_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.5f, 50), engine::FadeTo::create(0.5f, 250))));
    selection_->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 15)));

    for (int k = 0; k < 3; ++k) {
        engine::Sprite* icon = Utility::pictureSprite("skill/icon/skill/skillIcon41.png");
        icon->setPositionInPixels(kSkillIconPositions[k]);
        content_->addChild(icon, 102);
        skillIcons_[std::size_t(k)] = icon;
        engine::Sprite* frame = Utility::pictureSprite("UIImages/skillkuang.png");
        frame->setPositionInPixels(kSkillIconPositions[k]);
        content_->addChild(frame, 101);
    }
    // The hidden sprites stay children of the content node so that their textures remain in use,
    // and setSkill() can swap an icon's picture without loading a file. Numbering starts at 1, so
    // the loop leaves entry 0 alone.
    for (int n = 1; n <= kNoSkill; ++n) {
        engine::Sprite* source = Utility::pictureSprite(name_families::kSkillIcon.name(n));
        source->setVisible(false);
        content_->addChild(source);
        skillImages_[std::size_t(n)] = source->getTexture();
    }
    // Has to follow both loops above, since it puts the loaded textures on the icon sprites.
    setSkill();

    // The nine names lie on the same spot and one is shown at a time. The index is the profession,
    // which changeProword() relies on.
    for (int p = 0; p < 9; ++p) {
        engine::LabelTTF* name = GameTools::createWord(profession_words::name(p), custom_font_size[4], {255, 226, 192});
        name->setPositionInPixels({460, 160});
        name->setVisible(p == 0);
        content_->addChild(name, 110);
        nameLabels_[std::size_t(p)] = name;
    }
    for (int r = 0; r < 7; ++r) {
        engine::LabelTTF* label =
            GameTools::createWord(profession_words::starRowCaption(r), iFontSize[18], {190, 178, 128});
        label->setPositionInPixels({706, 488.0f - 32.0f * float(r)});
        content_->addChild(label, 110);
    }
    for (int r = 0; r < 7; ++r) {
        for (int k = 0; k < 5; ++k) {
            engine::Sprite* star = Utility::pictureSprite("UIImages/star1.png");
            star->setPositionInPixels({766.0f + 30.0f * float(k), 493.0f - 32.0f * float(r)});
            content_->addChild(star, 103);
            // The grid is stored row by row: the fourth star of the third row is 2 * 5 + 3 = entry
            // 13. setStar() uses the same formula.
            stars_[std::size_t(r * 5 + k)] = star;
        }
    }
    // The order is the meaning of starKind()'s result: 0 picks star3.png, 1 picks star2.png and 2
    // picks star1.png.
    const char* starFiles[3] = {"UIImages/star3.png", "UIImages/star2.png", "UIImages/star1.png"};
    for (int kind = 0; kind < 3; ++kind) {
        engine::Sprite* source = Utility::pictureSprite(starFiles[kind]);
        source->setVisible(false);
        content_->addChild(source);
        starImages_[std::size_t(kind)] = source->getTexture();
    }
    setStar();
    setRoleinfo();
    return true;
}

engine::Point CreateRoleLayer::contentOffset() const { return content_->getPositionInPixels(); }

void CreateRoleLayer::setSkill() {
    const int profession = getProfession(currentSlot_);
    for (int k = 0; k < 3; ++k) {
        const int id = skillIcon(profession, k);
        // Without a texture the icon keeps its former picture, yet the id below still changes, so
        // a tap follows the new skill.
        if (engine::Texture2D* image = skillImages_[std::size_t(id)]) skillIcons_[std::size_t(k)]->setTexture(image);
        skillIds_[std::size_t(k)] = id;
    }
}

void CreateRoleLayer::setStar() {
    const int profession = getProfession(currentSlot_);
    for (int r = 0; r < 7; ++r) {
        // Slots above 15 do not look up star values; their seven rows are drawn from the value 0.
        const int value = currentSlot_ <= 15 ? starValue(profession, r) : 0;
        for (int k = 0; k < 5; ++k) {
            if (engine::Texture2D* image = starImages_[std::size_t(starKind(value, k))]) {
                stars_[std::size_t(r * 5 + k)]->setTexture(image);
            }
        }
    }
}

void CreateRoleLayer::setRoleinfo() {
    if (engine::Node* old = content_->getChildByTag(kDescriptionTag)) old->removeFromParent(true);
    const int profession = getProfession(currentSlot_);
    const std::string description = profession == kNoProfession ? Utility::getWordWithFile(kWords, "??")
                                                                : profession_words::description(profession);
    engine::LabelTTF* label = GameTools::createWord(description, {610, 0}, engine::TextAlignment::Left, sFontNormal,
                                                    iFontSize[20], {190, 178, 128});
    // Anchored at half its height, so the text stays centred on y 100 and a longer description
    // grows both up and down.
    label->setAnchorPoint({0, 0.5f});
    label->setPositionInPixels({20, 100});
    content_->addChild(label, kDescriptionTag, kDescriptionTag);
}

// Greys the create button for professions past the last creatable one. This is appearance only;
// whether a press is accepted is decided by canBeCreated() in handleTouchSpritePool() and
// handleConfirm().
void CreateRoleLayer::changeButton() {
    auto* button = asSprite(Utility::getNodeByTag(this, "1,4,0", 0));
    if (button == nullptr) return;
    const bool creatable = getProfession(currentSlot_) <= kLastCreatableProfession;
    button->setColor(creatable ? engine::Color3B{255, 255, 255} : engine::Color3B{128, 128, 128});
    if (auto* caption = dynamic_cast<engine::Colorable*>(button->getChildByTag(0))) {
        caption->setOpacity(creatable ? 255 : 127);
    }
}

// Reads pendingSlot_, not currentSlot_, because the name changes at the tap, before the fade ends.
// A profession outside 0 to 8 hides all nine names.
void CreateRoleLayer::changeProword() {
    const int profession = getProfession(pendingSlot_);
    for (int p = 0; p < 9; ++p) nameLabels_[std::size_t(p)]->setVisible(p == profession);
}

void CreateRoleLayer::setlargePos() {
    for (int i = 0; i < kRoleIndexCount; ++i) {
        const engine::Point offset = largePictureOffset(i);
        largePictures_[std::size_t(i)]->setPositionInPixels({largeBase_.x + offset.x, largeBase_.y + offset.y});
    }
}

// First half of a switch: the old picture, stars and icons fade or shrink for 0.3 seconds, then
// changeHead() does the second half. A further tap during that time stops the old picture's
// sequence together with its queued changeHead() call and starts it again, so the switch completes
// once, with the latest pendingSlot_.
void CreateRoleLayer::changeSelect() {
    engine::Sprite* current = largePictures_[std::size_t(getRoleIndex(currentSlot_))];
    current->stopAllActions();
    current->runAction(engine::Sequence::create(engine::FadeOut::create(kSwitchSeconds),
                                                engine::CallFunction::create(this, &CreateRoleLayer::changeHead)));
    engine::Sprite* pending = largePictures_[std::size_t(getRoleIndex(pendingSlot_))];
    const engine::Point at = pending->getPositionInPixels();
    // The new picture waits 20 to the left of its place, transparent and still hidden.
    // changeHead() slides it back by the same 20, so a picture at x 100 goes to 80 and returns to
    // 100; the two distances must match.
    pending->setPositionInPixels({at.x - 20, at.y});
    pending->setOpacity(0);
    for (engine::Sprite* star : stars_) {
        star->stopAllActions();
        star->runAction(engine::Spawn::create(engine::ScaleTo::create(kSwitchSeconds, 0),
                                              engine::FadeTo::create(kSwitchSeconds, 100)));
    }
    for (engine::Sprite* icon : skillIcons_) {
        icon->stopAllActions();
        // A spin cut short by another tap leaves the icon at some angle, for instance 180 degrees
        // halfway through, and RotateBy would add its full turn to that. Starting from 0 keeps the
        // icon upright at the end.
        icon->setRotation(0);
        icon->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(kSwitchSeconds, 0), engine::FadeTo::create(kSwitchSeconds, 100),
                                  engine::RotateBy::create(kSwitchSeconds, 360)),
            engine::CallFunction::create([icon] { icon->setRotation(0); })));
    }
}

// Second half of a switch, called when the old picture has faded out. The old picture must be
// hidden before currentSlot_ changes, since it is found through that field, and the refreshes
// below must come after, since they read the new value.
void CreateRoleLayer::changeHead() {
    largePictures_[std::size_t(getRoleIndex(currentSlot_))]->setVisible(false);
    currentSlot_ = pendingSlot_;
    changeButton();
    setStar();
    setSkill();
    setRoleinfo();
    for (engine::Sprite* star : stars_) {
        star->runAction(engine::Spawn::create(engine::ScaleTo::create(kSwitchSeconds, 1),
                                              engine::FadeTo::create(kSwitchSeconds, 255)));
    }
    for (engine::Sprite* icon : skillIcons_) {
        icon->setRotation(0);
        icon->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(kSwitchSeconds, 1), engine::FadeTo::create(kSwitchSeconds, 255),
                                  engine::RotateBy::create(kSwitchSeconds, 360)),
            engine::CallFunction::create([icon] { icon->setRotation(0); })));
    }
    engine::Sprite* shown = largePictures_[std::size_t(getRoleIndex(currentSlot_))];
    shown->setVisible(true);
    // The slide ends after 0.1 seconds while the fade goes on to 0.3, so the picture is already in
    // place when it becomes fully visible.
    shown->runAction(
        engine::Spawn::create(engine::MoveBy::create(0.1f, {20, 0}), engine::FadeIn::create(kSwitchSeconds)));
}

void CreateRoleLayer::ccTouchesBegan(const engine::TouchList& touches) {
    if (!touches.empty()) handleTouchSpritePool(touches.front()->getLocation());
}

// Tests one touch against the skill icons, then the portraits, then the script's buttons. A hit on
// an icon or portrait does not end the search, so the buttons are still checked; the first button
// hit does end it.
void CreateRoleLayer::handleTouchSpritePool(engine::Point point) {
    const engine::Point offset = contentOffset();
    for (int k = 0; k < 3; ++k) {
        const engine::Point centre{kSkillIconPositions[k].x + offset.x, kSkillIconPositions[k].y + offset.y};
        // Ids above 40 have no panel to open, so a tap on such an icon does nothing.
        if (squareHolds(centre, 70, point) && skillIds_[std::size_t(k)] <= 40) {
            creatSkillInforPanel(skillIds_[std::size_t(k)]);
        }
    }
    for (int i = 0; i < kSlotCount; ++i) {
        const engine::Point at = portraitPosition(i);
        if (!squareHolds({at.x + offset.x, at.y + offset.y}, 84, point)) continue;
        // Tapping the slot already on show starts no switch, and during a fade that is still the
        // old slot, because currentSlot_ changes only in changeHead().
        if (i == currentSlot_) break;
        pendingSlot_ = i;
        selection_->setPositionInPixels({at.x - 2, at.y + 6});
        changeProword();
        // Puts the large pictures back in place before changeSelect() shifts the new one left.
        // Without this, a switch interrupted before its slide would leave its picture 20 off, and
        // choosing it again would add another 20.
        setlargePos();
        changeSelect();
        GameTools::playSysSoundEffect("UI_choose_role.wav");
        break;
    }
    for (const TouchRect& rect : touchRects_) {
        if (!rect.rect.containsPoint(point)) continue;
        switch (rect.tag) {
        case 0:
            Utility::handleBtnCallBack(asSprite(rect.node), this, &CreateRoleLayer::handleCharge, {-1, -1}, "UI_click.wav");
            break;
        case 1:
            // Both slots are checked because they differ during a fade: if either cannot be
            // created, the player gets the warning. When both can, handleConfirm() still refuses
            // while the switch is running.
            if (canBeCreated(currentSlot_) && canBeCreated(pendingSlot_)) {
                Utility::handleBtnCallBack(asSprite(rect.node), this, &CreateRoleLayer::handleConfirm, {0.5f, 0.5f},
                                           "UI_enter.mp3");
            } else {
                showWarning();
            }
            break;
        case 2:
            Utility::handleBtnCallBack(asSprite(rect.node), this, &CreateRoleLayer::handleBack, {-1, -1}, "UI_click.wav");
            break;
        default:
            break;
        }
        return;
    }
}

void CreateRoleLayer::creatSkillInforPanel(int skillId) { addChild(new RQSkillInforPanel(skillId), 104); }

void CreateRoleLayer::showWarning() {
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(kWords, "warning"), 500, 250, 1,
                                                            nullptr, ConfirmLayer::Callback(), false,
                                                            engine::TextAlignment::Center)) {
        // The order 1000 keeps the warning above the shop at 50 and the skill panel at 104, which
        // are children of the same layer.
        addChild(box, 1000);
    }
}

void CreateRoleLayer::handleCharge() {
    // The shop comes from the destination hooks, which may return null; the button then opens
    // nothing.
    if (engine::Node* shop = frontDestinations().createChargeLayer(this)) addChild(shop, 50, 50);
}

void CreateRoleLayer::handleBack() { returnMainMenu(); }

// Shared by the back button and by the delayed exit that init() schedules when the script gives no
// touch rectangles.
void CreateRoleLayer::returnMainMenu() { LoadingLayer::fadeTo(MainMenuLayer::scene()); }

// Leads to the main map through the loading scene, in spite of the name.
void CreateRoleLayer::enterArenaScene() {
    RQDataBase::sharedDataBase()->setFirstConnect(true);
    LoadingLayer::fadeTo(LoadingLayer::scene(code(SceneCode::LandMainMap), nullptr));
}

void CreateRoleLayer::handleConfirm() {
    // The hero is made from the slot on show; a switch still fading would make the one before it.
    if (isSwitching() || !canBeCreated(currentSlot_)) return;
    RQDataBase* data = RQDataBase::sharedDataBase();
    const int profession = getProfession(currentSlot_);
    const int sex = getSex(currentSlot_);
    const int roleIndex = getRoleIndex(currentSlot_);
    writeNewHero(profession, sex, roleIndex);

    // Only a hero already whole on disk is listed: a kill before this point leaves an unlisted
    // save that the next start offers as a new slot, never one listed but cut short.
    Record& servers = *data->getServerRecord();
    // The account list is one comma-separated string per server, with -1 for a free place. It is
    // padded to at least five entries before the save's name goes in at iLastAccount: "a,-1" with
    // save b at index 2 becomes "a,-1,b,-1,-1". An index outside the list leaves the entries as
    // they are.
    const std::string listKey = "server_" + std::to_string(iCurServerId) + "_account";
    std::vector<std::string> entries = GameTools::splitString(servers.getStringForKey(listKey.c_str()), ",");
    while (entries.size() < 5) entries.push_back("-1");
    if (iLastAccount >= 0 && std::size_t(iLastAccount) < entries.size()) entries[std::size_t(iLastAccount)] = sCurRecordFile;
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i) joined += (i ? "," : "") + entries[i];
    servers.setStringForKey(listKey.c_str(), joined);
    servers.setStringForKey((sCurRecordFile + "_name").c_str(), "Player");
    char summary[64];
    // Six fields, the last one empty, so the text ends in a comma: profession 4 and sex 1 give
    // "1,0,0,4,1,". Even two ints of full length fit easily in the 64 bytes.
    std::snprintf(summary, sizeof summary, "%d,%d,%d,%d,%d,%s", 1, 0, 0, profession, sex, "");
    servers.setStringForKey(sCurRecordFile.c_str(), summary);
    enterArenaScene();
}

// Builds the hero and fills in the rest of the save before handleConfirm() lists it. The two
// starting skills depend on the role index, not on the profession alone.
void CreateRoleLayer::writeNewHero(int profession, int sex, int roleIndex) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    // The hero's summary and the listing below go through the game data's server record; other
    // screens may have written the file since it was read.
    data->getServerRecord()->readAndDecrypt(true);
    // Lives until the end of the function, so that the saves below are gathered into one write;
    // narrowing its scope would split them.
    RQUserDefault::SaveCounter batch;
    data->createHero(sex, "Player", profession, startingSkill(roleIndex, 0), startingSkill(roleIndex, 1));
    data->savePhysical(100);
    data->saveHeroName(data->getHero() ? data->getHero()->getName() : "Player");
    RQUserDefault::sharedUserDefault()->setIntegerForKey("curServerId", iCurServerId);
    // Stored counting from 1, while iLastAccount counts from 0 in the account list: index 0 is
    // saved as 1.
    RQUserDefault::sharedUserDefault()->setIntegerForKey("curAccountId", iLastAccount + 1);
    RQUserDefault::sharedUserDefault()->setIntegerForKey("area", iLanguage);
    RQUserDefault::sharedUserDefault()->setIntegerForKey("user_id", 0);
    data->saveTowerHightestFloor(0);
    data->setIsOpenNewCast(true);
    data->saveEnterTowerTimes(2);
    MainMenuLayer::setIsInitData(true);
    // Every key a complete save holds goes into this one write, so that the first save of the
    // new account on disk is already complete; the hub writes the same values again later.
    data->saveDiaNum(data->getDiaNum());
    data->saveGoldNum(data->getGoldNum());
    // Writes back the value it has just read, so the level stays the same but the key is present
    // in the new save.
    RQUserDefault::sharedUserDefault()->setIntegerForKey(
        "playableMapLevel", RQUserDefault::sharedUserDefault()->getIntegerForKey("playableMapLevel"));
    if (RQHero* hero = data->getHero()) hero->isChanged = true;
    data->saveHero();
    data->setVerificationCode();
}
