#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/base/affine_transform.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/small_object_pool.h"

namespace engine {

class Action;
class Colorable;
class Renderer;
class Touch;

// The base of everything in the scene tree. Positions are in points, in the parent's space, with
// the origin at the bottom left; rotations and skews are in degrees (positive rotation turns
// clockwise). Children are kept sorted by z order; children of equal z stay in the order they
// were added (or reordered), which is also the order they draw and enter in.
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;
    using Selector = void (Node::*)(float);

    static Node* create();  // autoreleased
    // Subclasses construct, then init; the count starts at 1 for the creator.
    Node();
    virtual bool init() { return true; }
    ~Node() override;
    // Kept in the scene pool: objects of a size side by side, in the order they were made.
    static void* operator new(std::size_t size) { return allocateSceneObject(size); }
    static void operator delete(void* object, std::size_t size) noexcept { freeSceneObject(object, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* object, std::align_val_t align) noexcept { ::operator delete(object, align); }

    // --- tree --------------------------------------------------------------------------------
    // The child is retained. A child that already has a parent is refused (logged).
    void addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNoTag); }
    virtual void addChild(Node* child, int zOrder, int tag);
    // Cleanup stops the child's actions and scheduled callbacks (and its descendants').
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves the child behind the other children of that z (as if added last with it).
    virtual void reorderChild(Node* child, int zOrder);

    // The first child with the tag in child order, or null.
    Node* getChildByTag(int tag) const;
    // Sorted by z, then order of arrival. Copy it before removing children while walking it.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // True between onEnter and onExit: the node is on the stage (or was entered by hand).
    bool isRunning() const { return running_; }

    // --- lifecycle ---------------------------------------------------------------------------
    // Entering the stage resumes the node's actions and callbacks and enters the children in
    // child order; overrides must call the base.
    virtual void onEnter();
    // Called once a scene transition that brought this node in has finished.
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and unschedules callbacks here and in every descendant.
    virtual void cleanup();

    // --- properties --------------------------------------------------------------------------
    // The transform's setters are not virtual: actions call them for every moving node each frame.
    void setPosition(Point position) { position_ = position; transformDirty_ = true; }
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    const Point& getPosition() const { return position_; }
    // Pixels = points x the director's content scale factor.
    void setPositionInPixels(Point pixels);
    Point getPositionInPixels() const;

    // (0, 0) is the bottom-left corner of the content, (1, 1) the top right.
    virtual void setAnchorPoint(Point anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const { return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height}; }
    // Scenes and layers keep their bottom-left corner at their position but still turn and scale
    // around their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; transformDirty_ = true; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setContentSize(Size size) { contentSize_ = size; transformDirty_ = true; }
    const Size& getContentSize() const { return contentSize_; }
    void setContentSizeInPixels(Size pixels);
    Size getContentSizeInPixels() const;

    void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    // The x scale; meaningful only when x and y scales agree.
    float getScale() const { return scaleX_; }
    void setScaleX(float scale) { scaleX_ = scale; transformDirty_ = true; }
    void setScaleY(float scale) { scaleY_ = scale; transformDirty_ = true; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; transformDirty_ = true; }
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees) { skewX_ = degrees; transformDirty_ = true; }
    void setSkewY(float degrees) { skewY_ = degrees; transformDirty_ = true; }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // The node's colour and opacity, for nodes that have them; fades ask at every start, where a
    // cross-cast would cost more than the fade's step. A class that mixes in Colorable overrides it.
    virtual Colorable* asColorable() { return nullptr; }
    // Any 32-bit value; kNoTag (-1) by default.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Changing it directly does not re-sort the parent; use the parent's reorderChild for that.
    int getZOrder() const { return zOrder_; }
    // An opaque pointer the owner may hang on the node; never freed by the node.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- geometry ----------------------------------------------------------------------------
    // Local (content) space to the parent's space.
    const AffineTransform& nodeToParentTransform() const {
        return transformDirty_ ? updateTransform() : transform_;
    }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Point convertToWorldSpace(Point local) const { return nodeToWorldTransform().apply(local); }
    Point convertToNodeSpace(Point world) const { return worldToNodeTransform().apply(world); }
    // The touch's GL location in this node's space.
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned around a turned node).
    Rect boundingBox() const;

    // --- actions -----------------------------------------------------------------------------
    // Starts the action on this node (it waits, paused, until the node enters the stage) and
    // returns it. Refused (null) when the action already runs somewhere.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // The first running action with the tag, or null.
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // --- scheduled callbacks -----------------------------------------------------------------
    // Calls method(dt) every frame (interval 0) or every interval seconds with the time since the
    // last call. Scheduling the same method again only changes its interval. Callbacks wait while
    // the node is not running. dt already has the scheduler's time scale applied.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0) {
        static_assert(std::is_base_of_v<Node, T>, "schedule a member of a node");
        scheduleSelector(static_cast<Selector>(method), interval);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        static_assert(std::is_base_of_v<Node, T>, "unschedule a member of a node");
        unscheduleSelector(static_cast<Selector>(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isSelectorScheduled(static_cast<Selector>(method));
    }
    // update(dt) every frame.
    void scheduleUpdate() { scheduleSelector(&Node::update, 0); }
    void unscheduleUpdate() { unscheduleSelector(&Node::update); }
    void unscheduleAllSelectors();
    virtual void update(float dt) { (void)dt; }

    void scheduleSelector(Selector selector, float interval);
    void unscheduleSelector(Selector selector);
    bool isSelectorScheduled(Selector selector) const;

    // --- drawing -----------------------------------------------------------------------------
    // Draws children of negative z, then this node, then the rest; nothing when invisible.
    // Subclasses may wrap it (a clipping layer sets its scissor box before and clears it after).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToSurface);
    // Draws the node's own content; nodeToSurface maps content space to surface pixels.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToSurface);

protected:
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

private:
    void insertChild(Node* child, int zOrder);
    [[gnu::noinline]] void visitWithChildren(Renderer& renderer, const AffineTransform& parentToSurface);
    const AffineTransform& updateTransform() const;
    void detachChild(Node* child, bool cleanup);

    // Ordered by use: what an action's step and the frame's walk read come first, so that a
    // node being moved and drawn costs as few cache lines as possible; the links read by tree
    // changes come last. The flags fill the base's tail.
    mutable bool transformDirty_ = true;
    bool visible_ = true;
    bool ignoreAnchorForPosition_ = false;
    bool running_ = false;
    Point position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    int zOrder_ = 0;
    Point anchorPoint_;
    Size contentSize_;
    mutable AffineTransform transform_;
    std::vector<Node*> children_;  // retained

    Node* parent_ = nullptr;  // not retained: the parent outlives its children's link to it
    void* userData_ = nullptr;
    int tag_ = kNoTag;
};

}  // namespace engine
