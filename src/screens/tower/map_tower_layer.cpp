/*
 * Builds the tower scene's shared parts and turns taps and the back key into calls on the run's
 * handlers. scene() stores the mode in a static, init() adds the background, hero frame and money
 * display, and createMainLayer() picks the frame builder for that mode. Tappable areas sit in
 * touchRects as tagged rectangles, and handleTouchSpritePool() maps a tag to a handler.
 * cleanFrame() takes a frame down and registers the shared areas again, so a frame's own buttons
 * must be added after it.
 */
#include "src/screens/tower/map_tower_layer.h"

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/model/enemy.h"
#include "src/save/rq_data_base.h"
#include "src/screens/tower/tower_rules.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr const char* kSceneScript = "UI/uiScript/script_tower1.plist";

}  // namespace

// These are static because a battle replaces the scene: the mode, the auto-fight switch and the
// replay slot have to outlive the layer that set them.
int MapTowerLayer::sTowerMode = 0;
bool MapTowerLayer::sIsAutoFight = false;
RQEnemy* MapTowerLayer::sReplayEnemy = nullptr;
std::string MapTowerLayer::sReplayVideo;
bool MapTowerLayer::sReplayWin = false;
int MapTowerLayer::sFloorOnFrame = 0;

// The mode is stored before init() runs, since init() reads it to choose the frame and to decide
// on the hero frame. If init() fails the layer is deleted and the caller still gets a scene, only
// without a child.
engine::Scene* MapTowerLayer::scene(int mode) {
    sTowerMode = mode;
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new MapTowerLayer();
    if (layer->init()) {
        layer->autorelease();
        scene->addChild(layer);
    } else {
        delete layer;
    }
    return scene;
}

// The replay slot is cleared through saveReplayData() instead of by assignment, because the slot
// owns a reference on the enemy that has to be given back.
void MapTowerLayer::resetStatics() {
    sTowerMode = 0;
    sIsAutoFight = false;
    saveReplayData(nullptr, "");
    sReplayWin = false;
    sFloorOnFrame = 0;
}

// The order matters: children and cached animations hold sprite frames, so both go first, and only
// then does the last call find those frames unused and drop them.
MapTowerLayer::~MapTowerLayer() {
    widgets::releaseChildrenAndTextures(this);
    engine::AnimationCache::purge();
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
}

void MapTowerLayer::onEnter() {
    Layer::onEnter();
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void MapTowerLayer::onExit() {
    // Closes the save batch of a climb that is still running; with no climb open the pointer is
    // null and this does nothing.
    climbBatch.reset();
    Layer::onExit();
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
}

bool MapTowerLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    if (engine::Sprite* background = engine::Sprite::create("UIImages/tower_bg.jpg")) {
        background->setPositionInPixels({window.width / 2, window.height / 2});
        addChild(background, 0);
    }
    startChoice = 0;
    // The result list of mode 4 is shown without the hero frame. Later lookups of kRoleInfoTag can
    // therefore return null, which cleanFrame() allows for.
    if (sTowerMode != 4) {
        if (engine::Layer* info = GameTools::createRoleInfoFrame(RQDataBase::sharedDataBase()->getHero(), false, true, true,
                                                                 false, false)) {
            info->setPositionInPixels({35, window.height - 110});
            addChild(info, 0, kRoleInfoTag);
            Utility::addTouchRect(12, info, "3,0", touchRects);
            Utility::addTouchRect(11, info, "10", touchRects);
        }
    }
    Utility::addChildFromScript(this, kSceneScript);
    // cleanFrame() repeats this call but not the one above it: the script's nodes stay in place,
    // while their touch areas are lost whenever the list is cleared.
    Utility::addTouchRectFromScript(kSceneScript, this, touchRects);
    GameTools::refreshMoney(this);
    // The replay scene that used the slot's enemy is gone by the time the tower is built again
    // (the fade out of the battle ends before the new scene's layer is made), so the reference is
    // given back here rather than leaked.
    saveReplayData(nullptr, "");
    createMainLayer();
    GameTools::playBgSound("arena.mp3");
    touchLocked = false;
    if (engine::Sprite* share = engine::Sprite::create("UIImages/share.png")) {
        share->setPositionInPixels({window.width - 50, window.height - 50});
        share->setVisible(openShare);
        addChild(share, 0, kShareTag);
        // An invisible icon must not take taps, so the area is registered only when the icon is
        // shown.
        if (openShare) Utility::addTouchRect(kShareTag, share, touchRects);
    }
    schedule(&MapTowerLayer::run);
    return true;
}

// A mode outside 0 to 4 builds no frame and leaves just the shared parts on screen.
void MapTowerLayer::createMainLayer() {
    switch (sTowerMode) {
        case 0: createTowerEnter(); break;
        case 1: createTowerFloor(); break;
        case 2: createTowerFail(); break;
        case 3: createTowerSucceed(); break;
        case 4: createTowerFastFightInfo(); break;
        default: break;
    }
}

// Removes the open frame and empties the touch list in the same step, because its entries point at
// nodes of that frame. sTowerMode is read here, so it must already hold the next frame's mode. In
// mode 4 the hero frame is hidden and left unregistered, as the tap lookup does not check
// visibility.
void MapTowerLayer::cleanFrame() {
    removeChildByTag(kFrameTag, true);
    touchRects.clear();
    engine::Node* info = getChildByTag(kRoleInfoTag);
    if (sTowerMode == 4) {
        if (info) info->setVisible(false);
    } else if (info) {
        info->setVisible(true);
        Utility::addTouchRect(12, info, "3,0", touchRects);
        Utility::addTouchRect(11, info, "10", touchRects);
    }
    Utility::addTouchRectFromScript(kSceneScript, this, touchRects);
    if (engine::Node* share = getChildByTag(kShareTag); share && openShare) Utility::addTouchRect(kShareTag, share, touchRects);
}

