/*
 * Builds and runs the lottery popup: it drops five card backs onto a frame, turns touches into
 * presses and closes once the prize or start button ends the round. A touch travels from
 * ccTouchBegan through the areas in touchRects_ to pressCard, where chosen_, opened_ and values_
 * decide between opening a card and taking its prize. createLotteryUI has to run after init, since
 * init builds no cards. In type 7 the same method runs again after each paid reset, on a layer
 * emptied first. removeLotteryUI detaches the layer and only then calls the end callback.
 */
#include "src/screens/town/adr_middle.h"
#include "src/core/name_families.h"
#include "src/screens/town/lottery_sys_layer.h"

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/base/log.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_words.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/town_screen_steps.h"
#include "src/screens/town/lottery_rules.h"
#include "src/widgets/confirm_layer.h"

namespace {

// The price tag in createLotteryUI and the charge in handleResetLottery each work out the price
// from this and resetCount_, so a change to one formula must be made in the other too. After two
// resets both give 20 + 20 * 2 = 60.
constexpr int kResetBasePrice = 20;
// Gives the customWord.plist key for the second line of the title. Both box sizes share one word.
const char* typeWord(int type) {
    switch (type) {
        case 0: return "money";
        case 1: return "event_diamond";
        case 3: return "mercenary";
        case 4: return "tool";
        case 5:
        case 6: return "box";
        case 7: return "att";
        default: return "";
    }
}

// Left edge of the type's cell in lottery_type.png, whose cells are 104 wide: type 4 starts at 2 *
// 104 = 208. Types without a case, such as the boxes 5 and 6, use the cell at 0. Type 7 does not
// get this far, because createLotteryUI skips the corner for it.
int typeIconX(int type) {
    switch (type) {
        case 3: return 104;
        case 4: return 208;
        case 1: return 312;
        case 0: return 416;
        default: return 0;
    }
}

}  // namespace

LotterySysLayer* LotterySysLayer::node() { return town::createScreen<LotterySysLayer>(); }

bool LotterySysLayer::init() {
    if (!engine::Layer::init()) return false;
    endTarget_ = nullptr;
    endCallback_ = nullptr;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIImages/charge_dia.plist");
    // Zeroed here and not in createLotteryUI, which also runs on every reset; clearing it there
    // would put the price back to its first step each time.
    resetCount_ = 0;
    schedule(&LotterySysLayer::run);
    return true;
}

// Stores the callback that removeLotteryUI calls once. endTarget_ is a plain pointer, so keeping
// it here does not keep the target alive.
void LotterySysLayer::setEndSelectorHandler(engine::Ref* target, std::function<void()> callback) {
    endTarget_ = target;
    endCallback_ = std::move(callback);
}

// Scheduled by init without an interval, so the hero is saved on each tick while the popup is
// running, not just when a prize is taken.
void LotterySysLayer::run(float) { RQDataBase::sharedDataBase()->saveHero(); }

// The script numbers cards from 1 while the code counts from 0: card 2, part 4 is the path
// "0,3,4". The result is null without a frame, so callers test it before use.
engine::Node* LotterySysLayer::cardNode(int card, int part) const {
    if (!frame_) return nullptr;
    return Utility::getNodeByTag(frame_, "0," + std::to_string(card + 1) + "," + std::to_string(part), 0);
}

