#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    Entry* entry = findEntry(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>(Entry{target, paused, {}}));
        entry = entries_.back().get();
        byTarget_[target] = entry;
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::stopSlot(RefPtr<Action>& slot) {
    // Clear the slot before stop(), which may run code that looks at this manager again.
    RefPtr<Action> action = std::move(slot);
    slot.reset();
    needsCompaction_ = true;
    if (action) {
        action->stop();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Entry* entry = findEntry(action->getTarget());
    if (!entry) {
        return;
    }
    for (auto& slot : entry->actions) {
        if (slot.get() == action) {
            stopSlot(slot);
            break;
        }
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (auto& slot : entry->actions) {
        if (slot && slot->getTag() == tag) {
            stopSlot(slot);
            break;
        }
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) {
        return;
    }
    Entry* entry = it->second;
    byTarget_.erase(it);
    entry->target = nullptr;
    needsCompaction_ = true;
    // Stopping may release the last hold on other objects; take the list out first.
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    for (auto& slot : actions) {
        stopSlot(slot);
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& entry : entries_) {
        if (entry->target) {
            targets.push_back(entry->target);
        }
    }
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = findEntry(target)) {
        for (const auto& slot : entry->actions) {
            if (slot && slot->getTag() == tag) {
                return slot.get();
            }
        }
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) {
        return 0;
    }
    return static_cast<unsigned>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                               [](const RefPtr<Action>& slot) { return bool(slot); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt) {
    const bool outerUpdate = !updating_;
    updating_ = true;
    // Targets that gain their first action during this pass start next frame.
    const std::size_t entryCount = entries_.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        Entry* entry = entries_[i].get();
        if (!entry->target || entry->paused) {
            continue;
        }
        RefPtr<Node> keepTarget(entry->target);
        // Actions added during this pass step from the next frame on.
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t a = 0; a < actionCount && entry->target && !entry->paused; ++a) {
            RefPtr<Action> action = entry->actions[a];
            if (!action) {
                continue;
            }
            action->step(dt);
            if (entry->target && a < entry->actions.size() && entry->actions[a] == action && action->isDone()) {
                stopSlot(entry->actions[a]);
            }
        }
    }
    if (outerUpdate) {
        updating_ = false;
        if (needsCompaction_) {
            compact();
        }
    }
}

void ActionManager::compact() {
    needsCompaction_ = false;
    for (auto& entry : entries_) {
        std::erase_if(entry->actions, [](const RefPtr<Action>& slot) { return !slot; });
    }
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& entry) {
        if (entry->target && !entry->actions.empty()) {
            return false;
        }
        if (entry->target) {
            byTarget_.erase(entry->target);
        }
        return true;
    });
}

}  // namespace engine
