#pragma once

// ClipLayer: a layer that draws itself and its children only inside a rectangle: its absolute
// position as the lower-left corner and a fixed width and height in design pixels. The base of
// the list widgets and scrolling texts, which move their content under a fixed window.

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

class ClipLayer : public engine::Layer {
public:
    // Window-sized layer with the given clip size; autoreleased, null when the set-up fails.
    static ClipLayer* layerWithClipWidthHeight(int width, int height);

    // Takes effect from the next frame.
    void setClipWidthHeight(int width, int height);
    int getWidth() const { return clipWidth_; }
    int getHeight() const { return clipHeight_; }
    // In design space: origin Utility::getabsolutePos of the layer, size the clip size.
    engine::Rect getRect() const;

    // Clip windows do not nest: an inner one replaces the outer box while it draws, and the test
    // is off after it for the rest of the outer layer's children.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToSurface) override;
    void beforeDraw(engine::Renderer& renderer);
    void afterDraw(engine::Renderer& renderer);

    ClipLayer() = default;
    ~ClipLayer() override = default;

protected:
    int clipWidth_ = 0;   // design pixels
    int clipHeight_ = 0;  // design pixels
};
