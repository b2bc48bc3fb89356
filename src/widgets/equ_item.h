#pragma once

// RQEquItem: a grid-list cell showing one of the hero's consumable items with its count. A tap
// shows the item's name and description in a box beside the list (tag 1234 on the list's parent)
// and moves the highlight to the tapped cell. The list holds item cells under the cell tags 0 to
// itemCount - 1.

#include "engine/base/geometry.h"
#include "src/widgets/list_widget.h"

class RQItem;

class RQEquItem : public RQListItem {
public:
    static constexpr int kContentTag = 101;
    static constexpr int kHighlightTag = 111;
    static constexpr int kItemBoxTag = 1234;

    // The item is not retained: the hero's item list owns it.
    RQEquItem(RQItem* item, int itemCount, bool isHighlighted);

    void touchBeganCallBack(engine::Point point) override;
    void touchEndedCallBack(engine::Point point) override;

    RQItem* getItem() const { return item; }
    engine::Point getTouchPoint() const { return touchPoint; }
    bool isHighlightShown() const;

private:
    void creatEquipmentSprite(RQItem* shown);
    bool holds(engine::Point point, engine::Point& local) const;

    RQItem* item = nullptr;
    int itemCount = 0;
    engine::Point touchPoint;  // pixels, relative to the cell
    bool isHighlighted = false;
};
