/*
 * Holds a tree of retained children, passes running state down it, computes transforms and draws
 * in z order. The child list stays sorted by z, with equal values in the order they were inserted,
 * and drawing relies on this. Adding a child to a running node makes it enter and detaching makes
 * it exit; actions and scheduled callbacks pause on exit and resume on entry. The lifecycle walks
 * go over retained copies of the list, since callbacks may change the tree.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/scheduler.h"
#include "engine/director/touch.h"

namespace engine {

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

// Actions and callbacks aimed at this node are dropped before it goes. Children lose only the
// parent's hold: one retained elsewhere lives on without a parent and can be added to another
// node.
Node::~Node() {
    Director* director = Director::shared();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- tree ------------------------------------------------------------------------------------

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // upper_bound places the new child after those of equal z: adding z 0 to a list of 0, 0, 1
    // puts it at index 2, so it is drawn later than its equals.
    auto position = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                     [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(position, child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        return;
    }
    // A node has one parent pointer, so it must leave its old parent before it can join another
    // list.
    if (child->parent_) {
        log("addChild: the node already has a parent");
        return;
    }
    if (child == this) {
        log("addChild: a node cannot be its own child");
        return;
    }
    // This hold is given back by detachChild, removeAllChildren or the destructor.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // Runs after the insertion, so onEnter already finds the parent and siblings. Both callbacks
    // come together, as the parent passes on its own calls only to children present at the time.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive until it is fully detached: onExit may drop the last other hold.
    RefPtr<Node> keep(child);
    if (running_ && child->running_) {
        child->onExit();
    }
    // Without cleanup, actions and callbacks stay paused after onExit and go on if the node is
    // added to a running parent again.
    if (cleanup) {
        child->cleanup();
    }
    // Searched for only now, because onExit and cleanup may change the list and spoil an earlier
    // iterator. If they have already removed the child, it is not released a second time.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // A callback or release in the loop may drop the last other hold on this node, which the loop
    // still reads.
    RefPtr<Node> keepSelf(this);
    std::vector<Node*> children;
    // The list is emptied first: children added by a callback land in the new list and stay, and a
    // child that removes itself while exiting is not found there, so the loop's release is the
    // only one.
    children.swap(children_);
    for (Node* child : children) {
        if (running_ && child->running_) {
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) {
        return;
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    children_.erase(it);
    // The child goes back in after its erasure, since the search needs a sorted list. Its retain
    // count is unchanged, and it ends up after others of the same z.
    insertChild(child, zOrder);
}

// Looks at direct children in draw order, so among equal tags the one with the lowest z wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

// --- lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added by a callback is entered by addChild. The running test
    // below skips a child that has already entered that way, such as one removed and added again
    // by a sibling.
    running_ = true;
    resumeSchedulerAndActions();
    // A child's onEnter may change this list (a layer building its content as it enters).
    const std::vector<Node*> snapshot = children_;
    std::vector<RefPtr<Node>> keep(snapshot.begin(), snapshot.end());
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<RefPtr<Node>> keep(children_.begin(), children_.end());
    for (const auto& child : keep) {
        // Skips a child that an earlier sibling's callback has taken away.
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their callbacks is not entered
    // on a node that is leaving.
    running_ = false;
    const std::vector<RefPtr<Node>> keep(children_.begin(), children_.end());
    for (const auto& child : keep) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

// Stops the actions and callbacks of the whole subtree for good, where onExit merely pauses them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<RefPtr<Node>> keep(children_.begin(), children_.end());
    for (const auto& child : keep) {
        child->cleanup();
    }
}

void Node::pauseSchedulerAndActions() {
    Director* director = Director::shared();
    director->getActionManager()->pauseTarget(this);
    director->getScheduler()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director* director = Director::shared();
    director->getActionManager()->resumeTarget(this);
    director->getScheduler()->resumeTarget(this);
}

// --- properties ------------------------------------------------------------------------------

void Node::setPositionInPixels(Point pixels) {
    // At scale 2, 100 pixels become 50 points; the stored position is in points.
    const float scale = Director::shared()->getContentScaleFactor();
    setPosition(Point{pixels.x / scale, pixels.y / scale});
}

Point Node::getPositionInPixels() const { return position_ * Director::shared()->getContentScaleFactor(); }

void Node::setContentSizeInPixels(Size pixels) {
    const float scale = Director::shared()->getContentScaleFactor();
    setContentSize(Size{pixels.width / scale, pixels.height / scale});
}

Size Node::getContentSizeInPixels() const { return contentSize_ * Director::shared()->getContentScaleFactor(); }

void Node::setAnchorPoint(Point anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

// --- geometry --------------------------------------------------------------------------------

// Every moving node recomputes this each frame, so the usual case (no skew) is written out:
// translate * rotate * scale * translate(-anchor), term for term as the products would round.
const AffineTransform& Node::updateTransform() const {
    const Point anchor = getAnchorPointInPoints();
    Point origin = position_;
    // Adding the anchor here lets the position place the bottom left corner while turning and
    // scaling still pivot on the anchor. With size 100 by 50, anchor 0.5 and position (10,10), the
    // origin is (60,35); the last step takes (50,25) off again at scale 1, giving (10,10), and
    // twice that at scale 2, giving (-40,-15).
    if (ignoreAnchorForPosition_) {
        origin += anchor;
    }
    AffineTransform t = AffineTransform::translation(origin.x, origin.y);
    if (skewX_ != 0 || skewY_ != 0) {
        if (rotation_ != 0) {
            t = t * AffineTransform::rotationClockwise(rotation_);
        }
        // Read from the right for a point: it is scaled, then skewed, then rotated, then moved.
        // Swapping factors changes the shape when the scales differ.
        t = t * AffineTransform::skewing(skewX_, skewY_) * AffineTransform::scaling(scaleX_, scaleY_);
    } else {
        if (rotation_ != 0) {
            const AffineTransform turn = AffineTransform::rotationClockwise(rotation_);
            t.a = turn.a;
            t.b = turn.b;
            t.c = turn.c;
            t.d = turn.d;
        }
        // Scaling on the right multiplies the x column by scaleX_ and the y column by scaleY_. It
        // must precede the anchor step, which needs the scaled values.
        t.a *= scaleX_;
        t.b *= scaleX_;
        t.c *= scaleY_;
        t.d *= scaleY_;
    }
    if (anchor.x != 0 || anchor.y != 0) {
        t.tx = t.a * -anchor.x + t.c * -anchor.y + t.tx;
        t.ty = t.b * -anchor.x + t.d * -anchor.y + t.ty;
    }
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // The ancestor goes on the left, so a point passes through the nearest parent first and
        // the root last. The chain is walked on every call.
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point{};
}

// In the parent's coordinates, and from this node's own content size: children that stick out are
// not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect{Point{}, contentSize_});
}

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    // An action holds a single target, so one that is in use is refused with null and its present
    // run goes on.
    if (action->getTarget()) {
        log("runAction: the action already runs on a node; run a clone");
        return nullptr;
    }
    // The last argument starts the action paused when the node is not running; onEnter resumes it.
    Director::shared()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::shared()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // An action running on another node is left alone.
    if (action && action->getTarget() == this) {
        Director::shared()->getActionManager()->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) { Director::shared()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return Director::shared()->getActionManager()->getActionByTag(tag, this); }

unsigned Node::numberOfRunningActions() const {
    return Director::shared()->getActionManager()->numberOfRunningActionsInTarget(this);
}

// --- scheduled callbacks ---------------------------------------------------------------------

void Node::scheduleSelector(Selector selector, float interval) {
    // Paused at first on a node that is not running, as with actions, so no callback comes before
    // it enters.
    Director::shared()->getScheduler()->schedule(this, selector, interval, !running_);
}

void Node::unscheduleSelector(Selector selector) { Director::shared()->getScheduler()->unschedule(this, selector); }

bool Node::isSelectorScheduled(Selector selector) const {
    return Director::shared()->getScheduler()->isScheduled(this, selector);
}

void Node::unscheduleAllSelectors() { Director::shared()->getScheduler()->unscheduleAllForTarget(this); }

// --- drawing ---------------------------------------------------------------------------------

namespace {
// Children live wherever the heap put them; asking for the next one while this one is drawn
// hides most of the wait for it in large trees.
inline void prefetchNext(const std::vector<Node*>& children, std::size_t index) {
    if (index + 1 < children.size()) {
        // Only the address is used and the next child is not read. A prefetch is a hint, so this
        // affects speed and not the picture; the bound keeps the last child from reading past the
        // list.
        const char* next = reinterpret_cast<const char*>(children[index + 1]);
        __builtin_prefetch(next);
        __builtin_prefetch(next + 64);
        __builtin_prefetch(next + 128);
    }
}
}  // namespace

void Node::visit(Renderer& renderer, const AffineTransform& parentToSurface) {
    // Hides the whole subtree, as the children are reached only from here.
    if (!visible_) {
        return;
    }
    if (children_.empty()) {
        // Most nodes are leaves, and a draw changes no tree: nothing can release this node here.
        draw(renderer, parentToSurface * nodeToParentTransform());
        return;
    }
    visitWithChildren(renderer, parentToSurface);
}

// Apart from the leaves' visit, whose every call would otherwise pay for this one's frame.
void Node::visitWithChildren(Renderer& renderer, const AffineTransform& parentToSurface) {
    // The loops read the child list after each visit, so the node is held until they end.
    RefPtr<Node> keep(this);
    const AffineTransform toSurface = parentToSurface * nodeToParentTransform();
    std::size_t i = 0;
    // Children with negative z are drawn behind the node. The second loop goes on from the same
    // index: with z values -2, -1, 0, 3, two children are drawn, then the node, then the other
    // two. Size and element are read afresh on each pass, so no iterator is held across a visit.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        prefetchNext(children_, i);
        children_[i]->visit(renderer, toSurface);
    }
    draw(renderer, toSurface);
    for (; i < children_.size(); ++i) {
        prefetchNext(children_, i);
        children_[i]->visit(renderer, toSurface);
    }
}

// A plain node has no picture of its own and serves to group and move its children.
void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