// Builds the popup into a layer that must hold nothing from an earlier build: it appends to
// touchRects_ and overwrites the node pointers, which is why handleResetLottery clears both before
// calling it again.
void LotterySysLayer::createLotteryUI(bool, int type, bool notify, bool mapLevel) {
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    type_ = type;
    notify_ = notify;
    mapLevel_ = mapLevel;
    resetEnabled_ = startEnabled_ = false;
    for (auto& piece : pieces_) piece.reset();

    auto* container = engine::Sprite::create();
    addChild(container, 100, kContainerTag);
    container_ = container;
    // Type 7 needs 100 more pixels for its row of buttons at the bottom; the script's root is
    // moved up by the same 100 below, so the cards keep their place above that row.
    const int height = type == 7 ? 500 : 400;
    frame_ = GameTools::createGeneralBottomFrame(800, height, false, true);
    if (frame_) {
        // Centres the frame by its corner: in a 960 x 640 window a type 7 frame goes to ((960 -
        // 800) / 2, (640 - 500) / 2) = (80, 70).
        frame_->setPositionInPixels({(window.width - 800) / 2, (window.height - static_cast<float>(height)) / 2});
        container->addChild(frame_, -1, kFrameTag);
    }
    const std::string joint = type == 3 ? "\n        " : "\n";
    const std::string title = Utility::getWordWithFile("customWord.plist", "choose_box") + joint +
                              Utility::getWordWithFile(typeWord(type));
    if (engine::LabelTTF* label = engine::LabelTTF::create(title, sFontNormal, static_cast<float>(iFontSize[20]),
                                                           {800, 0}, engine::TextAlignment::Center)) {
        label->setColor({60, 163, 235});
        label->setPositionInPixels({window.width / 2, (window.height + static_cast<float>(height)) / 2 - 80});
        container->addChild(label, 1);
    }
    if (!frame_) return;
    Utility::addChildFromScript(frame_, "UI/uiScript/script_lotteryFrame.plist");
    engine::Node* root = frame_->getChildByTag(0);
    if (root) root->setPositionInPixels({0, type == 7 ? 100.0f : 0.0f});
    if (root && type != 7) {
        if (engine::Sprite* corner = engine::Sprite::create("UIImages/lottery_corner.png")) {
            corner->setAnchorPoint({0, 1});
            corner->setPositionInPixels({0, 400});
            root->addChild(corner, 0);
            if (engine::Sprite* icon = engine::Sprite::create(
                    "UIImages/lottery_type.png",
                    GameTools::RQ_RECT_PIXELS_TO_POINTS({static_cast<float>(typeIconX(type)), 0, 104, 89}))) {
                icon->setPositionInPixels({60, 150});
                corner->addChild(icon);
            }
        }
    }
    // The faces start hidden, and showChooseItem takes a hidden face as the sign that its item has
    // not been created yet.
    for (int card = 0; card < lottery::kCardCount; ++card) {
        for (int part : {2, 3, 4}) {
            if (engine::Node* hidden = cardNode(card, part)) hidden->setVisible(false);
        }
        if (engine::Node* back = cardNode(card, 1)) {
            const engine::Point placed = back->getPositionInPixels();
            // Lifts the back 500 above its scripted place so that the drop of 500 ends exactly
            // there. The small bounces add up to zero (-5 + 5 - 3 + 3), and each card starts 0.05
            // s after the one before, so card 4 waits 0.2 s.
            back->setPositionInPixels({placed.x, placed.y + 500});
            back->runAction(engine::Sequence::create(
                engine::Delay::create(0.05f * static_cast<float>(card)), engine::MoveBy::create(0.3f, {0, -500}),
                engine::CallFunction::create(this, &LotterySysLayer::playBoxDownSoundEffect),
                engine::MoveBy::create(0.05f, {0, -5}), engine::MoveBy::create(0.05f, {0, 5}),
                engine::MoveBy::create(0.05f, {0, -3}), engine::MoveBy::create(0.05f, {0, 3})));
        }
        if (engine::Node* button = cardNode(card, 0)) {
            if (engine::LabelTTF* label = engine::LabelTTF::create(Utility::getWordWithFile("customWord.plist", "peep"),
                                                                   sFontButton, static_cast<float>(iFontSize[20]))) {
                label->setColor({255, 240, 139});
                label->setPositionInPixels({58, 28});
                // The label is tagged with the card index because showChooseItem looks it up by
                // that tag to change its text to "pick".
                button->addChild(label, 1, card);
            }
            Utility::addTouchRect(kFirstCardTouchTag + card, button, touchRects_);
        }
    }
    if (type == 7) {
        if (engine::Sprite* reset = GameTools::createGeneralButton2(Utility::getWordWithFile("customWord.plist", "reset"))) {
            reset->setPositionInPixels({150, 60});
            resetButton_ = reset;
            frame_->addChild(reset, 5);
            Utility::addTouchRect(kResetTouchTag, reset, touchRects_);
            // This only makes the button look disabled. Its touch area stays active, and
            // resetEnabled_ decides whether a press resets or explains why it cannot.
            GameTools::setButtonIsEnable(reset, dynamic_cast<engine::LabelTTF*>(reset->getChildByTag(0)), false);
            if (engine::Sprite* tag = Utility::spriteWithSpriteFile("xuanzhejiaose.sprite", "clip2")) {
                tag->setAnchorPoint({0, 0});
                // Puts the price tag 5 pixels past the button's right edge: for a scaled width of
                // 200 that is 150 + 5 + 100 = 255.
                tag->setPositionInPixels(
                    {150 + 5 + reset->getContentSizeInPixels().width * reset->getScale() / 2, 30});
                frame_->addChild(tag, 5);
                if (engine::Sprite* price = GameTools::createDiaWithNum(kResetBasePrice + kResetBasePrice * resetCount_)) {
                    price->setAnchorPoint({0, 0});
                    price->setPositionInPixels({30, 10});
                    tag->addChild(price);
                }
            }
        }
        if (engine::Sprite* start =
                GameTools::createGeneralButton2(Utility::getWordWithFile("customWord.plist", "startFight"))) {
            start->setPositionInPixels({650, 60});
            startButton_ = start;
            frame_->addChild(start, 5);
            GameTools::setButtonIsEnable(start, dynamic_cast<engine::LabelTTF*>(start->getChildByTag(0)), false);
            Utility::addTouchRect(kStartTouchTag, start, touchRects_);
        }
        // Type 7 deals its own entries on each build, while the other types depend on the caller
        // passing theirs to decodeLotteryData.
        dealBoostEntries();
        Utility::addChildFromScript(container, "UI/uiScript/script_tower1.plist");
        GameTools::refreshMoney(container);
        Utility::addTouchRect(kShopTouchTag, container, "0,0,0", touchRects_);
    }
    if (isShowTouchRect) Utility::showTouchRect(this, touchRects_, 100, 100);
    opened_ = false;
    chosen_ = -1;
    // -1 marks a card that has not been drawn yet; pressCard tests for it, so a value left from an
    // earlier deal would be taken as a prize.
    std::fill(values_.begin(), values_.end(), -1);
    std::fill(professions_.begin(), professions_.end(), -1);
    std::fill(sexes_.begin(), sexes_.end(), -1);
    std::fill(boostAmounts_.begin(), boostAmounts_.end(), -1);
}

