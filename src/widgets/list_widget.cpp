/*
 * Lays cells out in a grid on a content layer and scrolls that layer inside a clipped view,
 * finding the touched cell by arithmetic on the grid. A touch-down selects a cell, moves beyond
 * the tap slop shift the layer and its bar, and a lift near the touch-down goes to the cell under
 * it. Adding, removing and scrolling mark the list dirty, and the next visit hides cells outside
 * the view before drawing. The items vector holds bare pointers while the content layer retains
 * the cells, so both must change together.
 */
#include "src/widgets/list_widget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_values.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/prompt_handler.h"

namespace {

constexpr engine::Color3B kScrollBarColor{84, 50, 51};
constexpr int kContentTag = 10000;
// Movements up to this many points from the touch-down still count as a tap.
constexpr int kTapSlop = 10;

float px(int value) { return static_cast<float>(value); }

engine::Rect scrollBarRect(int heightPixels) {
    const engine::Size points = GameTools::RQ_SIZE_PIXELS_TO_POINTS({8, px(heightPixels)});
    return {0, 0, points.width, points.height};
}

// The larger of the two axis distances, each truncated to a whole number.
int tapDistance(engine::Point from, engine::Point to) {
    // Truncation widens the slop a little: a move of 10.9 points counts as 10 and is still a tap,
    // while 11 is not.
    const int dx = static_cast<int>(to.x - from.x);
    const int dy = static_cast<int>(to.y - from.y);
    return std::max(std::abs(dx), std::abs(dy));
}

}  // namespace

// --- cells ------------------------------------------------------------------------------------

RQListItem::RQListItem(engine::Node* content, int x, int y, int width, int height) : RQListItem(x, y, width, height) {
    if (content) {
        addChild(content);
    }
}

RQListItem::RQListItem(int x, int y, int width, int height) : collw(width), collh(height), collx(x), colly(y) {
    Layer::init();
    autorelease();
}

