#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <optional>

#include "engine/render/sdl/software_blend.h"

// The quads the direct paths draw themselves, recognised from the vertices SDL would be given
// (surface pixels from the top left; corners bottom-left, bottom-right, top-left, top-right).
namespace engine::software {

// The box of a quad whose edges run along the surface's axes (in either turn of a quarter); none
// for a turned or skewed quad.
std::optional<SDL_FRect> uprightBox(const SDL_Vertex (&v)[4]);

// The whole pixels SDL's software renderer fills for an upright box: edges truncated toward zero,
// and at least one pixel across.
PixelBox pixelsOf(const SDL_FRect& box);

bool sameColour(const SDL_Vertex (&v)[4]);

// An upright textured quad that shows its texels one to a pixel: which texels, where, mirrored or
// not. None for anything turned, skewed, scaled or between texels, which SDL draws instead.
struct UprightCopy {
    PixelBox from;
    int x = 0, y = 0;
    bool mirrorX = false, mirrorY = false;
};
std::optional<UprightCopy> uprightCopy(const SDL_Vertex (&v)[4], int width, int height);

// An upright textured quad shown scaled, not mirrored: the texels SDL's software renderer takes
// for it (texture coordinates to whole texels, truncated) and the pixels it fills (as pixelsOf).
// None for anything else, and for coordinates outside the texture, which SDL draws as triangles.
struct UprightStretch {
    PixelBox from;
    PixelBox to;
};
std::optional<UprightStretch> uprightStretch(const SDL_Vertex (&v)[4], int width, int height);

}  // namespace engine::software