// Runs once for each card back as it lands and rolls a sound every time, so the five landings can
// differ.
void LotterySysLayer::playBoxDownSoundEffect() {
    GameTools::playSysSoundEffect(name_families::kLotteryBoxSound.name(GameTools::getIntRandom(1, 4)));
}

// Makes five entries of equal weight, such as "{3,20,0}". The kinds are rolled independently, so
// one may come up twice; it then holds 40 of the 100 weight and is twice as likely in a weighted
// draw.
void LotterySysLayer::dealBoostEntries() {
    std::vector<std::string> entries;
    for (int i = 0; i < lottery::kCardCount; ++i) {
        entries.push_back("{" + std::to_string(GameTools::getIntRandom(1, 10)) + ",20,0}");
    }
    decodeLotteryData(entries);
}

// An empty list changes nothing, so the earlier entries and values stay. Any other list replaces
// the entries, even if none of its texts can be parsed and entries_ ends up empty.
void LotterySysLayer::decodeLotteryData(const std::vector<std::string>& entries) {
    if (entries.empty()) return;
    entries_.clear();
    for (const std::string& text : entries) {
        LotteryData entry;
        if (lottery::parseEntry(text, entry)) {
            entries_.push_back(entry);
        } else {
            engine::log("lottery entry \"%s\" has fewer than three numbers; left out", text.c_str());
        }
    }
    // Values drawn from the old entries no longer match the new list, so the cards go back to
    // undrawn.
    std::fill(values_.begin(), values_.end(), -1);
}

