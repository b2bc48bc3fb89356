/*
 * Draws the land part of the hub and turns taps on it into calls on the hub. init loads the
 * pictures and starts the birds; initLayer then hangs the flags, builds the touch areas and, until
 * the new forge is open, shows the old one in its place. The table kFlags ties a flag's index to
 * its marker and touch area, so drawing and touch stay in step. A moving finger shifts the hub's
 * map offset and marks a drag; a touch that ends without that mark is a tap.
 */
#include "src/screens/hub/vostrelund_layer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/frame_animations.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/image_tools.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/shortcut_bar_layer.h"
#include "src/screens/hub/ui_layer.h"

namespace {

constexpr const char* kScript = "UI/uiScript/script_map.plist";

// One row per flag; markerTag is a child tag of the map picture, touchTag the number
// handleTouchSpritePool switches on.
struct LandFlag {
    const char* word;  // null: no flag on land
    engine::Point position;
    // Middle pieces of the banner, 32 pixels each between two ends of 43: 4 slices give 43 + 43 +
    // 128 = 214 pixels.
    int slices;
    bool longerIn5;  // one middle piece more with iLanguage 5
    int markerTag;
    int touchTag;
};

// The row number is the index from unLock::flagIndex: buildings at 0..7, map level n at n + 7, so
// level 4 is row 11 with touch tag 18. Rows 22 and 23 are empty but must stay, or levels 17 and 18
// would move.
constexpr LandFlag kFlags[VostrelundLayer::kFlagCount] = {
    {"reward_title", {950, 639}, 3, false, 0, 8},       {"mercenary_title", {710, 660}, 4, false, 2, 9},
    {"arena_title", {774, 515}, 1, true, 5, 13},        {"tavern_title", {968, 495}, 1, true, 1, 10},
    {"shop_title", {704, 387}, 1, true, 3, 11},         {"casting_title", {867, 350}, 2, false, 4, 12},
    {"temple_title", {759, 228}, 2, false, 50, 30},     {"tower_title", {1025, 249}, 2, false, 51, 31},
    {"level1_name", {1100, 456}, 1, false, 13, 21},     {"level2_name", {1281, 553}, 2, false, 8, 16},
    {"level3_name", {1272, 670}, 2, false, 9, 17},      {"level4_name", {1019, 862}, 3, false, 10, 18},
    {"level5_name", {1344, 356}, 1, true, 6, 14},       {"level6_name", {1319, 221}, 2, false, 18, 26},
    {"level7_name", {684, 849}, 2, false, 17, 25},      {"level8_name", {1112, 62}, 2, false, 7, 15},
    {"level9_name", {483, 234}, 2, false, 11, 19},      {"level10_name", {323, 400}, 2, false, 12, 20},
    {"level11_name", {440, 630}, 2, false, 14, 22},     {"level12_name", {216, 649}, 2, false, 15, 23},
    {"level13_name", {200, 890}, 3, false, 16, 24},     {"level14_enter_name", {208, 259}, 3, false, 20, 27},
    {nullptr, {}, 0, false, -1, -1},                    {nullptr, {}, 0, false, -1, -1},
    {"level17_name", {238, 133}, 2, false, 21, 28},     {"level18_name", {1295, 920}, 2, false, 22, 29},
};

// Shortcut-bar buttons that grey while their building is closed: forge, market, tower.
struct GreyedButton {
    int building;
    const char* path;
};
constexpr GreyedButton kGreyedButtons[] = {{5, "0,8"}, {1, "0,9"}, {7, "0,12"}};

}  // namespace

bool VostrelundLayer::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIImages/main_map_bg.plist");
    Utility::createAniWithFile("UIImages/new_cast_ani.plist");
    Utility::addChildFromScript(this, kScript);
    mapSprite = getChildByTag(0);
    // The birds take the edges of their flight from this size.
    if (mapSprite) mapSprite->setContentSizeInPixels({1500, 1170});
    setMainMapAniEffect();
    GameTools::playBgSound("main_map.mp3");
    return true;
}

