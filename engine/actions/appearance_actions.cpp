/*
 * Changes a node's look over time: opacity, colour, visibility, sprite frame or percentage. A
 * start records what the run needs from the node, and update then maps progress t to a value
 * worked out from that record, not from the node's current look, so rounding does not build up
 * from frame to frame. Fades and tints reach the node through the pointer ColorAction caches
 * between start and stop, while Blink and Animate also use stop to put back what they recorded. On
 * a node without the needed interface the colour, frame and percentage actions still run their
 * time but change nothing.
 */
#include "engine/actions/appearance_actions.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/resources/animation.h"
#include "engine/scene/colorable.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Clamps before the cast because converting a float outside the byte's range is undefined. The
// fraction is dropped, so 127.5 becomes 127.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

// Works in float so that a falling channel gives a negative difference: 200 to 100 at t = 0.25 is
// 175. An eased t above 1 may overshoot until the clamp stops it: 200 to 250 at 1.2 is 260, stored
// as 255.
std::uint8_t lerp(std::uint8_t from, std::uint8_t to, float t) {
    return channel(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
}

// Looks the interface up on each call, and a null target simply fails the cast. The result is not
// clamped here, so a t outside 0..1 passes a value beyond from or to on to the node.
void showPercentage(Node* target, float from, float to, float t) {
    if (auto* p = dynamic_cast<PercentageDisplay*>(target)) {
        p->setPercentage(from + (to - from) * t);
    }
}
}  // namespace

void ColorAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Cached here so that updates need no lookup per frame. The pointer is borrowed and holds no
    // reference.
    colorTarget_ = target ? target->asColorable() : nullptr;
    // Every node class that mixes in Colorable must answer for it, or fades skip it silently.
    assert(colorTarget_ == dynamic_cast<Colorable*>(target));
}

void ColorAction::stop() {
    // Dropping the borrowed pointer makes any update after the stop do nothing instead of reaching
    // a node that may be gone.
    colorTarget_ = nullptr;
    IntervalAction::stop();
}

Delay* Delay::create(float duration) { return makeAction<Delay>(duration); }
Action* Delay::clone() const { return create(getDuration()); }

FadeIn* FadeIn::create(float duration) { return makeAction<FadeIn>(duration); }
Action* FadeIn::clone() const { return create(getDuration()); }
Action* FadeIn::reverse() const { return FadeOut::create(getDuration()); }
void FadeIn::update(float t) {
    if (Colorable* c = colorTarget()) {
        c->setOpacity(channel(255 * t));
    }
}

FadeOut* FadeOut::create(float duration) { return makeAction<FadeOut>(duration); }
Action* FadeOut::clone() const { return create(getDuration()); }
Action* FadeOut::reverse() const { return FadeIn::create(getDuration()); }
void FadeOut::update(float t) {
    if (Colorable* c = colorTarget()) {
        c->setOpacity(channel(255 * (1 - t)));
    }
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return makeAction<FadeTo>(duration, opacity); }
Action* FadeTo::clone() const { return create(getDuration(), to_); }
void FadeTo::startWithTarget(Node* target) {
    ColorAction::startWithTarget(target);
    if (Colorable* c = colorTarget()) {
        // Read at each start, so a second pass under Repeat begins from the opacity the node has
        // by then, not from that of the first pass.
        from_ = c->getOpacity();
    }
}
void FadeTo::update(float t) {
    if (Colorable* c = colorTarget()) {
        c->setOpacity(lerp(from_, to_, t));
    }
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return makeAction<TintTo>(duration, Color3B{r, g, b});
}
Action* TintTo::clone() const { return makeAction<TintTo>(getDuration(), to_); }
void TintTo::startWithTarget(Node* target) {
    ColorAction::startWithTarget(target);
    if (Colorable* c = colorTarget()) {
        from_ = c->getColor();
    }
}
void TintTo::update(float t) {
    if (Colorable* c = colorTarget()) {
        c->setColor({lerp(from_.r, to_.r, t), lerp(from_.g, to_.g, t), lerp(from_.b, to_.b, t)});
    }
}

TintBy* TintBy::create(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db) {
    return makeAction<TintBy>(duration, dr, dg, db);
}
Action* TintBy::clone() const { return create(getDuration(), dr_, dg_, db_); }
// Undoes the tint only where no channel was clamped: 200 plus 100 stops at 255, and the reverse
// then ends at 155.
Action* TintBy::reverse() const {
    return create(getDuration(), static_cast<std::int16_t>(-dr_), static_cast<std::int16_t>(-dg_),
                  static_cast<std::int16_t>(-db_));
}
void TintBy::startWithTarget(Node* target) {
    ColorAction::startWithTarget(target);
    if (Colorable* c = colorTarget()) {
        from_ = c->getColor();
    }
}
void TintBy::update(float t) {
    if (Colorable* c = colorTarget()) {
        // Adds to the starting colour, not the current one, so a channel that is clamped for a
        // while still follows the right curve: from 100 with a delta of -200, t = 0.25 gives 50
        // and t = 1 gives 0.
        c->setColor({channel(from_.r + dr_ * t), channel(from_.g + dg_ * t), channel(from_.b + db_ * t)});
    }
}

