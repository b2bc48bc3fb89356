#pragma once

#include <string>

#include "engine/scene/colorable.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {

// How much of the picture a progress timer shows. The numbers are the kinds scripts give:
// 0 and 1 sweep around the centre from twelve o'clock, 2 to 5 are bars growing from one edge.
enum class ProgressTimerType {
    RadialCCW = 0,
    RadialCW = 1,
    HorizontalBarLR = 2,
    HorizontalBarRL = 3,
    VerticalBarBT = 4,
    VerticalBarTB = 5,
};

// Shows part of a sprite's picture, by a percentage (0 to 100, 0 at first). It takes the
// sprite's picture, colour and opacity; its content size is the sprite's. Anchor at the centre.
class ProgressTimer : public Node, public PercentageDisplay {
public:
    static ProgressTimer* create(Sprite* sprite);  // null without a sprite
    static ProgressTimer* create(const std::string& imageFile);  // null when the image cannot be loaded

    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);  // null is ignored
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressTimerType type) { type_ = type; }
    // Kinds outside 0 to 5 are taken as 0.
    void setType(int kind);
    ProgressTimerType getType() const { return type_; }

    void setPercentage(float percentage) override;  // clamped to 0..100
    float getPercentage() const override { return percentage_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToSurface) override;

    ProgressTimer() = default;

private:
    void drawBar(Renderer& renderer, const AffineTransform& nodeToSurface);
    void drawRadial(Renderer& renderer, const AffineTransform& nodeToSurface);

    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::RadialCCW;
    float percentage_ = 0;
};

}  // namespace engine
