#pragma once

// The hero screens' buttons: the first touch rectangle of a screen's list that holds a point.

#include "engine/base/geometry.h"
#include "src/core/touch_rect.h"

namespace hero_screens {

// Null when no rectangle holds the point.
inline const TouchRect* firstRectHolding(const TouchRectList& list, engine::Point point) {
    for (const TouchRect& rect : list) {
        if (rect.rect.containsPoint(point)) return &rect;
    }
    return nullptr;
}

}  // namespace hero_screens
