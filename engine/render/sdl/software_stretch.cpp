#include "engine/render/sdl/software_stretch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::software {

namespace {

constexpr int kWeightBits = 7;  // SDL's bilinear weights: 0..128
constexpr int kWeightOne = 1 << kWeightBits;

// Where each destination pixel of one axis reads: the first of two neighbouring texels and the
// second one's weight (out of kWeightOne). Pixels whose centre falls before the first texel's
// centre or after the last one's hold that edge texel.
struct Tap {
    int index;
    int weight;
};

std::vector<Tap> linearTaps(int sourceCount, int targetCount) {
    const std::int64_t step = (std::int64_t(sourceCount) << 16) / targetCount;
    // Half a step, rounded as SDL does, less half a texel: the first pixel centre in texels.
    std::int64_t position = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<Tap> taps(static_cast<std::size_t>(targetCount));
    for (int i = 0; i < targetCount; ++i, position += step) {
        if (position < 0) {
            taps[std::size_t(i)] = {0, 0};
            continue;
        }
        const int index = int(position >> 16);
        if (index > sourceCount - 2) {
            taps[std::size_t(i)] = {sourceCount - 1, 0};
            continue;
        }
        taps[std::size_t(i)] = {index, int((position >> (16 - kWeightBits)) & (kWeightOne - 1))};
    }
    return taps;
}

std::vector<int> nearestTaps(int sourceCount, int targetCount) {
    const std::uint64_t step = (std::uint64_t(sourceCount) << 16) / std::uint64_t(targetCount);
    std::uint64_t position = step / 2;
    std::vector<int> taps(static_cast<std::size_t>(targetCount));
    for (int i = 0; i < targetCount; ++i, position += step) {
        taps[std::size_t(i)] = std::min(int(position >> 16), sourceCount - 1);
    }
    return taps;
}

// Four texels weighted as SDL's SSE2 path weighs them: the vertical pair first, kept whole, then
// the horizontal pair, the sum cut to 8 bits. All four channels at once in 16-bit lanes: a weighted
// pair fits 16 bits, and the horizontal sum (up to 22 bits) is taken in a high and a low part,
// which cut the same way: (128 h + l) >> 14 == (h + (l >> 7)) >> 7.
using Bytes4 = std::uint8_t __attribute__((vector_size(4)));
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Lanes4 = std::uint16_t __attribute__((vector_size(8)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));

// count texel columns' vertical pairs, upper * (1 - wy) + lower * wy, four channels each.
inline void mixColumns(const std::uint32_t* upper, const std::uint32_t* lower, int count, std::uint16_t wy,
                       Lanes4* columns) {
    const std::uint16_t keep = std::uint16_t(kWeightOne - wy);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Bytes16 up, down;
        std::memcpy(&up, upper + x, sizeof up);
        std::memcpy(&down, lower + x, sizeof down);
        const Lanes16 mixed = __builtin_convertvector(up, Lanes16) * keep + __builtin_convertvector(down, Lanes16) * wy;
        std::memcpy(columns + x, &mixed, sizeof mixed);
    }
    for (; x < count; ++x) {
        Bytes4 up, down;
        std::memcpy(&up, upper + x, sizeof up);
        std::memcpy(&down, lower + x, sizeof down);
        columns[x] = __builtin_convertvector(up, Lanes4) * keep + __builtin_convertvector(down, Lanes4) * wy;
    }
}

// Two mixed columns, left * (1 - wx) + right * wx, cut to 8 bits.
inline std::uint32_t mixAcross(Lanes4 left, Lanes4 right, std::uint16_t wx) {
    std::uint64_t leftBits, rightBits;
    std::memcpy(&leftBits, &left, sizeof leftBits);
    std::memcpy(&rightBits, &right, sizeof rightBits);
    if (leftBits == rightBits) {
        // What the sums below come to for equal columns (a picture's flat colours, clear margins).
        const Bytes4 bytes = __builtin_convertvector(left >> kWeightBits, Bytes4);
        std::uint32_t pixel;
        std::memcpy(&pixel, &bytes, sizeof pixel);
        return pixel;
    }
    const Lanes8 column = __builtin_shufflevector(left, right, 0, 1, 2, 3, 4, 5, 6, 7);
    const std::uint16_t keep = std::uint16_t(kWeightOne - wx);
    const Lanes8 across{keep, keep, keep, keep, wx, wx, wx, wx};
    const Lanes8 high = (column >> kWeightBits) * across, low = (column & (kWeightOne - 1)) * across;
    const Lanes8 highSum = high + __builtin_shufflevector(high, high, 4, 5, 6, 7, 0, 1, 2, 3);
    const Lanes8 lowSum = low + __builtin_shufflevector(low, low, 4, 5, 6, 7, 0, 1, 2, 3);
    const Lanes8 mixed = (highSum + (lowSum >> kWeightBits)) >> kWeightBits;
    const Bytes8 bytes = __builtin_convertvector(mixed, Bytes8);
    std::uint32_t pixel;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
}

// A stretched pixel over dst without a tint, as SDL's per-pixel alpha blit does it: two channels
// at once, each step divided by 256.
inline std::uint32_t blendByAlpha(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t alpha = src >> 24;
    if (alpha == 0) {
        return dst;
    }
    if (alpha == 255) {
        return src;
    }
    const std::uint32_t redBlue = ((dst & 0xff00ff) + (((src & 0xff00ff) - (dst & 0xff00ff)) * alpha >> 8)) & 0xff00ff;
    const std::uint32_t green = ((dst & 0xff00) + (((src & 0xff00) - (dst & 0xff00)) * alpha >> 8)) & 0xff00;
    const std::uint32_t dstAlpha = alpha + ((dst >> 24) * (alpha ^ 0xff) >> 8);
    return redBlue | green | dstAlpha << 24;
}