// Both corners go through the node transform, so the scroll position and any scale on the way up
// are included in the resulting size.
engine::Rect RQListItem::hitRectOnScreen() const {
    const engine::Rect hit = GameTools::RQ_RECT_PIXELS_TO_POINTS(
        {static_cast<float>(collx), static_cast<float>(colly), static_cast<float>(collw), static_cast<float>(collh)});
    const engine::Point low = convertToWorldSpace(hit.origin);
    const engine::Point high = convertToWorldSpace({hit.getMaxX(), hit.getMaxY()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The zero hit rectangle does not stop taps: the list finds its cells by grid place and never
// reads the rectangle.
RQTouchListItem::RQTouchListItem(engine::Node* content, IPromptHandler* handler)
    : RQListItem(content, 0, 0, 0, 0), promptHandler(handler) {}

void RQTouchListItem::touchEndedCallBack(engine::Point /*point*/) {
    if (promptHandler) {
        promptHandler->execute(this);
    }
}

// --- the list ---------------------------------------------------------------------------------

RQListWidget* RQListWidget::listWidgetWithWidthHeight(int viewWidth, int viewHeight, int itemWidth, int itemHeight,
                                                      bool outsideTouch, int touchPriority) {
    auto* list = new RQListWidget();
    if (!list->initWithWidthHeight(viewWidth, viewHeight, itemWidth, itemHeight, outsideTouch, touchPriority)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool RQListWidget::initWithWidthHeight(int viewWidth, int viewHeight, int itemWidthPixels, int itemHeightPixels,
                                       bool outsideTouch, int priority) {
    if (!Layer::init()) {
        return false;
    }
    isOutsideTouch = outsideTouch;
    touchPriority = priority;
    itemWidth = itemWidthPixels;
    itemHeight = itemHeightPixels;
    lastTapIndex = -1;
    isTouching = true;
    selectItem = nullptr;
    isBusy = false;
    tapCount = 0;
    // The extra 8 pixels are the scroll bar's strip. They count in getWidth(), which is why
    // viewWidth() takes them off again. The clip size must be set before anything calls
    // viewHeight(), which reads it back.
    setClipWidthHeight(viewWidth + 8, viewHeight);
    // A cell width of 0 would divide by zero; such a list has one column.
    columnCount = itemWidth > 0 ? std::max(1, viewWidth / itemWidth) : 1;

    contentLayer = engine::Layer::createUnsized();
    contentLayer->setPositionInPixels({0, px(viewHeight)});
    addChild(contentLayer);

    scrollBar = engine::Sprite::create();
    // The bar hangs from its top right corner, so its y position is its top edge. The arithmetic
    // in refresh and ccTouchMoved relies on that.
    scrollBar->setTextureRect(scrollBarRect(viewHeight));
    scrollBar->setColor(kScrollBarColor);
    scrollBar->setAnchorPoint({1, 1});
    scrollBar->setPositionInPixels({px(viewWidth + 8), px(viewHeight)});
    scrollBar->setVisible(false);
    addChild(scrollBar);
    return true;
}

RQListWidget::~RQListWidget() {
    // The content layer is still null when init failed early and the factory deletes the list.
    if (contentLayer) {
        removeAllItems();
    }
}

int RQListWidget::contentHeight() const {
    const int count = static_cast<int>(items.size());
    // Rounds up, so a part-filled last row counts in full: 7 cells in 3 columns give (7 + 2) / 3 =
    // 3 rows, and an empty list gives 0.
    const int rows = (count + columnCount - 1) / columnCount;
    return rows * itemHeight;
}

engine::Point RQListWidget::gridPosition(int index) const {
    // This is the cell's centre, counted row by row. With cells of 100 x 50 in 3 columns, index 4
    // is column 1 of row 1: x = 50 + 100 = 150 and y = -25 - 50 = -75.
    return {px(itemWidth / 2 + (index % columnCount) * itemWidth),
            px(-itemHeight / 2 - (index / columnCount) * itemHeight)};
}

engine::Rect RQListWidget::viewRect() const {
    const engine::Point origin = Utility::getabsolutePos(this);
    const engine::Size size = GameTools::RQ_SIZE_PIXELS_TO_POINTS({px(getWidth()), px(getHeight())});
    return {origin.x, origin.y, size.width, size.height};
}

void RQListWidget::addItem(RQListItem* item) {
    if (!item) {
        return;
    }
    items.push_back(item);
    item->setPositionInPixels(gridPosition(static_cast<int>(items.size()) - 1));
    contentLayer->addChild(item);
    item->setParentListWidget(this);
    refresh();
}

void RQListWidget::addItem(RQListItem* item, int tag) {
    if (!item) {
        return;
    }
    item->setTag(tag);
    contentLayer->setTag(kContentTag);
    addItem(item);
}

// The culling waits for the next visit, so the caller may still position the cell after this call,
// as long as it does so before the list is drawn. Taps ignore that position: getItem goes by the
// cell's index in the grid.
void RQListWidget::addLableItem(RQListItem* item) {
    if (!item) {
        return;
    }
    items.push_back(item);
    contentLayer->addChild(item);
    item->setParentListWidget(this);
    refresh();
}

void RQListWidget::removeItem(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return;
    }
    RQListItem* item = items[static_cast<std::size_t>(index)];
    // Dropped first, because removing the child below may free the cell and leave selectItem
    // dangling.
    if (item == selectItem) {
        selectItem = nullptr;
    }
    items.erase(items.begin() + index);
    contentLayer->removeChild(item, true);

    for (int i = index; i < static_cast<int>(items.size()); ++i) {
        const engine::Point target = GameTools::RQ_POINT_PIXELS_TO_POINTS(gridPosition(i));
        items[static_cast<std::size_t>(i)]->runAction(engine::MoveTo::create(0.1f, target));
    }
    // If the shorter content no longer reaches the bottom of the view, the layer slides back. With
    // a view of 300 and rows of 100, five rows scrolled to the end stand at y 500; removing one
    // leaves a height of 400, so the layer moves down by 100.
    const float contentY = contentLayer->getPositionInPixels().y;
    const int newHeight = contentHeight();
    if (contentY > px(newHeight) && contentY > px(viewHeight())) {
        const float down = contentY - px(std::max(newHeight, viewHeight()));
        contentLayer->runAction(engine::MoveBy::create(0.1f, {0, -GameTools::RQ_NUM_PIXELS_TO_POINTS(down)}));
    }
    // Runs once the slides are over, so that the visibility is worked out from the cells' final
    // places.
    contentLayer->runAction(engine::Sequence::create(engine::Delay::create(0.1f),
                                                     engine::CallFunction::create(this, &RQListWidget::refresh)));
}

// Also scrolls back to the top. The items are cleared before refresh, which then sees a content
// height of 0 and hides the bar.
void RQListWidget::removeAllItems() {
    selectItem = nullptr;
    contentLayer->removeAllChildren(true);
    contentLayer->setPositionInPixels({0, px(viewHeight())});
    items.clear();
    refresh();
}

void RQListWidget::refresh() {
    isDirty = true;
    const int height = contentHeight();
    if (height <= viewHeight()) {
        scrollBar->setVisible(false);
        return;
    }
    scrollBar->setVisible(true);
    // The bar takes the same share of the view as the view takes of the content: a view of 300
    // over 600 of content gives 300 * 300 / 600 = 150.
    const int barHeight = viewHeight() * viewHeight() / height;
    scrollBar->setTextureRect(scrollBarRect(barHeight));
    const engine::Point bar = scrollBar->getPositionInPixels();
    // A bar that has grown while near the bottom would stick out below the view; it is lifted
    // until its lower end sits at 0.
    if (bar.y - px(barHeight) < 0) {
        scrollBar->setPositionInPixels({bar.x, px(barHeight)});
    }
}

RQListItem* RQListWidget::getItem(engine::Point point) const {
    if (items.empty() || itemWidth <= 0 || itemHeight <= 0) {
        return nullptr;
    }
    const engine::Size cell = GameTools::RQ_SIZE_PIXELS_TO_POINTS({px(itemWidth), px(itemHeight)});
    // Rows run downward from the layer's origin, hence the minus sign. With cells of 100 x 50
    // points in 3 columns, the point (250, -120) gives 2.5 and 2.4, so column 2, row 2 and index 2
    // * 3 + 2 = 8.
    const double columnValue = point.x / cell.width;
    const double rowValue = -point.y / cell.height;
    // Converting a floating-point value that does not fit an int is undefined, so far-off points
    // are turned away before the casts.
    if (std::abs(columnValue) > 1e6 || std::abs(rowValue) > 1e6) {
        return nullptr;
    }
    const int column = static_cast<int>(columnValue);
    const int row = static_cast<int>(rowValue);
    // Without this test a point right of the last column would land on a cell of the next row.
    if (column >= columnCount) {
        return nullptr;
    }
    const long index = static_cast<long>(row) * columnCount + column;
    if (index < 0 || index >= static_cast<long>(items.size())) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(index)];
}

int RQListWidget::getItemIndex(const RQListItem* item) const {
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

engine::Point RQListWidget::conventToPanel(engine::Point glPoint) const {
    return contentLayer->convertToNodeSpace(glPoint);
}

bool RQListWidget::containsTouch(const engine::Touch* touch) const {
    return touch && viewRect().containsPoint(touch->getLocation());
}

void RQListWidget::setFirTouch() {
    if (items.empty()) {
        return;
    }
    // The grid place of index -1, truncated toward zero: just outside cell 0, which getItem
    // still finds there.
    const engine::Point point = GameTools::RQ_POINT_PIXELS_TO_POINTS(gridPosition(-1));
    // The point works out for one column and for several. With one it is half a cell above cell 0,
    // so the row is -0.5; with more it is half a cell to the left, so the column is -0.5. Both
    // truncate to 0.
    if (selectItem) {
        selectItem->unSelect();
    }
    selectItem = items.front();
    engine::RefPtr<RQListItem> keep(selectItem);
    selectItem->touchBeganCallBack(point);
    keep->select();
    keep->drawInfoPanel();
}

void RQListWidget::update() {
    if (selectItem) {
        selectItem->drawInfoPanel();
    }
}

void RQListWidget::onEnter() {
    // The priority is read here, so a changed touchPriority counts only from the next time the
    // list enters the scene.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority, true);
    ClipLayer::onEnter();
}

void RQListWidget::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    ClipLayer::onExit();
}

bool RQListWidget::ccTouchBegan(engine::Touch* touch) {
    if ((getParent() && !getParent()->isVisible()) || !isVisible()) {
        return false;
    }
    const engine::Point location = touch->getLocation();
    touchBeganPoint = location;
    if (!viewRect().containsPoint(location)) {
        return false;
    }
    const engine::Point contentPoint = conventToPanel(location);
    RQListItem* item = getItem(contentPoint);
    // The old selection is dropped even when the touch hits no cell, so touching an empty place
    // leaves nothing selected.
    if (selectItem) {
        selectItem->unSelect();
    }
    selectItem = item;
    if (item) {
        // The cell's callback may remove the cell from the list.
        engine::RefPtr<RQListItem> keep(item);
        item->touchBeganCallBack(contentPoint);
        item->select();
    }
    isTouching = true;
    // With isOutsideTouch the touch is left unclaimed although the cell has been selected; the
    // screen then has to pass on the moves and the end itself.
    return !isOutsideTouch;
}

void RQListWidget::ccTouchMoved(engine::Touch* touch) {
    if (!isTouching) {
        return;
    }
    const engine::Point previous = touch->getPreviousLocationInView();
    const engine::Point current = touch->getLocationInView();
    const float moveY = current.y - previous.y;
    if (current.x == previous.x && moveY == 0) {
        return;
    }
    // The distance is measured from the touch-down, not from the last move, so the content stays
    // still whenever the finger is back within the slop.
    if (tapDistance(touchBeganPoint, touch->getLocation()) <= kTapSlop) {
        return;
    }
    lastTapIndex = -1;
    const int height = contentHeight();
    if (height <= viewHeight()) {
        isDirty = true;
        return;
    }
    // View y grows downward: the content follows the finger.
    const float contentY = contentLayer->getPositionInPixels().y;
    // The early return above guarantees that the lower bound is below the upper one, which
    // std::clamp requires. A finger moving up makes moveY negative and so raises the layer,
    // showing later rows.
    const int newY = std::clamp(static_cast<int>(contentY - GameTools::RQ_NUM_POINTS_TO_PIXELS(moveY)), viewHeight(),
                                height);
    contentLayer->setPositionInPixels({contentLayer->getPositionInPixels().x, px(newY)});
    const engine::Point bar = scrollBar->getPositionInPixels();
    // Maps the scroll range onto the bar's travel. With a view of 300 and content of 600, newY 300
    // puts the bar's top at 300, and newY 600 puts it at 300 - 300 * 300 / 600 = 150, where a bar
    // 150 high just touches the bottom.
    scrollBar->setPositionInPixels({bar.x, px(viewHeight() - (newY - viewHeight()) * viewHeight() / height)});
    isDirty = true;
}

void RQListWidget::ccTouchEnded(engine::Touch* touch) {
    if (!isTouching) {
        return;
    }
    const engine::Point location = touch->getLocation();
    if (tapDistance(touchBeganPoint, location) <= kTapSlop) {
        const engine::Point contentPoint = conventToPanel(location);
        // The tap goes to the cell under the lifted finger, which within the slop may be a
        // neighbour of the selected one. The cell is held because its callback may remove it from
        // the list.
        if (RQListItem* item = getItem(contentPoint)) {
            engine::RefPtr<RQListItem> keep(item);
            item->touchEndedCallBack(contentPoint);
        }
    }
    isTouching = false;
}

void RQListWidget::cullItems() {
    const engine::Point content = contentLayer->getPositionInPixels();
    const float viewRight = px(getWidth());
    const float viewTop = px(getHeight());
    for (RQListItem* item : items) {
        const engine::Point at = item->getPositionInPixels();
        // Cell positions are centres in the content layer; adding the layer's position gives view
        // coordinates. At the top of a view of 300, a first cell 100 high has its centre at -50,
        // so its bottom is -50 + 300 - 50 = 200.
        const float left = at.x + content.x - px(itemWidth) / 2;
        const float bottom = at.y + content.y - px(itemHeight) / 2;
        // Touching the view's edge counts as showing.
        const bool shows = left <= viewRight && left + px(itemWidth) >= 0 && bottom <= viewTop &&
                           bottom + px(itemHeight) >= 0;
        item->setVisible(shows);
    }
}

void RQListWidget::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToSurface) {
    if (isDirty) {
        cullItems();
        isDirty = false;
    }
    ClipLayer::visit(renderer, parentToSurface);
}
