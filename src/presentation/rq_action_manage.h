#pragma once

// RQActionManage: the process-wide recorder and player of timed animations. While something is
// computed ahead of time (a whole battle), callers open numbered steps (proceed) and record which
// animation runs on which node at what delay within the step (addCurrentAction). Later the
// recording plays frame by frame (runActionAni): the steps run one after another, a step lasting
// as long as its longest item counting the item's delay, each item starting once its delay has
// passed. The timing is exact per call, so a recording replays identically:
//   * the call that opens a step adds no time and starts nothing;
//   * a step ends on the first call whose elapsed time, before dt is added, exceeds its duration;
//   * an item starts on the first call whose elapsed time, after dt is added, reaches its delay.
// Nodes are recorded as tag paths from the root node, so they are found again when played.

#include <cstdint>
#include <vector>

#include "engine/base/array.h"
#include "engine/base/ref.h"

namespace engine {
class Node;
}
class RQActionAni;

// One recorded item: where, what and when.
class RQActionData : public engine::Ref {
public:
    // The tags from the target up to (not including) the root: the target's own tag first; empty
    // for the root itself. The new item is autoreleased and not played.
    RQActionData(std::vector<std::int32_t> tagPath, RQActionAni* animation, float delay);
    ~RQActionData() override;

    // Follows the tag path from the root and, the first time only, runs the animation there. A path
    // that no longer leads to a node plays nothing (the item still counts as played).
    void runWithRoot(engine::Node* root);

    void setIsPlay(bool played) { played_ = played; }
    bool getIsPlay() const { return played_; }
    RQActionAni* getActionAni() const { return animation_; }
    float getDelayTime() const { return delay_; }
    const std::vector<std::int32_t>& getTagPath() const { return tagPath_; }

private:
    std::vector<std::int32_t> tagPath_;
    RQActionAni* animation_;  // retained
    float delay_;
    bool played_ = false;
};

class RQActionManage : public engine::Ref {
public:
    static RQActionManage* sharedActionManage();
    static void purgeActionManage();

    // Not retained: the caller keeps the root alive while it records and plays.
    void setRootNode(engine::Node* root) { root_ = root; }
    engine::Node* getRootNode() const { return root_; }

    // Opens a new, empty step after the last one; it becomes the current step.
    void proceed();
    // Records the animation for the node in the current step (opening step 0 when none is open).
    // Nothing is recorded for a null node, a null animation or a node that is not under the root.
    void addCurrentAction(engine::Node* node, RQActionAni* animation, float delay);

    // One frame of playback; dt in seconds, already scaled by the scheduler's time scale.
    // 0 once everything recorded has played, else 1.
    int runActionAni(float dt);
    // Rewinds to the first step; the recording stays.
    void replay();
    // Drops the recording; the root stays.
    void clear();

    int getCurrentPos() const { return currentStep_; }
    int getRunningPos() const { return runningStep_; }
    float getElapsedTime() const { return elapsed_; }
    float getStepDuration() const { return stepDuration_; }
    // No step runs, or the running step's time is over.
    bool isCurrentDone() const;
    // The running step is the last recorded one and its time is over.
    bool isRunOut() const;
    // The recorded steps: arrays of RQActionData.
    const engine::Array* getSteps() const { return steps_; }

private:
    RQActionManage();
    ~RQActionManage() override;
    engine::Array* stepAt(int index) const;

    static RQActionManage* s_shared;

    engine::Array* steps_;  // retained
    int currentStep_ = -1;
    int runningStep_ = -1;
    float stepDuration_ = 0;
    float elapsed_ = 0;
    engine::Node* root_ = nullptr;
};
