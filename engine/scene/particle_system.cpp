#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "engine/resources/texture_cache.h"

namespace engine {

// Particle file format (an XML property list; every number is decimal text, sizes and distances
// in points, times in seconds, angles in degrees, colours as 0..1 components):
//
//   texturePath                 image of one particle, relative to the assets or to this file's
//                               folder; absent or empty: each particle is a square of its colour
//   maxParticles                particles alive at once (default 100; 1 to 10000)
//   duration                    seconds of emission, -1 for as long as it runs (default -1)
//   emissionRate                particles per second (default maxParticles / life)
//   life, lifeVariance          a particle's lifetime (default 1, 0)
//   angle, angleVariance        launch direction, 0 to the right, 90 up (default 90, 0)
//   speed, speedVariance        launch speed (default 0, 0)
//   gravityX, gravityY          constant acceleration (default 0, 0)
//   radialAcceleration, radialAccelVariance          away from the emitter (default 0, 0)
//   tangentialAcceleration, tangentialAccelVariance  around the emitter (default 0, 0)
//   sourcePositionVarianceX, sourcePositionVarianceY where particles appear around the emitter
//   startSize, startSizeVariance, endSize, endSizeVariance   edge of the square; endSize -1 keeps
//                               the start size (default 4, 0, -1, 0)
//   startSpin, startSpinVariance, endSpin, endSpinVariance   turn of the square (default 0)
//   startColorRed, startColorGreen, startColorBlue, startColorAlpha, and the same with
//   "Variance" appended; endColorRed ... endColorAlphaVariance (colours default to opaque white,
//   variances to 0)
//
// A variance v spreads its value uniformly over value - v .. value + v.

namespace {

std::uint32_t& defaultSeed() {
    static std::uint32_t seed = 1;
    return seed;
}

constexpr unsigned kMaxParticles = 10000;

float number(const Dictionary& description, const std::string& key, float fallback) {
    const String* text = description.stringForKey(key);
    return text ? text->floatValue() : fallback;
}

Color4F colour(const Dictionary& description, const std::string& prefix, const std::string& suffix, float fallback) {
    return {number(description, prefix + "Red" + suffix, fallback), number(description, prefix + "Green" + suffix, fallback),
            number(description, prefix + "Blue" + suffix, fallback), number(description, prefix + "Alpha" + suffix, fallback)};
}

unsigned char toByte(float component) {
    return static_cast<unsigned char>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

}  // namespace

void ParticleSystem::setRandomSeed(std::uint32_t seed) { defaultSeed() = seed; }

ParticleSystem* ParticleSystem::create(const std::string& particleFile) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(particleFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithTotalParticles(unsigned count) {
    random_.seed(defaultSeed());
    setAnchorPoint({0.5f, 0.5f});
    setTotalParticles(count);
    if (emissionRate_ <= 0) {
        emissionRate_ = static_cast<float>(totalParticles_) / std::max(life_, 0.001f);
    }
    scheduleUpdate();  // waits until the system is on the stage
    return true;
}

bool ParticleSystem::initWithFile(const std::string& particleFile) {
    Dictionary* description = plist::dictionaryWithContentsOfFile(particleFile);
    if (!description) {
        return false;
    }
    const auto slash = particleFile.find_last_of('/');
    return initWithDictionary(*description, slash == std::string::npos ? std::string() : particleFile.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(const Dictionary& d, const std::string& folder) {
    duration_ = number(d, "duration", kDurationInfinity);
    life_ = std::max(0.0f, number(d, "life", 1));
    lifeVar_ = number(d, "lifeVariance", 0);
    angle_ = number(d, "angle", 90);
    angleVar_ = number(d, "angleVariance", 0);
    speed_ = number(d, "speed", 0);
    speedVar_ = number(d, "speedVariance", 0);
    gravity_ = {number(d, "gravityX", 0), number(d, "gravityY", 0)};
    radialAccel_ = number(d, "radialAcceleration", 0);
    radialAccelVar_ = number(d, "radialAccelVariance", 0);
    tangentialAccel_ = number(d, "tangentialAcceleration", 0);
    tangentialAccelVar_ = number(d, "tangentialAccelVariance", 0);
    sourcePositionVar_ = {number(d, "sourcePositionVarianceX", 0), number(d, "sourcePositionVarianceY", 0)};
    startSize_ = number(d, "startSize", 4);
    startSizeVar_ = number(d, "startSizeVariance", 0);
    endSize_ = number(d, "endSize", kSizeOfStart);
    endSizeVar_ = number(d, "endSizeVariance", 0);
    startSpin_ = number(d, "startSpin", 0);
    startSpinVar_ = number(d, "startSpinVariance", 0);
    endSpin_ = number(d, "endSpin", 0);
    endSpinVar_ = number(d, "endSpinVariance", 0);
    startColor_ = colour(d, "startColor", "", 1);
    startColorVar_ = colour(d, "startColor", "Variance", 0);
    endColor_ = colour(d, "endColor", "", 1);
    endColorVar_ = colour(d, "endColor", "Variance", 0);
    emissionRate_ = number(d, "emissionRate", 0);

    const std::string texturePath = d.textForKey("texturePath");
    if (!texturePath.empty()) {
        Texture2D* texture = nullptr;
        if (texturePath.front() != '/' && !folder.empty()) {
            FileUtils& files = FileUtils::getInstance();
            const bool quiet = files.isPopupNotify();
            files.setPopupNotify(false);  // beside the file first, then below the asset root
            if (files.isFileExist(folder + texturePath)) texture = TextureCache::getInstance().addImage(folder + texturePath);
            files.setPopupNotify(quiet);
        }
        if (!texture) texture = TextureCache::getInstance().addImage(texturePath);
        if (!texture) {
            log("particle system: no texture %s; drawing squares", texturePath.c_str());
        }
        texture_.reset(texture);
    }
    const float total = number(d, "maxParticles", 100);
    return initWithTotalParticles(total >= 1 ? static_cast<unsigned>(std::min<float>(total, kMaxParticles)) : 1);
}

void ParticleSystem::setTotalParticles(unsigned count) {
    totalParticles_ = std::clamp(count, 1u, kMaxParticles);
    if (particles_.size() > totalParticles_) {
        particles_.resize(totalParticles_);
    }
    particles_.reserve(totalParticles_);
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

float ParticleSystem::spread(float value, float variance) {
    if (variance == 0) {
        return value;
    }
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return value + variance * unit(random_);
}

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, spread(life_, lifeVar_));
    p.position = {spread(0, sourcePositionVar_.x), spread(0, sourcePositionVar_.y)};
    const float angle = radians(spread(angle_, angleVar_));
    const float speed = spread(speed_, speedVar_);
    p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = spread(radialAccel_, radialAccelVar_);
    p.tangentialAccel = spread(tangentialAccel_, tangentialAccelVar_);
    const Color4F start{std::clamp(spread(startColor_.r, startColorVar_.r), 0.0f, 1.0f),
                        std::clamp(spread(startColor_.g, startColorVar_.g), 0.0f, 1.0f),
                        std::clamp(spread(startColor_.b, startColorVar_.b), 0.0f, 1.0f),
                        std::clamp(spread(startColor_.a, startColorVar_.a), 0.0f, 1.0f)};
    const Color4F end{std::clamp(spread(endColor_.r, endColorVar_.r), 0.0f, 1.0f),
                      std::clamp(spread(endColor_.g, endColorVar_.g), 0.0f, 1.0f),
                      std::clamp(spread(endColor_.b, endColorVar_.b), 0.0f, 1.0f),
                      std::clamp(spread(endColor_.a, endColorVar_.a), 0.0f, 1.0f)};
    const float life = std::max(p.timeToLive, 0.0001f);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life};
    p.size = std::max(0.0f, spread(startSize_, startSizeVar_));
    if (endSize_ != kSizeOfStart) {
        p.deltaSize = (std::max(0.0f, spread(endSize_, endSizeVar_)) - p.size) / life;
    }
    p.rotation = spread(startSpin_, startSpinVar_);
    p.deltaRotation = (spread(endSpin_, endSpinVar_) - p.rotation) / life;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        const float interval = 1 / emissionRate_;
        emitCounter_ += dt;
        while (!isFull() && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        if (isFull()) {
            emitCounter_ = std::min(emitCounter_, interval);  // no burst stored up while full
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ > duration_) {
            stopSystem();
        }
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Point radial;
        if (p.position.x != 0 || p.position.y != 0) {
            radial = p.position * (1 / p.position.length());
        }
        const Point tangential = Point(-radial.y, radial.x) * p.tangentialAccel;
        const Point acceleration = radial * p.radialAccel + tangential + gravity_;
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        RefPtr<ParticleSystem> keepAlive(this);  // the parent may hold the last reference
        unscheduleUpdate();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToSurface) {
    for (const Particle& p : particles_) {
        if (p.size <= 0) {
            continue;
        }
        const float half = p.size / 2;
        const float turn = -radians(p.rotation);  // positive spins clockwise, like node rotations
        const float c = std::cos(turn), s = std::sin(turn);
        auto corner = [&](float x, float y) {
            return nodeToSurface.apply({p.position.x + x * c - y * s, p.position.y + x * s + y * c});
        };
        const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
        Quad quad;
        quad.bottomLeft = {corner(-half, -half), {0, 1}, color};
        quad.bottomRight = {corner(half, -half), {1, 1}, color};
        quad.topLeft = {corner(-half, half), {0, 0}, color};
        quad.topRight = {corner(half, half), {1, 0}, color};
        renderer.drawQuad(texture_.get(), quad);
    }
}

}  // namespace engine
