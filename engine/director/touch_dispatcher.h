#pragma once

#include <memory>
#include <set>
#include <vector>

#include "engine/base/ref.h"
#include "engine/director/touch.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands touches to the registered handlers.
//
// Targeted handlers go first, in ascending priority; among equal priorities the one registered
// last goes first. A handler that claims a touch in ccTouchBegan gets its moves and end; a
// swallowing claimer hides the touch from every later handler. Standard handlers (same order) get
// the touches nobody swallowed. Handlers added, removed or re-prioritised during a dispatch take
// effect once it has ended. A handler that is a Ref is retained while registered and while called.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a handler that is already registered (of that kind) only changes its settings.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    // Moves a registered handler to a new priority, as the newest of that priority.
    void setPriority(int priority, TargetedTouchDelegate* delegate);
    void setPriority(int priority, StandardTouchDelegate* delegate);

    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;

    // Off during scene transitions: touches that arrive are dropped.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Delivers one phase for the touches given. The platform side keeps the Touch objects, one per
    // finger, from began to ended.
    void dispatch(TouchPhase phase, const TouchList& touches);

private:
    struct Handler {
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        RefPtr<Ref> keepAlive;
        int priority = 0;
        bool swallows = false;
        std::set<const Touch*> claimed;
    };
    struct PendingChange {
        enum Kind { Add, Remove, SetPriority, RemoveAll } kind;
        Handler handler;
    };

    void apply(PendingChange change);
    // Applies now, or after the running dispatch when one is under way.
    void submit(PendingChange change);
    void insert(std::vector<std::shared_ptr<Handler>>& list, Handler handler);
    std::vector<std::shared_ptr<Handler>>& listFor(const Handler& handler);
    std::shared_ptr<Handler> find(const Handler& handler) const;
    void dispatchTargeted(TouchPhase phase, const TouchList& touches, TouchList& unswallowed);
    void dispatchStandard(TouchPhase phase, const TouchList& touches);

    std::vector<std::shared_ptr<Handler>> targeted_;
    std::vector<std::shared_ptr<Handler>> standard_;
    std::vector<PendingChange> pending_;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
