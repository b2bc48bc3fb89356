/*
 * Builds the sea map and answers its taps. init() loads the frames and the animation before the
 * script that creates the nodes, and initLayer() then places the flags and collects the tap
 * rectangles. The number of open levels drives both steps: it decides which flags are drawn open
 * and which rectangles are removed. A tap is looked up among the remaining rectangles and leads to
 * a level's prompt or back to the land map.
 */
#include "src/screens/hub/sea_layer.h"

#include <cstdint>

#include "engine/director/touch.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/frame_animations.h"
#include "src/core/game_tools_sound.h"
#include "src/core/ui_script.h"
#include "src/core/utility_map_layers.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/main_map_layer.h"

namespace {

constexpr const char* kScript = "UI/uiScript/script_map_sea.plist";

struct SeaFlag {
    const char* word;
    engine::Point position;
};
// The order matters: createMapFlag() takes entries 0 to 2 as levels 14 to 16 and entry 3 as the
// exit, which has no open or closed state.
constexpr SeaFlag kSeaFlags[4] = {
    {"level14_name", {667, 269}}, {"level15_name", {350, 216}}, {"level16_name", {380, 411}}, {"sea_exit", {667, 391}}};
// The rectangle removed for each level 2..17 above the open count; only 40..42 are on the sea.
constexpr int kRemovedTags[16] = {7, 11, 12, 14, 15, 16, 20, -1, -1, 21, 22, 0, 40, 41, 42, 21};

}  // namespace

bool SeaLayer::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("UIImages/map_sea.plist");
    frames.addSpriteFramesWithFile("ChessBoardRes/animation/sea_ani1.plist");
    frames.addSpriteFramesWithFile("ChessBoardRes/animation/sea_ani2.plist");
    Utility::createAniWithFile("ChessBoardRes/animation/seaAni.plist");
    Utility::addChildFromScript(this, kScript);
    mapSprite = getChildByTag(0);
    if (mapSprite) {
        mapSprite->setContentSizeInPixels({1024, 768});
        if (engine::Layer* decoration = Utility::layerWithFile("UI/sea_scene.map", false)) mapSprite->addChild(decoration, 3);
    }
    GameTools::playBgSound("main_map.mp3");
    return true;
}

void SeaLayer::initLayer() {
    createMapFlag(-1);
    addTouchRect();
}

void SeaLayer::createMapFlag(int index) {
    const int n = openLevelCount();
    for (int i = 0; i < 4; ++i) {
        if (index != -1 && i != index) continue;
        const SeaFlag& flag = kSeaFlags[i];
        if (i == 3) {
            // The sum 27 + 31 + 2 * 47 = 152 repeats the numbers given to createFlag(), so both
            // must change together.
            placeFlag(MainMapLayer::createFlag("UIImages/map_flag_enter.png", 27, 47, 31, 2, 1.0f), 27 + 31 + 2 * 47,
                      flag.word, {237, 212, 136}, flag.position, 1000 + i, nullptr);
            continue;
        }
        // A level within the count is still drawn closed while the unlock queue holds something
        // and its own entry is locked. With n = 15, i = 1 passes 14 + 1 <= 15 and is open unless
        // entry 22 is pending.
        const bool pending = !MainMapLayer::getUnLockQueue().empty() && MainMapLayer::getIsLocked(21 + i);
        const bool open = 14 + i <= n && !pending;
        buildLevelFlag(i, 1000 + i, flag.word, flag.position, 2, i, open, "UIImages/map_flag_open.png", 702 + i * 54,
                       true);
    }
}

void SeaLayer::addTouchRect() {
    touchRects.clear();
    Utility::addTouchRectFromScript(kScript, this, touchRects);
    makeMapRelative();
    // A stored level of 0 becomes 1 before the open levels are counted.
    if (ChessBoard::readPlayableMapLevel() == 0) ChessBoard::savePlayableMapLevel(1);
    const int n = openLevelCount();
    for (int level = 2; level <= 17; ++level) {
        // The table starts at level 2, hence the shift; -1 means nothing to remove. With n = 14,
        // levels 15 and 16 lose tags 41 and 42 while 40 stays. Tag 43, the way to land, is not in
        // the table and is never removed here.
        if (level > n && kRemovedTags[level - 2] >= 0) Utility::removeTouchRect(kRemovedTags[level - 2], touchRects);
    }
    setBuildingFlags(false);
    if (isShowTouchRect) Utility::showTouchRect(this, touchRects, 10, 100);
}

void SeaLayer::handleTouchSpritePool(engine::Point point) {
    engine::Node* node = nullptr;
    const int tag = hitTest(point, &node);
    if (!mainMapLayer || mainMapLayer->hasPopup()) return;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (tag >= 40 && tag <= 42) {
        HubPress{mainMapLayer, sprite}.with(&MainMapLayer::popPromptFrameLayer, tag, "UI_click.wav");
    } else if (tag == 43) {
        Utility::handleBtnCallBack("ChessBoardRes/actions/btnEffect.plist", sprite, this, &SeaLayer::handleEnterVostrelund,
                                   {0.5f, 0.5f}, "UI_click.wav");
    }
}

void SeaLayer::handleEnterVostrelund() {
    LoadingLayer::fadeTo(LoadingLayer::scene(code(SceneCode::LandMainMap), nullptr));
}

void SeaLayer::ccTouchEnded(engine::Touch* touch) {
    if (!takesTaps()) return;
    handleTouchSpritePool(touch->getLocation());
}
