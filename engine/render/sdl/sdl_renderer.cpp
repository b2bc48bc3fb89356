#include "engine/render/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/sdl/software_blend.h"
#include "engine/render/sdl/software_stretch.h"
#include "engine/render/sdl/software_triangles.h"
#include "engine/render/sdl/upright_quads.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"

namespace engine {

// A texture's copy in one SDL renderer, hung on the texture's renderer data.
struct SdlRenderer::Upload {
    std::weak_ptr<SdlRenderer*> owner;
    // Offscreen made only once SDL's own path draws the texture: the direct paths read `pixels`.
    SDL_Texture* texture = nullptr;
    bool linearScaling = true;  // the texture's scale mode
    std::uint64_t generation = 0;
    std::uint64_t deviceEpoch = 0;
    // Offscreen only: the texels in the surface's format, which upright copies read directly, or
    // for a picture without alpha its three bytes a texel as decoded (`rgb`), which copies and
    // stretches widen as they read them; anything else widens them for good first (`wide`).
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> rgb;  // bytes red, green, blue, held in words as the image held them
    int width = 0, height = 0;
    bool opaque = false;  // every texel's alpha is 255

    bool hasTexels() const { return !pixels.empty() || !rgb.empty(); }
    software::TexelRows texels() const {
        if (!rgb.empty()) {
            return software::TexelRows::ofRgb(reinterpret_cast<const std::uint8_t*>(rgb.data()), width, height);
        }
        return software::PixelRows{const_cast<std::uint32_t*>(pixels.data()), width, height, width};
    }
    // The texels in the surface's format, widened now if they were held as three bytes.
    const std::vector<std::uint32_t>& wide() {
        if (!rgb.empty()) {
            pixels.resize(std::size_t(width) * std::size_t(height));
            software::widenRgb(reinterpret_cast<const std::uint8_t*>(rgb.data()), int(pixels.size()), pixels.data());
            rgb = {};
        }
        return pixels;
    }

    ~Upload() {
        if (texture && !owner.expired()) {
            SDL_DestroyTexture(texture);
        }
    }
};

namespace {

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Two triangles over the corners bottom-left, bottom-right, top-left, top-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};
constexpr int kQuadTriangles[2][3] = {{0, 1, 2}, {1, 3, 2}};

// A vertex as SDL's software renderer takes it: position and texel truncated toward zero.
software::Corner cornerOf(const SDL_Vertex& vertex, int textureWidth, int textureHeight) {
    return {int(vertex.position.x), int(vertex.position.y), int(vertex.tex_coord.x * float(textureWidth)),
            int(vertex.tex_coord.y * float(textureHeight))};
}

// Surfaces and textures share one format, the one SDL's software blitters and fills have their
// fast paths for; other formats blend pixel by pixel through a generic path many times slower.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// The quad's corners as SDL takes them, on a surface `height` pixels high.
void toVertices(const Quad& quad, float height, SDL_Vertex (&vertices)[4]) {
    const QuadVertex* corners[4] = {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight};
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {corners[i]->position.x, height - corners[i]->position.y};
        vertices[i].color = toSdl(corners[i]->color);
        vertices[i].tex_coord = {corners[i]->texCoord.x, corners[i]->texCoord.y};
    }
}

// The image's pixels in the surface's format. An RGBA picture nothing else holds is converted where
// it lies (its bytes and the texels are the same size), so that a large picture is never in memory
// twice while it is uploaded; any other is copied.
std::vector<std::uint32_t> texelsOf(RefPtr<Image> image, int w, int h) {
    const std::size_t count = std::size_t(w) * std::size_t(h);
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN && image->hasAlpha() && image->retainCount() == 1 &&
        image->getDataLen() == count * 4) {
        std::vector<std::uint32_t> texels = image->takeWords();
        // R, G, B, A in memory read as a little-endian word is ABGR; ARGB wants red and blue swapped.
        for (std::uint32_t& texel : texels) {
            texel = (texel & 0xFF00FF00u) | ((texel & 0xFFu) << 16) | ((texel >> 16) & 0xFFu);
        }
        return texels;
    }
    std::vector<std::uint32_t> texels(count);
    SDL_ConvertPixels(w, h, image->hasAlpha() ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, image->getData(),
                      w * image->bytesPerPixel(), kPixelFormat, texels.data(), w * 4);
    return texels;
}

