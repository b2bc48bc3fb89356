#pragma once

// RQParticleCache: particle systems for node scripts, the animation-loading entry of the battle
// roles, and a switch that pins the sprite textures named by node scripts read while a battle is
// set up, so that the engine's purge of unused textures cannot drop them while the fight plays.

#include <string>

namespace engine {
class ParticleSystem;
}
class RQActionAni;

class RQParticleCache {
public:
    RQParticleCache() = delete;

    // Sets the switch; it does not open or close the cache.
    static void enableCache(bool enabled);
    // Logs "start particle cache"; opens the cache when the switch is on.
    static void startCache();
    // Closes the cache; logs "end particle cache" either way.
    static void endCache();
    static bool isCacheOpen();

    // While the cache is open: loads the image into the texture cache at once and takes one more
    // reference on it that is never given back (each call pins once more). Closed: nothing.
    static void addImageAsync(const std::string& file);
    // A new autoreleased particle system of the particle file; null when it cannot be read.
    static engine::ParticleSystem* getParticle(const std::string& file);
    // Does nothing.
    static void addParticle(const std::string& file);

    // The animation of an animation file, loaded and cached on first use (RQActionAniCache).
    static RQActionAni* getActionAni(const std::string& file);
};
