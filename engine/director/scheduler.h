#pragma once

#include <functional>
#include <vector>

#include "engine/base/target_table.h"
#include "engine/scene/node.h"

namespace engine {

// Per-frame and fixed-interval callbacks of nodes, plus the engine's own per-frame updates (the
// action manager). Every dt it hands out is the frame's dt times the time scale.
//
// A node is not retained by its callbacks (its destructor unschedules them), but it is kept alive
// while one of its callbacks runs, so a callback may remove its own node.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // 1.0 is real time; 3.0 runs everything three times as fast.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Interval 0 calls every frame with dt; otherwise once the time since the last call reaches
    // the interval, with that time (one call per frame at most: a long frame does not catch up).
    // Scheduling an existing selector again changes its interval and keeps its elapsed time.
    void schedule(Node* target, Node::Selector selector, float interval, bool paused);
    void unschedule(Node* target, Node::Selector selector);
    void unscheduleAllForTarget(Node* target);
    // Every node callback; the engine's own updates stay.
    void unscheduleAllNodeCallbacks();
    bool isScheduled(const Node* target, Node::Selector selector) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Engine-internal per-frame updates, called before node callbacks in the order added.
    using Update = std::function<void(float)>;
    void addSystemUpdate(Update update) { systemUpdates_.push_back(std::move(update)); }

    // Advances by dt real seconds (scaled here).
    void update(float dt);

private:
    struct Timer {
        Node::Selector selector;
        float interval;
        float elapsed;
        bool removed;
    };
    static bool isRemoved(const Timer& timer) { return timer.removed; }
    using Table = TargetTable<Node, Timer, &Scheduler::isRemoved>;

    float timeScale_ = 1.0f;
    std::vector<Update> systemUpdates_;
    Table table_;  // order of first scheduling
};

}  // namespace engine
