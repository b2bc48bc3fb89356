#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    table_.findOrAdd(target, paused).items.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::stopSlot(RefPtr<Action>& slot) {
    // Clear the slot before stop(), which may run code that looks at this manager again.
    RefPtr<Action> action = std::move(slot);
    slot.reset();
    table_.markRemoved();
    if (action) {
        action->stop();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Table::Entry* entry = table_.find(action->getTarget());
    if (!entry) {
        return;
    }
    for (auto& slot : entry->items) {
        if (slot.get() == action) {
            stopSlot(slot);
            break;
        }
    }
    table_.compactUnlessPassing();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Table::Entry* entry = table_.find(target);
    if (!entry) {
        return;
    }
    for (auto& slot : entry->items) {
        if (slot && slot->getTag() == tag) {
            stopSlot(slot);
            break;
        }
    }
    table_.compactUnlessPassing();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Table::Entry* entry = table_.detach(target);
    if (!entry) {
        return;
    }
    // Stopping may release the last hold on other objects; take the list out first.
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->items);
    for (auto& slot : actions) {
        stopSlot(slot);
    }
    table_.compactUnlessPassing();
}

void ActionManager::removeAllActions() {
    for (Node* target : table_.targets()) {
        removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Table::Entry* entry = table_.find(target)) {
        for (const auto& slot : entry->items) {
            if (slot && slot->getTag() == tag) {
                return slot.get();
            }
        }
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Table::Entry* entry = table_.find(target);
    if (!entry) {
        return 0;
    }
    return static_cast<unsigned>(std::count_if(entry->items.begin(), entry->items.end(),
                                               [](const RefPtr<Action>& slot) { return bool(slot); }));
}

void ActionManager::pauseTarget(Node* target) { table_.setPaused(target, true); }

void ActionManager::resumeTarget(Node* target) { table_.setPaused(target, false); }

void ActionManager::update(float dt) {
    // Targets that gain their first action during this pass start next frame.
    table_.forEachRunning([this, dt](Table::Entry& entry) {
        // Actions added during this pass step from the next frame on.
        const std::size_t actionCount = entry.items.size();
        for (std::size_t a = 0; a < actionCount && entry.target && !entry.paused; ++a) {
            RefPtr<Action> action = entry.items[a];
            if (!action) {
                continue;
            }
            action->step(dt);
            if (entry.target && a < entry.items.size() && entry.items[a] == action && action->isDone()) {
                stopSlot(entry.items[a]);
            }
        }
    });
}

}  // namespace engine
