#pragma once

#include "engine/scene/colorable.h"
#include "engine/scene/layer.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha. The colour comes first in
// the object, beside the node's own first fields, so that drawing it costs no extra cache line.
class LayerColor : public Colorable, public Layer {
public:
    // Size in points.
    static LayerColor* create(Color4B color, float width, float height);
    // Covers the window.
    static LayerColor* create(Color4B color);

    bool init() override;
    bool init(Color4B color, float width, float height);
    bool init(Color4B color);

    void draw(Renderer& renderer, const AffineTransform& nodeToSurface) override;
    Colorable* asColorable() override { return this; }

    LayerColor() = default;
};

}  // namespace engine
