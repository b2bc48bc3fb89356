#include "engine/render/sdl/software_blend.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::software {

namespace {

// Blending works on two channels at once: red and blue, then alpha and green, each pair in the
// two 16-bit halves of one word; a product of two bytes never reaches the next half.
constexpr std::uint32_t kPairMask = 0x00ff00ff;

// Each half divided by 255, rounded.
inline std::uint32_t pairDiv255(std::uint32_t pair) {
    pair += 0x00800080;
    return ((pair + ((pair >> 8) & kPairMask)) >> 8) & kPairMask;
}

// A straight-alpha pixel of alpha `alpha` (its own alpha byte is ignored) over dst, as
// SDL_BLENDMODE_BLEND does: colour = src * a + dst * (1 - a), alpha = a + dst alpha * (1 - a).
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src, std::uint32_t alpha) {
    const std::uint32_t keep = 255 - alpha;
    const std::uint32_t redBlue = pairDiv255((src & kPairMask) * alpha + (dst & kPairMask) * keep);
    const std::uint32_t alphaGreen =
        pairDiv255((((src >> 8) & 0xff) | 0x00ff0000) * alpha + ((dst >> 8) & kPairMask) * keep);
    return redBlue | alphaGreen << 8;
}

// a * b / 255, rounded, for bytes.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// Eight pixels at a time in place, with the same rounding as the one-pixel functions above: the
// even bytes of each pixel (blue, red) and its odd ones (green, alpha), each in the low half of a
// 16-bit lane of its own vector, so that nothing is widened or narrowed. GCC's vector extensions
// become SSE2, AVX2 or NEON.
//
// 32-byte vectors are passed one way in AVX2 code and another in baseline code, and the loops are
// built as both (RQ_PIXEL_LOOP): so every function below that takes or returns one is always
// inlined, and no such vector crosses a call, which makes GCC's warning on the two conventions
// moot. They are taken by reference, which draws no note on 32-byte aligned arguments either.
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
#define RQ_LANES_INLINE [[gnu::always_inline]] inline

RQ_LANES_INLINE Lanes16 lanesDiv255(const Lanes16& x) {
    const Lanes16 rounded = x + 128;
    return (rounded + (rounded >> 8)) >> 8;
}

// x / 255, cut, for x up to 255 * 255.
RQ_LANES_INLINE Lanes16 lanesDiv255Truncating(const Lanes16& x) { return (x + 1 + (x >> 8)) >> 8; }

// The odd lanes alternate green and alpha; the alpha lanes are these.
constexpr Lanes16 kAlphaLanes{0, 0xffff, 0, 0xffff, 0, 0xffff, 0, 0xffff,
                              0, 0xffff, 0, 0xffff, 0, 0xffff, 0, 0xffff};

// Each pixel's alpha in both of its odd lanes.
RQ_LANES_INLINE Lanes16 alphaOf(const Lanes16& odd) {
    return __builtin_shufflevector(odd, odd, 1, 1, 3, 3, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13, 15, 15);
}

// The tint as the even lanes take it (blue, red) and as the odd ones do (green, alpha).
struct TintLanes {
    explicit TintLanes(Color4B tint)
        : even{tint.b, tint.r, tint.b, tint.r, tint.b, tint.r, tint.b, tint.r,
               tint.b, tint.r, tint.b, tint.r, tint.b, tint.r, tint.b, tint.r},
          odd{tint.g, tint.a, tint.g, tint.a, tint.g, tint.a, tint.g, tint.a,
              tint.g, tint.a, tint.g, tint.a, tint.g, tint.a, tint.g, tint.a} {}
    Lanes16 even, odd;
};

