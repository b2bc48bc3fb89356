/*
 * Records animations in steps and plays them back in order, one frame per call. addCurrentAction
 * turns a node into its tags and files the item under currentStep_; runActionAni moves
 * runningStep_ towards currentStep_ and hands the due items to runWithRoot, which finds the node
 * again from the root. currentStep_ stays the index of the last entry of steps_, or -1 when there
 * is none, and playback relies on this to know where to stop. The root must be set before
 * recording.
 */
#include "src/presentation/rq_action_manage.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "src/presentation/rq_action_ani.h"

// --- RQActionData --------------------------------------------------------------------------------

RQActionData::RQActionData(std::vector<std::int32_t> tagPath, RQActionAni* animation, float delay)
    : tagPath_(std::move(tagPath)), animation_(animation), delay_(delay) {
    if (animation_) animation_->retain();
    autorelease();
}

RQActionData::~RQActionData() {
    if (animation_) animation_->release();
}

void RQActionData::runWithRoot(engine::Node* root) {
    engine::Node* node = root;
    // The tags are stored target first, so the walk goes backwards: {7, 3} leads to the root's
    // child 3, then to that node's child 7.
    for (auto tag = tagPath_.rbegin(); node && tag != tagPath_.rend(); ++tag) {
        node = node->getChildByTag(*tag);
    }
    if (played_) return;
    // Set before running, so that a call coming back to this item while its animation starts does
    // not play it twice.
    played_ = true;
    if (node && animation_) animation_->runAnimationBy(node);
}

// --- RQActionManage ------------------------------------------------------------------------------

RQActionManage* RQActionManage::s_shared = nullptr;

RQActionManage* RQActionManage::sharedActionManage() {
    if (!s_shared) s_shared = new RQActionManage();
    return s_shared;
}

void RQActionManage::purgeActionManage() {
    if (s_shared) {
        s_shared->release();
        s_shared = nullptr;
    }
}

RQActionManage::RQActionManage() : steps_(engine::Array::create()) { steps_->retain(); }

RQActionManage::~RQActionManage() { steps_->release(); }

engine::Array* RQActionManage::stepAt(int index) const {
    return index < 0 ? nullptr : steps_->objectAs<engine::Array>(static_cast<std::size_t>(index));
}

void RQActionManage::proceed() {
    steps_->addObject(engine::Array::create());
    currentStep_ = static_cast<int>(steps_->count()) - 1;
}

void RQActionManage::addCurrentAction(engine::Node* node, RQActionAni* animation, float delay) {
    if (!node || !animation) return;
    std::vector<std::int32_t> tagPath;
    for (engine::Node* walk = node; walk != root_;) {
        tagPath.push_back(walk->getTag());
        walk = walk->getParent();
        if (!walk) return;  // not under the root (or no root set)
    }
    if (currentStep_ == -1) proceed();
    stepAt(currentStep_)->addObject(new RQActionData(std::move(tagPath), animation, delay));
}

bool RQActionManage::isCurrentDone() const { return runningStep_ == -1 || elapsed_ > stepDuration_; }

bool RQActionManage::isRunOut() const { return runningStep_ == currentStep_ && isCurrentDone(); }

int RQActionManage::runActionAni(float dt) {
    // Also holds when nothing is recorded, as both indexes are -1. Recording a further step later
    // lets playback go on.
    if (isRunOut()) return 0;
    if (isCurrentDone()) {
        ++runningStep_;
        elapsed_ = 0;
        stepDuration_ = 0;
        // An item with delay 0.2 and duration 0.5 beside one with delay 0.5 and duration 0 gives a
        // step of 0.7, the larger of 0.7 and 0.5.
        for (const auto& entry : *stepAt(runningStep_)) {
            const auto* item = static_cast<const RQActionData*>(entry.get());
            const float duration = item->getActionAni() ? item->getActionAni()->getDuration() : 0;
            stepDuration_ = std::max(stepDuration_, item->getDelayTime() + duration);
        }
        return 1;
    }
    elapsed_ += dt;
    // Playing an item may record further steps; the walk keeps its own hold on this step.
    engine::RefPtr<engine::Array> step(stepAt(runningStep_));
    for (std::size_t i = 0; i < step->count(); ++i) {
        auto* item = step->objectAs<RQActionData>(i);
        if (item && item->getDelayTime() <= elapsed_) item->runWithRoot(root_);
    }
    return 1;
}

void RQActionManage::replay() {
    // Playback has not reached the steps after runningStep_, so their items need no reset.
    for (int i = 0; i <= runningStep_; ++i) {
        for (const auto& entry : *stepAt(i)) static_cast<RQActionData*>(entry.get())->setIsPlay(false);
    }
    runningStep_ = -1;
    elapsed_ = 0;
    stepDuration_ = 0;
}

void RQActionManage::clear() {
    steps_->removeAllObjects();
    currentStep_ = -1;
    runningStep_ = -1;
    elapsed_ = 0;
    stepDuration_ = 0;
}