// Needs the mapSprite that init found. Once the new forge is open both forge pointers stay null,
// so users of getOldCastBg and getCastSprite must expect that.
void VostrelundLayer::initLayer() {
    createMapFlag(-1);
    addTouchRect();
    oldCastBg = nullptr;
    castSprite = nullptr;
    if (!RQDataBase::sharedDataBase()->getIsOpenNewCast() && mapSprite) {
        if ((oldCastBg = engine::Sprite::create("UIImages/old_cast_bg.png"))) {
            oldCastBg->setAnchorPoint({0, 0});
            oldCastBg->setPositionInPixels({799, 353});
            mapSprite->addChild(oldCastBg, 1);
        }
        castSprite = mapSprite->getChildByTag(4);
        if (auto* forge = dynamic_cast<engine::Sprite*>(castSprite)) {
            if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName("zhuzhaodian_old")) {
                forge->setDisplayFrame(frame);
            }
            forge->setPositionInPixels({819, 359});
        }
    }
}

// -1 builds the whole set; another value builds just that flag, for example 11 for map level 4.
void VostrelundLayer::createMapFlag(int index) {
    for (int i = 0; i < kFlagCount; ++i) {
        if (i == 22 || i == 23 || (index != -1 && i != index)) continue;
        buildFlag(i);
    }
}

void VostrelundLayer::buildFlag(int index) {
    const LandFlag& flag = kFlags[index];
    // Flag 25, map level 18, has a word and a position in the table but gets no flag from here.
    if (flag.word == nullptr || index == 25 || !mapSprite) return;
    // While the queue holds records and the hub reports this flag as locked, it is drawn closed
    // even if the save already counts it as open.
    const bool pending = !MainMapLayer::getUnLockQueue().empty() && MainMapLayer::getIsLocked(index);
    const int slices = flag.slices + (flag.longerIn5 && iLanguage == 5 ? 1 : 0);
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (index >= 8) {
        const int level = index - 7;
        const bool open = level <= openLevelCount() && !pending;
        // Map level 14 (21 - 7) is an entrance with its own picture; its touch tag 27 has its own
        // handler too.
        if (index == 21) {
            buildLevelFlag(index, 1000 + index, flag.word, flag.position, slices, flag.markerTag, open,
                           "UIImages/map_flag_enter.png", -1, false);
        } else {
            buildLevelFlag(index, 1000 + index, flag.word, flag.position, slices, flag.markerTag, open,
                           "UIImages/map_flag_open.png", (level - 1) * 54, true);
        }
        return;
    }
    const bool open = data->isOpenedTown(index) && !pending;
    engine::Sprite* banner = MainMapLayer::createFlag(open ? "UIImages/map_flag_open2.png" : "UIImages/map_flag_close2.png",
                                                      43, 32, 43, slices, open ? 1.0f : 0.7f);
    if (open && index == 7) {
        if (engine::Sprite* tower = engine::Sprite::createWithSpriteFrameName("tower_1")) {
            tower->setAnchorPoint({0, 0});
            tower->setPositionInPixels({976, 360});
            mapSprite->addChild(tower);
            if (engine::Animation* animation = engine::AnimationCache::getInstance().animationByName("main_map_tower")) {
                tower->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
            }
        }
    }
    // A closed building hides its marker and also stops its actions, so nothing runs on unseen.
    if (!open) {
        if (engine::Node* marker = mapSprite->getChildByTag(flag.markerTag)) {
            marker->setVisible(false);
            marker->stopAllActions();
        }
        UILayer* ui = mainMapLayer ? mainMapLayer->getUILayer() : nullptr;
        engine::Node* panel = ui ? Utility::getNodeByTag(ui, std::vector<int>{UILayer::kShortcutBarTag, 1}, 0) : nullptr;
        for (const GreyedButton& greyed : kGreyedButtons) {
            if (greyed.building != index) continue;
            auto* button = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(panel, greyed.path, 0));
            if (engine::Texture2D* grey = ImageTools::getGrayTexture("ChessBoardRes/images/3anniu.png"); button && grey) {
                button->setTexture(grey);
            }
        }
    }
    const std::string word = index == 5 && data->getIsOpenNewCast() ? "new_casting_title" : flag.word;
    // The width has to be worked out from the same 43, 32 and 43 that createFlag was given for the
    // banner.
    placeFlag(banner, float(43 + 43 + slices * 32), word, open ? engine::Color3B{66, 20, 0} : engine::Color3B{237, 212, 136},
              flag.position, 1000 + index, nullptr);
}