// Eight source pixels times tint over eight target pixels: rounded as over() does, or with every
// step cut as SDL's blits cut it (a premultiply by an alpha of 255 changes nothing, so it is done
// for every texel).
template <bool Truncating>
RQ_LANES_INLINE void blendEight(std::uint32_t* out, const std::uint32_t* in, const TintLanes& tint) {
    Lanes16 source, target;
    std::memcpy(&source, in, sizeof source);
    std::memcpy(&target, out, sizeof target);
    const Lanes16 targetEven = target & 0xff, targetOdd = target >> 8;
    Lanes16 even, odd;
    if constexpr (Truncating) {
        const Lanes16 tintedEven = lanesDiv255Truncating((source & 0xff) * tint.even);
        const Lanes16 tintedOdd = lanesDiv255Truncating((source >> 8) * tint.odd);
        const Lanes16 alpha = alphaOf(tintedOdd), keep = 255 - alpha;
        const Lanes16 premultipliedOdd =
            (lanesDiv255Truncating(tintedOdd * alpha) & ~kAlphaLanes) | (tintedOdd & kAlphaLanes);
        even = lanesDiv255Truncating(tintedEven * alpha) + lanesDiv255Truncating(targetEven * keep);
        odd = premultipliedOdd + lanesDiv255Truncating(targetOdd * keep);
    } else {
        const Lanes16 tintedEven = lanesDiv255((source & 0xff) * tint.even);
        Lanes16 tintedOdd = lanesDiv255((source >> 8) * tint.odd);
        const Lanes16 alpha = alphaOf(tintedOdd), keep = 255 - alpha;
        tintedOdd = (tintedOdd & ~kAlphaLanes) | (kAlphaLanes & 255);  // alpha comes out as a + dst alpha * (1 - a)
        even = lanesDiv255(tintedEven * alpha + targetEven * keep);
        odd = lanesDiv255(tintedOdd * alpha + targetOdd * keep);
    }
    const Lanes16 result = even | odd << 8;
    std::memcpy(out, &result, sizeof result);
}

constexpr int kChunk = 256;

// count source pixels, read forward, blended over out. The tint is in byte order b, g, r, a.
RQ_PIXEL_LOOP void blendRow(std::uint32_t* out, const std::uint32_t* in, int count, Color4B tint) {
    const TintLanes tints(tint);
    // Pictures are mostly clear or opaque texels: eight clear ones leave the target as it is, and
    // eight opaque ones under no tint replace it, which is what blending them gives.
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint32_t all = in[i], any = in[i];
        for (int k = 1; k < 8; ++k) {
            all &= in[i + k];
            any |= in[i + k];
        }
        if (any >> 24 == 0) {
            continue;
        }
        if (plain && all >> 24 == 0xff) {
            std::memcpy(out + i, in + i, 8 * sizeof *out);
            continue;
        }
        blendEight<false>(out + i, in + i, tints);
    }
    for (; i < count; ++i) {
        const std::uint32_t texel = in[i], a = mul255(texel >> 24, tint.a);
        const std::uint32_t tinted = pack(255, mul255((texel >> 16) & 0xff, tint.r),
                                          mul255((texel >> 8) & 0xff, tint.g), mul255(texel & 0xff, tint.b));
        out[i] = over(out[i], tinted, a);
    }
}

