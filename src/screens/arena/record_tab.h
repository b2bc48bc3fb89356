#pragma once

// RQRecordTab: the arena's battle-record page: recent fights as the server reports them, with
// the other side's profile on its name and, where a challenger beat the player, revenge through
// the versus panel and an arena fight in the battle mode "revenge".

#include <vector>

#include "src/core/json/elements.h"
#include "src/screens/arena/arena_challenge_tab.h"

namespace engine {
class Node;
}
namespace RQNet {
class NetAgent;
}
class RQArenaPromptScriptLayer;
class RQListWidget;

class RQRecordTab : public RQArenaChallengeTab {
public:
    static constexpr int kPanelTag = 4321;
    explicit RQRecordTab(ArenaLayer* host);
    ~RQRecordTab() override;

    void init() override;
    void onEnter() override;
    void onExit() override;
    void chooseAgent() override;

    int handleRecordResponse(void* sender);
    void refreshRecords();
    int handleEnemyButton(void* row);
    int handleRevengeButton(void* row);
    void startToQueryUser(int revenge);
    int handleShowUser(void* sender);
    int handleQueryUser(void* sender);
    void revenge();

protected:
    void startChallenge() override { revenge(); }

public:

    // --- for tests: what a tap on a row's name or revenge button does ---
    void tapRow(int index, bool revengeButton);
    RQListWidget* getList() const { return list; }
    RQNet::NetAgent* getAgent() const { return agent; }
    // The cached record the list row at that index shows; null when none.
    const json::Object* recordOfRow(int index) const;

private:
    void deleteAgent();
    void showList();

    RQNet::NetAgent* agent = nullptr;  // owned
    RQListWidget* list = nullptr;      // retained
    engine::Node* pageNode = nullptr;
    json::Object metadata;
    int selectedRow = 0;
    json::Object queriedPlayer;
    std::vector<int> rowRecords;  // the cached record index of each row
};
