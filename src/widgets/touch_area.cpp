/*
 * Keeps a caller-owned list of tappable rectangles and searches it. addTouchAreaForPath stores a
 * rectangle measured at that moment, so a node that moves later leaves its area behind. Hit tests
 * and the debug overlay both read these stored rectangles.
 */
#include "src/widgets/touch_area.h"

#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/widget_seams.h"

namespace widgets {

bool rectHolds(const engine::Rect& rect, engine::Point point) {
    return rect.size.width > 0 && rect.size.height > 0 && rect.containsPoint(point);
}

// Where areas overlap, the one registered earlier wins. The result points into the vector, so
// adding areas afterwards may leave it dangling.
const TouchArea* findTouchArea(const std::vector<TouchArea>& areas, engine::Point point) {
    for (const TouchArea& area : areas) {
        if (rectHolds(area.rect, point)) {
            return &area;
        }
    }
    return nullptr;
}

void addTouchAreaForPath(std::vector<TouchArea>& areas, engine::Node* root, const char* tagPath, int tag,
                         bool keepNode) {
    engine::Node* node = Utility::getNodeByTag(root, tagPath, 0);
    if (!node) {
        return;
    }
    areas.push_back({Utility::getNodeRectInScreen(root, pointZero, tagPath, 0), tag, keepNode ? node : nullptr});
}

void showTouchAreas(engine::Node* node, const std::vector<TouchArea>& areas) {
    if (!isShowTouchRect) {
        return;
    }
    std::vector<engine::Rect> rects;
    rects.reserve(areas.size());
    for (const TouchArea& area : areas) {
        rects.push_back(area.rect);
    }
    widgetSeams().showTouchRect(node, rects, 100, 999999);
}

}  // namespace widgets
