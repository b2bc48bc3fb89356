/*
 * Stands in for a drawing backend by recording calls as plain state. Frame and draw calls raise
 * counters, scissor calls overwrite a flag and a box, and the getters read them back. Counts run
 * on across frames until resetCounts is called.
 */
#pragma once

#include <cstddef>

#include "engine/render/renderer.h"

namespace engine {

// Draws nothing; counts what it was asked so headless tests can see that a visit reached a node.
class NullRenderer : public Renderer {
public:
    struct ScissorBox {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const ScissorBox&) const = default;
    };

    void beginFrame(Size surfaceSize) override;
    void drawQuad(const Texture2D* texture, const Quad& quad) override;
    void drawSolidRect(const Point (&corners)[4], Color4B color) override;
    void enableScissor() override { scissorEnabled_ = true; }
    // Stored as given, even while the scissor is off or a size is negative.
    void setScissorBox(int x, int y, int width, int height) override { scissorBox_ = {x, y, width, height}; }
    void disableScissor() override { scissorEnabled_ = false; }

    std::size_t framesBegun() const { return frames_; }
    std::size_t quadsDrawn() const { return quads_; }
    std::size_t rectsDrawn() const { return rects_; }
    bool isScissorEnabled() const { return scissorEnabled_; }
    ScissorBox scissorBox() const { return scissorBox_; }
    Size surfaceSize() const { return surfaceSize_; }
    // Leaves the scissor state and surface size as they were.
    void resetCounts() { frames_ = quads_ = rects_ = 0; }

private:
    std::size_t frames_ = 0;
    std::size_t quads_ = 0;
    std::size_t rects_ = 0;
    bool scissorEnabled_ = false;
    ScissorBox scissorBox_;
    Size surfaceSize_;
};

}  // namespace engine
