// The main map hub drawn by the SDL2 renderer for a new hero: the land map with the first level's
// flag open and the others locked, the head-up layer (money panel, hero frame, top strip, tip
// line) and the shortcut bar. Expected picture: tests/fixtures/host/hub_land_map.png
// (RQ_UPDATE_SCREENSHOTS=1 rewrites it).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/director/director.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/screens/hub/main_map_layer.h"
#include "tests/board/board_game_data.h"
#include "tests/host/render/offscreen_director.h"
#include "tests/host/render/pixels.h"

namespace {

using pixels::at;
using pixels::near;

const std::string kExpected = std::string(RQ_TEST_FIXTURES) + "/host/";

// The 960 x 640 design on a 240 x 160 surface: one surface pixel is four design pixels.
class HubScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = pixels::startOffscreenDirector(240, 160);
        ASSERT_NE(renderer, nullptr);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        previousAssets = files.getAssetRoot();
        previousWritable = files.getWritablePath();
        writable = std::filesystem::temp_directory_path() / ("rq-hub-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(writable);
        files.setAssetRoot(RQ_ASSET_BUILD_DIR);
        files.setWritablePath(writable.string() + "/");
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        board_test::prepareBoardGameData();
    }
    void TearDown() override {
        engine::Director::shared()->reset();
        board_test::releaseBoardGameData();
        renderer.reset();
        engine::AnimationCache::purge();
        engine::SpriteFrameCache::purge();
        engine::TextureCache::purge();
        engine::AutoreleasePool::current().drain();
        engine::FileUtils::getInstance().setAssetRoot(previousAssets);
        engine::FileUtils::getInstance().setWritablePath(previousWritable);
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
    }

    engine::RefPtr<engine::Image> draw() {
        renderer->requestCapture();
        engine::Director::shared()->step(0);
        return renderer->takeCapture();
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::filesystem::path writable;
    std::string previousAssets;
    std::string previousWritable;
};

TEST_F(HubScreenshot, TheLandMapWithItsHeadUpLayerForANewHero) {
    MainMapLayer::clearUnLockQueue();
    ChessBoard::savePlayableMapLevel(1);
    engine::Director* director = engine::Director::shared();
    director->runWithScene(MainMapLayer::scene(0));
    director->step(0);
    MainMapLayer* hub = nullptr;
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
        if (auto* h = dynamic_cast<MainMapLayer*>(child)) hub = h;
    }
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->getUILayer(), nullptr);

    auto frame = draw();
    ASSERT_TRUE(frame);
    // The shortcut bar's column darkens the right edge; the map's meadow fills the middle.
    EXPECT_FALSE(near(at(*frame, 236, 80), at(*frame, 120, 80), 12));
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "hub_land_map.png", 16, 0.02));
}

}  // namespace
