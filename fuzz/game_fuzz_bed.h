#pragma once

// The bed of the fuzz targets that run a piece of the game itself: the headless engine (a null
// renderer, a 960 x 640 design), the whole game's links, a fresh account with a level-1 hero and a
// fixed seed, on the content pack the build wrote. The input goes in as one file of an asset tree
// that mirrors the pack through links, so the game reads it where it reads its own.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/render/null_renderer.h"
#include "engine/resources/file_utils.h"
#include "src/link_whole_game.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/save_file_io.h"
#include "tests/support/fresh_account.h"

namespace fuzz_bed {

namespace fs = std::filesystem;

// A folder made once and removed at exit; in memory when the machine has a memory file system.
inline const fs::path& throwawayFolder() {
    static char folder[256];  // a plain array, so the clean-up at exit never meets a destroyed string
    static const fs::path path = [] {
        const bool inMemory = ::access("/dev/shm", W_OK) == 0;
        std::snprintf(folder, sizeof folder, "%s/rq_game_fuzz_XXXXXX", inMemory ? "/dev/shm" : "/tmp");
        if (!mkdtemp(folder)) std::abort();
        std::atexit([] { fs::remove_all(folder); });
        return fs::path(folder);
    }();
    return path;
}

// The asset tree the game reads: every folder on the way to `inputFile` is real, everything else
// links to the pack, and the input file is replaced for each input.
inline const fs::path& mirroredAssets(const std::string& inputFile) {
    static const fs::path root = [&inputFile] {
        const fs::path mirror = throwawayFolder() / "assets";
        fs::path pack = RQ_ASSET_BUILD_DIR;
        fs::path into = mirror;
        fs::create_directories(into);
        for (const fs::path& part : fs::path(inputFile).parent_path()) {
            for (const fs::directory_entry& entry : fs::directory_iterator(pack)) {
                if (entry.path().filename() != part) fs::create_symlink(entry.path(), into / entry.path().filename());
            }
            pack /= part;
            into /= part;
            fs::create_directories(into);
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(pack)) {
            if (entry.path().filename() != fs::path(inputFile).filename()) {
                fs::create_symlink(entry.path(), into / entry.path().filename());
            }
        }
        return mirror;
    }();
    return root;
}

// Once per process: the engine and the game as a board or a screen finds them.
inline void bootGame(const std::string& inputFile) {
    static bool booted = false;
    if (booted) return;
    booted = true;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(mirroredAssets(inputFile).string());
    files.setWritablePath((throwawayFolder() / "writable").string());
    save_io::setFlushingToDisk(false);
    engine::Director* director = engine::Director::shared();
    auto view = std::make_unique<engine::GLView>();
    view->setFrameSize({960, 640});
    view->setDesignResolutionSize({960, 640}, engine::GLView::ResolutionPolicy::ExactFit);
    director->setGLView(std::move(view));
    static engine::NullRenderer renderer;
    director->setRenderer(&renderer);
    linkWholeGame();
}

// The account every input starts from, as the game-level tests start theirs, with a new level-1
// hero.
inline void freshAccount() {
    rqtest::startFreshAccount(11);
    RQDataBase* data = RQDataBase::sharedDataBase();
    delete data->mainHero;
    data->mainHero = new RQHero(0, "Fuzzer", 0, 1);
}

inline void writeInput(const std::string& inputFile, std::string_view bytes) {
    std::ofstream(mirroredAssets(inputFile) / inputFile, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

inline void runScene(engine::Scene* scene) {
    engine::Director* director = engine::Director::shared();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    director->step(0);
}

inline void frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::shared()->step(1.0f / 60.0f);
}

// A tap at a design point (GL coordinates, origin bottom left), pressed and released in one frame
// each.
inline void tap(engine::Point at) {
    engine::Director* director = engine::Director::shared();
    director->queueTouch(engine::TouchPhase::Began, 0, director->convertToUI(at));
    director->step(0);
    director->queueTouch(engine::TouchPhase::Ended, 0, director->convertToUI(at));
    director->step(0);
}

}  // namespace fuzz_bed
