/*
 * Starting binds an action to its node and resets its progress; stopping unbinds it.
 */
#include "engine/actions/action.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) { update(1); }

void InstantAction::update(float) {
    if (done_) {
        return;
    }
    // Set before perform(), so an update() nested inside it returns early.
    done_ = true;
    if (Node* target = getTarget()) {
        perform(target);
    }
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Without this, a finished action started again would already be done.
    elapsed_ = 0;
}

}  // namespace engine
