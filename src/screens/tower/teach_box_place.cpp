/*
 * Picks a shift for a box by trying places on a grid across the window and measuring how much of
 * the kept rectangles each would cover. Less cover wins first, and distance settles ties. A box
 * that covers nothing stays put without a search.
 */
#include "src/screens/tower/teach_box_place.h"

#include <algorithm>
#include <cmath>

namespace teach_box {
namespace {

// Finer steps find no better place a player would notice.
constexpr float kStep = 4;

// Overlaps are summed per rectangle, so a spot shared by two kept rectangles counts twice.
// Touching edges count as nothing.
float coveredArea(const engine::Rect& box, const std::vector<engine::Rect>& keepClear) {
    float area = 0;
    for (const engine::Rect& kept : keepClear) {
        const float w = std::min(box.getMaxX(), kept.getMaxX()) - std::max(box.getMinX(), kept.getMinX());
        const float h = std::min(box.getMaxY(), kept.getMaxY()) - std::max(box.getMinY(), kept.getMinY());
        if (w > 0 && h > 0) area += w * h;
    }
    return area;
}

}  // namespace

engine::Point clearingMove(const engine::Rect& box, const std::vector<engine::Rect>& keepClear, engine::Size window) {
    if (coveredArea(box, keepClear) <= 0) return {0, 0};
    // The box stays whole on the window where it fits; a box wider than the window keeps its x.
    const float lowX = box.size.width <= window.width ? -box.getMinX() : 0;
    // A box 100 wide at x 10 on a 320 wide window may move by -10 to 210.
    const float highX = box.size.width <= window.width ? window.width - box.getMaxX() : 0;
    const float lowY = box.size.height <= window.height ? -box.getMinY() : 0;
    const float highY = box.size.height <= window.height ? window.height - box.getMaxY() : 0;
    engine::Point best{0, 0};
    float bestCover = coveredArea(box, keepClear);
    float bestDistance = 0;
    // The extra half point keeps rounding in the repeated additions from dropping the last step at
    // the far edge.
    for (float dy = lowY; dy <= highY + 0.5f; dy += kStep) {
        for (float dx = lowX; dx <= highX + 0.5f; dx += kStep) {
            const engine::Rect moved{box.getMinX() + dx, box.getMinY() + dy, box.size.width, box.size.height};
            const float cover = coveredArea(moved, keepClear);
            const float distance = std::hypot(dx, dy);
            if (cover < bestCover || (cover == bestCover && distance < bestDistance)) {
                best = {dx, dy};
                bestCover = cover;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace teach_box
