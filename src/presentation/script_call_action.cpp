/*
 * Calls a stored script member with the running node and the stored data; create makes the action
 * without a hold on the script, and clone makes copies with one.
 */
#include "src/presentation/script_call_action.h"

#include "src/presentation/rq_action_script.h"

ScriptCallAction* ScriptCallAction::create(RQActionScript* script, Callback callback, engine::Ref* data) {
    return engine::makeAction<ScriptCallAction>(script, callback, data, false);
}

ScriptCallAction::ScriptCallAction(RQActionScript* script, Callback callback, engine::Ref* data, bool holdsScript)
    : script_(script), callback_(callback), data_(data) {
    if (holdsScript) scriptHold_.reset(script);
}

ScriptCallAction::~ScriptCallAction() = default;

engine::Action* ScriptCallAction::clone() const {
    // Passing true also makes copies of copies hold the script; the tag is set separately because
    // the constructor does not take it.
    auto* copy = engine::makeAction<ScriptCallAction>(script_, callback_, data_.get(), true);
    copy->setTag(getTag());
    return copy;
}

void ScriptCallAction::perform(engine::Node* target) {
    // The callback may drop the last other hold on this action's node or script.
    engine::RefPtr<RQActionScript> keep(script_);
    (script_->*callback_)(target, data_.get());
}
