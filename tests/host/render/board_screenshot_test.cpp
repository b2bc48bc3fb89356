// The first board map drawn by the SDL2 renderer after a scripted roll: the map, its squares,
// the interface and the token three squares from the start. Expected picture:
// tests/fixtures/host/board_first_map.png (RQ_UPDATE_SCREENSHOTS=1 rewrites it).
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
#include "tests/board/board_game_data.h"
#include "tests/host/render/offscreen_director.h"
#include "tests/host/render/pixels.h"

namespace {

using pixels::at;
using pixels::near;

const std::string kExpected = std::string(RQ_TEST_FIXTURES) + "/host/";

// The 960 x 640 design on a 240 x 160 surface: one surface pixel is four design pixels.
class BoardScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = pixels::startOffscreenDirector(240, 160);
        ASSERT_NE(renderer, nullptr);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        previousAssets = files.getAssetRoot();
        previousWritable = files.getWritablePath();
        writable = std::filesystem::temp_directory_path() / ("rq-board-shot-" + std::to_string(::getpid()));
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

TEST_F(BoardScreenshot, TheFirstMapWithTheTokenAfterARollOfThree) {
    engine::Director* director = engine::Director::shared();
    director->runWithScene(ChessBoard::sceneWithLevel(1));
    director->step(0);
    ChessBoard* board = nullptr;
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
        if (auto* b = dynamic_cast<ChessBoard*>(child)) board = b;
    }
    ASSERT_NE(board, nullptr);
    board->shakeDice(3);
    for (int frame = 0; frame < 600 && !(board->getIsCanShake() && !board->isChessMoving); ++frame) director->step(1.0f / 60);
    ASSERT_TRUE(board->getIsCanShake());
    ASSERT_EQ(board->mapData->curPoint, engine::Point(5, 12));

    auto frame = draw();
    ASSERT_TRUE(frame);
    // The token stands at design (352, 160) on the map's left edge: its cloak is 8 design pixels
    // above that, at surface (88, 118).
    EXPECT_TRUE(near(at(*frame, 88, 118), {47, 95, 192, 255}, 12));
    // The map's green ground away from the road and the interface.
    EXPECT_TRUE(near(at(*frame, 130, 60), {70, 128, 62, 255}, 12));
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "board_first_map.png", 16, 0.02));
}

}  // namespace