// --- touches ---

void LotterySysLayer::onEnter() {
    town::registerTouches(this);
    engine::Layer::onEnter();
}

void LotterySysLayer::onExit() {
    town::unregisterTouches(this);
    engine::Layer::onExit();
}

// Returns true even when no area is hit, so the popup claims each touch it is offered.
bool LotterySysLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    for (const TouchRect& area : touchRects_) {
        if (!area.rect.containsPoint(point)) continue;
        auto* button = dynamic_cast<engine::Sprite*>(area.node);
        // The tag is copied and the loop stops at the first hit, because a press can change
        // touchRects_: showChooseItem removes areas and a reset clears the list. Where areas
        // overlap, the one added first wins.
        const int tag = area.tag;
        if (tag >= kFirstCardTouchTag && tag < kFirstCardTouchTag + lottery::kCardCount) {
            Utility::handleBtnCallBack(button, this, Utility::PressHandler([this, tag] { pressCard(tag - kFirstCardTouchTag); }),
                                       {0.5f, 0.5f}, "UI_click.wav");
        } else if (tag == kResetTouchTag) {
            if (resetEnabled_) {
                Utility::handleBtnCallBack(button, this, &LotterySysLayer::handleResetLotteryConfirm, {0.5f, 0.5f},
                                           "UI_click.wav");
            } else {
                showInfoBox("resetLottery_describe");
            }
        } else if (tag == kStartTouchTag) {
            if (startEnabled_) {
                Utility::handleBtnCallBack(button, this, &LotterySysLayer::handleStartFight, {0.5f, 0.5f}, "UI_click.wav");
            } else {
                showInfoBox("startFight_describe");
            }
        } else if (tag == kShopTouchTag) {
            Utility::handleBtnCallBack(button, this, &LotterySysLayer::handleCharge, {0.5f, 0.5f}, "UI_click.wav");
        }
        break;
    }
    return true;
}

void LotterySysLayer::showInfoBox(const char* key) {
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(key), 500, 250, 1, nullptr,
                                                            ConfirmLayer::Callback{}, false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, kBoxZ);
    }
}

// The first press picks a card and opens it. After that, a press on the chosen card takes the
// prize and presses on the others are ignored.
void LotterySysLayer::pressCard(int card) {
    if (card < 0 || card >= lottery::kCardCount) return;
    if (opened_) {
        if (card == chosen_) getChoosedItem();
        return;
    }
    chosen_ = card;
    // A card that already has a value is not drawn again; the press goes straight to the prize.
    if (values_[static_cast<std::size_t>(card)] != -1) {
        getChoosedItem();
        return;
    }
    // Set before the card opens, so that a further press takes the prize instead of starting a
    // second draw.
    opened_ = true;
    openChooseItem(card);
}

// --- showing ---

