#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

class Animation;
class FrameDisplay;
class SpriteFrame;

// Waits; does nothing to the node.
class Delay : public IntervalAction {
public:
    static Delay* create(float duration);
    explicit Delay(float duration) : IntervalAction(duration) {}
    Action* clone() const override;
    void update(float) override {}
};

class Colorable;

// Fades and tints act on Colorable nodes only and do nothing on other nodes (a plain layer).
class ColorAction : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    explicit ColorAction(float duration) : IntervalAction(duration) {}
    // The running node as a Colorable, or null; looked up once per start.
    Colorable* colorTarget() const { return colorTarget_; }

private:
    Colorable* colorTarget_ = nullptr;
};

// From opacity 0 to 255, whatever the opacity was.
class FadeIn : public ColorAction {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : ColorAction(duration) {}
    Action* clone() const override;
    Action* reverse() const override;  // FadeOut
    void update(float t) override;
};

// From opacity 255 to 0, whatever the opacity was.
class FadeOut : public ColorAction {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : ColorAction(duration) {}
    Action* clone() const override;
    Action* reverse() const override;  // FadeIn
    void update(float t) override;
};

// From the opacity at the start to the given one.
class FadeTo : public ColorAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : ColorAction(duration), to_(opacity) {}
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

class TintTo : public ColorAction {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    TintTo(float duration, Color3B to) : ColorAction(duration), to_(to) {}
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

// Adds signed deltas to the colour it starts from; each channel stays within 0..255.
class TintBy : public ColorAction {
public:
    static TintBy* create(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db);
    TintBy(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db)
        : ColorAction(duration), dr_(dr), dg_(dg), db_(db) {}
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::int16_t dr_, dg_, db_;
    Color3B from_;
};

// Hides and shows the node `times` times over the duration; the node's visibility at the start
// comes back when the action ends or is stopped.
class Blink : public IntervalAction {
public:
    static Blink* create(float duration, unsigned times);
    Blink(float duration, unsigned times) : IntervalAction(duration), times_(times) {}
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    unsigned times_;
    bool originalVisible_ = true;
};

// Plays an animation's frames on a FrameDisplay node (a sprite), each for the animation's delay
// as it stands when the action starts. It stays on the last frame unless restoreOriginalFrame.
class Animate : public IntervalAction {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation, bool restoreOriginalFrame = false);
    Animate(Animation* animation, bool restoreOriginalFrame);
    ~Animate() override;
    Action* clone() const override;
    Action* reverse() const override;  // the frames backwards
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    bool restoreOriginalFrame_;
    FrameDisplay* display_ = nullptr;  // the running node as a FrameDisplay, looked up once per start
    RefPtr<SpriteFrame> originalFrame_;
    int shownIndex_ = -1;
};

// Percentages of a PercentageDisplay node (a progress timer), 0 to 100.
class ProgressTo : public IntervalAction {
public:
    static ProgressTo* create(float duration, float percentage);
    ProgressTo(float duration, float percentage) : IntervalAction(duration), to_(percentage) {}
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float to_;
    float from_ = 0;
};

class ProgressFromTo : public IntervalAction {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo(float duration, float from, float to) : IntervalAction(duration), from_(from), to_(to) {}
    Action* clone() const override;
    Action* reverse() const override;  // from and to swapped
    void update(float t) override;

private:
    float from_;
    float to_;
};

}  // namespace engine
