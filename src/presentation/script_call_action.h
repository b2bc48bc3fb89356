#pragma once

// The call-function action of the action language: calls a member of a node script with the node
// that runs it and one data object.
//
// Copies keep their script alive, so a callback may remove the node, or the script's last other
// holder, and still return safely. The script's own, never-run action does not: the script holds
// that action, and a hold back would be a cycle that keeps both alive forever.

#include "engine/actions/action.h"
#include "engine/base/ref.h"

class RQActionScript;

class ScriptCallAction : public engine::InstantAction {
public:
    using Callback = void (RQActionScript::*)(engine::Node*, void*);

    // The action the script keeps (autoreleased). data is retained by the action and its copies.
    static ScriptCallAction* create(RQActionScript* script, Callback callback, engine::Ref* data);

    ScriptCallAction(RQActionScript* script, Callback callback, engine::Ref* data, bool holdsScript);
    ~ScriptCallAction() override;
    // A copy that holds the script.
    engine::Action* clone() const override;

    engine::Ref* getData() const { return data_.get(); }
    Callback getCallback() const { return callback_; }

protected:
    void perform(engine::Node* target) override;

private:
    RQActionScript* script_;
    engine::RefPtr<RQActionScript> scriptHold_;  // set in copies only
    Callback callback_;
    engine::RefPtr<engine::Ref> data_;
};