// count pixels of `in` with one translucent colour blended over them, written to `out` (which may
// be `in`): what blendRow gives for a row of that colour, with the colour's share of each channel
// worked out once instead of per pixel. The dim layers under popups cover the window, so this loop
// is a popup frame's largest.
RQ_PIXEL_LOOP void fillRow(std::uint32_t* out, const std::uint32_t* in, int count, Color4B c) {
    const std::uint16_t a = c.a, keep = std::uint16_t(255 - c.a);
    // The colour times its alpha; its alpha channel counts as 255, so alpha comes out as
    // a + dst alpha * (1 - a). Each sum below stays under 255 * 255 and fits 16 bits.
    // The sums are taken in place, eight pixels at a time: the even bytes (blue, red) and the odd
    // ones (green, alpha) each in the low half of a 16-bit lane, with no widening or narrowing.
    const std::uint16_t b = std::uint16_t(c.b * a + 128), g = std::uint16_t(c.g * a + 128),
                        r = std::uint16_t(c.r * a + 128), alpha = std::uint16_t(255 * a + 128);
    const Lanes16 evenShare{b, r, b, r, b, r, b, r, b, r, b, r, b, r, b, r};
    const Lanes16 oddShare{g, alpha, g, alpha, g, alpha, g, alpha, g, alpha, g, alpha, g, alpha, g, alpha};
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Lanes16 pixels;
        std::memcpy(&pixels, in + i, sizeof pixels);
        Lanes16 even = (pixels & 0xff) * keep + evenShare;
        Lanes16 odd = (pixels >> 8) * keep + oddShare;
        even = (even + (even >> 8)) >> 8;
        odd = (odd + (odd >> 8)) >> 8;
        pixels = even | odd << 8;
        std::memcpy(out + i, &pixels, sizeof pixels);
    }
    const std::uint32_t colour = pack(c.a, c.r, c.g, c.b);
    for (; i < count; ++i) out[i] = over(in[i], colour, c.a);
}

inline std::uint32_t overTruncating(std::uint32_t dst, std::uint32_t src, Color4B tint) {
    if (src >> 24 == 0) {
        return dst;  // what the steps below give for a clear texel
    }
    const std::uint32_t a = src >> 24, r = (src >> 16) & 0xff, g = (src >> 8) & 0xff, b = src & 0xff;
    return blendTruncating(dst, r * tint.r / 255, g * tint.g / 255, b * tint.b / 255, a * tint.a / 255);
}

bool untinted(Color4B tint) { return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255; }

}  // namespace

void blendSpan(std::uint32_t* out, const std::uint32_t* in, int count, Color4B tint, bool opaqueSource) {
    if (opaqueSource && untinted(tint)) {
        std::memcpy(out, in, std::size_t(count) * sizeof *out);
        return;
    }
    blendRow(out, in, count, tint);
}

RQ_PIXEL_LOOP void blendSpanTruncating(std::uint32_t* out, const std::uint32_t* in, int count, Color4B tint) {
    const TintLanes tints(tint);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint32_t any = in[i];
        for (int k = 1; k < 8; ++k) any |= in[i + k];
        if (any >> 24 == 0) {
            continue;  // eight clear texels leave the target as it is
        }
        blendEight<true>(out + i, in + i, tints);
    }
    for (; i < count; ++i) out[i] = overTruncating(out[i], in[i], tint);
}

// Optimised in every build: a debug build draws its opaque backgrounds through it each frame, and
// unoptimised it costs several times the copy it replaced, enough to slow the tests' walks.
RQ_PIXEL_LOOP __attribute__((optimize("O2"))) void widenRgb(const std::uint8_t* rgb, int count, std::uint32_t* out) {
    // Eight texels from two reads of 16 bytes, four texels each (the last four bytes of each are
    // the next texels'), so the loop stops while 28 bytes are left to read; red and blue change
    // places and alpha is set.
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
    using Words8 = std::uint32_t __attribute__((vector_size(32)));
    int i = 0;
    for (; i + 10 <= count; i += 8) {
        Bytes16 low, high;
        std::memcpy(&low, rgb + 3 * i, sizeof low);
        std::memcpy(&high, rgb + 3 * i + 12, sizeof high);
        const Bytes32 both = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
        const Bytes32 moved = __builtin_shufflevector(both, both, 2, 1, 0, 0, 5, 4, 3, 0, 8, 7, 6, 0, 11, 10, 9, 0, 18, 17,
                                                      16, 16, 21, 20, 19, 16, 24, 23, 22, 16, 27, 26, 25, 16);
        Words8 words;
        std::memcpy(&words, &moved, sizeof words);
        words |= 0xff000000u;
        std::memcpy(out + i, &words, sizeof words);
    }
    for (; i < count; ++i) {
        out[i] = 0xff000000u | std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    }
}

