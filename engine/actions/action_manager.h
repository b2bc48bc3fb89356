#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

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
    struct Entry {
        Node* target;  // null once the node went away during an update
        bool paused;
        std::vector<RefPtr<Action>> actions;  // null slots are stopped actions
    };

    Entry* findEntry(const Node* target) const;
    void stopSlot(RefPtr<Action>& slot);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
