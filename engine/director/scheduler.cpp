#include "engine/director/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::findEntry(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void Scheduler::schedule(Node* target, Node::Selector selector, float interval, bool paused) {
    if (!target || !selector) {
        return;
    }
    Entry* entry = findEntry(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>(Entry{target, paused, {}}));
        entry = entries_.back().get();
        byTarget_[target] = entry;
    }
    for (Timer& timer : entry->timers) {
        if (timer.selector == selector && !timer.removed) {
            timer.interval = interval;
            return;
        }
    }
    entry->timers.push_back({selector, interval, 0.0f, false});
}

void Scheduler::unschedule(Node* target, Node::Selector selector) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (Timer& timer : entry->timers) {
        if (timer.selector == selector) {
            timer.removed = true;
        }
    }
    needsCompaction_ = true;
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) {
        return;
    }
    Entry* entry = it->second;
    byTarget_.erase(it);
    entry->target = nullptr;
    needsCompaction_ = true;
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAllNodeCallbacks() {
    for (auto& entry : entries_) {
        entry->target = nullptr;
    }
    byTarget_.clear();
    needsCompaction_ = true;
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isScheduled(const Node* target, Node::Selector selector) const {
    const Entry* entry = findEntry(target);
    if (!entry) {
        return false;
    }
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const Timer& t) { return t.selector == selector && !t.removed; });
}

void Scheduler::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void Scheduler::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt) {
    const float scaled = dt * timeScale_;
    for (std::size_t i = 0; i < systemUpdates_.size(); ++i) {
        systemUpdates_[i](scaled);
    }

    const bool outerUpdate = !updating_;
    updating_ = true;
    // Entries and timers added by a callback wait for the next frame.
    const std::size_t entryCount = entries_.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        Entry* entry = entries_[i].get();
        if (!entry->target || entry->paused) {
            continue;
        }
        RefPtr<Node> keepAlive(entry->target);
        const std::size_t timerCount = entry->timers.size();
        for (std::size_t t = 0; t < timerCount && entry->target && !entry->paused; ++t) {
            Timer& timer = entry->timers[t];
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
                passed = timer.elapsed;
                timer.elapsed = 0;
            }
            const Node::Selector selector = timer.selector;
            (entry->target->*selector)(passed);
            // The callback may have scheduled more timers: the vector may have moved.
        }
    }
    if (outerUpdate) {
        updating_ = false;
        if (needsCompaction_) {
            compact();
        }
    }
}

void Scheduler::compact() {
    needsCompaction_ = false;
    for (auto& entry : entries_) {
        std::erase_if(entry->timers, [](const Timer& t) { return t.removed; });
    }
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& entry) {
        if (entry->target && !entry->timers.empty()) {
            return false;
        }
        if (entry->target) {
            byTarget_.erase(entry->target);
        }
        return true;
    });
}

}  // namespace engine
