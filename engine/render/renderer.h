#pragma once

#include "engine/base/geometry.h"

namespace engine {

class Texture2D;

// One corner of a quad: where it lands on the surface, where it samples the texture, and its
// colour (the node's tint and opacity already multiplied in).
struct QuadVertex {
    Point position;   // surface pixels, origin at the bottom left
    Point texCoord;   // 0..1 across the texture, v = 0 at the texture's top row; ignored untextured
    Color4B color;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right of the node's own rectangle.
struct Quad {
    QuadVertex bottomLeft;
    QuadVertex bottomRight;
    QuadVertex topLeft;
    QuadVertex topRight;
};

// What the director's visit draws through. All coordinates are surface pixels with the origin at
// the bottom left, as GL's window coordinates are; nodes get their transform to the surface from
// the visit, so a renderer never knows about points or the design size.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Called by the director around each frame's visit; surfaceSize is in pixels.
    virtual void beginFrame(Size surfaceSize) { (void)surfaceSize; }
    virtual void endFrame() {}

    // A quad sampling texture (null draws the vertex colours alone).
    virtual void drawQuad(const Texture2D* texture, const Quad& quad) = 0;
    // A filled rectangle in one colour; the corners may be rotated or skewed.
    virtual void drawSolidRect(const Point (&corners)[4], Color4B color) = 0;

    // The scissor box: boxes do not nest; enabling again replaces the box.
    virtual void enableScissor() = 0;
    // Surface pixels, origin at the bottom left; the values are truncated toward zero by callers.
    virtual void setScissorBox(int x, int y, int width, int height) = 0;
    virtual void disableScissor() = 0;
};

}  // namespace engine
