/*
 * Routes each batch of touches first through the targeted handlers, one touch at a time, and then
 * passes what was not swallowed to the standard handlers as one list. Both handler lists are kept
 * sorted by priority, and each targeted handler remembers the touches it claimed, which decides
 * who gets the later phases. Every change to the lists is a PendingChange that goes through
 * submit: it is applied at once when idle, or queued until the outermost dispatch ends.
 */
#include "engine/director/touch_dispatcher.h"

#include <algorithm>

namespace engine {

namespace {
// Null for a delegate that is not a Ref; its handler then retains nothing, and the owner must
// remove the delegate before destroying it.
Ref* asRef(TargetedTouchDelegate* d) { return dynamic_cast<Ref*>(d); }
Ref* asRef(StandardTouchDelegate* d) { return dynamic_cast<Ref*>(d); }
}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

std::vector<std::shared_ptr<TouchDispatcher::Handler>>& TouchDispatcher::listFor(const Handler& handler) {
    // A Handler carries one of the two delegate pointers, and the one that is set selects the
    // list.
    return handler.targeted ? targeted_ : standard_;
}

std::shared_ptr<TouchDispatcher::Handler> TouchDispatcher::find(const Handler& handler) const {
    const auto& list = handler.targeted ? targeted_ : standard_;
    for (const auto& h : list) {
        // The null tests keep an unset pointer from matching the unset pointer of another handler;
        // a request with no delegate at all finds nothing.
        if ((handler.targeted && h->targeted == handler.targeted) ||
            (handler.standard && h->standard == handler.standard)) {
            return h;
        }
    }
    return nullptr;
}

// Keeps the list in ascending priority. With priorities -1, 0, 5, a new handler of priority 0
// lands at index 1, ahead of the older 0.
void TouchDispatcher::insert(std::vector<std::shared_ptr<Handler>>& list, Handler handler) {
    // Before the first of equal or higher priority value: the newest of a priority comes first.
    auto position = std::find_if(list.begin(), list.end(),
                                 [&](const std::shared_ptr<Handler>& h) { return h->priority >= handler.priority; });
    list.insert(position, std::make_shared<Handler>(std::move(handler)));
}

void TouchDispatcher::apply(PendingChange change) {
    // Handled before the lookup below, because this kind of change names no delegate.
    if (change.kind == PendingChange::RemoveAll) {
        targeted_.clear();
        standard_.clear();
        return;
    }
    auto& list = listFor(change.handler);
    std::shared_ptr<Handler> existing = find(change.handler);
    // Re-inserted as the newest of its new priority.
    auto moveToNewPriority = [&] {
        // The shared pointer in existing keeps the handler alive after it leaves the list. Its
        // claimed touches move along with it, so a finger already down stays with its handler.
        std::erase(list, existing);
        existing->priority = change.handler.priority;
        insert(list, std::move(*existing));
    };
    switch (change.kind) {
        case PendingChange::Add:
            if (existing) {
                existing->swallows = change.handler.swallows;
                // With an unchanged priority the handler keeps its place; adding it again does not
                // make it the newest. SetPriority below does re-insert it even when the value is
                // the same.
                if (existing->priority != change.handler.priority) {
                    moveToNewPriority();
                }
            } else {
                insert(list, std::move(change.handler));
            }
            break;
        case PendingChange::Remove:
            if (existing) {
                // The claims go with the handler. If it is added again while a finger is down, it
                // gets nothing more of that touch.
                std::erase(list, existing);
            }
            break;
        case PendingChange::SetPriority:
            if (existing) {
                moveToNewPriority();
            }
            break;
        case PendingChange::RemoveAll:
            break;
    }
}

// The queue keeps the order of the calls: an add followed by a remove-all leaves nothing
// registered, while the reverse leaves the added handler.
void TouchDispatcher::submit(PendingChange change) {
    if (dispatching_) {
        pending_.push_back(std::move(change));
    } else {
        apply(std::move(change));
    }
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) {
        return;
    }
    Handler handler;
    handler.targeted = delegate;
    handler.keepAlive.reset(asRef(delegate));
    handler.priority = priority;
    handler.swallows = swallowsTouches;
    submit(PendingChange{PendingChange::Add, std::move(handler)});
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate) {
        return;
    }
    Handler handler;
    handler.standard = delegate;
    handler.keepAlive.reset(asRef(delegate));
    handler.priority = priority;
    submit(PendingChange{PendingChange::Add, std::move(handler)});
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    if (!delegate) {
        return;
    }
    Handler handler;
    // Matching needs only the pointer, so keepAlive stays empty and the request retains nothing.
    handler.targeted = delegate;
    submit(PendingChange{PendingChange::Remove, std::move(handler)});
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
    if (!delegate) {
        return;
    }
    Handler handler;
    handler.standard = delegate;
    submit(PendingChange{PendingChange::Remove, std::move(handler)});
}

