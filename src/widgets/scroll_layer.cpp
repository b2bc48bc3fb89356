/*
 * Stacks nodes in a content layer whose origin starts at the top edge of the view, so sub-nodes
 * lie at negative y and scrolling down means raising the content. Adding and removing nodes keeps
 * nextPosition_, totalHeight_ and the bar in step, and the tags must run from 0 without holes,
 * because lookups, taps and the next free index depend on them. A touch is noted in ccTouchBegan,
 * drags the content in ccTouchMoved, and in ccTouchEnded chooses a sub-node unless the content has
 * moved too far.
 */
#include "src/widgets/scroll_layer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/layer_color.h"
#include "src/core/game_tools_values.h"

namespace {

float px(double value) { return static_cast<float>(value); }
float heightOf(const engine::Node* node) { return node->getContentSizeInPixels().height; }
constexpr int kDragSlop = 10;

}  // namespace

ScrollLayer* ScrollLayer::layerWithWidthAndHeight(int width, int height) {
    auto* layer = new ScrollLayer();
    // The size must be set before initScrollLayer, which places the content and the bar by it. A
    // layer that fails is deleted directly, as it is not yet in the autorelease pool.
    layer->setClipWidthHeight(width, height);
    if (!layer->initScrollLayer()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ScrollLayer::initScrollLayer() {
    if (!Layer::init()) {
        return false;
    }
    content_ = engine::Layer::createUnsized();
    content_->setPositionInPixels({0, px(getHeight())});
    addChild(content_);
    gap_ = 5;
    nextPosition_ = {};
    chosenIndex_ = previousChosenIndex_ = -1;
    const engine::Size bar = GameTools::RQ_SIZE_PIXELS_TO_POINTS({8, 0});
    scrollBar_ = engine::LayerColor::create({0, 0, 0, 128}, bar.width, bar.height);
    scrollBar_->setAnchorPoint({0, 1});
    scrollBar_->setPositionInPixels({px(getWidth() - 20), px(getHeight())});
    addChild(scrollBar_);
    totalHeight_ = 0;
    choosedCallback_ = nullptr;
    touchCallback_ = nullptr;
    // With an empty stack this hides the bar.
    setScrollBarHeight();
    return true;
}

ScrollLayer::~ScrollLayer() {
    // The sub-nodes go first, so that their textures are unused when the cache is asked.
    if (content_) {
        content_->removeAllChildren(true);
    }
    engine::TextureCache::getInstance().removeUnusedTextures();
}

engine::Node* ScrollLayer::getScrollBar() const { return scrollBar_; }

int ScrollLayer::subNodeCount() const { return content_ ? static_cast<int>(content_->getChildrenCount()) : 0; }

engine::Node* ScrollLayer::getSubNodeByIndex(int index) const {
    return content_ ? content_->getChildByTag(index) : nullptr;
}

void ScrollLayer::addSubNode(engine::Node* node) {
    if (!node) {
        return;
    }
    // With a gap of 5, a first node 100 high is placed at y -100 and leaves the next position at
    // -105 and the total at 105. A second one 50 high goes to -155, leaving -160 and 160. The
    // content size is used, so a node's scale is not counted.
    const float height = heightOf(node);
    node->setAnchorPoint({0, 0});
    node->setPositionInPixels({nextPosition_.x, nextPosition_.y - height});
    // The count before the add is the next free index and becomes the tag.
    content_->addChild(node, node->getZOrder(), subNodeCount());
    nextPosition_.y -= height + px(gap_);
    totalHeight_ = static_cast<int>(px(totalHeight_ + gap_) + height);
    setScrollBarHeight();
}

void ScrollLayer::insertSubNode(engine::Node* node, int index) {
    engine::Node* place = index == -1 ? nullptr : getSubNodeByIndex(index);
    // Index -1, or one without a sub-node, becomes an append. A null node takes the same way and
    // is ignored there.
    if (!node || !place) {
        addSubNode(node);
        return;
    }
    node->setAnchorPoint({0, 0});
    node->setPositionInPixels(place->getPositionInPixels());
    const int newTag = subNodeCount();
    for (int tag = 0; tag < newTag; ++tag) {
        if (engine::Node* other = getSubNodeByIndex(tag)) {
            const engine::Point at = other->getPositionInPixels();
            other->setPositionInPixels({at.x, at.y - static_cast<float>(static_cast<int>(heightOf(other)))});
        }
    }
    content_->addChild(node, node->getZOrder(), newTag);
    const float height = heightOf(node);
    nextPosition_.y -= height + px(gap_);
    totalHeight_ = static_cast<int>(px(totalHeight_ + gap_) + height);
    setScrollBarHeight();
}

// The new node takes over position, scale, anchor and index. The total height and the other nodes
// stay as they are, so the replacement should be as tall as the old one.
void ScrollLayer::setSubNode(engine::Node* node, int index) {
    engine::Node* old = getSubNodeByIndex(index);
    if (!node || !old) {
        return;
    }
    node->setPosition(old->getPosition());
    node->setScaleX(old->getScaleX());
    node->setScaleY(old->getScaleY());
    node->setAnchorPoint(old->getAnchorPoint());
    // Comes after the old node's values have been copied, since the removal may free it.
    old->removeFromParent(true);
    content_->addChild(node, node->getZOrder(), index);
}

void ScrollLayer::removeSubNodeByIndex(int index) {
    engine::Node* node = getSubNodeByIndex(index);
    if (!node) {
        return;
    }
    // Count and height are read first, because the removal lowers the one and may free the node
    // behind the other.
    const int last = subNodeCount() - 1;
    const int height = static_cast<int>(heightOf(node));
    node->removeFromParent(true);
    nextPosition_.y += px(height + gap_);
    totalHeight_ -= gap_ + height;
    setScrollBarHeight();
    // Going upwards frees each tag before the next node takes it: 2 becomes 1, then 3 becomes 2.
    for (int tag = index + 1; tag <= last; ++tag) {
        if (engine::Node* after = getSubNodeByIndex(tag)) {
            after->setTag(tag - 1);
            const engine::Point at = after->getPositionInPixels();
            after->setPositionInPixels({at.x, at.y + px(height)});
        }
    }
}

void ScrollLayer::removeSubNode(engine::Node* node) {
    // The parent is checked because the tag of a node from elsewhere could match an index here and
    // remove the wrong sub-node.
    if (node && node->getParent() == content_) {
        removeSubNodeByIndex(node->getTag());
    }
}

void ScrollLayer::setChoosedSubNodeIndex(int index, void* /*touch*/) {
    // Choosing the same index twice makes the previous and the current index equal.
    previousChosenIndex_ = chosenIndex_;
    chosenIndex_ = index;
    if (choosedCallback_) {
        // The target is not retained between calls, so it is held here in case the callback
        // releases it.
        engine::RefPtr<engine::Ref> keep(choosedTarget_);
        choosedCallback_();
    }
}

void ScrollLayer::setChoosedCallBack(engine::Ref* target, ChoosedCallback callback) {
    choosedTarget_ = target;
    choosedCallback_ = std::move(callback);
}

void ScrollLayer::setChooesdTouchCallBack(engine::Ref* target, TouchCallback callback, void* /*data*/,
                                          engine::Node* /*node*/) {
    touchTarget_ = target;
    touchCallback_ = std::move(callback);
}

void ScrollLayer::moveContentTo(float y) {
    const float oldY = content_->getPositionInPixels().y;
    content_->setPositionInPixels({content_->getPositionInPixels().x, y});
    if (totalHeight_ > 0) {
        const engine::Point bar = scrollBar_->getPositionInPixels();
        // The bar moves against the content, scaled by view height over total height. With a view
        // of 400 and a total of 1000, raising the content by 100 lowers the bar by 40.
        scrollBar_->setPositionInPixels(
            {bar.x, bar.y + px(static_cast<double>(getHeight()) / totalHeight_ * (oldY - y))});
    }
}

void ScrollLayer::setScrollLayerPos(engine::Point pixels) {
    // A stack shorter than the view stays at the top.
    const float top = px(getHeight());
    // The highest content position, at which the end of the stack meets the bottom of the view.
    // With a view of 400 and a next position of -1000, y may run from 400 to 1000.
    const float bottom = std::max(top, -nextPosition_.y);
    moveContentTo(std::clamp(pixels.y, top, bottom));
}

void ScrollLayer::setScrollLayerPosByIndex(int index) {
    engine::Node* node = getSubNodeByIndex(index);
    if (!node) {
        return;
    }
    const double height = heightOf(node);
    const int y = static_cast<int>((subNodeCount() - 1 - index) * (height + 20 + gap_));
    setScrollLayerPos({0, px(y)});
}

engine::Point ScrollLayer::convertToSelf(engine::Point glPoint) const {
    const engine::Point origin = content_->convertToWorldSpace({0, 0});
    return {glPoint.x - origin.x, glPoint.y - origin.y};
}

void ScrollLayer::setScrollBarHeight() {
    const int viewHeight = getHeight();
    // An empty or short stack has no bar (and its height would divide by zero).
    if (totalHeight_ <= viewHeight) {
        scrollBar_->setVisible(false);
        return;
    }
    // The bar's share of the view equals the view's share of the stack: for 400 and 1000 it is 160
    // high and placed at y 240.
    const double barHeight = static_cast<double>(viewHeight) / totalHeight_ * viewHeight;
    scrollBar_->setContentSize(GameTools::RQ_SIZE_PIXELS_TO_POINTS({8, px(barHeight)}));
    scrollBar_->setPositionInPixels({px(getWidth() - 20), px(viewHeight - barHeight)});
    scrollBar_->setVisible(true);
}

void ScrollLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    ClipLayer::onEnter();
}

void ScrollLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    ClipLayer::onExit();
}

