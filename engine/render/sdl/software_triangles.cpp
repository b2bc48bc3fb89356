#include "engine/render/sdl/software_triangles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace engine::software {

namespace {

// Corners carry one bit below the pixel, so that pixel centres fall on whole numbers.
constexpr int kSubBits = 1;
constexpr int kChunk = 256;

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

// floor(n / d) for d > 0.
inline std::int64_t floorDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// The columns 0..count-1 where value + step * x >= 0, as [first, last] (empty when first > last).
inline void keepInside(std::int64_t value, std::int64_t step, int count, int& first, int& last) {
    if (step == 0) {
        if (value < 0) first = count;
        return;
    }
    if (step > 0) {
        first = int(std::max<std::int64_t>(first, floorDiv(-value + step - 1, step)));
    } else {
        last = int(std::min<std::int64_t>(last, floorDiv(value, -step)));
    }
}

// Walks the pixel centres inside the triangle a row span at a time: span(out, count, w0, w1,
// w2, w0Right, w1Right, w2Right, area) gets the barycentric weights of corners a, b and c (whole
// numbers summing to area) at the span's first pixel and their steps one pixel right. Each row's
// span is solved from the three edges instead of testing every pixel of the bounding box.
template <class Span>
void walkTriangle(Corner ca, Corner cb, Corner cc, PixelRows target, PixelBox clip, Span span) {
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
    // A pixel centre on an edge belongs to the triangle only on a top or left edge.
    const int bias0 = isTopLeft(b, c, clockwise) ? 0 : -1, bias1 = isTopLeft(c, a, clockwise) ? 0 : -1,
              bias2 = isTopLeft(a, b, clockwise) ? 0 : -1;
    for (int y = 0; y < box.height; ++y) {
        int first = 0, last = box.width - 1;
        keepInside(w0Row + bias0, w0Right, box.width, first, last);
        keepInside(w1Row + bias1, w1Right, box.width, first, last);
        keepInside(w2Row + bias2, w2Right, box.width, first, last);
        if (first <= last) {
            std::uint32_t* row = target.pixels + std::size_t(box.y + y) * std::size_t(target.stride) + box.x;
            span(row + first, last - first + 1, w0Row + first * w0Right, w1Row + first * w1Right,
                 w2Row + first * w2Right, w0Right, w1Right, w2Right, area);
        }
        w0Row += w0Down;
        w1Row += w1Down;
        w2Row += w2Down;
    }
}

// floor(numerator / area) along a span, stepped by additions: the quotient and the remainder move
// by the step's own quotient and remainder, so no pixel divides.
class Interpolant {
public:
    Interpolant(std::int64_t numerator, std::int64_t step, std::int64_t area) : area_(area) {
        quotient_ = floorDiv(numerator, area);
        remainder_ = numerator - quotient_ * area;
        stepQuotient_ = floorDiv(step, area);
        stepRemainder_ = step - stepQuotient_ * area;
    }
    std::int64_t value() const { return quotient_; }
    void advance() {
        quotient_ += stepQuotient_;
        remainder_ += stepRemainder_;
        if (remainder_ >= area_) {
            remainder_ -= area_;
            ++quotient_;
        }
    }

private:
    std::int64_t area_, quotient_, remainder_, stepQuotient_, stepRemainder_;
};

}  // namespace

RQ_PIXEL_LOOP void drawTexturedTriangle(const PixelRows& source, Corner a, Corner b, Corner c, PixelRows target,
                                        PixelBox clip, Color4B tint) {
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
    walkTriangle(a, b, c, target, clip,
                 [&](std::uint32_t* out, int count, int w0, int w1, int w2, int w0Right, int w1Right, int w2Right,
                     int area) {
                     // A texel coordinate along the span: (w0 a + w1 b + w2 c) / area, cut.
                     auto along = [&](int Corner::*coordinate) {
                         const std::int64_t ta = a.*coordinate, tb = b.*coordinate, tc = c.*coordinate;
                         return Interpolant(w0 * ta + w1 * tb + w2 * tc, w0Right * ta + w1Right * tb + w2Right * tc,
                                            area);
                     };
                     Interpolant u = along(&Corner::u), v = along(&Corner::v);
                     // The texels a chunk at a time, then blended as SDL's blits blend them.
                     std::uint32_t texels[kChunk];
                     for (int done = 0; done < count; done += kChunk) {
                         const int chunk = std::min(kChunk, count - done);
                         for (int i = 0; i < chunk; ++i, u.advance(), v.advance()) {
                             const int column = std::clamp(int(u.value()), 0, source.width - 1);
                             const int line = std::clamp(int(v.value()), 0, source.height - 1);
                             texels[i] = source.pixels[std::size_t(line) * std::size_t(source.stride) + column];
                         }
                         blendSpanTruncating(out + done, texels, chunk, tint);
                     }
                 });
}

void drawSolidTriangle(Corner a, Corner b, Corner c, PixelRows target, PixelBox clip, Color4B colour) {
    if (colour.a == 0) {
        return;
    }
    walkTriangle(a, b, c, target, clip, [&](std::uint32_t* out, int count, int, int, int, int, int, int, int) {
        for (int i = 0; i < count; ++i) out[i] = blendTruncating(out[i], colour.r, colour.g, colour.b, colour.a);
    });
}

}  // namespace engine::software
