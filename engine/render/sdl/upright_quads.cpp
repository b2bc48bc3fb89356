/*
 * Recognises axis-aligned quads by comparing their vertex coordinates, so that they can be handled
 * as plain rectangles. uprightBox looks at positions alone and accepts either turn, while
 * uprightCopy and uprightStretch first go through uprightWithTexels and so accept only edges in
 * the unturned order. Each refuses with nullopt rather than approximate, and no state is kept
 * between calls.
 */
#include "engine/render/sdl/upright_quads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::software {

namespace {

// A texel position that is a whole number (up to float noise), or -1.
int wholeTexel(float coordinate, int size) {
    // With a size of 64, 0.25 gives 16 and is accepted, while 0.26 gives 16.64, which is 0.36 from
    // 17, and returns -1. A coordinate left of the texture can return its own negative number, so
    // callers test for below zero, not for -1.
    const float texel = coordinate * float(size);
    const long rounded = std::lround(texel);
    return std::fabs(texel - float(rounded)) < 1e-3f ? int(rounded) : -1;
}

// Corners bottom-left, bottom-right, top-left, top-right on the surface's axes, with texture
// coordinates that run along the same axes.
bool uprightWithTexels(const SDL_Vertex (&v)[4]) {
    const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[3];
    return a.position.y == b.position.y && c.position.y == d.position.y && a.position.x == c.position.x &&
           b.position.x == d.position.x && a.tex_coord.x == c.tex_coord.x && b.tex_coord.x == d.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && c.tex_coord.y == d.tex_coord.y;
}

}  // namespace

std::optional<SDL_FRect> uprightBox(const SDL_Vertex (&v)[4]) {
    const SDL_FPoint &a = v[0].position, &b = v[1].position, &c = v[2].position, &d = v[3].position;
    // The edge from a to b is horizontal in the first case and vertical in the second, a quarter
    // turn. The comparisons are exact, so even a slight rotation fails both.
    const bool rows = a.y == b.y && c.y == d.y && a.x == c.x && b.x == d.x;
    const bool columns = a.x == b.x && c.x == d.x && a.y == c.y && b.y == d.y;
    if (!rows && !columns) {
        return std::nullopt;
    }
    // In both cases a and d are opposite corners, so their minimum and maximum span the box even
    // when it is flipped.
    const float left = std::min(a.x, d.x), top = std::min(a.y, d.y);
    return SDL_FRect{left, top, std::max(a.x, d.x) - left, std::max(a.y, d.y) - top};
}

PixelBox pixelsOf(const SDL_FRect& box) {
    // Position and size are truncated separately: x 10.7 with width 2.6 gives pixels 10 and 11,
    // although the right edge lies at 13.3.
    return {int(box.x), int(box.y), std::max(int(box.w), 1), std::max(int(box.h), 1)};
}

bool sameColour(const SDL_Vertex (&v)[4]) {
    auto same = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
    return same(v[0].color, v[1].color) && same(v[0].color, v[2].color) && same(v[0].color, v[3].color);
}

std::optional<UprightCopy> uprightCopy(const SDL_Vertex (&v)[4], int width, int height) {
    const SDL_Vertex &a = v[0], &b = v[1], &c = v[2];  // bottom-left, bottom-right, top-left
    if (!uprightWithTexels(v)) {
        return std::nullopt;
    }
    const int u0 = wholeTexel(a.tex_coord.x, width), u1 = wholeTexel(b.tex_coord.x, width);
    const int v0 = wholeTexel(a.tex_coord.y, height), v1 = wholeTexel(c.tex_coord.y, height);
    // Equal texel positions would leave an empty source rectangle.
    if (u0 < 0 || u1 < 0 || v0 < 0 || v1 < 0 || u0 == u1 || v0 == v1) {
        return std::nullopt;
    }
    const float across = b.position.x - a.position.x, down = a.position.y - c.position.y;
    // One texel to a pixel means equal lengths: 16 texels must cover 16 pixels, within the same
    // float tolerance as wholeTexel.
    if (std::fabs(std::fabs(across) - float(std::abs(u1 - u0))) > 1e-3f ||
        std::fabs(std::fabs(down) - float(std::abs(v0 - v1))) > 1e-3f) {
        return std::nullopt;
    }
    UprightCopy copy;
    copy.from = {std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v0 - v1)};
    copy.x = int(std::min(a.position.x, b.position.x));
    copy.y = int(std::min(a.position.y, c.position.y));
    // Only opposite directions count as mirrored; a quad flipped in both position and texels comes
    // out plain. With x running from 50 to 34 and u from 0 to 16, across is -16, so mirrorX is
    // true and copy.x is 34.
    copy.mirrorX = (across > 0) != (u1 > u0);
    copy.mirrorY = (down > 0) != (v0 > v1);
    return copy;
}

std::optional<UprightStretch> uprightStretch(const SDL_Vertex (&v)[4], int width, int height) {
    const SDL_Vertex &a = v[0], &b = v[1], &c = v[2];  // bottom-left, bottom-right, top-left
    if (!uprightWithTexels(v)) {
        return std::nullopt;
    }
    const float u0 = a.tex_coord.x, u1 = b.tex_coord.x, vTop = c.tex_coord.y, vBottom = a.tex_coord.y;
    const bool inside = u0 >= 0 && u0 <= 1 && u1 >= 0 && u1 <= 1 && vTop >= 0 && vTop <= 1 && vBottom >= 0 &&
                        vBottom <= 1;
    // Surface rows run downwards: the top edge has the smaller y and, unmirrored, the smaller v.
    if (!inside || !(b.position.x > a.position.x && u1 > u0 && a.position.y > c.position.y && vBottom > vTop)) {
        return std::nullopt;
    }
    UprightStretch stretch;
    const int x = int(u0 * float(width)), y = int(vTop * float(height));
    // The size is measured from the truncated start, not from the exact one: texels 2.5 to 6.2
    // give x 2 and width int(4.2) = 4, where the exact span of 3.7 would give 3.
    stretch.from = {x, y, int(u1 * float(width) - float(x)), int(vBottom * float(height) - float(y))};
    // A span of less than one texel truncates to zero and has nothing to stretch.
    if (stretch.from.width <= 0 || stretch.from.height <= 0) {
        return std::nullopt;
    }
    stretch.to = pixelsOf({a.position.x, c.position.y, b.position.x - a.position.x, a.position.y - c.position.y});
    return stretch;
}

}  // namespace engine::software
