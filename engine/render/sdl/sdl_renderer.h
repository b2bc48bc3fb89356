#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
// texels are copied, not blended. There a frame's draws are held until its end, and a draw that
// covers the whole surface opaquely (a full-window popup's frame or colour layer) drops every draw
// before it, the frame's clear among them: what it hides is never drawn. A frame whose held draws
// are the last frame's exactly (the same pictures, corners, colours and boxes) leaves the surface
// as it is: a frame's pixels depend on its draws alone, and a waiting screen repeats its frame.
// Likewise, while a fade (a translucent fill of the whole surface, drawn last) runs over the same
// draws frame after frame, what it covers is kept from its first frame and only the fade is drawn.
// Offscreen the clear blackens only what was drawn since the surface was last all black, and a
// black fill (a fade's) darkens only that as well.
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
    RefPtr<Image> readPixels();

    // Off: offscreen drawing goes through SDL's own paths alone (to compare the two). On by default.
    void setDirectDrawing(bool on) { directDrawing_ = on; }
    // Off: draws hidden under an opaque cover of the whole surface are drawn as well (to compare
    // the two). On by default; it only matters to direct drawing.
    void setHiddenDrawsSkipped(bool on) { skipHidden_ = on; }
    // The draws of this frame (or the last one, once ended) left out as hidden.
    int hiddenDraws() const { return hiddenDraws_; }
    // Off: a frame that repeats the last one is drawn again all the same, and so is what a fade
    // covers (to compare the two). On by default; it only matters while draws are held.
    void setRepeatedFramesKept(bool on) { keepRepeated_ = on; }
    // The last ended frame repeated the one before, so the surface was left as it was.
    bool lastFrameRepeated() const { return lastFrameRepeated_; }
    // The last ended frame was a fade over the same draws as the one before: only the fade was drawn.
    bool lastFrameFadedAlone() const { return lastFrameFadedAlone_; }

private:
    struct Upload;
    struct Scissor {
        bool enabled = false;
        bool boxSet = false;  // a box was given this frame
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Scissor&) const = default;
    };
    // A draw held until the frame's end, under the scissor box it was made with.
    struct HeldDraw {
        RefPtr<Texture2D> texture;  // kept alive until drawn; null for a solid rectangle or quad
        bool solidRect = false;     // drawSolidRect's corners (quad.*.position) and colour
        Quad quad;
        Color4B colour;
        Scissor scissor;
    };
    // What a held draw put on the surface, without keeping its texture alive: a texture's
    // generation names its pixels, and no two textures share one.
    struct DrawnKey {
        std::uint64_t generation = 0;  // 0 for a solid rectangle or quad
        bool antiAlias = false;
        bool solidRect = false;
        Quad quad;
        Color4B colour;
        Scissor scissor;
    };

    // Pixels from the top left, right and bottom exclusive.
    struct DrawnArea {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool empty() const { return right <= left || bottom <= top; }
        // The smallest area holding both; an empty one adds nothing.
        void unite(const DrawnArea& other);
        software::PixelBox box() const;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen);
    static DrawnKey keyOf(const HeldDraw& draw);
    // Whether the first `count` held draws are exactly `keys` (and no more are held than that).
    bool sameDraws(const std::vector<DrawnKey>& keys, std::size_t count) const;
    // Whether the held draws are exactly those the surface shows from the last frame.
    bool repeatsLastFrame() const;
    // Whether the last held draw is a translucent fill of the whole surface over other draws: a
    // fade, whose frames differ in its alpha alone.
    bool endsWithAFade() const;
    // Draws what the fade covers, or takes it from the last frame when its draws are the same, and
    // leaves the fade alone held.
    void drawHeldUnderAFade();
    void forgetUnderFade();
    // The texture's copy in this renderer, made (or made again) when missing or stale.
    Upload* textureFor(const Texture2D* texture);
    // A static SDL texture of the pixels (width x height, the surface's format); null on failure.
    SDL_Texture* makeSdlTexture(const std::uint32_t* pixels, int width, int height);
    // The upload's SDL texture, in the texture's scale mode; offscreen made on first need.
    SDL_Texture* sdlTextureOf(Upload& upload, const Texture2D& texture);
    void drawGeometry(SDL_Texture* texture, const SDL_Vertex (&vertices)[4]);
    bool holdingDraws() const { return offscreen_ && directDrawing_ && skipHidden_; }
    // Holds the draw; one that covers the surface opaquely first drops all it hides.
    void hold(HeldDraw draw);
    // Whether the held draw writes every pixel of the surface whatever lies beneath.
    bool coversSurface(const HeldDraw& draw);
    // Draws what is held, in order, and forgets it.
    void drawHeld();
    void drawQuadNow(const Texture2D* texture, const Quad& quad);
    void drawSolidRectNow(const Point (&corners)[4], Color4B color);
    // A turned or skewed quad in one tint, offscreen, as SDL's two triangles would draw it.
    void drawTexturedTriangles(const software::PixelRows& source, const SDL_Vertex (&vertices)[4], Color4B tint);
    // A quad in one colour, of any shape.
    void fillQuad(const SDL_Vertex (&vertices)[4], Color4B color);
    // An upright rectangle in surface pixels from the top left.
    void fillUpright(const SDL_FRect& box, Color4B color);
    // An upright black fill, drawn directly while the surface is black outside what was drawn on
    // it: drawn only over that. False, having drawn nothing, for any other fill.
    bool fillBlackOverBlack(const SDL_Vertex (&vertices)[4], Color4B color);
    // Notes the pixels a draw with these corners may touch (within the clip), for the next clear.
    void markDrawn(const SDL_Vertex (&vertices)[4]);
    // Marks a draw once it is done: after the frame's clear it may have made.
    struct MarkWhenDone {
        SdlRenderer& renderer;
        const SDL_Vertex (&vertices)[4];
        ~MarkWhenDone() { renderer.markDrawn(vertices); }
    };
    // The frame's clear, unless the first draw (opaqueBox, in pixels; null when it is not opaque)
    // covers every pixel that can be drawn.
    void clearUnlessCovered(const software::PixelBox* opaqueBox);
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
    bool skipHidden_ = true;
    std::vector<HeldDraw> held_;
    int hiddenDraws_ = 0;
    bool keepRepeated_ = true;
    bool lastFrameRepeated_ = false;
    bool lastFrameFadedAlone_ = false;
    // The draws the surface shows, while it shows nothing else (lastFrameKnown_).
    std::vector<DrawnKey> lastFrame_;
    bool lastFrameKnown_ = false;
    // While a fade runs: the draws under it and the pixels they left, with what was known of the
    // black then.
    std::vector<DrawnKey> underFade_;
    std::vector<std::uint32_t> underFadePixels_;
    std::uint64_t underFadeEpoch_ = 0;
    bool underFadeBlackKnown_ = false;
    DrawnArea underFadeDrawn_;
    int framesWithoutAFade_ = 0;
    std::uint64_t lastFrameEpoch_ = 0;
    bool frameFlushed_ = false;  // part of this frame was drawn before its end
    mutable bool clearPending_ = false;
    // Offscreen: every pixel outside this box is black (when blackKnown_); what draws touched
    // since the surface was last cleared whole.
    bool blackKnown_ = false;
    DrawnArea drawn_;
    Scissor scissor_;
    std::uint64_t deviceEpoch_ = 0;
    bool captureRequested_ = false;
    bool geometryFailureLogged_ = false;
    RefPtr<Image> capture_;
};

}  // namespace engine
