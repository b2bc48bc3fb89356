/*
 * One-shot changes to a node's visibility, position or mirroring, each made in a single perform
 * call on the target. The actions hold at most the value to set, so a clone is simply a new action
 * created with the same value. Show and Hide reverse into each other, and the flips reverse into
 * the opposite flag.
 */
#include "engine/actions/instant_actions.h"

#include "engine/scene/colorable.h"
#include "engine/scene/node.h"

namespace engine {

Show* Show::create() { return makeAction<Show>(); }
Action* Show::clone() const { return create(); }
Action* Show::reverse() const { return Hide::create(); }
void Show::perform(Node* target) { target->setVisible(true); }

Hide* Hide::create() { return makeAction<Hide>(); }
Action* Hide::clone() const { return create(); }
Action* Hide::reverse() const { return Show::create(); }
void Hide::perform(Node* target) { target->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return makeAction<ToggleVisibility>(); }
Action* ToggleVisibility::clone() const { return create(); }
// Reads the state when it runs, not when it is created, so two runs in a row restore the original
// visibility.
void ToggleVisibility::perform(Node* target) { target->setVisible(!target->isVisible()); }

Place* Place::create(Point position) { return makeAction<Place>(position); }
Action* Place::clone() const { return create(position_); }
void Place::perform(Node* target) { target->setPosition(position_); }

FlipX* FlipX::create(bool flip) { return makeAction<FlipX>(flip); }
Action* FlipX::clone() const { return create(flip_); }
// The flag is absolute: reversing a flip to true sets false, even if the node was already flipped
// beforehand.
Action* FlipX::reverse() const { return create(!flip_); }
void FlipX::perform(Node* target) {
    if (auto* flippable = dynamic_cast<Flippable*>(target)) {
        flippable->setFlipX(flip_);
    }
}

FlipY* FlipY::create(bool flip) { return makeAction<FlipY>(flip); }
Action* FlipY::clone() const { return create(flip_); }
Action* FlipY::reverse() const { return create(!flip_); }
void FlipY::perform(Node* target) {
    if (auto* flippable = dynamic_cast<Flippable*>(target)) {
        flippable->setFlipY(flip_);
    }
}

}  // namespace engine
