#pragma once

// The tappable areas a modal box hit-tests its touches against, in registration order.

#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace widgets {

struct TouchArea {
    engine::Rect rect;              // points, window coordinates (origin bottom left)
    int tag = -1;                   // what the area means to its box
    engine::Node* node = nullptr;   // the button it belongs to; not owned, may be null
};

// Whether the point lies in the rectangle, edges included; an empty rectangle holds no point.
bool rectHolds(const engine::Rect& rect, engine::Point point);

// The first area that contains the point, or null.
const TouchArea* findTouchArea(const std::vector<TouchArea>& areas, engine::Point point);

// Appends the area of the node that the tag path reaches from the root (its rectangle on the
// screen); nothing when the path reaches no node. keepNode false records no node.
void addTouchAreaForPath(std::vector<TouchArea>& areas, engine::Node* root, const char* tagPath, int tag,
                         bool keepNode = true);

// The debug overlay of the areas, through the core's helper, when isShowTouchRect is set.
void showTouchAreas(engine::Node* node, const std::vector<TouchArea>& areas);

}  // namespace widgets