Blink* Blink::create(float duration, unsigned times) { return makeAction<Blink>(duration, times); }
Action* Blink::clone() const { return create(getDuration(), times_); }
void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::stop() {
    // The target has to be read before the base class stops, since a stopped action has none. A
    // repeated stop therefore finds null and leaves the visibility alone.
    if (Node* target = getTarget()) {
        target->setVisible(originalVisible_);
    }
    IntervalAction::stop();
}
void Blink::update(float t) {
    Node* target = getTarget();
    // With zero times the slice would be infinite and the node would stay hidden. Once the action
    // is done, t = 1 could land on the hidden start of a slice, so the final state is left to
    // stop.
    if (!target || times_ == 0 || isDone()) {
        return;
    }
    // Each slice hides the node for its first half and shows it for the second. With 2 times the
    // slice is 0.5: t = 0.1 is hidden, t = 0.3 is visible and t = 0.6 is hidden again.
    const float slice = 1.0f / static_cast<float>(times_);
    const float within = std::fmod(t, slice);
    target->setVisible(within > slice / 2);
}

Animate* Animate::create(Animation* animation, bool restoreOriginalFrame) {
    return animation ? makeAction<Animate>(animation, restoreOriginalFrame) : nullptr;
}
// Reads the animation's duration at once, so the argument must not be null; create tests for that
// first.
Animate::Animate(Animation* animation, bool restoreOriginalFrame)
    : IntervalAction(animation->getDuration()), animation_(animation), restoreOriginalFrame_(restoreOriginalFrame) {}
// Defined here because the header only forward-declares the types its RefPtr members release.
Animate::~Animate() = default;
// The copy shares the same Animation, so a change to its delay reaches both actions when they next
// start.
Action* Animate::clone() const { return create(animation_.get(), restoreOriginalFrame_); }
Action* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it) {
        frames.push_back(it->get());
    }
    // The reversed frames go into an Animation of their own, which takes the delay as it is at
    // this moment.
    return create(Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit()), restoreOriginalFrame_);
}
void Animate::startWithTarget(Node* target) {
    // The delay may have been changed since this action was made.
    setDuration(animation_->getDuration());
    IntervalAction::startWithTarget(target);
    // No frame has index -1, so the first update of a run sets its frame even when that is frame
    // 0.
    shownIndex_ = -1;
    display_ = dynamic_cast<FrameDisplay*>(target);
    if (display_) {
        originalFrame_ = display_->getDisplayFrame();
    }
}
void Animate::stop() {
    // Looked up again: when the node is being destroyed it is no longer a FrameDisplay.
    if (restoreOriginalFrame_ && originalFrame_) {
        if (auto* display = dynamic_cast<FrameDisplay*>(getTarget())) {
            display->setDisplayFrame(originalFrame_.get());
        }
    }
    // Released only after the frame has been handed back, as this may be the last reference to it.
    // Being null afterwards, it also keeps a second stop from restoring again.
    originalFrame_.reset();
    display_ = nullptr;
    IntervalAction::stop();
}
void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!display_ || frames.empty()) {
        return;
    }
    const int count = static_cast<int>(frames.size());
    // Each frame gets an equal share of t. With 4 frames, t = 0.6 gives 2.4 and so index 2, while
    // t = 1 gives 4, which the clamp brings back to the last index, 3.
    const int index = std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1);
    // Several updates usually fall within one frame's share; the node is touched only when the
    // index changes.
    if (index != shownIndex_) {
        shownIndex_ = index;
        display_->setDisplayFrame(frames[static_cast<std::size_t>(index)].get());
    }
}

ProgressTo* ProgressTo::create(float duration, float percentage) { return makeAction<ProgressTo>(duration, percentage); }
Action* ProgressTo::clone() const { return create(getDuration(), to_); }
void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (auto* p = dynamic_cast<PercentageDisplay*>(target)) {
        // On other nodes from_ keeps its old value, which is harmless because update skips those
        // nodes as well.
        from_ = p->getPercentage();
    }
}
void ProgressTo::update(float t) { showPercentage(getTarget(), from_, to_, t); }

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return makeAction<ProgressFromTo>(duration, from, to);
}
Action* ProgressFromTo::clone() const { return create(getDuration(), from_, to_); }
Action* ProgressFromTo::reverse() const { return create(getDuration(), to_, from_); }
// Nothing is read from the node at the start, so the first update jumps to the given range
// whatever was shown before.
void ProgressFromTo::update(float t) { showPercentage(getTarget(), from_, to_, t); }

}  // namespace engine
