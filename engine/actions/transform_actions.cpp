/*
 * Moves, scales, rotates, skews, hops and curves a node over time. Starting an action captures the
 * node's current state and, for the "To" kinds, works out the remaining difference; update then
 * sets start plus a share of that difference. Results come from the captured start and not from
 * the previous frame, so rounding doesn't build up and progress may jump or leave 0 to 1. Update
 * relies on startWithTarget having run and does nothing without a target. Clones are built from
 * the configured values, not from captured state.
 */
#include "engine/actions/transform_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {
// The signed difference from `from` to `to` the short way round, in (-180, 180].
float shortestTurn(float from, float to) {
    // fmod keeps the sign of the difference and stays within 360 either way, so one correction is
    // enough. From 350 to 10 the difference is -340, which becomes +20; from 10 to 350 it is 340,
    // which becomes -20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) {
        delta -= 360;
    } else if (delta <= -180) {
        delta += 360;
    }
    return delta;
}
}  // namespace

// --- move ------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Point delta) { return makeAction<MoveBy>(duration, delta); }
Action* MoveBy::clone() const { return create(getDuration(), delta_); }
Action* MoveBy::reverse() const { return create(getDuration(), -delta_); }
void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (Node* target = getTarget()) {
        target->setPosition(start_ + delta_ * t);
    }
}

MoveTo* MoveTo::create(float duration, Point position) { return makeAction<MoveTo>(duration, position); }
Action* MoveTo::clone() const { return create(getDuration(), end_); }
void MoveTo::startWithTarget(Node* target) {
    // The base call must come first, because it captures the start_ that the difference is taken
    // from. Each start computes delta_ afresh, so the same action can run again from another
    // place.
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// --- scale -----------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return makeAction<ScaleTo>(duration, sx, sy); }
Action* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}
void ScaleTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setScaleX(startX_ + deltaX_ * t);
        target->setScaleY(startY_ + deltaY_ * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return makeAction<ScaleBy>(duration, sx, sy); }
Action* ScaleBy::clone() const { return create(getDuration(), endX_, endY_); }
Action* ScaleBy::reverse() const {
    // Undoes the factor: 3 becomes 1/3. A factor of 0 has no inverse, so it stays 0 rather than
    // dividing by zero.
    return create(getDuration(), endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here endX_ and endY_ hold factors, not final scales, so the differences the base class just
    // computed are replaced. A start of 2 with factor 3 gives 2 * 3 - 2 = 4, and the scale ends at
    // 6.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- rotate ----------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return makeAction<RotateTo>(duration, degrees); }
Action* RotateTo::clone() const { return create(getDuration(), end_); }
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    // The node finishes at start_ + delta_, which can differ from end_ by whole turns: from 350 to
    // 10 it ends at 370.
    delta_ = shortestTurn(start_, end_);
}
void RotateTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setRotation(start_ + delta_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) { return makeAction<RotateBy>(duration, degrees); }
Action* RotateBy::clone() const { return create(getDuration(), delta_); }
Action* RotateBy::reverse() const { return create(getDuration(), -delta_); }
// The angle isn't shortened as in RotateTo, so 720 makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (Node* target = getTarget()) {
        target->setRotation(start_ + delta_ * t);
    }
}

// --- skew ------------------------------------------------------------------------------------

SkewTo* SkewTo::create(float duration, float skewX, float skewY) { return makeAction<SkewTo>(duration, skewX, skewY); }
Action* SkewTo::clone() const { return create(getDuration(), endX_, endY_); }
void SkewTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
    deltaX_ = shortestTurn(startX_, endX_);
    deltaY_ = shortestTurn(startY_, endY_);
}
void SkewTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setSkewX(startX_ + deltaX_ * t);
        target->setSkewY(startY_ + deltaY_ * t);
    }
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) { return makeAction<SkewBy>(duration, deltaX, deltaY); }
Action* SkewBy::clone() const { return create(getDuration(), endX_, endY_); }
Action* SkewBy::reverse() const { return create(getDuration(), -endX_, -endY_); }
void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // In this class endX_ and endY_ hold the offsets. Overwriting the base class's result also
    // bypasses shortestTurn, so an offset of 270 is applied in full instead of as -90.
    deltaX_ = endX_;
    deltaY_ = endY_;
}

// --- jump ------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, Point delta, float height, unsigned jumps) {
    return makeAction<JumpBy>(duration, delta, height, jumps);
}
Action* JumpBy::clone() const { return create(getDuration(), delta_, height_, jumps_); }
// Only the path is negated; the height keeps its sign, so the way back hops to the same side.
Action* JumpBy::reverse() const { return create(getDuration(), -delta_, height_, jumps_); }
void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
void JumpBy::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    // The position within the current hop, from 0 up to 1. With 2 jumps, t = 0.25 gives 0.5, the
    // top of the first hop, and t = 1 gives 0, so the node lands exactly on the end point. With 0
    // jumps it stays 0 and the move is a straight line.
    const float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // A parabola that is 0 at both ends of a hop; the factor 4 makes it reach height_ at phase
    // 0.5, where phase * (1 - phase) is 0.25.
    const float hop = height_ * 4 * phase * (1 - phase);
    target->setPosition(start_ + Point{delta_.x * t, delta_.y * t + hop});
}

JumpTo* JumpTo::create(float duration, Point position, float height, unsigned jumps) {
    return makeAction<JumpTo>(duration, position, height, jumps);
}
Action* JumpTo::clone() const { return create(getDuration(), end_, height_, jumps_); }
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// --- bezier ----------------------------------------------------------------------------------

namespace {
// One coordinate of a cubic Bezier curve. The four weights add up to 1; at t = 0 only a counts and
// at t = 1 only d.
float cubic(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) { return makeAction<BezierBy>(duration, config); }
Action* BezierBy::clone() const { return create(getDuration(), config_); }
Action* BezierBy::reverse() const {
    const BezierConfig& c = config_;
    // Offsets are now measured from the old end point, and the control points swap because the
    // path meets them in the opposite order. On one axis, an end of 10 with controls 2 and 7
    // becomes an end of -10 with controls -3 and -8.
    return create(getDuration(), {-c.endPosition, c.controlPoint2 - c.endPosition, c.controlPoint1 - c.endPosition});
}
void BezierBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
void BezierBy::update(float t) {
    if (Node* target = getTarget()) {
        const BezierConfig& c = config_;
        target->setPosition(start_ + Point{cubic(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                                           cubic(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)});
    }
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) { return makeAction<BezierTo>(duration, config); }
Action* BezierTo::clone() const { return create(getDuration(), absolute_); }
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // config_ is rebuilt from absolute_ on each start, after the base call has set start_. Keeping
    // absolute_ untouched lets clones and later starts work from the original points.
    config_ = {absolute_.endPosition - start_, absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_};
}

}  // namespace engine
