#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

namespace engine {

// Nodes that carry a tint and an opacity (sprites, labels, colour layers). Tint and fade actions
// act only on these and do nothing on other nodes. Opacity belongs to the node alone: children
// keep their own.
class Colorable {
public:
    virtual ~Colorable() = default;

    virtual void setColor(Color3B color) { color_ = color; }
    virtual Color3B getColor() const { return color_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    virtual std::uint8_t getOpacity() const { return opacity_; }

    // The colour a renderer should use: tint with the opacity as alpha.
    Color4B getDisplayColor() const { return {color_.r, color_.g, color_.b, opacity_}; }

protected:
    Color3B color_ = colors::white;
    std::uint8_t opacity_ = 255;
};

// Nodes whose picture can be mirrored (sprites). Flip actions act only on these.
class Flippable {
public:
    virtual ~Flippable() = default;

    virtual void setFlipX(bool flip) { flipX_ = flip; }
    virtual void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

protected:
    bool flipX_ = false;
    bool flipY_ = false;
};

// Nodes that show a percentage (progress timers). Progress actions act only on these.
class PercentageDisplay {
public:
    virtual ~PercentageDisplay() = default;

    // 0 to 100.
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

class SpriteFrame;

// Nodes that show one frame of a picture at a time (sprites). Animate actions act only on these.
class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;

    virtual void setDisplayFrame(SpriteFrame* frame) = 0;
    // The frame shown now (retained by the node), or null.
    virtual SpriteFrame* getDisplayFrame() const = 0;
};

}  // namespace engine
