#pragma once

// The scrolling tip of the town screens: a clipped window in which a colour-marked text rises by
// the window's height plus its own, jumps back and rises again, forever.

#include <string>

#include "engine/base/geometry.h"

class ClipLayer;

namespace town {

// width x height design pixels, the lower-left corner at the point (pixels); autoreleased, null
// when the window cannot be built.
ClipLayer* makeScrollingTip(const std::string& text, int width, int height, float secondsPerPass, engine::Point at,
                            int fontSize);

}  // namespace town