// Scheduled in init() without an interval, so the hero is passed to the save on each scene update
// while the layer runs.
void MapTowerLayer::run(float /*dt*/) { RQDataBase::sharedDataBase()->saveHero(); }

// Does nothing while a confirm box or the shop is open, which it detects by their tags. Modes 0
// and 4 have no back action.
void MapTowerLayer::keyBackClicked() {
    if (getChildByTag(ConfirmLayer::kTag) || getChildByTag(kChargeTag)) return;
    switch (sTowerMode) {
        case 1: handleLeaveConfirm(); break;
        case 2: handleQuitConfirm(); break;
        case 3: handleShowGetExpFrame(); break;
        default: break;
    }
}

// Buttons react when the finger goes down, not when it lifts. Returning true claims the touch even
// if it hit nothing, so layers behind do not get it.
bool MapTowerLayer::ccTouchBegan(engine::Touch* touch) {
    handleTouchSpritePool(touch->getLocation());
    return true;
}

void MapTowerLayer::ccTouchMoved(engine::Touch* /*touch*/) {}

void MapTowerLayer::ccTouchEnded(engine::Touch* /*touch*/) {}

// The first rectangle that contains the point wins, so the order of registration decides overlaps.
// The loop ends at that hit, which also keeps it off a list that a handler may rebuild through
// cleanFrame().
void MapTowerLayer::handleTouchSpritePool(engine::Point point) {
    if (touchLocked) return;
    for (const TouchRect& area : touchRects) {
        if (!area.rect.containsPoint(point)) continue;
        auto* sprite = dynamic_cast<engine::Sprite*>(area.node);
        const engine::Point centre{0.5f, 0.5f};
        using Action = void (MapTowerLayer::*)();
        Action action = nullptr;
        switch (area.tag) {
            case 0:
            case 1:
            case 2:
            {
                engine::Node* node = area.node;
                const int row = area.tag;
                // The start rows need their node and row number, which a plain member pointer
                // cannot carry. Both are captured by value because the list entry may be gone when
                // the press calls back.
                Utility::handleBtnCallBack(sprite, this, Utility::PressHandler([this, node, row] { handleEnterConfirm(node, row); }),
                                           centre, "UI_click.wav");
                return;
            }
            case 11:
                Utility::handleBtnCallBack(sBtnEffectFile, sprite, this, &MapTowerLayer::handleRoleHead, centre, "UI_click.wav");
                return;
            case 12:
                Utility::handleBtnCallBack(sBtnEffectFile, sprite, this, &MapTowerLayer::handleRoleSkill, centre, "UI_click.wav");
                return;
            case 10: action = &MapTowerLayer::handleCharge; break;
            case 13: action = &MapTowerLayer::handlRewardConfirm; break;
            case 14: action = &MapTowerLayer::handleEnterFight; break;
            case 15: action = &MapTowerLayer::handleAutoFightConfirm; break;
            case 16: action = &MapTowerLayer::handleFastFightConfirm; break;
            case 17: action = &MapTowerLayer::handleLeaveConfirm; break;
            case 18: action = &MapTowerLayer::handleRetryConfirm; break;
            case 19: action = &MapTowerLayer::handleQuitConfirm; break;
            case 20: action = &MapTowerLayer::handleShowGetExpFrame; break;
            case 21: action = &MapTowerLayer::fastFightReplay; break;
            case 22: action = &MapTowerLayer::fastFightOk; break;
            default: break;  // 30, the share icon: nothing happens
        }
        if (action) Utility::handleBtnCallBack(sprite, this, action, centre, "UI_click.wav");
        return;
    }
}

// The box gets ConfirmLayer::kTag, which is how keyBackClicked() knows that one is open.
void MapTowerLayer::showConfirm(const std::string& text, void (MapTowerLayer::*callback)(), bool centred, int z) {
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 250, 0, this, callback, false,
                                                        centred ? engine::TextAlignment::Center : engine::TextAlignment::Left);
    if (box) addChild(box, z, ConfirmLayer::kTag);
}

// Falls back to a bare layer when the framed one cannot be made, so builders can add children
// without a null check. The leftover space is halved: a 600 x 400 frame in an 800 x 480 window
// goes to (100, 40). At z 5 it lies above the background and below boxes at z 10.
engine::Node* MapTowerLayer::addFrame(int width, int height) {
    engine::Layer* frame = GameTools::createFrame(width, height, false);
    if (!frame) frame = engine::Layer::createUnsized();
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    frame->setPositionInPixels({(window.width - width) / 2, (window.height - height) / 2});
    addChild(frame, 5, kFrameTag);
    return frame;
}

engine::Sprite* MapTowerLayer::addTowerButton(engine::Node* frame, const std::string& caption, engine::Point anchor,
                                              engine::Point pixels, int touchTag) {
    engine::Sprite* button = GameTools::createButton("gongyong1.sprite", "clip1", caption, iFontSize[23], {0.48f, 0.58f}, false);
    if (!button) button = widgets::solidSprite({0, 0, 160, 56}, {90, 60, 20});
    button->setScale(0.7f);
    button->setAnchorPoint(anchor);
    button->setPositionInPixels(pixels);
    frame->addChild(button, 1);
    // Registered last, because the touch rectangle depends on the scale, anchor, position and
    // parent set above. A negative tag gives a button that is drawn but takes no taps.
    if (touchTag >= 0) Utility::addTouchRect(touchTag, button, touchRects);
    return button;
}

std::string MapTowerLayer::getCurFloorString(int n) { return tower::floorText(n); }