bool ScrollLayer::ccTouchBegan(engine::Touch* touch) {
    isMoved_ = false;
    touchDownContentPosition_ = content_->getPositionInPixels();
    const engine::Point origin = convertToWorldSpace({0, 0});
    const engine::Size size = GameTools::RQ_SIZE_PIXELS_TO_POINTS({px(getWidth()), px(getHeight())});
    // Only touches inside the view are claimed. The size is converted because touch locations are
    // in points while the layer's width and height are in pixels.
    return engine::Rect{origin.x, origin.y, size.width, size.height}.containsPoint(touch->getLocation());
}

void ScrollLayer::ccTouchMoved(engine::Touch* touch) {
    const engine::Point previous = touch->getPreviousLocationInView();
    const engine::Point current = touch->getLocationInView();
    if (current.x == previous.x && current.y == previous.y) {
        return;
    }
    const float contentY = content_->getPositionInPixels().y;
    // Small wobbles still count as a tap. The distance is cut to a whole number, so 10.9 pixels is
    // not yet a move and 11 is. Once set, the flag stays until the next touch begins, even if the
    // content is dragged back.
    if (std::abs(static_cast<int>(contentY - touchDownContentPosition_.y)) > kDragSlop) {
        isMoved_ = true;
    }
    // View coordinates grow downwards, hence the minus: a finger going from 300 up to 280 raises
    // the content by 20 points, turned into pixels.
    const float candidate = contentY - GameTools::RQ_NUM_POINTS_TO_PIXELS(current.y - previous.y);
    // A move that would pass an end is refused, not shortened.
    if (candidate < px(getHeight()) || candidate > -nextPosition_.y) {
        return;
    }
    moveContentTo(candidate);
}

