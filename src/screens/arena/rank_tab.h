#pragma once

// RQRankTab: the arena's ranking page (also hosted by the main map's top list): three lists kept
// by the server (points, points by level, tower floor), one at a time, with the player's own line
// under them. From a line the player views another player's profile or challenges that player.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "src/core/json/elements.h"
#include "src/screens/arena/arena_challenge_tab.h"
#include "src/screens/town/map_top_layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
namespace RQNet {
class NetAgent;
}
class DynamicSpriteWrapper;
class RQArenaPromptScriptLayer;
class RQListWidget;

class RQRankTab : public RQArenaChallengeTab, public TopListTab {
public:
    RQRankTab(ArenaLayer* host, bool flag);
    // Hosted by another layer (the top list).
    RQRankTab(engine::Layer* host, bool flag);
    ~RQRankTab() override;

    void handle_touch(int tag) override;
    void init() override;
    void onEnter() override;
    void onExit() override;
    void chooseAgent() override;

    void getTab(int tab);
    void changeTab(int tab);
    void setTab(int tab);
    void refreshRanks(int slot);

    int handleRankResponse(void* sender);
    int handleRankFail(void* sender);
    int handleQueryUser(void* sender);
    int handleShowUser(void* sender);
    int handlerFightButton(void* row);
    int handleEnemyButton(void* row);
    void startToFightUser();
    void startToQueryUser();
    void challengeUser();

protected:
    void startChallenge() override { challengeUser(); }

public:

    // --- for tests ---
    int getCurrentTab() const { return currentTab; }
    RQNet::NetAgent* getAgent() const { return agent; }
    RQListWidget* getList() const { return list; }
    const json::Object& getQueriedPlayer() const { return queriedPlayer; }
    void setSelectedLine(int line) { selectedLine = line; }
    // What a tap on the fight button or the name of the line at that list index does.
    void fightLine(int index);
    void viewLine(int index);

private:
    void startQuery(const char* agentName, int (RQRankTab::*success)(void*));
    void deleteAgent();
    int rowIndex(void* row) const;
    void buildLine(const json::Object& entry, int index, const json::Object& rowTemplate, int halfWidth,
                   int halfHeight);

    engine::Node* rootNode = nullptr;
    RQNet::NetAgent* agent = nullptr;  // owned
    json::Object params;
    json::Object metadata;
    int currentTab = 0;
    int selectedLine = 0;
    RQListWidget* list = nullptr;                    // retained
    std::vector<std::unique_ptr<DynamicSpriteWrapper>> ownLine;
    std::array<float, 3> tabX{};
    json::Object queriedPlayer;
};
