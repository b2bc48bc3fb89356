#pragma once

// A copy of the shipped pack with one file taken away or damaged, made of links so that it costs
// nothing, and the caches that would hide it: for the tests that play the front screens on a pack
// damaged on the device.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/resources/file_utils.h"

#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "src/core/word_cache.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_animation_cache.h"
#include "src/presentation/rq_sprite.h"

namespace front_test {

// Every cache of read files, so that the next screen reads each file again.
inline void forgetReadFiles() {
    engine::TextureCache::purge();
    engine::SpriteFrameCache::purge();
    engine::AnimationCache::purge();
    WordCache::purgesharedWordCache();
    RQSpriteCache::purgesharedRQSpriteCache();
    RQAnimationCache::purgeSharedAnimationCache();
    RQActionAniCache::purgeSharedActionAniCache();
    RQActionScriptCache::purgeSharedActionScriptCache();
}

// `to` shows `from` through links, except the file at `relative`: absent, or its first half only.
inline void mirrorWithout(const std::filesystem::path& from, const std::filesystem::path& to,
                          const std::filesystem::path& relative, bool cut) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    const fs::path first = *relative.begin();
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().filename() != first) fs::create_symlink(entry.path(), to / entry.path().filename());
    }
    const fs::path rest = relative.lexically_relative(first);
    if (rest != "." && !rest.empty()) {
        mirrorWithout(from / first, to / first, rest, cut);
    } else if (cut) {
        std::ifstream in(from / first, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(to / first, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
}

// The shipped pack's files read while it lives, by their path in the pack; the caches are emptied
// first so that what a screen reads again counts.
class ShippedPackReads {
public:
    ShippedPackReads() {
        namespace fs = std::filesystem;
        engine::FileUtils::getInstance().setReadObserver([this](const std::string& path, bool) {
            std::error_code unknown;
            const fs::path relative = fs::weakly_canonical(path, unknown).lexically_relative(shipped_);
            if (!relative.empty() && *relative.begin() != "..") files.insert(relative);
        });
        forgetReadFiles();
    }
    ~ShippedPackReads() { stop(); }
    void stop() { engine::FileUtils::getInstance().setReadObserver({}); }

    std::set<std::filesystem::path> files;

private:
    const std::filesystem::path shipped_ = std::filesystem::canonical(RQ_ASSET_BUILD_DIR);
};

}  // namespace front_test
