/*
 * Fills the layer's rectangle with one flat colour, mapped to the surface. The set-up variants end
 * in the one with an explicit size, which splits the colour into tint and opacity; drawing joins
 * them again.
 */
#include "engine/scene/layer_color.h"

#include "engine/director/director.h"
#include "engine/render/renderer.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

LayerColor* LayerColor::create(Color4B color) { return createAutoreleased<LayerColor>(color); }

// Window-sized and fully transparent, so nothing is drawn until the opacity is raised.
bool LayerColor::init() { return init(Color4B{0, 0, 0, 0}); }


bool LayerColor::init(Color4B color, float width, float height) {
    setContentSize({width, height});
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
    return true;
}

bool LayerColor::init(Color4B color) {
    const Size win = Director::shared()->getWinSize();
    return init(color, win.width, win.height);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToSurface) {
    const Size size = getContentSize();
    if (opacity_ == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    // The four corners mapped, without the products by zero (the same sums, every frame).
    const AffineTransform& t = nodeToSurface;
    const float ax = t.a * size.width, bx = t.b * size.width, cy = t.c * size.height, dy = t.d * size.height;
    // Bottom left, bottom right, top left, top right: an untransformed 100 by 50 layer gives
    // (0,0), (100,0), (0,50), (100,50).
    const Point corners[4] = {{t.tx, t.ty}, {ax + t.tx, bx + t.ty}, {cy + t.tx, dy + t.ty}, {ax + cy + t.tx, bx + dy + t.ty}};
    renderer.drawSolidRect(corners, getDisplayColor());
}

}  // namespace engine