// blendByAlpha for four pixels, each in a 32-bit lane, step for step.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
inline void blendByAlpha4(std::uint32_t* out, const std::uint32_t* in) {
    Pixels4 src, dst;
    std::memcpy(&src, in, sizeof src);
    std::memcpy(&dst, out, sizeof dst);
    const Pixels4 alpha = src >> 24;
    const Pixels4 redBlue = ((dst & 0xff00ff) + (((src & 0xff00ff) - (dst & 0xff00ff)) * alpha >> 8)) & 0xff00ff;
    const Pixels4 green = ((dst & 0xff00) + (((src & 0xff00) - (dst & 0xff00)) * alpha >> 8)) & 0xff00;
    const Pixels4 dstAlpha = alpha + ((dst >> 24) * (alpha ^ 0xff) >> 8);
    const Pixels4 blended = redBlue | green | dstAlpha << 24;
    const Pixels4 clear = Pixels4(alpha == 0), opaque = Pixels4(alpha == 255);
    const Pixels4 result = (clear & dst) | (~clear & ((opaque & src) | (~opaque & blended)));
    std::memcpy(out, &result, sizeof result);
}

RQ_PIXEL_LOOP void blendStretched(std::uint32_t* out, const std::uint32_t* in, int count, Color4B tint, bool opaqueSource) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        if (opaqueSource) {
            blendSpan(out, in, count, tint, true);
            return;
        }
        // Four clear texels leave the target as it is and four opaque ones replace it, as blending
        // each gives; scaled pictures are mostly one or the other.
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            const std::uint32_t all = in[i] & in[i + 1] & in[i + 2] & in[i + 3];
            const std::uint32_t any = in[i] | in[i + 1] | in[i + 2] | in[i + 3];
            if (any >> 24 == 0) continue;
            if (all >> 24 == 0xff) {
                std::memcpy(out + i, in + i, 4 * sizeof *out);
                continue;
            }
            blendByAlpha4(out + i, in + i);
        }
        for (; i < count; ++i) out[i] = blendByAlpha(out[i], in[i]);
        return;
    }
    blendSpanTruncating(out, in, count, tint);
}

}  // namespace

RQ_PIXEL_LOOP void stretch(const TexelRows& source, PixelBox from, PixelRows target, PixelBox to, PixelBox clip,
                           Color4B tint, bool linear, bool opaqueSource) {
    from = intersect(from, {0, 0, source.width, source.height});
    clip = intersect(clip, {0, 0, target.width, target.height});
    const PixelBox drawn = intersect(to, clip);
    if (drawn.width == 0 || from.width == 0 || tint.a == 0) {
        return;
    }
    const int firstX = drawn.x - to.x;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(drawn.width));
    if (linear) {
        const std::vector<Tap> across = linearTaps(from.width, to.width);
        const std::vector<Tap> down = linearTaps(from.height, to.height);
        // Each row mixes its two texel rows once per texel column it reads (the column pass, kept
        // whole as the four-texel mix keeps it), then each pixel its two columns.
        const int firstColumn = across[std::size_t(firstX)].index;
        const Tap& lastTap = across[std::size_t(firstX + drawn.width - 1)];
        const int columnCount = (lastTap.weight ? lastTap.index + 1 : lastTap.index) - firstColumn + 1;
        std::vector<Lanes4> columns(static_cast<std::size_t>(columnCount));
        std::vector<std::uint32_t> widened(source.rgb ? 2 * std::size_t(columnCount) : 0);
        for (int r = 0; r < drawn.height; ++r) {
            const Tap& v = down[std::size_t(drawn.y - to.y + r)];
            const int x = from.x + firstColumn;
            const std::uint32_t* upper = source.span(x, from.y + v.index, columnCount, widened.data());
            const std::uint32_t* lower = v.weight ? source.span(x, from.y + v.index + 1, columnCount,
                                                                widened.data() + (source.rgb ? columnCount : 0))
                                                  : upper;
            mixColumns(upper, lower, columnCount, std::uint16_t(v.weight), columns.data());
            for (int i = 0; i < drawn.width; ++i) {
                const Tap& h = across[std::size_t(firstX + i)];
                const std::size_t left = std::size_t(h.index - firstColumn);
                row[std::size_t(i)] =
                    mixAcross(columns[left], columns[h.weight ? left + 1 : left], std::uint16_t(h.weight));
            }
            std::uint32_t* out = target.pixels + std::size_t(drawn.y + r) * std::size_t(target.stride) + drawn.x;
            blendStretched(out, row.data(), drawn.width, tint, opaqueSource);
        }
        return;
    }
    const std::vector<int> across = nearestTaps(from.width, to.width);
    const std::vector<int> down = nearestTaps(from.height, to.height);
    std::vector<std::uint32_t> widened(source.rgb ? std::size_t(from.width) : 0);
    for (int r = 0; r < drawn.height; ++r) {
        const std::uint32_t* texels = source.span(from.x, from.y + down[std::size_t(drawn.y - to.y + r)], from.width,
                                                  widened.data());
        for (int i = 0; i < drawn.width; ++i) row[std::size_t(i)] = texels[across[std::size_t(firstX + i)]];
        std::uint32_t* out = target.pixels + std::size_t(drawn.y + r) * std::size_t(target.stride) + drawn.x;
        blendStretched(out, row.data(), drawn.width, tint, opaqueSource);
    }
}

}  // namespace engine::software
