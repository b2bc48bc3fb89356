#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class Image;

// Draws the node tree through SDL2: every quad and rectangle goes through SDL_RenderGeometry
// (so rotation, skew and flips stay exact), vertex colours carry tint and opacity, and alpha
// blends as GL's (source alpha, one minus source alpha) does. The same class draws into a window
// or, with no window and no video driver at all, into an offscreen surface.
class SdlRenderer : public Renderer {
public:
    // A renderer for the window (accelerated when the driver offers it). Null, with a log line,
    // when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    // A software renderer drawing into its own width x height RGBA surface. Needs no SDL_Init.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Pixels drawn to (a window's drawable size follows the window; query it after a resize).
    Size getOutputSize() const;

    // Clears to black; the frame is shown (or kept, offscreen) at endFrame.
    void beginFrame(Size surfaceSize) override;
    void endFrame() override;
    void drawQuad(const Texture2D* texture, const Quad& quad) override;
    void drawSolidRect(const Point (&corners)[4], Color4B color) override;
    void enableScissor() override;
    void setScissorBox(int x, int y, int width, int height) override;
    void disableScissor() override;

    // The graphics device was reset (SDL_RENDER_DEVICE_RESET): every uploaded texture is gone, so
    // each is uploaded again at its next draw.
    void deviceReset() { ++deviceEpoch_; }

    // Asks for a copy of the next frame, taken at its endFrame before it is shown.
    void requestCapture() { captureRequested_ = true; }
    // The captured frame (RGBA, rows top to bottom) and forgets it; null when none was taken.
    RefPtr<Image> takeCapture();
    // The pixels drawn so far in this frame or, offscreen, the last frame (RGBA). Null on failure.
    RefPtr<Image> readPixels() const;

private:
    struct Upload;

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen);
    SDL_Texture* textureFor(const Texture2D* texture);
    void drawGeometry(SDL_Texture* texture, const SDL_Vertex (&vertices)[4]);
    void applyScissor();
    // The blend mode of solid fills: an opaque colour is written, not blended.
    void setDrawBlending(bool blend);
    int outputHeight() const;

    SDL_Renderer* renderer_;
    SDL_Surface* offscreen_;  // owned; null for a window
    // Uploads hold a weak copy: a texture outliving this renderer must not free into a destroyed
    // SDL renderer (SDL frees every texture of a renderer with it).
    std::shared_ptr<SdlRenderer*> lifetime_;
    bool drawBlending_ = true;
    bool scissorEnabled_ = false;
    bool scissorBoxSet_ = false;
    int scissorX_ = 0, scissorY_ = 0, scissorWidth_ = 0, scissorHeight_ = 0;
    std::uint64_t deviceEpoch_ = 0;
    bool captureRequested_ = false;
    bool geometryFailureLogged_ = false;
    RefPtr<Image> capture_;
};

}  // namespace engine
