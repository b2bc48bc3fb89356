#pragma once

// A renderer that writes down the scissor calls and draws in order, so that a test can see which
// box was active while each thing was drawn.

#include <string>
#include <vector>

#include "engine/render/renderer.h"

class RecordingRenderer : public engine::Renderer {
public:
    std::vector<std::string> calls;

    void drawQuad(const engine::Texture2D*, const engine::Quad&) override { calls.push_back("quad"); }
    void drawSolidRect(const engine::Point (&)[4], engine::Color4B color) override {
        calls.push_back("rect " + std::to_string(color.r));
    }
    void enableScissor() override { calls.push_back("enable"); }
    void setScissorBox(int x, int y, int width, int height) override {
        calls.push_back("box " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," +
                        std::to_string(height));
    }
    void disableScissor() override { calls.push_back("disable"); }
};
