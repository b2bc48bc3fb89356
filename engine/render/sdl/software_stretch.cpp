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
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));

inline Lanes8 texelPair(std::uint32_t left, std::uint32_t right) {
    const std::uint64_t both = std::uint64_t(right) << 32 | left;
    Bytes8 bytes;
    std::memcpy(&bytes, &both, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes8);
}

inline std::uint32_t mix(std::uint32_t a00, std::uint32_t a01, std::uint32_t a10, std::uint32_t a11, std::uint16_t wx,
                         std::uint16_t wy) {
    // Lanes 0-3 the left column's channels, 4-7 the right one's.
    const Lanes8 column = texelPair(a00, a01) * std::uint16_t(kWeightOne - wy) + texelPair(a10, a11) * wy;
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

void blendStretched(std::uint32_t* out, const std::uint32_t* in, int count, Color4B tint, bool opaqueSource) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        if (opaqueSource) {
            blendSpan(out, in, count, tint, true);
            return;
        }
        for (int i = 0; i < count; ++i) out[i] = blendByAlpha(out[i], in[i]);
        return;
    }
    blendSpanTruncating(out, in, count, tint);
}

}  // namespace

void stretch(const PixelRows& source, PixelBox from, PixelRows target, PixelBox to, PixelBox clip, Color4B tint,
             bool linear, bool opaqueSource) {
    from = intersect(from, {0, 0, source.width, source.height});
    clip = intersect(clip, {0, 0, target.width, target.height});
    const PixelBox drawn = intersect(to, clip);
    if (drawn.width == 0 || from.width == 0 || tint.a == 0) {
        return;
    }
    const int firstX = drawn.x - to.x;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(drawn.width));
    auto texel = [&](int x, int y) {
        return source.pixels[std::size_t(from.y + y) * std::size_t(source.stride) + std::size_t(from.x + x)];
    };
    if (linear) {
        const std::vector<Tap> across = linearTaps(from.width, to.width);
        const std::vector<Tap> down = linearTaps(from.height, to.height);
        for (int r = 0; r < drawn.height; ++r) {
            const Tap& v = down[std::size_t(drawn.y - to.y + r)];
            const int y1 = v.weight ? v.index + 1 : v.index;
            for (int i = 0; i < drawn.width; ++i) {
                const Tap& h = across[std::size_t(firstX + i)];
                const int x1 = h.weight ? h.index + 1 : h.index;
                const std::uint32_t a00 = texel(h.index, v.index), a01 = texel(x1, v.index);
                const std::uint32_t a10 = texel(h.index, y1), a11 = texel(x1, y1);
                // Four equal texels (a picture's flat colours and clear margins) mix to themselves.
                if (a00 == a01 && a00 == a10 && a00 == a11) {
                    row[std::size_t(i)] = a00;
                    continue;
                }
                row[std::size_t(i)] = mix(a00, a01, a10, a11, std::uint16_t(h.weight), std::uint16_t(v.weight));
            }
            std::uint32_t* out = target.pixels + std::size_t(drawn.y + r) * std::size_t(target.stride) + drawn.x;
            blendStretched(out, row.data(), drawn.width, tint, opaqueSource);
        }
        return;
    }
    const std::vector<int> across = nearestTaps(from.width, to.width);
    const std::vector<int> down = nearestTaps(from.height, to.height);
    for (int r = 0; r < drawn.height; ++r) {
        const int y = down[std::size_t(drawn.y - to.y + r)];
        for (int i = 0; i < drawn.width; ++i) row[std::size_t(i)] = texel(across[std::size_t(firstX + i)], y);
        std::uint32_t* out = target.pixels + std::size_t(drawn.y + r) * std::size_t(target.stride) + drawn.x;
        blendStretched(out, row.data(), drawn.width, tint, opaqueSource);
    }
}

}  // namespace engine::software
