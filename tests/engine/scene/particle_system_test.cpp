/*
 * Checks a particle system through its life: emitting, fading, finishing, stopping and starting
 * over, plus what it makes of bad descriptions. The fixture runs an empty scene first, and most
 * tests add systems from burst.plist to it and advance the harness's clock, which moves the
 * particles. What they look like at a given moment is read from a draw recorder, while counts and
 * parentage are asked of the system directly.
 */
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/draw_recorder.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace engine;

const std::string kFixtures = std::string(RQ_TEST_FIXTURES) + "/engine/resources/";

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_.setAssetRoot(kFixtures);
        scene_ = Scene::create();
        harness_.runScene(scene_);
    }
    // Returns null and adds nothing when the description fails to load, so a test can check the
    // result before using it.
    ParticleSystem* addBurst() {
        ParticleSystem* system = ParticleSystem::create("burst.plist");
        if (system) scene_->addChild(system);
        return system;
    }

    rqtest::EngineHarness harness_;
    Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, EmitsForItsDurationAndParticlesRiseAndFade) {
    ParticleSystem* system = addBurst();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), TextureCache::getInstance().textureForKey("rgba_2x2.png"));
    EXPECT_EQ(system->getTotalParticles(), 20u);
    harness_.advance(0.1f);
    // Half of the emission time has passed, so about half of the particles are out; the range
    // leaves room for how the time falls into frames.
    EXPECT_GE(system->getParticleCount(), 4u);
    EXPECT_LE(system->getParticleCount(), 5u);
    harness_.advance(0.15f);
    EXPECT_FALSE(system->isActive());  // the 0.2 s of emission are over
    // No time passes between this count and the draw, so there must be one quad for each live
    // particle.
    const unsigned emitted = system->getParticleCount();
    EXPECT_GE(emitted, 9u);

    rqtest::DrawRecorder recorder;
    system->draw(recorder, AffineTransform::identity());
    ASSERT_EQ(recorder.quads.size(), emitted);
    for (const auto& call : recorder.quads) {
        EXPECT_GT(call.quad.topLeft.position.y, 0);  // launched upwards
        EXPECT_LT(call.quad.topLeft.color.a, 255);   // fading out
        EXPECT_EQ(call.quad.topLeft.color.r, 255);
    }
    // By 0.25 + 0.6 = 0.85 s the last particle has died, yet the system remains a child of the
    // scene.
    harness_.advance(0.6f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene_);  // no auto-remove unless asked
}

TEST_F(ParticleSystemTest, RemovesItselfWhenFinishedIfAsked) {
    // The scene drops its reference when the system removes itself; this one keeps the system
    // valid for the check of its parent.
    RefPtr<ParticleSystem> system(addBurst());
    system->setAutoRemoveOnFinish(true);
    harness_.advance(1.0f);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StopResetAndRepeatableChance) {
    // Both systems are created after a single seeding and must emit alike, down to the corner
    // position of their last particle.
    ParticleSystem::setRandomSeed(7);
    ParticleSystem* first = addBurst();
    ParticleSystem* second = addBurst();
    harness_.advance(0.1f);
    rqtest::DrawRecorder a, b;
    first->draw(a, AffineTransform::identity());
    second->draw(b, AffineTransform::identity());
    ASSERT_EQ(a.quads.size(), b.quads.size());
    EXPECT_EQ(a.quads.back().quad.topRight.position, b.quads.back().quad.topRight.position);

    first->stopSystem();
    const unsigned live = first->getParticleCount();
    harness_.advance(0.05f);
    // Stopping ends emission but leaves live particles to run out, so the count may stay or fall
    // but not rise.
    EXPECT_LE(first->getParticleCount(), live);
    first->resetSystem();
    EXPECT_TRUE(first->isActive());
    // A reset drops the live particles at once and switches emission on again.
    EXPECT_EQ(first->getParticleCount(), 0u);
    harness_.advance(0.1f);
    EXPECT_GT(first->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, BadFilesAndMissingTextures) {
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
    Dictionary* description = Dictionary::create();
    description->setObject("texturePath", String::create("nowhere.png"));
    // Numbers arrive as strings, as the texture's name does. A maximum below one is raised to 1,
    // as the check on the total shows.
    description->setObject("maxParticles", String::create("-5"));
    // Made with new rather than create(), so the test owns this reference and gives it back at the
    // end.
    ParticleSystem* system = new ParticleSystem();
    ASSERT_TRUE(system->initWithDictionary(*description, ""));
    EXPECT_EQ(system->getTexture(), nullptr);  // drawn as squares
    EXPECT_EQ(system->getTotalParticles(), 1u);
    system->release();
}

}  // namespace
