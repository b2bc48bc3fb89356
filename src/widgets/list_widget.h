#pragma once

// RQListWidget: a clipped view of a fixed size in which cells of one size stand in a grid and
// scroll vertically under the finger, with a thin scroll bar on the right. RQListItem is the cell
// base; RQTouchListItem hands every tap to a prompt handler.
//
// Lengths handed to the list are pixels of the 960 x 640 design; touch positions are points.
// The content layer's origin is the view's top-left corner and cells run downward from it; its
// y position (pixels) is the scroll state: the view height at the top, at most the content height.

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/clip_layer.h"

namespace engine {
class Sprite;
}

class IPromptHandler;
class RQListWidget;

class RQListItem : public engine::Layer {
public:
    // The hit rectangle (x, y, width, height) is in the cell's own pixels around its centre. The
    // cell is autoreleased on construction: hand it to a list before the pool drains.
    RQListItem(engine::Node* content, int x, int y, int width, int height);
    RQListItem(int x, int y, int width, int height);

    virtual void select() { isSelected = true; }
    virtual void unSelect() { isSelected = false; }
    // Points in the list's content coordinates.
    virtual void touchBeganCallBack(engine::Point point) { (void)point; }
    virtual void touchEndedCallBack(engine::Point point) { (void)point; }
    virtual void setPriceDiscount(float factor) { (void)factor; }
    virtual void drawInfoPanel() {}

    void setParentListWidget(RQListWidget* list) { parentListWidget = list; }
    RQListWidget* getParentListWidget() const { return parentListWidget; }
    int getCollx() const { return collx; }
    int getColly() const { return colly; }
    int getCollw() const { return collw; }
    int getCollh() const { return collh; }
    // The hit rectangle on the screen, in GL points: where a player sees and touches the cell.
    engine::Rect hitRectOnScreen() const;

    RQListWidget* parentListWidget = nullptr;  // not owned
    bool isSelected = false;
    int collw = 0;
    int collh = 0;
    int collx = 0;
    int colly = 0;
};

class RQTouchListItem : public RQListItem {
public:
    // The handler is not owned.
    RQTouchListItem(engine::Node* content, IPromptHandler* handler);
    // Runs the handler with the cell; the result is ignored.
    void touchEndedCallBack(engine::Point point) override;

    IPromptHandler* promptHandler = nullptr;
};

class RQListWidget : public ClipLayer {
public:
    // Autoreleased. outsideTouch: the screen drives the touches itself (the list lets them pass).
    static RQListWidget* listWidgetWithWidthHeight(int viewWidth, int viewHeight, int itemWidth, int itemHeight,
                                                   bool outsideTouch, int touchPriority);
    bool initWithWidthHeight(int viewWidth, int viewHeight, int itemWidth, int itemHeight, bool outsideTouch,
                             int touchPriority);

    // Appends the cell at its grid place; the list retains it through its content layer.
    void addItem(RQListItem* item);
    // Also tags the cell and gives the content layer the tag 10000.
    void addItem(RQListItem* item, int tag);
    // Appends without placing: the caller positions the cell.
    void addLableItem(RQListItem* item);
    // The cells after it slide into place over 0.1 s; an index outside the list does nothing.
    void removeItem(int index);
    void removeItem(RQListItem* item) { removeItem(getItemIndex(item)); }
    void removeAllItems();
    // Recomputes the scroll bar and marks the cells' visibility for recomputing.
    void refresh();

    // The cell under a point of the content layer (points), or null.
    RQListItem* getItem(engine::Point point) const;
    int getItemIndex(const RQListItem* item) const;
    // The index must lie in 0 .. getListSize() - 1.
    RQListItem* getListItem(int index) const { return items[static_cast<std::size_t>(index)]; }
    int getListSize() const { return static_cast<int>(items.size()); }
    RQListItem* getSelectItem() const { return selectItem; }
    // The visible part of the list on the screen, in GL points.
    engine::Rect viewRect() const;
    int getItemWidth() const { return itemWidth; }
    int getItemHeight() const { return itemHeight; }
    // A GL point in the content layer's coordinates.
    engine::Point conventToPanel(engine::Point glPoint) const;
    bool containsTouch(const engine::Touch* touch) const;
    // Selects cell 0 as if it had been touched, and lets it draw its details.
    void setFirTouch();
    // The selected cell's drawInfoPanel; a plain operation, not a frame tick.
    using engine::Node::update;
    void update();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToSurface) override;

    RQListWidget() = default;
    ~RQListWidget() override;

    // Public: the hero information screen and the cells read and write them directly.
    bool isBusy = false;
    unsigned int tapCount = 0;
    int lastTapIndex = -1;
    engine::Layer* contentLayer = nullptr;
    RQListItem* selectItem = nullptr;
    engine::Point touchBeganPoint;
    bool isTouching = true;
    bool isDirty = false;
    int itemWidth = 0;
    int itemHeight = 0;
    int columnCount = 1;
    std::vector<RQListItem*> items;
    engine::Sprite* scrollBar = nullptr;
    bool isOutsideTouch = false;
    int touchPriority = 0;

private:
    int viewWidth() const { return getWidth() - 8; }
    int viewHeight() const { return getHeight(); }
    int contentHeight() const;
    // Pixels, in the content layer.
    engine::Point gridPosition(int index) const;
    void cullItems();
};