// A picture without alpha's bytes as they are: taken over when nothing else holds the image.
std::vector<std::uint32_t> rgbWordsOf(RefPtr<Image> image) {
    if (image->retainCount() == 1) {
        return image->takeWords();
    }
    std::vector<std::uint32_t> words((image->getDataLen() + 3) / 4);
    std::memcpy(words.data(), image->getData(), image->getDataLen());
    return words;
}

bool wholeSurface(software::PixelBox box, software::PixelRows surface) {
    return box.x == 0 && box.y == 0 && box.width == surface.width && box.height == surface.height;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("render: no SDL renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("render: an offscreen surface of %d x %d pixels is empty", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (!surface) {
        log("render: no offscreen surface of %d x %d pixels: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("render: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen)
    : renderer_(renderer), offscreen_(offscreen), lifetime_(std::make_shared<SdlRenderer*>(this)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    lifetime_.reset();  // uploads still hanging on textures stop owning their SDL textures
    SDL_DestroyRenderer(renderer_);
    if (offscreen_) {
        SDL_FreeSurface(offscreen_);
    }
}

Size SdlRenderer::getOutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::beginFrame(Size) {
    // Each frame starts with the scissor test off and the whole surface as its box, as GL does
    // after the director's defaults.
    scissor_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    held_.clear();  // a frame begun again without its end
    hiddenDraws_ = 0;
    frameFlushed_ = false;
    // The clear waits for the first draw: a first draw that covers the surface opaquely (a screen's
    // background) makes it needless.
    clearPending_ = true;
}

void SdlRenderer::clearUnlessCovered(const software::PixelBox* opaqueBox) {
    if (!clearPending_) {
        return;
    }
    clearPending_ = false;
    if (opaqueBox) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // What it draws lies inside the clip, so it covers the surface only if both do.
        const software::PixelBox covered = software::intersect(*opaqueBox, currentClip());
        if (covered.x == 0 && covered.y == 0 && covered.width == w && covered.height == h) {
            return;
        }
    }
    if (offscreen_ && blackKnown_) {
        // The rest of the surface is black already.
        if (!drawn_.empty()) {
            software::fill(directPixels(), drawn_.box(), Color4B{0, 0, 0, 255});
        }
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        blackKnown_ = offscreen_ != nullptr;
    }
    drawn_ = {};
}

void SdlRenderer::markDrawn(const SDL_Vertex (&vertices)[4]) {
    if (!offscreen_ || !blackKnown_) {
        return;
    }
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (const SDL_Vertex& vertex : vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) {
        blackKnown_ = false;  // a corner nobody can place: the next clear is whole
        return;
    }
    // A pixel beyond the corners' box on each side: rounding and filtering stay inside it.
    const software::PixelBox clip = currentClip();
    const float kMargin = 1;
    const int x0 = int(std::max(std::floor(left - kMargin), float(clip.x)));
    const int y0 = int(std::max(std::floor(top - kMargin), float(clip.y)));
    const int x1 = int(std::min(std::ceil(right + kMargin), float(clip.x + clip.width)));
    const int y1 = int(std::min(std::ceil(bottom + kMargin), float(clip.y + clip.height)));
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    drawn_.unite({x0, y0, x1, y1});
}

void SdlRenderer::DrawnArea::unite(const DrawnArea& other) {
    if (other.empty()) {
        return;
    }
    if (empty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

software::PixelBox SdlRenderer::DrawnArea::box() const { return {left, top, right - left, bottom - top}; }

software::PixelBox SdlRenderer::currentClip() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!scissor_.enabled || !scissor_.boxSet) {
        return {0, 0, w, h};
    }
    return software::intersect({scissor_.x, h - (scissor_.y + scissor_.height), scissor_.width, scissor_.height},
                               {0, 0, w, h});
}

software::PixelRows SdlRenderer::directPixels() {
    SDL_RenderFlush(renderer_);  // what SDL has queued lands first
    return {static_cast<std::uint32_t*>(offscreen_->pixels), offscreen_->w, offscreen_->h, offscreen_->pitch / 4};
}

SdlRenderer::DrawnKey SdlRenderer::keyOf(const HeldDraw& draw) {
    DrawnKey key;
    if (draw.texture) {
        key.generation = draw.texture->getGeneration();
        key.antiAlias = draw.texture->isAntiAlias();
    }
    key.solidRect = draw.solidRect;
    key.quad = draw.quad;
    key.colour = draw.colour;
    key.scissor = draw.scissor;
    return key;
}

bool SdlRenderer::sameDraws(const std::vector<DrawnKey>& keys, std::size_t count) const {
    if (keys.size() != count || count > held_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const DrawnKey now = keyOf(held_[i]);
        const DrawnKey& before = keys[i];
        // Corners compared bit for bit: the drawing rounds each one.
        if (now.generation != before.generation || now.antiAlias != before.antiAlias ||
            now.solidRect != before.solidRect || !(now.colour == before.colour) ||
            !(now.scissor == before.scissor) || std::memcmp(&now.quad, &before.quad, sizeof(Quad)) != 0) {
            return false;
        }
    }
    return true;
}

bool SdlRenderer::repeatsLastFrame() const {
    return lastFrameKnown_ && lastFrameEpoch_ == deviceEpoch_ && sameDraws(lastFrame_, held_.size());
}

bool SdlRenderer::endsWithAFade() const {
    if (held_.size() < 2) {
        return false;
    }
    const HeldDraw& last = held_.back();
    if (!last.solidRect || last.colour.a == 0 || last.colour.a == 255 || last.scissor.enabled) {
        return false;
    }
    SDL_Vertex vertices[4];
    toVertices(last.quad, float(offscreen_->h), vertices);
    const auto box = software::uprightBox(vertices);
    return box && wholeSurface(software::pixelsOf(*box), {nullptr, offscreen_->w, offscreen_->h, 0});
}

void SdlRenderer::drawHeldUnderAFade() {
    const std::size_t under = held_.size() - 1;
    const std::size_t bytes = std::size_t(offscreen_->pitch) * std::size_t(offscreen_->h);
    if (underFadeEpoch_ == deviceEpoch_ && sameDraws(underFade_, under)) {
        // What the fade covers is what it covered in the last frame: its pixels are taken as they
        // were then, and only the fade is drawn on them.
        lastFrameFadedAlone_ = true;
        held_.erase(held_.begin(), held_.begin() + std::ptrdiff_t(under));
        const software::PixelRows surface = directPixels();
        software::PixelBox taken{0, 0, surface.width, surface.height};
        if (blackKnown_ && underFadeBlackKnown_) {
            // Both are black outside what was drawn on them: only that much is taken.
            DrawnArea both = underFadeDrawn_;
            both.unite(drawn_);
            taken = {both.left, both.top, std::max(both.right - both.left, 0), std::max(both.bottom - both.top, 0)};
        }
        blackKnown_ = underFadeBlackKnown_;
        drawn_ = underFadeDrawn_;
        clearPending_ = false;
        const HeldDraw& fade = held_.back();
        if (fade.colour.r == 0 && fade.colour.g == 0 && fade.colour.b == 0) {
            // A fade to black darkens the pixels it covered on their way back, in one pass; what
            // lies outside them stays black, and the fade marks nothing as drawn.
            software::fillOver(surface, underFadePixels_.data(), taken, fade.colour);
            held_.clear();
            return;
        }
        for (int y = taken.y; y < taken.y + taken.height; ++y) {
            const std::size_t at = std::size_t(y) * std::size_t(surface.stride) + std::size_t(taken.x);
            std::memcpy(surface.pixels + at, underFadePixels_.data() + at,
                        std::size_t(taken.width) * sizeof(std::uint32_t));
        }
        return;
    }
    HeldDraw fade = std::move(held_.back());
    held_.pop_back();
    underFade_.clear();
    for (const HeldDraw& draw : held_) underFade_.push_back(keyOf(draw));
    underFadeEpoch_ = deviceEpoch_;
    drawHeld();
    clearUnlessCovered(nullptr);
    underFadePixels_.resize(bytes / sizeof(std::uint32_t));
    std::memcpy(underFadePixels_.data(), directPixels().pixels, bytes);
    underFadeBlackKnown_ = blackKnown_;
    underFadeDrawn_ = drawn_;
    held_.clear();
    held_.push_back(std::move(fade));
}

void SdlRenderer::forgetUnderFade() {
    if (!underFadePixels_.empty() || !underFade_.empty()) {
        std::vector<std::uint32_t>().swap(underFadePixels_);
        std::vector<DrawnKey>().swap(underFade_);
    }
}

void SdlRenderer::endFrame() {
    lastFrameRepeated_ = false;
    lastFrameFadedAlone_ = false;
    bool fading = false;
    if (holdingDraws() && !frameFlushed_) {
        if (keepRepeated_ && repeatsLastFrame()) {
            lastFrameRepeated_ = true;
            held_.clear();
            clearPending_ = false;  // the surface already shows this frame, clear and all
        } else {
            lastFrame_.clear();
            for (const HeldDraw& draw : held_) lastFrame_.push_back(keyOf(draw));
            lastFrameKnown_ = true;
            lastFrameEpoch_ = deviceEpoch_;
            fading = keepRepeated_ && endsWithAFade();
        }
    } else {
        lastFrameKnown_ = false;
    }
    if (fading) {
        framesWithoutAFade_ = 0;
        drawHeldUnderAFade();
    } else if (!lastFrameRepeated_ && ++framesWithoutAFade_ > 1) {
        // Kept while a fade runs and over the one black frame between a fade out and the fade in
        // after it, which takes the same buffer rather than a fresh one to fault in page by page.
        forgetUnderFade();
    }
    drawHeld();
    clearUnlessCovered(nullptr);
    if (captureRequested_) {
        captureRequested_ = false;
        capture_ = readPixels();
    }
    if (!offscreen_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
}

SdlRenderer::Upload* SdlRenderer::textureFor(const Texture2D* constTexture) {
    // The upload is a cache hung on the texture; drawing does not change what the texture is.
    auto* texture = const_cast<Texture2D*>(constTexture);
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    auto upload = std::static_pointer_cast<Upload>(texture->rendererData());
    const bool ours = upload && upload->owner.lock() == lifetime_;
    if (ours && upload->generation == texture->getGeneration() && upload->deviceEpoch == deviceEpoch_) {
        return upload.get();
    }
    RefPtr<Image> image = texture->takePixelsForUpload();
    if (!image) {
        // The picture can be had neither kept nor decoded again (its file went): offscreen, the
        // copy of an earlier upload still holds its pixels.
        if (ours && offscreen_ && upload->hasTexels()) {
            return upload.get();
        }
        log("render: the pixels of a %d x %d texture are gone", w, h);
        texture->rendererData().reset();
        return nullptr;
    }

    auto fresh = std::make_shared<Upload>();
    fresh->owner = lifetime_;
    fresh->generation = texture->getGeneration();
    fresh->deviceEpoch = deviceEpoch_;
    fresh->width = w;
    fresh->height = h;
    if (offscreen_ && !image->hasAlpha() && image->getDataLen() == std::size_t(w) * std::size_t(h) * 3) {
        fresh->opaque = true;
        fresh->rgb = rgbWordsOf(std::move(image));
    } else if (offscreen_) {
        std::vector<std::uint32_t> pixels = texelsOf(std::move(image), w, h);
        fresh->opaque = std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24 == 255; });
        fresh->pixels = std::move(pixels);
    } else {
        std::vector<std::uint32_t> pixels = texelsOf(std::move(image), w, h);
        fresh->texture = makeSdlTexture(pixels.data(), w, h);
        if (!fresh->texture) {
            texture->rendererData().reset();
            return nullptr;
        }
        fresh->linearScaling = true;
    }
    texture->rendererData() = fresh;
    texture->didUpload();
    return fresh.get();
}

