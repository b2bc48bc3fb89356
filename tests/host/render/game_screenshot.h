#pragma once

// The screenshot tests' bed for whole screens of the game: the SDL2 renderer drawing off screen,
// the shipped pack, a writable folder of the test's own, a recording audio backend and the game
// data a board needs (a level-1 hero); and the way back to nothing.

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
#include "tests/board/board_game_data.h"
#include "tests/host/render/offscreen_director.h"
#include "tests/host/render/pixels.h"

namespace game_screenshot {

inline const std::string kExpected = std::string(RQ_TEST_FIXTURES) + "/host/";

// The 960 x 640 design on a 240 x 160 surface: one surface pixel is four design pixels.
class GameScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = pixels::startOffscreenDirector(240, 160);
        ASSERT_NE(renderer, nullptr);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        previousAssets = files.getAssetRoot();
        previousWritable = files.getWritablePath();
        writable = std::filesystem::temp_directory_path() / ("rq-game-shot-" + std::to_string(::getpid()));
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

}  // namespace game_screenshot