const std::uint32_t* TexelRows::span(int x, int y, int count, std::uint32_t* scratch) const {
    const std::size_t at = std::size_t(y) * std::size_t(stride) + std::size_t(x);
    if (argb) {
        return argb + at;
    }
    widenRgb(rgb + at * 3, count, scratch);
    return scratch;
}

PixelBox intersect(PixelBox box, PixelBox clip) {
    const int left = std::max(box.x, clip.x), top = std::max(box.y, clip.y);
    const int right = std::min(box.x + box.width, clip.x + clip.width);
    const int bottom = std::min(box.y + box.height, clip.y + clip.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

void fill(PixelRows target, PixelBox box, Color4B c) {
    box = intersect(box, {0, 0, target.width, target.height});
    if (box.width == 0 || c.a == 0) {
        return;
    }
    if (c.a == 255) {
        const std::uint32_t colour = pack(c.a, c.r, c.g, c.b);
        for (int y = box.y; y < box.y + box.height; ++y) {
            std::fill_n(target.pixels + std::size_t(y) * std::size_t(target.stride) + box.x, box.width, colour);
        }
        return;
    }
    for (int y = box.y; y < box.y + box.height; ++y) {
        std::uint32_t* row = target.pixels + std::size_t(y) * std::size_t(target.stride) + box.x;
        fillRow(row, row, box.width, c);
    }
}

void fillOver(PixelRows target, const std::uint32_t* under, PixelBox box, Color4B c) {
    box = intersect(box, {0, 0, target.width, target.height});
    if (box.width == 0) {
        return;
    }
    for (int y = box.y; y < box.y + box.height; ++y) {
        const std::size_t at = std::size_t(y) * std::size_t(target.stride) + std::size_t(box.x);
        fillRow(target.pixels + at, under + at, box.width, c);
    }
}

void copy(const TexelRows& source, PixelBox from, PixelRows target, int x, int y, PixelBox clip, Color4B tint,
          bool mirrorX, bool mirrorY, bool opaqueSource) {
    from = intersect(from, {0, 0, source.width, source.height});
    clip = intersect(clip, {0, 0, target.width, target.height});
    const PixelBox drawn = intersect({x, y, from.width, from.height}, clip);
    if (drawn.width == 0 || tint.a == 0) {
        return;
    }
    const int firstX = drawn.x - x;
    const bool written = opaqueSource && untinted(tint);
    // The texels a row reads, from its left: mirrored, from the box's right side leftwards.
    const int spanX = from.x + (mirrorX ? from.width - firstX - drawn.width : firstX);
    std::vector<std::uint32_t> widened(source.rgb ? std::size_t(drawn.width) : 0);
    std::uint32_t reversed[kChunk];
    for (int row = 0; row < drawn.height; ++row) {
        const int offsetY = drawn.y - y + row;
        const int sourceY = from.y + (mirrorY ? from.height - 1 - offsetY : offsetY);
        std::uint32_t* out = target.pixels + std::size_t(drawn.y + row) * std::size_t(target.stride) + drawn.x;
        if (!mirrorX && written && source.rgb) {
            widenRgb(source.rgb + (std::size_t(sourceY) * std::size_t(source.stride) + std::size_t(spanX)) * 3,
                     drawn.width, out);
            continue;
        }
        const std::uint32_t* in = source.span(spanX, sourceY, drawn.width, widened.data());
        if (!mirrorX) {
            blendSpan(out, in, drawn.width, tint, opaqueSource);
            continue;
        }
        const std::uint32_t* last = in + (drawn.width - 1);
        if (written) {
            for (int i = 0; i < drawn.width; ++i) out[i] = last[-i];
            continue;
        }
        for (int done = 0; done < drawn.width; done += kChunk) {
            const int count = std::min(kChunk, drawn.width - done);
            for (int i = 0; i < count; ++i) reversed[i] = last[-(done + i)];
            blendRow(out + done, reversed, count, tint);
        }
    }
}

}  // namespace engine::software
