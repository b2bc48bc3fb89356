#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/resources/texture.h"

namespace rqtest {

// Keeps every quad and solid rectangle drawn, so tests can check what a node puts on the surface.
class DrawRecorder : public engine::Renderer {
public:
    struct QuadCall {
        const engine::Texture2D* texture;
        engine::Quad quad;
    };
    struct RectCall {
        engine::Point corners[4];
        engine::Color4B color;
    };

    void drawQuad(const engine::Texture2D* texture, const engine::Quad& quad) override { quads.push_back({texture, quad}); }
    void drawSolidRect(const engine::Point (&corners)[4], engine::Color4B color) override {
        rects.push_back({{corners[0], corners[1], corners[2], corners[3]}, color});
    }
    void enableScissor() override {}
    void setScissorBox(int, int, int, int) override {}
    void disableScissor() override {}

    void clear() { quads.clear(); rects.clear(); }

    std::vector<QuadCall> quads;
    std::vector<RectCall> rects;
};

}  // namespace rqtest
