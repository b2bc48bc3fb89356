#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Timed changes of position, scale, rotation and skew. Durations in seconds, positions in points,
// angles in degrees. "By" actions are relative to the node's state when they start; "To"
// actions head for an absolute value from wherever the node is when they start.

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Point delta);
    MoveBy(float duration, Point delta) : IntervalAction(duration), delta_(delta) {}
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point delta_;
    Point start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Point position);
    MoveTo(float duration, Point position) : MoveBy(duration, {}), end_(position) {}
    Action* clone() const override;
    Action* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;

private:
    Point end_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy) {}
    Action* clone() const override;
    Action* reverse() const override;  // by 1/scale
    void startWithTarget(Node* target) override;
};

// Turns the short way round to the angle.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_;
    float start_ = 0;
    float delta_ = 0;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy(float duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_;
    float start_ = 0;
};

class SkewTo : public IntervalAction {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    SkewTo(float duration, float skewX, float skewY) : IntervalAction(duration), endX_(skewX), endY_(skewY) {}
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_, endY_;
    float startX_ = 0, startY_ = 0;
    float deltaX_ = 0, deltaY_ = 0;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    SkewBy(float duration, float deltaX, float deltaY) : SkewTo(duration, deltaX, deltaY) {}
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
};

// Hops `jumps` times along the way; the height is in points above the straight line.
class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float duration, Point delta, float height, unsigned jumps);
    JumpBy(float duration, Point delta, float height, unsigned jumps)
        : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps) {}
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point delta_;
    float height_;
    unsigned jumps_;
    Point start_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Point position, float height, unsigned jumps);
    JumpTo(float duration, Point position, float height, unsigned jumps)
        : JumpBy(duration, {}, height, jumps), end_(position) {}
    Action* clone() const override;
    Action* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;

private:
    Point end_;
};

// A cubic path from the start through two control points to the end point.
struct BezierConfig {
    Point endPosition;
    Point controlPoint1;
    Point controlPoint2;
};

// The points are offsets from the node's position when it starts.
class BezierBy : public IntervalAction {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy(float duration, const BezierConfig& config) : IntervalAction(duration), config_(config) {}
    Action* clone() const override;
    Action* reverse() const override;  // the same path backwards
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    Point start_;
};

// The points are absolute positions.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), absolute_(config) {}
    Action* clone() const override;
    Action* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;

private:
    BezierConfig absolute_;
};

}  // namespace engine
