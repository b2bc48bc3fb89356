#pragma once

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <new>
#include <utility>

#include "engine/base/ref.h"
#include "engine/base/small_object_pool.h"

namespace engine {

class Node;

// Something that changes a node over time. An action runs on one node at a time; clone() gives a
// fresh deep copy to run elsewhere. Factories return autoreleased objects.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;
    // Kept in the scene pool: objects of a size side by side, in the order they were made.
    static void* operator new(std::size_t size) { return allocateSceneObject(size); }
    static void operator delete(void* object, std::size_t size) noexcept { freeSceneObject(object, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* object, std::align_val_t align) noexcept { ::operator delete(object, align); }

    // A deep copy (autoreleased) that has not started.
    virtual Action* clone() const = 0;
    // The action that undoes this one (autoreleased). An absolute action ("to") has no inverse:
    // its reverse is a copy of itself.
    virtual Action* reverse() const { return clone(); }

    // Seconds; 0 for instant actions, the time of one pass for a repeat forever.
    float getDuration() const { return duration_; }

    // Called when the action starts on a node; starting again restarts it.
    virtual void startWithTarget(Node* target);
    // Called once the action is finished or removed; the action forgets its node.
    virtual void stop();
    // dt in (scaled) seconds since the last step.
    virtual void step(float dt) = 0;
    // Applies the state at progress t in [0, 1].
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    // Time stepped past the end, once done; a repeat carries it into its next pass.
    virtual float getOverrun() const { return 0; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    explicit Action(float duration) : duration_(duration) {}
    void setDuration(float duration) { duration_ = duration; }

private:
    float duration_ = 0;      // first, in the base's tail: every step reads it with the target
    Node* target_ = nullptr;  // not retained: the action manager keeps the node alive while stepping
    int tag_ = kNoTag;
};

// Happens in one step: its whole effect is applied the first time it steps.
class InstantAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return done_; }

protected:
    // What the action does, once, on its running target.
    virtual void perform(Node* target) = 0;

private:
    bool done_ = false;
};

// Spreads its effect over a duration; the first step already counts its dt.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    // Final and inline, so that a repeat stepping its timed action runs it without a call.
    void step(float dt) final {
        elapsed_ += dt;
        const float duration = getDuration();
        update(isDone() ? 1.0f : std::clamp(elapsed_ / std::max(duration, FLT_EPSILON), 0.0f, 1.0f));
    }
    // Done once the elapsed time is within a microsecond-scale tolerance of the duration, so that
    // sixty steps of 1/60 s finish a one-second action although their float sum falls short.
    // Final, so that every timed step asks it without a virtual call.
    bool isDone() const final { return elapsed_ + kTimeTolerance >= getDuration(); }
    float getOverrun() const override { return elapsed_ - getDuration(); }
    static constexpr float kTimeTolerance = 1e-5f;
    float getElapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(float duration) : Action(duration < 0 ? 0 : duration) {}

private:
    float elapsed_ = 0;
};

// new T(args...), autoreleased: the factories of the action kinds use it.
template <class T, class... Args>
T* makeAction(Args&&... args) {
    T* action = new T(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}

}  // namespace engine
