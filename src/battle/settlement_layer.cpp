/*
 * Shows the outcome of a fight on top of the battle and carries out what the player picks.
 * createUI stores the result, builds the frame and buttons, fills touchRects_ and lets the
 * subclass draw the middle. A press then runs from ccTouchBegan through handleTouchSpritePool to
 * one of the handlers. Going back leads on through the parent node, while replay and a new fight
 * act on battleLayer_; these ways out remove the popup, so their handlers hold a reference to it
 * until they are done.
 */
#include "src/battle/settlement_layer.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_layer.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/presentation/rq_action_manage.h"
#include "src/save/rq_data_base.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "src/widgets/confirm_layer.h"

namespace {

// Vertical places are measured from the frame's edges: in a window 640 high the frame runs from 50
// to 590, which puts the banner at 510 and the buttons at 113.
constexpr float kFrameHeight = 540;
constexpr int kAttributeLottery = 7;
constexpr char kClick[] = "UI_click.wav";

engine::Size windowPixels() { return engine::Director::shared()->getWinSizeInPixels(); }

}  // namespace

// The tip key is drawn at construction rather than on each read, so asking for it again does not
// draw another tip.
SettlementLayer::SettlementLayer(std::string winKey, std::string lossKey)
    : winKey_(std::move(winKey)), lossKey_(std::move(lossKey)),
      lossTipKey_(name_families::kLossTip.name(GameTools::getIntRandom(6))) {}

// The children go with the node; the lists hold nothing of their own.
SettlementLayer::~SettlementLayer() = default;

bool SettlementLayer::init() {
    if (!engine::Layer::init()) return false;
    // Loaded before createUI, which asks for its banner by frame name.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(sPathUIImages) + "Settlement.plist");
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    // Together with ccTouchBegan, which returns true for each touch, this keeps presses from
    // reaching touch targets of lower priority.
    setSwallowsTouches(true);
    return true;
}

void SettlementLayer::onEnter() {
    setTouchEnabled(true);
    engine::Layer::onEnter();
}

void SettlementLayer::onExit() {
    setTouchEnabled(false);
    engine::Layer::onExit();
}

void SettlementLayer::setFightEnemy(const std::vector<RQEnemy*>& enemies, BattleLayer* battle) {
    fightEnemies_ = enemies;
    battleLayer_ = battle;
}

void SettlementLayer::createUI(bool win) {
    // Stored before anything is drawn, so that createDetailUI can already read it in the subclass.
    win_ = win;
    RQDataBase::sharedDataBase()->setLastFightResult(win);
    const engine::Size w = windowPixels();

    if (engine::Texture2D* frame = engine::TextureCache::getInstance().addImage("UIImages/win.png")) {
        frame->setAliasTexParameters();
        // The picture is one half of the frame, and its mirror image makes the other. With a
        // picture 232 wide in a window of 960, the centres stand at 364 and 596 and the halves
        // meet at 480.
        const float half = static_cast<float>(frame->getPixelsWide()) / 2;
        engine::Sprite* left = engine::Sprite::createWithTexture(frame);
        left->setPositionInPixels({w.width / 2 - half, w.height / 2});
        addChild(left, 0, kNoTag);
        engine::Sprite* right = engine::Sprite::createWithTexture(frame);
        right->setScaleX(-1);
        right->setPositionInPixels({(w.width + 2 * half) / 2, w.height / 2});
        addChild(right, 0, kNoTag);
    }
    if (engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(win ? "win" : "lost")) {
        banner->setPositionInPixels({w.width / 2, (w.height + kFrameHeight) / 2 - 80});
        addChild(banner, 1, kNoTag);
    }
    engine::AudioEngine::getInstance().playEffect(win ? "sound/fight_win.mp3" : "sound/fight_failed.mp3");

    firstLabel_ = nullptr;
    secondLabel_ = nullptr;

    const float buttonY = (w.height - kFrameHeight) / 2 + 63;
    engine::Sprite* confirm = GameTools::createGeneralButton2(Utility::getWordWithFile("customWord.plist", "confirm"));
    // An empty sprite stands in when the button cannot be made, so the calls below and the touch
    // rectangle still have a node to work on.
    if (!confirm) confirm = engine::Sprite::create();
    confirm->setPositionInPixels({w.width / 2 + 100, buttonY});
    confirm->setScale(0.8f);
    addChild(confirm, 2, kConfirmButtonTag);
    confirmButton_ = confirm;
    replayButton_ = GameTools::createGeneralButton2(Utility::getWordWithFile("customWord.plist", "replay"));
    if (!replayButton_) replayButton_ = engine::Sprite::create();
    replayButton_->setPositionInPixels({w.width / 2 - 90, buttonY});
    replayButton_->setScale(0.8f);
    addChild(replayButton_, 2, kReplayButtonTag);
    Utility::addTouchRect(kConfirmRect, confirmButton_, touchRects_);
    Utility::addTouchRect(kReplayRect, replayButton_, touchRects_);

    createDetailUI(static_cast<int>(w.height / 2) + 20);

    // Layout and touch rectangles are finished before the popup shrinks to 0. It then swells to
    // 2.1 and settles at 1, 0.31 seconds in all.
    setScale(0);
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.01f, 0.1f), engine::ScaleTo::create(0.2f, 2.1f),
                                       engine::ScaleTo::create(0.1f, 1.0f)));
}

engine::LabelTTF* SettlementLayer::addWord(const std::string& text, engine::Point pixels, engine::Color3B colour,
                                           int fontSize, bool centred) {
    engine::LabelTTF* label = GameTools::createWord(text, sFontNormal, fontSize, colour);
    label->setAnchorPoint(centred ? engine::Point{0.5f, 0.5f} : engine::Point{0, 0});
    label->setPositionInPixels(pixels);
    addChild(label, 0, kNoTag);
    return label;
}

