#pragma once

// Prompt handlers: small callback objects that are stored and run later, by the network agents
// (success and fail handlers) and by the prompt dialogs (their confirm and cancel buttons). A
// handler belongs to whoever it was handed to, who deletes it through this interface.

#include "engine/scene/node.h"

class IPromptHandler {
public:
    virtual ~IPromptHandler() = default;
    // sender: the object that runs the handler (an agent or a dialog). 0 means finished; an agent
    // calls a handler that returns anything else again on the next frame.
    virtual int execute(void* sender) = 0;
};

// Binds a member function of a screen class to the interface. The target is not owned.
template <class T>
class PromptFunHandler : public IPromptHandler {
public:
    using Method = int (T::*)(void*);
    PromptFunHandler(T* target, Method method) : method(method), target(target) {}
    int execute(void* sender) override { return (target->*method)(sender); }

    Method method;
    T* target;
};

// Closes a prompt dialog: removes it from its parent with clean-up. The dialog is not owned.
class RQRemoveHandler : public IPromptHandler {
public:
    explicit RQRemoveHandler(engine::Node* dialog) : layer(dialog) {}
    int execute(void* /*sender*/) override {
        if (layer) {
            layer->removeFromParent(true);
        }
        return 0;
    }

    engine::Node* layer;
};