SDL_Texture* SdlRenderer::makeSdlTexture(const std::uint32_t* pixels, int w, int h) {
    SDL_Texture* sdlTexture = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!sdlTexture) {
        log("render: a %d x %d texture cannot be made: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdlTexture, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    return sdlTexture;
}

SDL_Texture* SdlRenderer::sdlTextureOf(Upload& upload, const Texture2D& texture) {
    if (!upload.texture) {
        upload.texture = makeSdlTexture(upload.wide().data(), upload.width, upload.height);
        upload.linearScaling = true;
        if (!upload.texture) {
            return nullptr;
        }
    }
    if (upload.linearScaling != texture.isAntiAlias()) {
        upload.linearScaling = texture.isAntiAlias();
        SDL_SetTextureScaleMode(upload.texture, upload.linearScaling ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return upload.texture;
}

void SdlRenderer::drawQuad(const Texture2D* texture, const Quad& quad) {
    if (!holdingDraws()) {
        lastFrameKnown_ = false;
        drawQuadNow(texture, quad);
        return;
    }
    if (texture && !textureFor(texture)) {
        return;  // uploaded as it is drawn, as without holding: the picture's image goes now
    }
    HeldDraw draw;
    draw.texture.reset(const_cast<Texture2D*>(texture));
    draw.quad = quad;
    hold(std::move(draw));
}

void SdlRenderer::drawSolidRect(const Point (&corners)[4], Color4B color) {
    if (!holdingDraws()) {
        lastFrameKnown_ = false;
        drawSolidRectNow(corners, color);
        return;
    }
    HeldDraw draw;
    draw.solidRect = true;
    draw.colour = color;
    draw.quad.bottomLeft.position = corners[0];
    draw.quad.bottomRight.position = corners[1];
    draw.quad.topLeft.position = corners[2];
    draw.quad.topRight.position = corners[3];
    hold(std::move(draw));
}

void SdlRenderer::hold(HeldDraw draw) {
    draw.scissor = scissor_;
    if (coversSurface(draw)) {
        hiddenDraws_ += int(held_.size());
        held_.clear();
        clearPending_ = false;  // the cover writes every pixel the clear would
    }
    held_.push_back(std::move(draw));
}

bool SdlRenderer::coversSurface(const HeldDraw& draw) {
    const software::PixelRows surface{nullptr, offscreen_->w, offscreen_->h, 0};
    const software::PixelBox clip = currentClip();
    if (!wholeSurface(clip, surface)) {
        return false;
    }
    SDL_Vertex vertices[4];
    toVertices(draw.quad, float(surface.height), vertices);
    if (!draw.texture) {
        // Solid rectangles and untextured quads of one colour: upright ones are filled as boxes.
        const Color4B colour = draw.solidRect ? draw.colour : draw.quad.bottomLeft.color;
        const auto box = software::uprightBox(vertices);
        return colour.a == 255 && (draw.solidRect || software::sameColour(vertices)) && box && box->w > 0 &&
               box->h > 0 && wholeSurface(software::intersect(software::pixelsOf(*box), clip), surface);
    }
    // A textured quad the direct path draws: opaque texels under an opaque tint replace what is
    // there, tinted or not; a shape SDL's own path draws is never taken for a cover.
    const auto box = software::uprightBox(vertices);
    if (!box || !software::sameColour(vertices) || draw.quad.bottomLeft.color.a != 255 ||
        !wholeSurface(software::intersect(software::pixelsOf(*box), clip), surface)) {
        return false;
    }
    Upload* upload = textureFor(draw.texture.get());
    if (!upload || !upload->opaque || !upload->hasTexels()) {
        return false;
    }
    if (auto copy = software::uprightCopy(vertices, upload->width, upload->height)) {
        return wholeSurface(
            software::intersect({copy->x, copy->y, copy->from.width, copy->from.height}, clip), surface);
    }
    auto scaled = software::uprightStretch(vertices, upload->width, upload->height);
    return scaled && !scissor_.enabled && wholeSurface(software::intersect(scaled->to, clip), surface);
}

void SdlRenderer::drawHeld() {
    if (held_.empty()) {
        return;
    }
    const Scissor live = scissor_;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        const HeldDraw& draw = held_[i];
        if (i == 0 || !(draw.scissor == scissor_)) {
            scissor_ = draw.scissor;
            applyScissor();
        }
        if (draw.solidRect) {
            const Point corners[4] = {draw.quad.bottomLeft.position, draw.quad.bottomRight.position,
                                      draw.quad.topLeft.position, draw.quad.topRight.position};
            drawSolidRectNow(corners, draw.colour);
        } else {
            drawQuadNow(draw.texture.get(), draw.quad);
        }
    }
    held_.clear();
    scissor_ = live;
    applyScissor();
}

void SdlRenderer::drawQuadNow(const Texture2D* texture, const Quad& quad) {
    Upload* upload = texture ? textureFor(texture) : nullptr;
    if (texture && !upload) {
        return;  // a texture that cannot be uploaded draws nothing rather than a coloured block
    }
    SDL_Vertex vertices[4];
    toVertices(quad, float(outputHeight()), vertices);
    const MarkWhenDone mark{*this, vertices};
    if (software::sameColour(vertices)) {
        const Color4B tint = quad.bottomLeft.color;
        if (tint.a == 0) {
            return;  // blends to nothing
        }
        if (!upload) {
            fillQuad(vertices, tint);
            return;
        }
        if (directDrawing_ && offscreen_ && upload->hasTexels()) {
            const software::TexelRows source = upload->texels();
            if (auto copy = software::uprightCopy(vertices, upload->width, upload->height)) {
                const software::PixelBox drawn{copy->x, copy->y, copy->from.width, copy->from.height};
                clearUnlessCovered(upload->opaque && tint.a == 255 ? &drawn : nullptr);
                software::copy(source, copy->from, directPixels(), copy->x, copy->y, currentClip(), tint,
                               copy->mirrorX, copy->mirrorY, upload->opaque);
                return;
            }
            if (!software::uprightBox(vertices)) {
                const std::vector<std::uint32_t>& wide = upload->wide();
                drawTexturedTriangles({const_cast<std::uint32_t*>(wide.data()), upload->width, upload->height,
                                       upload->width},
                                      vertices, tint);
                return;
            }
            // SDL draws an upright scaled quad as a stretched copy, whole (a box that leaves the
            // surface is stretched whole and then cut). Under a scissor box it may stretch from a
            // source cut to match, and what lies beneath a list's rows is seldom opaque: scissored
            // quads are left to SDL.
            if (!scissor_.enabled || !scissor_.boxSet) {
                if (auto scaled = software::uprightStretch(vertices, upload->width, upload->height)) {
                    clearUnlessCovered(upload->opaque && tint.a == 255 ? &scaled->to : nullptr);
                    software::stretch(source, scaled->from, directPixels(), scaled->to, currentClip(), tint,
                                      texture->isAntiAlias(), upload->opaque);
                    return;
                }
            }
        }
    }
    SDL_Texture* sdlTexture = upload ? sdlTextureOf(*upload, *texture) : nullptr;
    if (upload && !sdlTexture) {
        return;
    }
    clearUnlessCovered(nullptr);
    setDrawBlending(true);
    drawGeometry(sdlTexture, vertices);
}

void SdlRenderer::drawTexturedTriangles(const software::PixelRows& source, const SDL_Vertex (&vertices)[4],
                                        Color4B tint) {
    clearUnlessCovered(nullptr);
    const software::PixelRows target = directPixels();
    const software::PixelBox clip = currentClip();
    for (const auto& triangle : kQuadTriangles) {
        software::Corner corners[3];
        for (int i = 0; i < 3; ++i) {
            corners[i] = cornerOf(vertices[triangle[i]], source.width, source.height);
        }
        software::drawTexturedTriangle(source, corners[0], corners[1], corners[2], target, clip, tint);
    }
}

void SdlRenderer::drawSolidRectNow(const Point (&corners)[4], Color4B color) {
    if (color.a == 0) {
        return;
    }
    const float height = float(outputHeight());
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {corners[i].x, height - corners[i].y};
        vertices[i].color = toSdl(color);
        vertices[i].tex_coord = {0, 0};
    }
    if (fillBlackOverBlack(vertices, color)) {
        return;
    }
    const MarkWhenDone mark{*this, vertices};
    fillQuad(vertices, color);
}

bool SdlRenderer::fillBlackOverBlack(const SDL_Vertex (&vertices)[4], Color4B color) {
    if (!offscreen_ || !directDrawing_ || color.r != 0 || color.g != 0 || color.b != 0) {
        return false;
    }
    const auto box = software::uprightBox(vertices);
    if (!box || box->w == 0 || box->h == 0) {
        return false;
    }
    const software::PixelBox pixels = software::pixelsOf(*box);
    clearUnlessCovered(color.a == 255 ? &pixels : nullptr);
    if (!blackKnown_) {
        return false;
    }
    // Black blended over black, by any alpha, is black: a fade to black need only touch what has
    // been drawn on the black, and leaves the rest as black as it was.
    if (!drawn_.empty()) {
        software::fill(directPixels(), software::intersect(software::intersect(pixels, currentClip()), drawn_.box()),
                       color);
    }
    return true;
}

void SdlRenderer::fillQuad(const SDL_Vertex (&vertices)[4], Color4B color) {
    if (auto box = software::uprightBox(vertices)) {
        fillUpright(*box, color);
        return;
    }
    clearUnlessCovered(nullptr);
    if (directDrawing_ && offscreen_) {
        const software::PixelRows target = directPixels();
        const software::PixelBox clip = currentClip();
        for (const auto& triangle : kQuadTriangles) {
            software::drawSolidTriangle(cornerOf(vertices[triangle[0]], 0, 0), cornerOf(vertices[triangle[1]], 0, 0),
                                        cornerOf(vertices[triangle[2]], 0, 0), target, clip, color);
        }
        return;
    }
    setDrawBlending(true);
    drawGeometry(nullptr, vertices);
}

void SdlRenderer::fillUpright(const SDL_FRect& box, Color4B color) {
    if (box.w == 0 || box.h == 0) {
        return;  // no area
    }
    const software::PixelBox pixels = software::pixelsOf(box);
    clearUnlessCovered(color.a == 255 ? &pixels : nullptr);
    if (directDrawing_ && offscreen_) {
        software::fill(directPixels(), software::intersect(pixels, currentClip()), color);
        return;
    }
    setDrawBlending(color.a != 255);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &box);
}

