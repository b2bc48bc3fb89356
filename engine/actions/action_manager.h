#pragma once

#include "engine/base/ref.h"
#include "engine/base/target_table.h"

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every node's actions each frame. Actions are retained here; their nodes are not (a node's
// destructor drops its actions), but a node is kept alive while its actions step, so a callback
// may remove its own node, or an ancestor, with clean-up.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now; paused targets do not advance.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // Every action of every node.
    void removeAllActions();

    // The first action with the tag still running on the target, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // dt in seconds, with the time scale already applied.
    void update(float dt);

private:
    // Null slots are stopped actions.
    static bool isStopped(const RefPtr<Action>& slot) { return !slot; }
    using Table = TargetTable<Node, RefPtr<Action>, &ActionManager::isStopped>;

    // Stops an action already taken out of its slot. During a pass it stays alive until the pass
    // ends: a step further up the stack may still be inside it.
    void retire(RefPtr<Action> action);
    // Takes the entry's action at slot out, then retires it.
    void stopSlot(Table::Entry& entry, std::size_t slot);

    Table table_;
    std::vector<RefPtr<Action>> retired_;
};

}  // namespace engine
