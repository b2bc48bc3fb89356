#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class Image;
namespace software {
struct PixelBox;
struct PixelRows;
}  // namespace software

// Draws the node tree through SDL2: quads go through SDL_RenderGeometry (so rotation, skew and
// flips stay exact), vertex colours carry tint and opacity, and alpha blends as GL's (source
// alpha, one minus source alpha) does. The same class draws into a window or, with no window and
// no video driver at all, into an offscreen surface.
//
// Upright solid rectangles are filled as rectangles, opaque ones without blending. Offscreen, every
// quad in one colour (fills, textures shown one texel to a pixel, upright scaled textures outside a
// scissor box, turned and skewed quads) is written straight into the surface's pixels, with the
// pixels and blend of SDL's own software paths but several times faster, and opaque untinted
// texels are copied, not blended; the frame's clear is skipped when its first draw covers the
// surface opaquely.
class SdlRenderer : public Renderer {
public:
    // A renderer for the window (accelerated when the driver offers it). Null, with a log line,
    // when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    // A software renderer drawing into its own width x height 32-bit surface. Needs no SDL_Init.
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

    // Off: offscreen drawing goes through SDL's own paths alone (to compare the two). On by default.
    void setDirectDrawing(bool on) { directDrawing_ = on; }

private:
    struct Upload;

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen);
    // The texture's copy in this renderer, made (or made again) when missing or stale.
    Upload* textureFor(const Texture2D* texture);
    // A static SDL texture of the pixels (width x height, the surface's format); null on failure.
    SDL_Texture* makeSdlTexture(const std::uint32_t* pixels, int width, int height);
    // The upload's SDL texture, in the texture's scale mode; offscreen made on first need.
    SDL_Texture* sdlTextureOf(Upload& upload, const Texture2D& texture);
    void drawGeometry(SDL_Texture* texture, const SDL_Vertex (&vertices)[4]);
    // A turned or skewed quad in one tint, offscreen, as SDL's two triangles would draw it.
    void drawTexturedTriangles(const software::PixelRows& source, const SDL_Vertex (&vertices)[4], Color4B tint);
    // A quad in one colour, of any shape.
    void fillQuad(const SDL_Vertex (&vertices)[4], Color4B color);
    // An upright rectangle in surface pixels from the top left.
    void fillUpright(const SDL_FRect& box, Color4B color);
    // The frame's clear, unless the first draw (opaqueBox, in pixels; null when it is not opaque)
    // covers every pixel that can be drawn.
    void clearUnlessCovered(const software::PixelBox* opaqueBox) const;
    // The pixels draws may touch: the surface, cut to the scissor box while it is on.
    software::PixelBox currentClip() const;
    // The offscreen surface's pixels, once SDL's queued draws are in them.
    software::PixelRows directPixels();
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
    bool directDrawing_ = true;
    mutable bool clearPending_ = false;
    bool scissorEnabled_ = false;
    bool scissorBoxSet_ = false;
    int scissorX_ = 0, scissorY_ = 0, scissorWidth_ = 0, scissorHeight_ = 0;
    std::uint64_t deviceEpoch_ = 0;
    bool captureRequested_ = false;
    bool geometryFailureLogged_ = false;
    RefPtr<Image> capture_;
};

}  // namespace engine
