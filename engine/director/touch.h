#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

// One finger on the surface. View coordinates are points with the origin at the top left, as the
// platform reports them; GL coordinates are points with the origin at the bottom left, the space
// of the scene.
class Touch : public Ref {
public:
    static Touch* create(int id, Point locationInView);  // autoreleased

    int getId() const { return id_; }
    Point getLocationInView() const { return location_; }
    // Where the touch was at its previous event; equal to the location at touch-began.
    Point getPreviousLocationInView() const { return previous_; }
    // In GL coordinates (through the director's window height).
    Point getLocation() const;
    Point getPreviousLocation() const;

    // The platform side moves the touch; the previous location becomes the old one.
    void moveTo(Point locationInView) {
        previous_ = location_;
        location_ = locationInView;
    }

private:
    Touch(int id, Point location) : id_(id), location_(location), previous_(location) {}
    int id_;
    Point location_;
    Point previous_;
};

using TouchList = std::vector<Touch*>;

// A handler of single touches: it claims a touch by returning true from ccTouchBegan and then
// gets that touch's moves and end.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool ccTouchBegan(Touch* touch) { (void)touch; return false; }
    virtual void ccTouchMoved(Touch* touch) { (void)touch; }
    virtual void ccTouchEnded(Touch* touch) { (void)touch; }
    virtual void ccTouchCancelled(Touch* touch) { (void)touch; }
};

// A handler of every touch that no swallowing targeted handler took, a set at a time.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void ccTouchesBegan(const TouchList& touches) { (void)touches; }
    virtual void ccTouchesMoved(const TouchList& touches) { (void)touches; }
    virtual void ccTouchesEnded(const TouchList& touches) { (void)touches; }
    virtual void ccTouchesCancelled(const TouchList& touches) { (void)touches; }
};

}  // namespace engine