void SdlRenderer::setDrawBlending(bool blend) {
    if (blend != drawBlending_) {
        drawBlending_ = blend;
        SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const SDL_Vertex (&vertices)[4]) {
    if (SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuadIndices, 6) != 0 && !geometryFailureLogged_) {
        geometryFailureLogged_ = true;  // once: a driver that cannot draw geometry fails every call
        log("render: SDL_RenderGeometry failed: %s", SDL_GetError());
    }
}

void SdlRenderer::enableScissor() {
    scissor_.enabled = true;
    applyScissor();
}

void SdlRenderer::setScissorBox(int x, int y, int width, int height) {
    if (width < 0 || height < 0) {
        return;  // GL refuses a negative box and keeps the one it had
    }
    scissor_.boxSet = true;
    scissor_.x = x;
    scissor_.y = y;
    scissor_.width = width;
    scissor_.height = height;
    applyScissor();
}

void SdlRenderer::disableScissor() {
    scissor_.enabled = false;
    applyScissor();
}

void SdlRenderer::applyScissor() {
    if (!scissor_.enabled || !scissor_.boxSet) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    if (scissor_.width == 0 || scissor_.height == 0) {
        // SDL takes an empty clip rectangle as "no clipping"; GL draws nothing. A one-pixel box
        // outside the surface draws nothing as well.
        SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nowhere);
        return;
    }
    SDL_Rect box{scissor_.x, outputHeight() - (scissor_.y + scissor_.height), scissor_.width, scissor_.height};
    SDL_RenderSetClipRect(renderer_, &box);
}

RefPtr<Image> SdlRenderer::readPixels() {
    if (!held_.empty() || clearPending_) {
        frameFlushed_ = true;  // the surface now shows part of a frame
        lastFrameKnown_ = false;
    }
    drawHeld();
    clearUnlessCovered(nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) {
        return {};
    }
    std::vector<unsigned char> pixels(std::size_t(w) * std::size_t(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        log("render: the frame cannot be read: %s", SDL_GetError());
        return {};
    }
    auto* raw = new Image();
    RefPtr<Image> image(raw);
    raw->release();  // the handle holds the only reference, so no autorelease pool is needed
    if (!image->initWithRawData(pixels.data(), w, h, true)) {
        return {};
    }
    return image;
}

RefPtr<Image> SdlRenderer::takeCapture() { return std::exchange(capture_, RefPtr<Image>()); }

}  // namespace engine
