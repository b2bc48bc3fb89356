/*
 * Runs the engine's own updates and then the due timers of each running target, all with the same
 * scaled time. Timers are grouped by target in table_, so pausing or detaching a target affects
 * all its timers at once. Callbacks may change the table while update walks it, which is why
 * timers are flagged as removed and looked up by index.
 */
#include "engine/director/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Node* target, Node::Selector selector, float interval, bool paused) {
    if (!target || !selector) {
        return;
    }
    Table::Items& timers = table_.findOrAdd(target, paused).items;
    for (Timer& timer : timers) {
        // A timer flagged as removed is not revived; a new one with zero elapsed time is appended
        // instead.
        if (timer.selector == selector && !timer.removed) {
            timer.interval = interval;
            return;
        }
    }
    timers.push_back({selector, interval, 0.0f, false});
}

void Scheduler::unschedule(Node* target, Node::Selector selector) {
    Table::Entry* entry = table_.find(target);
    if (!entry) {
        return;
    }
    for (Timer& timer : entry->items) {
        if (timer.selector == selector) {
            // Only flagged here, because update may be in the middle of this list when a callback
            // unschedules itself.
            timer.removed = true;
            table_.markRemoved(*entry);
        }
    }
    table_.compactUnlessPassing();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (table_.detach(target)) {
        table_.compactUnlessPassing();
    }
}

void Scheduler::unscheduleAllNodeCallbacks() {
    table_.detachAll();
    table_.compactUnlessPassing();
}

bool Scheduler::isScheduled(const Node* target, Node::Selector selector) const {
    const Table::Entry* entry = table_.find(target);
    if (!entry) {
        return false;
    }
    return std::any_of(entry->items.begin(), entry->items.end(),
                       [&](const Timer& t) { return t.selector == selector && !t.removed; });
}

void Scheduler::pauseTarget(Node* target) { table_.setPaused(target, true); }

void Scheduler::resumeTarget(Node* target) { table_.setPaused(target, false); }

bool Scheduler::isTargetPaused(const Node* target) const { return table_.isPaused(target); }

void Scheduler::update(float dt) {
    // Read once, so a time scale changed by a callback applies from the next update.
    const float scaled = dt * timeScale_;
    for (std::size_t i = 0; i < systemUpdates_.size(); ++i) {
        systemUpdates_[i](scaled);
    }

    // Entries and timers added by a callback wait for the next frame.
    table_.forEachRunning([this, scaled](std::size_t index) {
        const std::size_t timerCount = table_.at(index).items.size();
        for (std::size_t t = 0; t < timerCount; ++t) {
            // A callback may add entries or timers: the entry is looked up again for each timer.
            Table::Entry& entry = table_.at(index);
            // Checked before each timer: a callback that pauses or detaches its own target also
            // stops the target's remaining timers for this frame.
            if (!entry.target || entry.paused || t >= entry.items.size()) {
                break;
            }
            Timer& timer = entry.items[t];
            if (timer.removed) {
                continue;
            }
            float passed = scaled;
            if (timer.interval > 0) {
                timer.elapsed += scaled;
                // The same tolerance as actions: six frames of 1/60 s make a 0.1 s interval.
                if (timer.elapsed + kTimeTolerance < timer.interval) {
                    continue;
                }
                // The whole elapsed time is passed on and no remainder is kept: with an interval
                // of 0.1 s, a first frame of 0.25 s makes one call with 0.25 and restarts from 0.
                passed = timer.elapsed;
                timer.elapsed = 0;
            }
            // Everything needed from the timer is read and reset before the call, since the
            // callback may add timers and leave the reference dangling.
            const Node::Selector selector = timer.selector;
            (entry.target->*selector)(passed);
        }
    });
}

}  // namespace engine
