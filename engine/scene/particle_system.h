#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/resources/texture.h"
#include "engine/scene/node.h"

namespace engine {

// Emits short-lived particles from the node's origin and moves them (gravity, radial and
// tangential acceleration), growing, turning and changing colour over each particle's life.
// Particles live in the node's own space, so they follow the node. The file format is at the
// reader. Chance comes from the system's own generator, seeded by setRandomSeed, so a run repeats.
class ParticleSystem : public Node {
public:
    // Null (and a log line) when the file cannot be read.
    static ParticleSystem* create(const std::string& particleFile);
    // An empty system of that capacity, to be set up by code.
    static ParticleSystem* createWithTotalParticles(unsigned count);
    // The seed of every system created afterwards.
    static void setRandomSeed(std::uint32_t seed);

    bool initWithFile(const std::string& particleFile);
    bool initWithDictionary(const Dictionary& description, const std::string& folder);
    bool initWithTotalParticles(unsigned count);

    // Starts emitting again from the beginning; live particles vanish.
    void resetSystem();
    // Stops emitting; live particles play out their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size()); }
    bool isFull() const { return particles_.size() >= totalParticles_; }

    // Once stopped and empty, the system removes itself from its parent (with clean-up).
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Colours as 0..1 components; a variance spreads each component by up to +-that much.
    void setStartColor(Color4F color) { startColor_ = color; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F variance) { startColorVar_ = variance; }
    void setEndColor(Color4F color) { endColor_ = color; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColorVar(Color4F variance) { endColorVar_ = variance; }

    // Seconds of emission; kDurationInfinity emits until stopped.
    static constexpr float kDurationInfinity = -1;
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds, float variance = 0) { life_ = seconds; lifeVar_ = variance; }
    void setSpeed(float pointsPerSecond, float variance = 0) { speed_ = pointsPerSecond; speedVar_ = variance; }
    void setAngle(float degrees, float variance = 0) { angle_ = degrees; angleVar_ = variance; }
    void setGravity(Point pointsPerSecondSquared) { gravity_ = pointsPerSecondSquared; }
    void setStartSize(float points, float variance = 0) { startSize_ = points; startSizeVar_ = variance; }
    // kSizeOfStart keeps every particle at its start size.
    static constexpr float kSizeOfStart = -1;
    void setEndSize(float points, float variance = 0) { endSize_ = points; endSizeVar_ = variance; }
    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return totalParticles_; }

    // Null draws each particle as a square of its colour.
    void setTexture(Texture2D* texture) { texture_.reset(texture); }
    Texture2D* getTexture() const { return texture_.get(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToSurface) override;

    ParticleSystem() = default;

private:
    struct Particle {
        Point position;       // from the emitter, points
        Point direction;      // points per second
        float radialAccel = 0;
        float tangentialAccel = 0;
        Color4F color;
        Color4F deltaColor;   // per second
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;   // degrees
        float deltaRotation = 0;
        float timeToLive = 0;
    };

    void addParticle();
    float spread(float value, float variance);  // value +- variance, uniformly

    std::vector<Particle> particles_;
    std::mt19937 random_;
    RefPtr<Texture2D> texture_;
    unsigned totalParticles_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Point gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    Point sourcePositionVar_;
    float startSize_ = 4, startSizeVar_ = 0;
    float endSize_ = kSizeOfStart, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0;
    float endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0};
    Color4F endColor_, endColorVar_{0, 0, 0, 0};
};

}  // namespace engine
