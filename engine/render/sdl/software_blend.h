#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

// The pixel loops are built for the baseline processor and, on x86-64, once more for AVX2, which
// the loader picks where the processor has it: the same integer steps in wider registers.
#if defined(__x86_64__) && defined(__ELF__)
#define RQ_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define RQ_PIXEL_LOOP
#endif

namespace engine::software {

// Rows of 32-bit pixels in SDL's ARGB8888 order (alpha in the top byte, straight alpha), the
// format of the offscreen surface and of the pixel copies its textures keep.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels from one row's start to the next
};

// The texels a copy or stretch reads: 32-bit ones as PixelRows holds them, or opaque ones of three
// bytes each (red, green, blue, as a picture decoded without alpha holds them), a quarter smaller
// in memory and widened a row's span at a time as they are read.
struct TexelRows {
    const std::uint32_t* argb = nullptr;
    const std::uint8_t* rgb = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // texels from one row's start to the next

    TexelRows(const PixelRows& rows) : argb(rows.pixels), width(rows.width), height(rows.height), stride(rows.stride) {}
    static TexelRows ofRgb(const std::uint8_t* rgb, int width, int height) { return TexelRows(rgb, width, height); }
    // Texels x .. x + count - 1 of row y in the surface's format: where they lie, or widened into
    // scratch (count long).
    const std::uint32_t* span(int x, int y, int count, std::uint32_t* scratch) const;

private:
    TexelRows(const std::uint8_t* packed, int w, int h) : rgb(packed), width(w), height(h), stride(w) {}
};

// count texels of three bytes (red, green, blue) as opaque ARGB8888 pixels.
void widenRgb(const std::uint8_t* rgb, int count, std::uint32_t* out);

// Whole pixels, origin at the top left, as SDL's software renderer counts them.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// The part of `box` inside `clip` (empty when they do not meet).
PixelBox intersect(PixelBox box, PixelBox clip);

// Fills box (inside the rows) with colour, blended by its alpha as SDL_BLENDMODE_BLEND does, or
// written as it stands when opaque.
void fill(PixelRows target, PixelBox box, Color4B colour);
// What fill() leaves in box when the target's pixels there were those of `under`, a copy of the
// target's rows (the same width, height and stride), taken from there: one pass instead of a copy
// and a fill. The colour must be translucent.
void fillOver(PixelRows target, const std::uint32_t* under, PixelBox box, Color4B colour);

// Draws source's `from` box unscaled with its top-left corner at (x, y) of target, only where
// target lies inside `clip`: each texel times tint, blended by its alpha times the tint's alpha.
// mirrorX and mirrorY read the source box from its other side. An opaque source (every texel's
// alpha 255) under an untinted, unfaded tint is written as it stands: blending it would change nothing.
void copy(const TexelRows& source, PixelBox from, PixelRows target, int x, int y, PixelBox clip, Color4B tint,
          bool mirrorX, bool mirrorY, bool opaqueSource = false);

// count pixels of `in` times tint, blended over `out` as copy() blends them (written as they
// stand when opaqueSource and the tint is untinted and unfaded).
void blendSpan(std::uint32_t* out, const std::uint32_t* in, int count, Color4B tint, bool opaqueSource);

// count texels of `in` times tint, blended over `out` with the truncating steps of SDL's own blits
// (modulate, then premultiply, then blend, each product divided by 255 and cut), which its
// stretches and triangles end in.
void blendSpanTruncating(std::uint32_t* out, const std::uint32_t* in, int count, Color4B tint);

// One pixel of that blend: a straight-alpha colour (already modulated) over dst.
inline std::uint32_t blendTruncating(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                     std::uint32_t a) {
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    const std::uint32_t keep = 255 - a;
    const std::uint32_t outA = a + keep * (dst >> 24) / 255, outR = r + keep * ((dst >> 16) & 0xff) / 255,
                        outG = g + keep * ((dst >> 8) & 0xff) / 255, outB = b + keep * (dst & 0xff) / 255;
    return outA << 24 | outR << 16 | outG << 8 | outB;
}

}  // namespace engine::software
