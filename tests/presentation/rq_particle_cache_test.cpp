// The texture pinning switch of the particle cache.

#include <gtest/gtest.h>

#include "engine/resources/texture_cache.h"
#include "src/presentation/rq_particle_cache.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

// Checks when the particle cache takes extra references on textures, by looking at the texture
// cache and at retain counts. enableCache() only sets a switch that startCache() consults;
// addImageAsync() loads and pins while the cache is open, and endCache() closes it. This state is
// reached through static calls, so the order of calls within a test matters.
class ParticleCache : public rqtest::PresentationTest {
protected:
    engine::TextureCache& textures = engine::TextureCache::getInstance();
};

TEST_F(ParticleCache, OnlyAnOpenCachePinsTextures) {
    rqtest::LogCapture log;
    RQParticleCache::addImageAsync("images/hit.png");
    EXPECT_EQ(textures.textureForKey("images/hit.png"), nullptr);

    RQParticleCache::enableCache(false);
    // The line is logged even though the switch is off and the cache stays closed.
    RQParticleCache::startCache();
    EXPECT_TRUE(log.contains("start particle cache"));
    EXPECT_FALSE(RQParticleCache::isCacheOpen());
    RQParticleCache::addImageAsync("images/hit.png");
    EXPECT_EQ(textures.textureForKey("images/hit.png"), nullptr);

    RQParticleCache::endCache();  // closed already: only the line
    EXPECT_TRUE(log.contains("end particle cache"));
}

TEST_F(ParticleCache, EveryPinHoldsOnceMoreAndOutlivesPurges) {
    RQParticleCache::enableCache(true);
    RQParticleCache::startCache();
    ASSERT_TRUE(RQParticleCache::isCacheOpen());
    RQParticleCache::addImageAsync("images/sheet.png");
    engine::Texture2D* texture = textures.textureForKey("images/sheet.png");
    ASSERT_NE(texture, nullptr);
    // The count after the first pin is the baseline, so the test needs no knowledge of how many
    // references loading itself leaves.
    const unsigned once = texture->retainCount();
    RQParticleCache::addImageAsync("images/sheet.png");
    EXPECT_EQ(texture->retainCount(), once + 1);
    RQParticleCache::enableCache(false);  // the switch does not close an open cache
    EXPECT_TRUE(RQParticleCache::isCacheOpen());
    RQParticleCache::endCache();
    // Closing the cache does not give back the pins, so the purge still finds the texture in use.
    textures.removeUnusedTextures();
    EXPECT_EQ(textures.textureForKey("images/sheet.png"), texture);
}

}  // namespace
