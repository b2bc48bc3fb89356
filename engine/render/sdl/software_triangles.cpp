#include "engine/render/sdl/software_triangles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace engine::software {

namespace {

// Corners carry one bit below the pixel, so that pixel centres fall on whole numbers.
constexpr int kSubBits = 1;

struct Fixed {
    int x, y;
};

// (b - a) x (c - a)
inline int cross(Fixed a, Fixed b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// Whether the edge a -> b is a top or a left edge, which own the pixel centres lying on them.
bool isTopLeft(Fixed a, Fixed b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Walks the pixel centres inside the triangle, calling visit(pixel, w0, w1, w2, area) with the
// barycentric weights of corners a, b and c (whole numbers summing to area).
template <class Visit>
void walkTriangle(Corner ca, Corner cb, Corner cc, PixelRows target, PixelBox clip, Visit visit) {
    const Fixed a{ca.x << kSubBits, ca.y << kSubBits}, b{cb.x << kSubBits, cb.y << kSubBits},
        c{cc.x << kSubBits, cc.y << kSubBits};
    int area = cross(a, b, c.x, c.y);
    if (area == 0) {
        return;
    }
    const int left = std::min({ca.x, cb.x, cc.x}), top = std::min({ca.y, cb.y, cc.y});
    PixelBox box{left, top, std::max({ca.x, cb.x, cc.x}) - left, std::max({ca.y, cb.y, cc.y}) - top};
    box = intersect(intersect(box, {0, 0, target.width, target.height}), clip);
    if (box.width == 0) {
        return;
    }
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Steps of each weight one pixel right and one pixel down.
    const int w0Right = sign * ((b.y - c.y) << kSubBits), w1Right = sign * ((c.y - a.y) << kSubBits),
              w2Right = sign * ((a.y - b.y) << kSubBits);
    const int w0Down = sign * ((c.x - b.x) << kSubBits), w1Down = sign * ((a.x - c.x) << kSubBits),
              w2Down = sign * ((b.x - a.x) << kSubBits);
    const int px = (box.x << kSubBits) + (1 << kSubBits) / 2, py = (box.y << kSubBits) + (1 << kSubBits) / 2;
    int w0Row = sign * cross(b, c, px, py), w1Row = sign * cross(c, a, px, py), w2Row = sign * cross(a, b, px, py);
    const int bias0 = isTopLeft(b, c, clockwise) ? 0 : -1, bias1 = isTopLeft(c, a, clockwise) ? 0 : -1,
              bias2 = isTopLeft(a, b, clockwise) ? 0 : -1;
    for (int y = 0; y < box.height; ++y) {
        std::uint32_t* row = target.pixels + std::size_t(box.y + y) * std::size_t(target.stride) + box.x;
        int w0 = w0Row, w1 = w1Row, w2 = w2Row;
        for (int x = 0; x < box.width; ++x) {
            if (w0 + bias0 >= 0 && w1 + bias1 >= 0 && w2 + bias2 >= 0) {
                visit(row[x], w0, w1, w2, area);
            }
            w0 += w0Right;
            w1 += w1Right;
            w2 += w2Right;
        }
        w0Row += w0Down;
        w1Row += w1Down;
        w2Row += w2Down;
    }
}

// SDL's blend of a straight-alpha colour over a pixel, truncating at each step as it does.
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

}  // namespace

void drawTexturedTriangle(const PixelRows& source, Corner a, Corner b, Corner c, PixelRows target, PixelBox clip,
                          Color4B tint) {
    if (source.width <= 0 || source.height <= 0) {
        return;
    }
    // Weights reach the far texel edge exactly; the last texel inside is one before it.
    const int maxU = std::max({a.u, b.u, c.u}), maxV = std::max({a.v, b.v, c.v});
    if (maxU > std::min({a.u, b.u, c.u})) {
        for (Corner* corner : {&a, &b, &c}) corner->u -= corner->u == maxU ? 1 : 0;
    }
    if (maxV > std::min({a.v, b.v, c.v})) {
        for (Corner* corner : {&a, &b, &c}) corner->v -= corner->v == maxV ? 1 : 0;
    }
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    const bool faded = tint.a != 255;
    walkTriangle(a, b, c, target, clip, [&](std::uint32_t& pixel, int w0, int w1, int w2, int area) {
        const std::int64_t u = (std::int64_t(w0) * a.u + std::int64_t(w1) * b.u + std::int64_t(w2) * c.u) / area;
        const std::int64_t v = (std::int64_t(w0) * a.v + std::int64_t(w1) * b.v + std::int64_t(w2) * c.v) / area;
        const int column = std::clamp(int(u), 0, source.width - 1), line = std::clamp(int(v), 0, source.height - 1);
        const std::uint32_t texel = source.pixels[std::size_t(line) * std::size_t(source.stride) + column];
        std::uint32_t r = (texel >> 16) & 0xff, g = (texel >> 8) & 0xff, bl = texel & 0xff, al = texel >> 24;
        if (tinted) {
            r = r * tint.r / 255;
            g = g * tint.g / 255;
            bl = bl * tint.b / 255;
        }
        if (faded) {
            al = al * tint.a / 255;
        }
        pixel = blendTruncating(pixel, r, g, bl, al);
    });
}

void drawSolidTriangle(Corner a, Corner b, Corner c, PixelRows target, PixelBox clip, Color4B colour) {
    if (colour.a == 0) {
        return;
    }
    walkTriangle(a, b, c, target, clip, [&](std::uint32_t& pixel, int, int, int, int) {
        pixel = blendTruncating(pixel, colour.r, colour.g, colour.b, colour.a);
    });
}

}  // namespace engine::software
