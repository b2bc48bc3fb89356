/*
 * Delivers a key to the registered receivers and holds back changes to their list until delivery
 * has ended. Adds and removals pass through submit, which applies them at once or queues them
 * while dispatching_ is above zero. The outermost dispatch replays the queue in the order the
 * changes were made.
 */
#include "engine/director/keypad_dispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::apply(Change change) {
    auto it = std::find_if(delegates_.begin(), delegates_.end(),
                           [&](const Entry& e) { return e.delegate == change.entry.delegate; });
    if (change.add) {
        // A new receiver goes to the front; a repeated add leaves the old entry where it is.
        if (it == delegates_.end()) {
            delegates_.insert(delegates_.begin(), std::move(change.entry));
        }
    } else if (it != delegates_.end()) {
        delegates_.erase(it);
    }
}

void KeypadDispatcher::submit(Change change) {
    if (dispatching_) {
        pending_.push_back(std::move(change));
    } else {
        apply(std::move(change));
    }
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) {
        return;
    }
    // The cast gives null for a receiver that is not a Ref, so such a receiver must be removed
    // before it is destroyed.
    submit({true, {delegate, RefPtr<Ref>(dynamic_cast<Ref*>(delegate))}});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) { submit({false, {delegate, {}}}); }

void KeypadDispatcher::removeAllDelegates() {
    if (dispatching_) {
        for (const Entry& entry : delegates_) {
            pending_.push_back({false, {entry.delegate, {}}});
        }
        return;
    }
    delegates_.clear();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(), [&](const Entry& e) { return e.delegate == delegate; });
}

void KeypadDispatcher::dispatch(KeypadKey key) {
    ++dispatching_;
    // The copy holds its own references, so a receiver removed meanwhile still gets this key.
    const std::vector<Entry> snapshot = delegates_;
    for (const Entry& entry : snapshot) {
        if (key == KeypadKey::Back) {
            entry.delegate->keyBackClicked();
        } else {
            entry.delegate->keyMenuClicked();
        }
    }
    // A key dispatched by a receiver raises the count to 2, so the inner call leaves the queue to
    // the outer one.
    if (--dispatching_ == 0) {
        std::vector<Change> changes;
        changes.swap(pending_);
        for (auto& change : changes) {
            apply(std::move(change));
        }
    }
}

}  // namespace engine
