#include "src/presentation/rq_particle_cache.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/particle_system.h"
#include "src/presentation/rq_action_ani.h"

namespace {

bool cacheSwitch = false;
bool cacheOpen = false;

// The pinned textures. Kept on the heap for the whole process, so that the pins stay reachable
// (they are meant to outlive every purge) instead of reading as leaks at exit.
std::vector<engine::RefPtr<engine::Texture2D>>& pinnedTextures() {
    static auto* pins = new std::vector<engine::RefPtr<engine::Texture2D>>();
    return *pins;
}

}  // namespace

void RQParticleCache::enableCache(bool enabled) { cacheSwitch = enabled; }

void RQParticleCache::startCache() {
    engine::log("start particle cache");
    if (cacheSwitch) {
        cacheOpen = true;
    }
}

void RQParticleCache::endCache() {
    cacheOpen = false;
    engine::log("end particle cache");
}

bool RQParticleCache::isCacheOpen() { return cacheOpen; }

void RQParticleCache::addImageAsync(const std::string& file) {
    if (!cacheOpen || file.empty()) {
        return;
    }
    if (engine::Texture2D* texture =
            engine::TextureCache::getInstance().addImage(engine::FileUtils::getInstance().fullPathFromRelativePath(file))) {
        pinnedTextures().emplace_back(texture);
    }
}

engine::ParticleSystem* RQParticleCache::getParticle(const std::string& file) {
    return engine::ParticleSystem::create(file);
}

void RQParticleCache::addParticle(const std::string& /*file*/) {}

RQActionAni* RQParticleCache::getActionAni(const std::string& file) {
    return RQActionAniCache::sharedActionAniCache()->addActionAniWithFile(file);
}
