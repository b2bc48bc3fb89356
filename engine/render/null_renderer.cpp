/*
 * Tallies frames, quads and rectangles, ignoring what each draw contains and keeping only the
 * latest surface size.
 */
#include "engine/render/null_renderer.h"

namespace engine {

void NullRenderer::beginFrame(Size surfaceSize) {
    ++frames_;
    surfaceSize_ = surfaceSize;
}

void NullRenderer::drawQuad(const Texture2D*, const Quad&) { ++quads_; }

void NullRenderer::drawSolidRect(const Point (&)[4], Color4B) { ++rects_; }

}  // namespace engine
