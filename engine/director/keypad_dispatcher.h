#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace engine {

enum class KeypadKey { Back, Menu };

// A receiver of the phone's back and menu keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Tells every registered receiver about a key, newest first; each decides for itself whether a
// blocking window is up. Changes made while a key is delivered take effect after it, and a
// receiver that is a Ref is retained while registered.
class KeypadDispatcher {
public:
    // Adding a receiver twice keeps one registration.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;

    void dispatch(KeypadKey key);

private:
    struct Entry {
        KeypadDelegate* delegate;
        RefPtr<Ref> keepAlive;
    };
    struct Change {
        bool add;
        Entry entry;
    };
    void apply(Change change);
    // Applies now, or after the running dispatch when one is under way.
    void submit(Change change);

    std::vector<Entry> delegates_;  // newest first
    std::vector<Change> pending_;
    int dispatching_ = 0;
};

}  // namespace engine