void ScrollLayer::ccTouchEnded(engine::Touch* touch) {
    if (isMoved_) {
        return;
    }
    // The callbacks below may drop the last other reference to this layer.
    engine::RefPtr<ScrollLayer> self(this);
    const engine::Point point = convertToSelf(touch->getLocation());
    const int count = subNodeCount();
    for (int index = 0; index < count; ++index) {
        engine::Node* node = getSubNodeByIndex(index);
        if (!node) {
            continue;
        }
        const engine::Size size = node->getContentSize();
        const engine::Point anchor = node->getAnchorPointInPoints();
        // The point and this box are both in points from the content's origin. The box is worked
        // out before the touch callback runs, so the hit test does not need the node afterwards.
        const engine::Rect box{node->getPosition().x - anchor.x, node->getPosition().y - anchor.y, size.width,
                               size.height};
        // chosenIndex_ is still the choice of an earlier tap here, so the callback runs before any
        // new choice is made. It is skipped when a sub-node with a lower index is hit first,
        // because the loop ends there.
        if (index == chosenIndex_ && touchCallback_) {
            engine::RefPtr<engine::Ref> keep(touchTarget_);
            touchCallback_(node, touch);
        }
        if (box.containsPoint(point)) {
            setChoosedSubNodeIndex(index, touch);
            return;
        }
    }
}
