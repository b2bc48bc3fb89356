#pragma once

#include "engine/base/geometry.h"
#include "engine/render/sdl/software_blend.h"

namespace engine::software {

// Draws source's `from` box stretched to the `to` box of target (both in whole pixels), only where
// target lies inside `clip`: each texel times tint, blended by its alpha times the tint's alpha. The
// texels are those SDL's software stretch picks: with `linear` its bilinear filter (7-bit weights,
// pixel centres, edges held), otherwise the nearest texel stepping in 16.16 fixed point from half a
// step; they blend with the truncating steps of SDL's blits. The stretch is of the whole box,
// clipping only what is drawn, as SDL does for a box that leaves the surface.
void stretch(const TexelRows& source, PixelBox from, PixelRows target, PixelBox to, PixelBox clip, Color4B tint,
             bool linear, bool opaqueSource);

}  // namespace engine::software
