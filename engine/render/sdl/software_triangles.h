#pragma once

#include "engine/base/geometry.h"
#include "engine/render/sdl/software_blend.h"

namespace engine::software {

// One corner of a triangle as SDL's software renderer takes it: truncated to whole pixels of the
// target and whole texels of the source.
struct Corner {
    int x = 0, y = 0;  // target pixels from the top left
    int u = 0, v = 0;  // source texels (textured triangles only)
};

// The triangles below give the pixels, texels and blend SDL's software renderer gives the same
// triangle (pixel centres inside, ties to the top and left edges, the nearest texel by whole-number
// barycentric weights, truncating blends), so that pictures do not change with the path taken; they
// only skip SDL's generic per-pixel machinery, which costs several times as much.

// Source texels times tint, blended over target inside clip.
void drawTexturedTriangle(const PixelRows& source, Corner a, Corner b, Corner c, PixelRows target, PixelBox clip,
                          Color4B tint);
// One colour blended over target inside clip.
void drawSolidTriangle(Corner a, Corner b, Corner c, PixelRows target, PixelBox clip, Color4B colour);

}  // namespace engine::software
