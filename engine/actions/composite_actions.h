#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/inline_vector.h"

namespace engine {

// Runs its actions one after another; lasts the sum of their durations. Instant actions act in
// the step that reaches them, so leading instants act at the first step and instants between
// two timed actions act in the step that ends the first. A sequence only moves forward: an ease
// that swings back does not undo earlier parts. Null members are skipped.
class Sequence : public IntervalAction {
public:
    static Sequence* create(const std::vector<Action*>& actions);
    template <class... Actions>
    static Sequence* create(Action* first, Actions*... rest) {
        return create(std::vector<Action*>{first, rest...});
    }
    explicit Sequence(const std::vector<Action*>& actions);
    Action* clone() const override;
    Action* reverse() const override;  // the reversed members in reverse order
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::size_t size() const { return members_.size(); }

private:
    struct Member {
        RefPtr<Action> action;
        float start;  // seconds from the sequence's start
    };
    std::uint32_t current_ = 0;
    bool currentStarted_ = false;
    InlineVector<Member, 2> members_;  // most sequences have two
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public IntervalAction {
public:
    static Spawn* create(const std::vector<Action*>& actions);
    template <class... Actions>
    static Spawn* create(Action* first, Actions*... rest) {
        return create(std::vector<Action*>{first, rest...});
    }
    explicit Spawn(const std::vector<Action*>& actions);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    struct Member {
        RefPtr<Action> action;
        bool finished;
    };
    InlineVector<Member, 2> members_;
};

// Runs an action `times` times in a row; lasts its duration times `times`.
class Repeat : public IntervalAction {
public:
    // Null for a null action.
    static Repeat* create(Action* action, unsigned times);
    Repeat(Action* action, unsigned times);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<Action> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Runs an action again and again until it is stopped; time left over at the end of one pass
// goes into the next. Its duration is that of one pass.
class RepeatForever : public Action {
public:
    // Null for a null action.
    static RepeatForever* create(Action* action);
    explicit RepeatForever(Action* action);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return false; }
    Action* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<Action> inner_;
    // The inner action when it is timed (nearly always): stepped and asked without virtual calls.
    IntervalAction* timed_;
};

}  // namespace engine
