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

void ActionManager::retire(RefPtr<Action> action) {
    // stop() may run code that looks at this manager again (and may move the table's entries).
    if (!action) {
        return;
    }
    action->stop();
    if (table_.passing()) {
        retired_.push_back(std::move(action));
    }
}

void ActionManager::stopSlot(Table::Entry& entry, std::size_t slot) {
    RefPtr<Action> action = std::move(entry.items[slot]);
    table_.markRemoved(entry);
    retire(std::move(action));
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Table::Entry* entry = table_.find(action->getTarget());
    if (!entry) {
        return;
    }
    for (std::size_t slot = 0; slot < entry->items.size(); ++slot) {
        if (entry->items[slot].get() == action) {
            stopSlot(*entry, slot);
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
    for (std::size_t slot = 0; slot < entry->items.size(); ++slot) {
        if (entry->items[slot] && entry->items[slot]->getTag() == tag) {
            stopSlot(*entry, slot);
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
    Table::Items actions = std::move(entry->items);
    for (auto& slot : actions) {
        retire(std::move(slot));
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

namespace {
constexpr std::size_t kPrefetchAhead = 4;  // entries
}  // namespace

void ActionManager::update(float dt) {
    // Targets that gain their first action during this pass start next frame.
    table_.forEachRunning([this, dt](std::size_t index) {
        // Actions added during this pass step from the next frame on. A step may add entries, so
        // the entry is looked up again after each; the action itself stays alive through its
        // step, in its slot or among the retired.
        const std::size_t actionCount = table_.at(index).items.size();
        // A large scene's actions and nodes no longer fit the cache, and each step waits on its
        // action, then on the node it moves: ask for those of an entry a few places on meanwhile.
        // (Written here, not in a helper, which the compiler drops as having no effect.)
        if (index + kPrefetchAhead < table_.size()) {
            const Table::Entry& ahead = table_.at(index + kPrefetchAhead);
            if (ahead.target && !ahead.items.empty() && ahead.items[0]) {
                __builtin_prefetch(ahead.items[0].get());
                __builtin_prefetch(ahead.target);
            }
        }
        for (std::size_t a = 0; a < actionCount; ++a) {
            Table::Entry* entry = &table_.at(index);
            if (!entry->target || entry->paused || a >= entry->items.size()) {
                break;
            }
            Action* action = entry->items[a].get();
            if (!action) {
                continue;
            }
            action->step(dt);
            // Asked first: most actions go on, and the entry need not be looked up again for them.
            if (!action->isDone()) {
                continue;
            }
            entry = &table_.at(index);
            if (entry->target && a < entry->items.size() && entry->items[a].get() == action) {
                stopSlot(*entry, a);
            }
        }
    });
    if (!table_.passing()) {
        // Releasing may free nodes whose destructors come back here; nothing is added meanwhile.
        std::vector<RefPtr<Action>> released;
        released.swap(retired_);
    }
}

}  // namespace engine
