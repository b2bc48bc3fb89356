#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/resources/sprite_frame.h"

namespace engine {

// An ordered list of sprite frames shown one after another, each for `delayPerUnit` seconds.
// The delay may change after creation: actions that play it read it when they start.
class Animation : public Ref {
public:
    using Frames = std::vector<RefPtr<SpriteFrame>>;

    static Animation* create() { return createAutoreleased<Animation>(); }
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    void addSpriteFrame(SpriteFrame* frame);  // null is ignored
    // A frame of the whole image file; false when it cannot be loaded.
    bool addSpriteFrameWithFileName(const std::string& imagePath);

    const Frames& getFrames() const { return frames_; }
    std::size_t getFrameCount() const { return frames_.size(); }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    Animation() = default;
    bool init() { return true; }

private:
    Frames frames_;
    float delayPerUnit_ = 0;
    std::string name_;
};

}  // namespace engine
