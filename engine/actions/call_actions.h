#pragma once

#include <functional>

#include "engine/actions/action.h"
#include "engine/base/bind_member.h"

namespace engine {

// Instant actions that call back into the game. Each keeps the object it calls (and its copies
// keep it too) alive, so a callback may remove that object, or the node running the action, or
// an ancestor of it, and still return safely into its own code.

// Calls a function with no argument.
class CallFunction : public InstantAction {
public:
    using Callback = std::function<void()>;

    // keepAlive, when given, is retained for the action's life.
    static CallFunction* create(Callback callback, Ref* keepAlive = nullptr);
    // Calls target->method(); the target is retained.
    template <class T>
    static CallFunction* create(T* target, void (T::*method)()) {
        return create(bindMember(target, method), target);
    }
    CallFunction(Callback callback, Ref* keepAlive) : callback_(std::move(callback)), keepAlive_(keepAlive) {}
    Action* clone() const override;

protected:
    void perform(Node* target) override;

private:
    Callback callback_;
    RefPtr<Ref> keepAlive_;
};

// Calls a function with the node that runs the action.
class CallFunctionWithNode : public InstantAction {
public:
    using Callback = std::function<void(Node*)>;

    static CallFunctionWithNode* create(Callback callback, Ref* keepAlive = nullptr);
    template <class T>
    static CallFunctionWithNode* create(T* target, void (T::*method)(Node*)) {
        return create(bindMember(target, method), target);
    }
    CallFunctionWithNode(Callback callback, Ref* keepAlive) : callback_(std::move(callback)), keepAlive_(keepAlive) {}
    Action* clone() const override;

protected:
    void perform(Node* target) override;

private:
    Callback callback_;
    RefPtr<Ref> keepAlive_;
};

// Calls a function with the node that runs the action and an opaque pointer (not owned).
class CallFunctionWithNodeAndData : public InstantAction {
public:
    using Callback = std::function<void(Node*, void*)>;

    static CallFunctionWithNodeAndData* create(Callback callback, void* data, Ref* keepAlive = nullptr);
    template <class T>
    static CallFunctionWithNodeAndData* create(T* target, void (T::*method)(Node*, void*), void* data) {
        return create(bindMember(target, method), data, target);
    }
    CallFunctionWithNodeAndData(Callback callback, void* data, Ref* keepAlive)
        : callback_(std::move(callback)), data_(data), keepAlive_(keepAlive) {}
    Action* clone() const override;

protected:
    void perform(Node* target) override;

private:
    Callback callback_;
    void* data_;
    RefPtr<Ref> keepAlive_;
};

// Calls a function with an object that the action retains until it is destroyed.
class CallFunctionWithObject : public InstantAction {
public:
    using Callback = std::function<void(Ref*)>;

    static CallFunctionWithObject* create(Callback callback, Ref* object, Ref* keepAlive = nullptr);
    template <class T>
    static CallFunctionWithObject* create(T* target, void (T::*method)(Ref*), Ref* object) {
        return create(bindMember(target, method), object, target);
    }
    CallFunctionWithObject(Callback callback, Ref* object, Ref* keepAlive)
        : callback_(std::move(callback)), object_(object), keepAlive_(keepAlive) {}
    Action* clone() const override;

protected:
    void perform(Node* target) override;

private:
    Callback callback_;
    RefPtr<Ref> object_;
    RefPtr<Ref> keepAlive_;
};

}  // namespace engine
