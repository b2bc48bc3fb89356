#pragma once

// Whole game screens drawn off screen by the SDL2 renderer on the shipped pack: the 960 x 640
// design on a surface of any size, a writable folder of its own, a recording audio backend and the
// game data a board needs (a level-1 hero); and the way back to nothing. The screenshot tests and
// the screen benchmarks share it.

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
#include "tests/board/board_game_data.h"
#include "tests/host/render/offscreen_director.h"

namespace game_screenshot {

class GameScreenBed {
public:
    // False when SDL cannot make the renderer (nothing else is set up then).
    bool start(int width, int height, const std::string& assetRoot) {
        renderer_ = pixels::startOffscreenDirector(width, height);
        if (!renderer_) return false;
        engine::FileUtils& files = engine::FileUtils::getInstance();
        previousAssets_ = files.getAssetRoot();
        previousWritable_ = files.getWritablePath();
        writable_ = std::filesystem::temp_directory_path() / ("rq-game-shot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(writable_);
        files.setAssetRoot(assetRoot);
        files.setWritablePath(writable_.string() + "/");
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        board_test::prepareBoardGameData();
        return true;
    }

    // The scenes, the game data, the renderer and the caches go; the file folders come back.
    void stop() {
        if (!renderer_) return;
        engine::Director::shared()->reset();
        board_test::releaseBoardGameData();
        renderer_.reset();
        engine::AnimationCache::purge();
        engine::SpriteFrameCache::purge();
        engine::TextureCache::purge();
        engine::AutoreleasePool::current().drain();
        engine::FileUtils::getInstance().setAssetRoot(previousAssets_);
        engine::FileUtils::getInstance().setWritablePath(previousWritable_);
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
    }

    engine::SdlRenderer* renderer() const { return renderer_.get(); }

private:
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::filesystem::path writable_;
    std::string previousAssets_;
    std::string previousWritable_;
};

}  // namespace game_screenshot
