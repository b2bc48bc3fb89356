#pragma once

// Where a tutorial step's text box goes: its own place when that leaves what the step shows
// (the hole, the hand, a copy of a node over the dimmer) uncovered, otherwise the nearest place
// on the window that does. Rectangles in window points.

#include <vector>

#include "engine/base/geometry.h"

namespace teach_box {

// How far the box must move (zero when its own place is clear). When no place on the window is
// clear, the move that leaves the least of the kept rectangles covered.
engine::Point clearingMove(const engine::Rect& box, const std::vector<engine::Rect>& keepClear, engine::Size window);

}  // namespace teach_box