void LotterySysLayer::showChooseItem(int card) {
    // Turns one card over. chosen_ must be set first, as it decides whether the card keeps its
    // button, now reading "pick", or loses it. Calling it again for the same card is harmless to
    // the face, since a visible one is not built twice.
    if (engine::Node* spare = cardNode(card, 2)) spare->setVisible(false);
    if (auto* face = dynamic_cast<engine::Sprite*>(cardNode(card, 4)); face && !face->isVisible()) {
        face->setVisible(true);
        createItem(face, card);
        Utility::setExistSpriteAnchorPoint(face, {0.5f, 0.1f});
        face->setScale(0);
        face->runAction(engine::ScaleTo::create(0.2f, 1.0f));
        if (engine::Node* bob = face->getChildByTag(0)) {
            // The two moves cancel out, so the item bobs by 3 pixels without drifting.
            bob->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(0.3f, {0, 3}), engine::MoveBy::create(0.3f, {0, -3}))));
        }
    }
    if (engine::Node* glow = cardNode(card, 3)) glow->setVisible(true);
    engine::Node* button = cardNode(card, 0);
    if (card == chosen_) {
        if (auto* label = button ? dynamic_cast<engine::LabelTTF*>(button->getChildByTag(card)) : nullptr) {
            label->setString(Utility::getWordWithFile("customWord.plist", "pick"));
        }
        return;
    }
    if (button) button->setVisible(false);
    // Hiding the button is not enough: ccTouchBegan tests areas and not visibility, so the area
    // has to go as well.
    Utility::removeTouchRect(kFirstCardTouchTag + card, touchRects_);
}

// Needs a valid chosen_; with -1 all five cards would lose their buttons and the prize could not
// be taken.
void LotterySysLayer::showAllItem() {
    for (int card = 0; card < lottery::kCardCount; ++card) showChooseItem(card);
}

// --- ending ---

void LotterySysLayer::handleCharge() {
    engine::Node* holder = fatherNode_ ? fatherNode_ : container_;
    town::openDiamondShop(holder, 10000, holder);
}

void LotterySysLayer::handleStartFight() {
    // ccTouchBegan has already checked this, but the method is public and may be called from
    // elsewhere.
    if (startEnabled_) removeLotteryUI();
}

// Only asks; the diamonds are spent in handleResetLottery once the player agrees.
void LotterySysLayer::handleResetLotteryConfirm() {
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("lottery_att_confirm"), 500, 250, 0,
                                                            this, &LotterySysLayer::handleResetLottery, false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, kBoxZ);
    }
}

void LotterySysLayer::handleResetLottery() {
    // The charge comes first, so when it fails the current cards and resetCount_ stay as they are
    // and the player is offered the shop instead.
    if (!GameTools::spendDiamond(kResetBasePrice + kResetBasePrice * resetCount_)) {
        ConfirmLayer::setTouchPriority(-200);
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("customWord.plist", "no_dia"), 500,
                                                                300, 0, this, &LotterySysLayer::handleCharge, false,
                                                                engine::TextAlignment::Center)) {
            addChild(box, 10000);
        }
        return;
    }
    // Holds a reference until the method returns, so removing the children cannot end this layer's
    // life halfway through the rebuild.
    engine::RefPtr<LotterySysLayer> keepAlive(this);
    removeAllChildren(true);
    // The areas and the pointers below refer to nodes that were just removed, so they are dropped
    // before the new ones are built.
    touchRects_.clear();
    container_ = frame_ = nullptr;
    resetButton_ = startButton_ = nullptr;
    // Raised after paying and before rebuilding, so the new tag shows the next price: the first
    // reset costs 20 and the rebuilt tag reads 40.
    ++resetCount_;
    createLotteryUI(false, type_, false, false);
    AdrMiddle::recordItem("reborngift", 1);
}

void LotterySysLayer::removeLotteryUI() {
    // Leaving the parent may release the last reference, and members are still used after it.
    engine::RefPtr<LotterySysLayer> keepAlive(this);
    removeFromParent(true);
    if (notify_) isLotteryOver = true;
    if (endCallback_) {
        // The callback is moved out and the members are cleared before the call, so it cannot run
        // twice, and it may set a new handler without that being wiped afterwards. isLotteryOver
        // is already set by then, so the callback can read it.
        std::function<void()> callback = std::move(endCallback_);
        endCallback_ = nullptr;
        endTarget_ = nullptr;
        callback();
    }
}