void SettlementLayer::ResetButton() {
    if (replayButton_) replayButton_->setVisible(false);
    if (confirmButton_) {
        confirmButton_->setPositionInPixels({windowPixels().width / 2, confirmButton_->getPositionInPixels().y});
    }
    // Hiding a sprite does not stop its rectangle from taking presses, since the hit test looks at
    // rectangles only. The list is therefore emptied, and the confirm button is entered again at
    // its new place.
    touchRects_.clear();
    Utility::addTouchRect(kConfirmRect, confirmButton_, touchRects_);
}

bool SettlementLayer::ccTouchBegan(engine::Touch* touch) {
    // Touches arrive in view coordinates, while the rectangles are tested in the engine's GL
    // coordinates.
    handleTouchSpritePool(engine::Director::shared()->convertToGL(touch->getLocationInView()));
    return true;
}

// Takes the first rectangle in list order that contains the point and looks no further, so where
// two overlap the one added earlier wins.
int SettlementLayer::handleTouchSpritePool(engine::Point point) {
    for (const TouchRect& area : touchRects_) {
        if (!area.rect.containsPoint(point)) continue;
        auto* sprite = dynamic_cast<engine::Sprite*>(area.node);
        switch (area.tag) {
            case kConfirmRect:
                Utility::handleBtnCallBack(sprite, this, &SettlementLayer::handleBack, {0.5f, 0.5f}, kClick);
                return 1;
            case kTryAgainRect:
                Utility::handleBtnCallBack(sprite, this, &SettlementLayer::hadleTryAgain, {0.5f, 0.5f}, kClick);
                return 1;
            case kReplayRect:
                Utility::handleBtnCallBack(replayButton_, this, &SettlementLayer::hadleRePlay, {0.5f, 0.5f}, kClick);
                return 1;
            default:
                // Sharing is never switched on: the share area takes the press and does nothing.
                return 0;
        }
    }
    return 0;
}

void SettlementLayer::keyBackClicked() {
    // The key does nothing during teaching or while the confirm box or the shop is open, so it
    // cannot close the result from under them.
    if (isTeachStatus || getChildByTag(kConfirmBoxTag) || getChildByTag(kChargeTag)) return;
    handleBack();
}

void SettlementLayer::handleBack() {
    // Removal from the parent may drop the last reference, and continueAfterResult still runs on
    // this object. The parent is read first because the node has none once it is removed.
    engine::RefPtr<SettlementLayer> hold(this);
    engine::Node* parent = getParent();
    removeFromParent(true);
    continueAfterResult(parent);
}

void SettlementLayer::hadleTryAgain() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    // Exactly 20 diamonds are enough and leave 0; with 19 the box opens and nothing is taken.
    if (data->getDiaNum() < kTryAgainPrice) {
        ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("customWord.plist", "no_dia"), 500,
                                                            300, 0, this, &SettlementLayer::handleCharge, false,
                                                            engine::TextAlignment::Center);
        if (box) addChild(box, 10000, kConfirmBoxTag);
        return;
    }
    data->addDiaNum(-kTryAgainPrice);
    LotterySysLayer* lottery = LotterySysLayer::node();
    // The price is already paid at this point, so without a lottery the fight starts directly.
    if (!lottery) {
        handleTryAgainFight();
        return;
    }
    lottery->createLotteryUI(false, kAttributeLottery, false, true);
    // The popup stays in place as the lottery's parent; the new fight begins from this end
    // callback.
    lottery->setEndSelectorHandler(this, &SettlementLayer::handleTryAgainFight);
    lottery->setFatherNode(this);
    addChild(lottery, 10000, kLotteryTag);
}

void SettlementLayer::handleTryAgainFight() {
    engine::RefPtr<SettlementLayer> hold(this);
    AdrMiddle::recordItem("reborn", 1);
    // The same sides fight again from full HP and SP; the new recording plays to a new result.
    if (battleLayer_) battleLayer_->battle(true);
    removeFromParent(true);
}

void SettlementLayer::handleCharge() {
    // Set before the shop is created. Lower numbers are served first, so -100 puts the shop ahead
    // of this popup's 0.
    ChargeLayer::setTouchPriority(-100);
    if (ChargeLayer* shop = ChargeLayer::node()) {
        shop->setFatherNode(this);
        addChild(shop, 50, kChargeTag);
    }
}

// Unlike handleTryAgainFight, this does not call battle again: the action manager replays what it
// holds, after the battle has been switched to replay mode and its finished flag cleared. The
// popup goes away without continueAfterResult, so the game does not move on yet.
void SettlementLayer::hadleRePlay() {
    engine::RefPtr<SettlementLayer> hold(this);
    if (battleLayer_) {
        GameTools::playBgSound(battleLayer_->musicName);
        battleLayer_->isReplayMode = true;
        battleLayer_->isPlaybackFinished = false;
        battleLayer_->showReplayButtons(true);
        RQActionManage::sharedActionManage()->replay();
        battleLayer_->replayPairingIndex = 0;
    }
    removeFromParent(true);
}

void SettlementLayer::hadleShare() { (void)Utility::getWordWithFile("shareWord.plist", "share_win"); }

void SettlementLayer::hadleShareCallBack(void* node) {
    // A cast from void* adjusts nothing, so the pointer must have been passed in as an
    // engine::Node*, not as a derived type. Null is ignored.
    if (node) static_cast<engine::Node*>(node)->setVisible(true);
}
