/*
 * Combines actions into larger ones: in a row, side by side, a fixed number of times or endlessly.
 * Sequence, Spawn and Repeat are driven by update, which turns overall progress into seconds or
 * passes and hands each running member its own progress; RepeatForever is driven by step, as it
 * has no end to measure against. A member may stop the whole composite from within its update, so
 * getTarget is tested after such calls, and null means stop has already cleaned up. Flags
 * recording which members run are cleared before a member is stopped, so that a nested stop does
 * not stop it twice.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {
// Drops null entries, so the composites' loops can use their members without testing them.
std::vector<RefPtr<Action>> retainAll(const std::vector<Action*>& actions) {
    std::vector<RefPtr<Action>> kept;
    for (Action* action : actions) {
        if (action) {
            kept.emplace_back(action);
        }
    }
    return kept;
}

// A template because Sequence and Spawn each have their own Member type; only its action field is
// used.
template <class Members>
std::vector<Action*> clones(const Members& members) {
    std::vector<Action*> copies;
    for (const auto& member : members) {
        copies.push_back(member.action->clone());
    }
    return copies;
}

// Runs in the base class initialiser, before members_ exists, so it reads the raw list and must
// count nulls as zero itself.
float sumOfDurations(const std::vector<Action*>& actions) {
    float sum = 0;
    for (Action* a : actions) {
        sum += a ? a->getDuration() : 0;
    }
    return sum;
}

float longestDuration(const std::vector<Action*>& actions) {
    float longest = 0;
    for (Action* a : actions) {
        longest = std::max(longest, a ? a->getDuration() : 0);
    }
    return longest;
}
}  // namespace

// --- sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<Action*>& actions) { return makeAction<Sequence>(actions); }

Sequence::Sequence(const std::vector<Action*>& actions) : IntervalAction(sumOfDurations(actions)) {
    float start = 0;
    for (RefPtr<Action>& action : retainAll(actions)) {
        const float duration = action->getDuration();
        // The start is the sum of the durations before it: members of 1, 0 and 2 seconds start at
        // 0, 1 and 1.
        members_.push_back({std::move(action), start});
        start += duration;
    }
}

Action* Sequence::clone() const { return create(clones(members_)); }

Action* Sequence::reverse() const {
    std::vector<Action*> reversed;
    // The index is unsigned, so it is tested before it is decremented; the loop ends after slot 0
    // and an empty list is never entered.
    for (std::size_t i = members_.size(); i-- > 0;) {
        reversed.push_back(members_[i].action->reverse());
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No member is started here. Each is started by the update that reaches it, so it sees the
    // node as the earlier members left it.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current member can be running: earlier ones were stopped as they ended and later
    // ones have not started.
    if (currentStarted_ && current_ < members_.size()) {
        currentStarted_ = false;
        members_[current_].action->stop();
    }
    IntervalAction::stop();
}

void Sequence::update(float t) {
    const float now = t * getDuration();
    // One update may finish several members. With members of 1 and 2 seconds, t = 0.5 is 1.5
    // seconds: the first gets update(1) and is stopped, then the second starts and gets 0.5 / 2 =
    // 0.25.
    while (current_ < members_.size()) {
        Node* target = getTarget();
        if (!target) {
            return;  // stopped by something a member did
        }
        Action* action = members_[current_].action.get();
        const float start = members_[current_].start;
        if (!currentStarted_) {
            // Set before the start, so that a stop made during the start also stops this member.
            currentStarted_ = true;
            action->startWithTarget(target);
        }
        // Read after the start because a start can change it, as Animate's does.
        const float duration = action->getDuration();
        const float end = start + duration;
        const bool last = current_ + 1 == members_.size();
        // The tolerance absorbs rounding in t times the duration. The second test makes sure the
        // last member ends at t = 1 even if the sum still falls short.
        if (now + kTimeTolerance >= end || (last && t >= 1)) {
            action->update(1);
            if (!getTarget()) {
                return;
            }
            currentStarted_ = false;
            action->stop();
            ++current_;
            continue;
        }
        // An ease that swings back can put the time before this member's start; it is then held at
        // 0.
        action->update(duration > 0 ? std::max(0.0f, now - start) / duration : 1.0f);
        return;
    }
}

// --- spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<Action*>& actions) { return makeAction<Spawn>(actions); }

Spawn::Spawn(const std::vector<Action*>& actions) : IntervalAction(longestDuration(actions)) {
    for (RefPtr<Action>& action : retainAll(actions)) {
        members_.push_back({std::move(action), false});
    }
}

Action* Spawn::clone() const { return create(clones(members_)); }

// Reversed members still start together, so a short one runs at the beginning of the reversed
// spawn, not at its end.
Action* Spawn::reverse() const {
    std::vector<Action*> reversed;
    for (const Member& member : members_) {
        reversed.push_back(member.action->reverse());
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    for (Member& member : members_) {
        // Cleared on every start so that the same spawn can run again, for example under Repeat.
        member.finished = false;
        member.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (Member& member : members_) {
        if (!member.finished) {
            member.finished = true;
            member.action->stop();
        }
    }
    IntervalAction::stop();
}

void Spawn::update(float t) {
    const float now = t * getDuration();
    for (Member& member : members_) {
        if (!getTarget()) {
            return;
        }
        if (member.finished) {
            continue;
        }
        Action* action = member.action.get();
        const float duration = action->getDuration();
        // With members of 1 and 4 seconds, t = 0.5 is 2 seconds: the first gets 1 and is stopped,
        // the second gets 0.5. At t = 1 whatever still runs is ended, despite rounding.
        const bool ends = now + kTimeTolerance >= duration || t >= 1;
        action->update(ends || duration <= 0 ? 1.0f : now / duration);
        // If the update stopped the spawn, stop has already ended this member, and stopping it
        // again here would be a second time.
        if (ends && getTarget()) {
            member.finished = true;
            action->stop();
        }
    }
}

// --- repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(Action* action, unsigned times) { return action ? makeAction<Repeat>(action, times) : nullptr; }

Repeat::Repeat(Action* action, unsigned times)
    : IntervalAction(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

Action* Repeat::clone() const { return create(inner_->clone(), times_); }

Action* Repeat::reverse() const { return create(inner_->reverse(), times_); }

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    // With zero times the inner action is never started, so it must not be stopped either.
    innerRunning_ = times_ > 0;
    if (innerRunning_) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    IntervalAction::stop();
}

void Repeat::update(float t) {
    // Progress counted in passes, so the tolerance below is a fraction of a pass, not seconds.
    // With 3 times, t = 0.5 is 1.5 passes: one pass is completed, the inner action restarts and
    // gets 0.5.
    const float passes = t >= 1 ? static_cast<float>(times_) : t * static_cast<float>(times_);
    while (completed_ < times_ && passes + kTimeTolerance >= static_cast<float>(completed_ + 1)) {
        inner_->update(1);
        if (!getTarget()) {
            return;
        }
        innerRunning_ = false;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) {
            innerRunning_ = true;
            inner_->startWithTarget(getTarget());
        }
    }
    if (completed_ < times_ && innerRunning_) {
        // A pass completed through the tolerance, or an ease that swings back, can leave passes
        // just below the completed count; the new pass then waits at 0.
        inner_->update(std::max(0.0f, passes - static_cast<float>(completed_)));
    }
}

// --- repeat forever --------------------------------------------------------------------------

RepeatForever* RepeatForever::create(Action* action) { return action ? makeAction<RepeatForever>(action) : nullptr; }

// timed_ points to the object inner_ retains, so it stays valid as long as inner_ does. The
// argument must not be null, which create ensures.
RepeatForever::RepeatForever(Action* action)
    : Action(action->getDuration()), inner_(action), timed_(dynamic_cast<IntervalAction*>(action)) {}

Action* RepeatForever::clone() const { return create(inner_->clone()); }

Action* RepeatForever::reverse() const { return create(inner_->reverse()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // Without a target this action is not running, so the inner action is left alone.
    if (getTarget()) {
        inner_->stop();
    }
    Action::stop();
}

// Passes t straight on and restarts nothing; new passes begin only in step.
void RepeatForever::update(float t) { inner_->update(t); }

void RepeatForever::step(float dt) {
    if (timed_) {
        timed_->step(dt);
        if (!timed_->isDone()) {
            return;
        }
    } else {
        // Reached for an inner action that is not an IntervalAction, such as another
        // RepeatForever, which is never done and so never restarted below.
        inner_->step(dt);
    }
    // A pass of zero length runs once per frame; longer passes carry the time they overran.
    for (int passes = 0; passes < 1000 && getTarget() && inner_->isDone(); ++passes) {
        // Read before the restart, which begins a new run. If a step ends a pass 0.2 seconds late,
        // the next pass starts with a step of 0.2.
        const float overrun = inner_->getOverrun();
        inner_->stop();
        inner_->startWithTarget(getTarget());
        // Without this, an action of no length would be done again at once and use up the loop's
        // limit in a single frame.
        if (inner_->getDuration() <= 0) {
            break;
        }
        inner_->step(overrun);
    }
}

}  // namespace engine
