/*
 * Runs game callbacks as instant actions, in four forms that differ only in the arguments they
 * pass. The templates in the header bind a member function and hand its object over as keepAlive,
 * so both ways of creating an action end in the same constructor. When the action acts, perform
 * first takes local references, then copies the callback and calls the copy. An empty callback
 * makes the action do nothing.
 */
#include "engine/actions/call_actions.h"

#include "engine/scene/node.h"

namespace engine {

// Each perform holds its own references for the length of the call: the callback may stop this
// action and drop every other hold on it, its object or its node.

CallFunction* CallFunction::create(Callback callback, Ref* keepAlive) {
    return makeAction<CallFunction>(std::move(callback), keepAlive);
}
// The copy shares the keepAlive object and adds its own reference to it.
Action* CallFunction::clone() const { return create(callback_, keepAlive_.get()); }
void CallFunction::perform(Node* target) {
    // Locals are destroyed in reverse order, so this reference goes last and the action outlives
    // the other releases made on the way out.
    const RefPtr<Action> self(this);
    const RefPtr<Ref> keep = keepAlive_;
    const RefPtr<Node> node(target);
    // Calling an empty std::function would throw.
    if (callback_) {
        // Running a copy means that state the callable changes inside itself is lost afterwards: a
        // mutable lambda's by-value counter starts from the stored value on each perform.
        const Callback callback = callback_;
        callback();
    }
}

CallFunctionWithNode* CallFunctionWithNode::create(Callback callback, Ref* keepAlive) {
    return makeAction<CallFunctionWithNode>(std::move(callback), keepAlive);
}
Action* CallFunctionWithNode::clone() const { return create(callback_, keepAlive_.get()); }
void CallFunctionWithNode::perform(Node* target) {
    const RefPtr<Action> self(this);
    const RefPtr<Ref> keep = keepAlive_;
    const RefPtr<Node> node(target);
    if (callback_) {
        const Callback callback = callback_;
        callback(target);
    }
}

CallFunctionWithNodeAndData* CallFunctionWithNodeAndData::create(Callback callback, void* data, Ref* keepAlive) {
    return makeAction<CallFunctionWithNodeAndData>(std::move(callback), data, keepAlive);
}
// Only the pointer is copied, so the caller must keep the data valid for as long as this action or
// a clone of it can still run.
Action* CallFunctionWithNodeAndData::clone() const { return create(callback_, data_, keepAlive_.get()); }
void CallFunctionWithNodeAndData::perform(Node* target) {
    const RefPtr<Action> self(this);
    const RefPtr<Ref> keep = keepAlive_;
    const RefPtr<Node> node(target);
    if (callback_) {
        const Callback callback = callback_;
        callback(target, data_);
    }
}

CallFunctionWithObject* CallFunctionWithObject::create(Callback callback, Ref* object, Ref* keepAlive) {
    return makeAction<CallFunctionWithObject>(std::move(callback), object, keepAlive);
}
Action* CallFunctionWithObject::clone() const { return create(callback_, object_.get(), keepAlive_.get()); }
void CallFunctionWithObject::perform(Node* target) {
    const RefPtr<Action> self(this);
    const RefPtr<Ref> keep = keepAlive_;
    // The object is passed as a bare pointer, so this reference keeps it valid until the callback
    // returns, even if the callback releases it elsewhere.
    const RefPtr<Ref> object = object_;
    const RefPtr<Node> node(target);
    if (callback_) {
        const Callback callback = callback_;
        callback(object.get());
    }
}

}  // namespace engine