// Rebuilds the list from the script on each call, so a level opened since the last one gets its
// area back.
void VostrelundLayer::addTouchRect() {
    touchRects.clear();
    Utility::addTouchRectFromScript(kScript, this, touchRects);
    makeMapRelative();
    if (ChessBoard::readPlayableMapLevel() == 0) ChessBoard::savePlayableMapLevel(1);
    const int n = openLevelCount();
    for (int index = 8; index < kFlagCount; ++index) {
        // With n = 3, index 11 (level 4) is the first to lose its area, tag 18. buildFlag draws by
        // the same limit; change both together.
        if (index - 7 > n && kFlags[index].touchTag >= 0) Utility::removeTouchRect(kFlags[index].touchTag, touchRects);
    }
    setBuildingFlags(true);
    if (isShowTouchRect) Utility::showTouchRect(this, touchRects, 10, 100);
}

// Starts one bird; birdOver starts the next, so a single call keeps them coming. If the picture or
// the bird's frame is missing, the chain ends here.
void VostrelundLayer::setMainMapAniEffect() {
    if (!mapSprite) return;
    engine::Sprite* bird = engine::Sprite::createWithSpriteFrameName("map_bird1");
    if (!bird) return;
    const engine::Size picture = mapSprite->getContentSizeInPixels();
    const int hm = int(picture.height);
    engine::Point from, to;
    // A bird flying right to left is mirrored. Both directions finish just outside the picture:
    // the bird's right edge arrives at x 0, or its left edge at the full width.
    if (GameTools::getRandom() < 0.5f) {
        bird->setFlipX(true);
        from = {picture.width, float(GameTools::getIntRandom(0, hm))};
        bird->setAnchorPoint({1, 0.5f});
        to = {0, float(GameTools::getIntRandom(0, hm))};
    } else {
        from = {-bird->getContentSizeInPixels().width, float(GameTools::getIntRandom(0, hm))};
        bird->setAnchorPoint({0, 0.5f});
        to = {picture.width, float(GameTools::getIntRandom(0, hm))};
    }
    // The angle between the two points seen from the picture's origin, in radians, is applied as
    // degrees: the birds barely tilt, as they always have.
    const float angle = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    bird->setRotation(angle);
    bird->setPositionInPixels(from);
    mapSprite->addChild(bird, 10);
    if (engine::Animation* animation = engine::AnimationCache::getInstance().animationByName("main_map_bird")) {
        bird->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    // 0.02 seconds per pixel is 50 pixels a second, so 1500 pixels take 30 seconds. MoveTo gets
    // points, hence the conversion of the goal.
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    bird->runAction(engine::Sequence::create(
        engine::MoveTo::create(distance * 0.02f, GameTools::RQ_POINT_PIXELS_TO_POINTS(to)),
        engine::Delay::create(GameTools::getRandom(5)),
        engine::CallFunctionWithNode::create(this, &VostrelundLayer::birdOver)));
}

void VostrelundLayer::birdOver(engine::Node* bird) {
    setMainMapAniEffect();
    bird->removeFromParent();
}

bool VostrelundLayer::handleTouchSpritePool(engine::Point point, bool act) {
    engine::Node* node = nullptr;
    const int tag = hitTest(point, &node);
    // Without act, without a hub or under an open popup the hit test has run but no handler is
    // called.
    if (!act || !mainMapLayer || mainMapLayer->hasPopup()) return false;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    MainMapLayer* hub = mainMapLayer;
    const HubPress press{hub, sprite};
    const auto pressWith = [&](void (MainMapLayer::*handler)(engine::Node*, void*), int data, const char* sound) {
        press.with(handler, data, sound);
    };
    switch (tag) {
        case 30: press(&MainMapLayer::handleTransfer, "map_transfer.mp3", false); return true;
        case 8: press(&MainMapLayer::handleRewardHouse, "map_dayly.mp3", true); break;
        case 9: press.market(); break;
        case 10:
            // An open tavern goes to handleTavernTak, a closed one to handleOpenTownCondition with
            // its tag 10.
            if (hub->isOpenTavern) {
                press(&MainMapLayer::handleTavernTak, "task_open.mp3", false);
            } else {
                pressWith(&MainMapLayer::handleOpenTownCondition, 10, "UI_click.wav");
            }
            break;
        case 11: press(&MainMapLayer::handleShop, "map_shop.mp3", true); break;
        case 12: press.forge(); break;
        case 31: press.tower(); break;
        case 27: press(&MainMapLayer::handleEnterSeabed, "UI_click.wav", false); break;
        case 13: pressWith(&MainMapLayer::popPromptFrameLayer, 13, "map_arena.mp3"); break;
        default:
            // The map levels land here, tags 14..29 except 27: level 8 arrives as 15. A tag up to
            // 12 without its own case does nothing.
            if (tag > 12) pressWith(&MainMapLayer::popPromptFrameLayer, tag, "UI_click.wav");
            break;
    }
    return false;
}

void VostrelundLayer::ccTouchMoved(engine::Touch* touch) {
    if (!mainMapLayer || mainMapLayer->getIsUnlocking() || isTeachStatus || mainMapLayer->hasPopup()) return;
    mainMapLayer->setIsDragged(true);
    const engine::Point now = touch->getLocation();
    const engine::Point before = touch->getPreviousLocation();
    const int dx = int(now.x - before.x);
    const int dy = int(now.y - before.y);
    // Fractions are cut off, so a shift of 0.9 counts as 0; a trembling finger clears the mark and
    // can still end as a tap.
    if (dx == 0 && dy == 0) mainMapLayer->setIsDragged(false);
    const engine::Point offset = mainMapLayer->getMapOffset();
    const float scale = mainMapLayer->getMapScale();
    // The offset is in map units, so the finger's movement is divided by the scale: 10 at scale
    // 0.5 adds 20.
    mainMapLayer->setMapOffset(int(offset.x + float(dx) / scale), int(offset.y + float(dy) / scale));
    mainMapLayer->setScalePosition();
    mainMapLayer->resetMapPosition();
    if (isShowTouchRect) {
        // Works on a copy: touchRects stays relative to the map, and only the drawn rectangles
        // 8..31 are shifted to where the map is now.
        TouchRectList moved = touchRects;
        const engine::Point at = mapSprite ? mapSprite->getPosition() : engine::Point{};
        for (TouchRect& rect : moved) {
            if (rect.tag >= 8 && rect.tag <= 31) rect.rect.origin = {rect.rect.origin.x + at.x, rect.rect.origin.y + at.y};
        }
        Utility::showTouchRect(this, moved, 10, 100);
    }
}

void VostrelundLayer::ccTouchEnded(engine::Touch* touch) {
    if (!takesTaps()) return;
    // The touch that ends a drag is dropped; with the mark left set, the next tap could be
    // swallowed as well.
    if (mainMapLayer->getIsDragged()) {
        mainMapLayer->setIsDragged(false);
        return;
    }
    handleTouchSpritePool(touch->getLocation(), true);
}