void TouchDispatcher::removeAllDelegates() {
    submit(PendingChange{PendingChange::RemoveAll, {}});
}

void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate) {
    Handler handler;
    handler.targeted = delegate;
    handler.priority = priority;
    submit(PendingChange{PendingChange::SetPriority, std::move(handler)});
}

void TouchDispatcher::setPriority(int priority, StandardTouchDelegate* delegate) {
    Handler handler;
    handler.standard = delegate;
    handler.priority = priority;
    submit(PendingChange{PendingChange::SetPriority, std::move(handler)});
}

// Looks at the applied list only: a handler added during a dispatch is not reported until that
// dispatch has ended.
bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    return std::any_of(targeted_.begin(), targeted_.end(), [&](const auto& h) { return h->targeted == delegate; });
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    return std::any_of(standard_.begin(), standard_.end(), [&](const auto& h) { return h->standard == delegate; });
}

void TouchDispatcher::dispatch(TouchPhase phase, const TouchList& touches) {
    if (!dispatchEvents_ || touches.empty()) {
        return;
    }
    // The touches stay alive for the whole dispatch, whatever the handlers do.
    const std::vector<RefPtr<Touch>> keepTouches(touches.begin(), touches.end());
    ++dispatching_;
    TouchList unswallowed;
    dispatchTargeted(phase, touches, unswallowed);
    if (!unswallowed.empty()) {
        dispatchStandard(phase, unswallowed);
    }
    // Handlers may dispatch again from inside a callback; only the outermost call brings the count
    // back to zero and applies the queue.
    if (--dispatching_ == 0) {
        std::vector<PendingChange> changes;
        // Emptied before the replay, so the loop walks a local list that code run by a released
        // handler cannot grow.
        changes.swap(pending_);
        for (auto& change : changes) {
            apply(std::move(change));
        }
    }
}

// Began offers the touch to handlers in order; later phases go only to those that claimed it. For
// touches 1 and 2, if a swallowing handler claims 1, unswallowed ends up holding just 2.
void TouchDispatcher::dispatchTargeted(TouchPhase phase, const TouchList& touches, TouchList& unswallowed) {
    // The list as it stands now: changes made by handlers wait until the dispatch has ended.
    const std::vector<std::shared_ptr<Handler>> handlers = targeted_;
    for (Touch* touch : touches) {
        bool swallowed = false;
        for (const auto& handler : handlers) {
            const RefPtr<Ref> keep = handler->keepAlive;
            bool claimedNow = false;
            if (phase == TouchPhase::Began) {
                if (handler->targeted->ccTouchBegan(touch)) {
                    handler->claimed.insert(touch);
                    claimedNow = true;
                }
            } else if (handler->claimed.count(touch)) {
                claimedNow = true;
                switch (phase) {
                    case TouchPhase::Moved:
                        handler->targeted->ccTouchMoved(touch);
                        break;
                    case TouchPhase::Ended:
                        // The claim is dropped before the callback. The set holds bare pointers,
                        // and a later Touch could be created at the same address and be taken for
                        // this one.
                        handler->claimed.erase(touch);
                        handler->targeted->ccTouchEnded(touch);
                        break;
                    case TouchPhase::Cancelled:
                        handler->claimed.erase(touch);
                        handler->targeted->ccTouchCancelled(touch);
                        break;
                    // Not reached, since the branch above takes this phase; listed so that the
                    // switch names them all.
                    case TouchPhase::Began:
                        break;
                }
            }
            // A claim without swallowing lets the touch travel on, so several handlers can claim
            // the same one. A swallowing claimer hides it in every phase, not just at began.
            if (claimedNow && handler->swallows) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) {
            unswallowed.push_back(touch);
        }
    }
}

// Each handler gets the same complete list; there is no claiming here, and no handler can keep
// touches from the next.
void TouchDispatcher::dispatchStandard(TouchPhase phase, const TouchList& touches) {
    const std::vector<std::shared_ptr<Handler>> handlers = standard_;
    for (const auto& handler : handlers) {
        const RefPtr<Ref> keep = handler->keepAlive;
        switch (phase) {
            case TouchPhase::Began:
                handler->standard->ccTouchesBegan(touches);
                break;
            case TouchPhase::Moved:
                handler->standard->ccTouchesMoved(touches);
                break;
            case TouchPhase::Ended:
                handler->standard->ccTouchesEnded(touches);
                break;
            case TouchPhase::Cancelled:
                handler->standard->ccTouchesCancelled(touches);
                break;
        }
    }
}

}  // namespace engine
