/*
 * Limits a layer's drawing to a rectangle by wrapping the normal visit in a scissor box. The box
 * is set, the layer and its children are drawn, and the scissor is switched off again, so that
 * order must stay. It is computed anew on each visit from the current position and clip size, so a
 * move needs no extra call.
 */
#include "src/core/clip_layer.h"

#include "engine/render/renderer.h"
#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"

ClipLayer* ClipLayer::layerWithClipWidthHeight(int width, int height) {
    ClipLayer* layer = new ClipLayer();
    if (!layer->init()) {
        // Not yet autoreleased at this point, so a failed layer is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->setClipWidthHeight(width, height);
    layer->autorelease();
    return layer;
}

void ClipLayer::setClipWidthHeight(int width, int height) {
    clipWidth_ = width;
    clipHeight_ = height;
}

engine::Rect ClipLayer::getRect() const {
    return {Utility::getabsolutePos(this), {static_cast<float>(clipWidth_), static_cast<float>(clipHeight_)}};
}

void ClipLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToSurface) {
    beforeDraw(renderer);
    engine::Layer::visit(renderer, parentToSurface);
    afterDraw(renderer);
}

void ClipLayer::beforeDraw(engine::Renderer& renderer) {
    // Ancestors' scales and anchors are deliberately not applied: the lists move their content by
    // positions only. The centring terms are 0 with the exact-fit stretch of the start-up.
    const engine::Point at = Utility::getabsolutePos(this);
    // With devWidth 1920 and devScaleX 2 the centring term is 0, and a layer at x = 100 starts at
    // pixel 200.
    const float x = (static_cast<float>(devWidth) - 960.0f * devScaleX) * 0.5f + devScaleX * at.x;
    const float y = (static_cast<float>(devHeight) - 640.0f * devScaleY) * 0.5f + devScaleY * at.y;
    const float width = static_cast<float>(clipWidth_) * devScaleX;
    const float height = static_cast<float>(clipHeight_) * devScaleY;
    renderer.enableScissor();
    renderer.setScissorBox(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
}

void ClipLayer::afterDraw(engine::Renderer& renderer) { renderer.disableScissor(); }
