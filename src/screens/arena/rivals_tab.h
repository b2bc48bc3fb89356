#pragma once

// RQArenaRivalsTab: the arena's "main" page: fifteen opponents in three lines of five by grade
// (one above the player's, equal, one below), filled from the server's "Rival" reply and topped
// up with generated NPCs. A won fight greys the opponent; a line of five beaten opens its
// treasure box, and the three boxes open a final reward, after which a new list is requested.
// The list and the progress live in two files beside the save (rival_files.cpp).

#include <memory>
#include <string>
#include <vector>

#include "src/core/json/elements.h"
#include "src/screens/arena/arena_challenge_tab.h"

namespace engine {
class Layer;
class Node;
}
namespace RQNet {
class NetAgent;
}
class DynamicSpriteWrapper;
class RQArenaPromptScriptLayer;
class RQEquipment;

class RQArenaRivalsTab : public RQArenaChallengeTab {
public:
    static constexpr int kSlotCount = 15;
    static constexpr int kPanelTag = 100107;
    static constexpr int kRefreshTag = 7;
    static constexpr int kFirstSlotTag = 12;
    static constexpr int kRefreshPrice = 5;
    static constexpr int kRefreshScroll = 5;
    static constexpr int kFreeRefreshSeconds = 3600;

    explicit RQArenaRivalsTab(ArenaLayer* host);
    ~RQArenaRivalsTab() override;

    void handle_touch(int tag) override;
    void init() override;
    void onEnter() override;
    void onExit() override;
    void chooseAgent() override;

    void createFetchRivalsAgent();
    int handleRivalsResponse(void* sender);
    int handleRivalsFailResponse(void* sender);
    json::Object createAnNpc(int grade);
    std::vector<RQEquipment*> buildNPCEqu(int level, int profession);
    void createNPCs();
    void refreshRivals();
    void handleBtnFecthRivals();
    int handleFetchRivalsCountdown(void* dt);
    void startToBattle();

protected:
    void startChallenge() override { startToBattle(); }

public:
    void defeatRival(int slot);
    int handleDiaDoNotPermitRefresh(void* dialog);
    int handleDiaNetWorkProblemConfirmed(void* dialog);
    int handleRivalUpdateResponse(void* sender);

    // --- rival files and boxes (rival_files.cpp) ---
    void initRivals();
    static json::Object buildRivalsMetaData();
    void assembleRivals(const json::Object& practice);
    void defeatAllRival();
    void shakeChest();
    int handleDiaConfirmPassNpcMode(void* dialog);
    void openBox(int line);

    // --- for tests ---
    const json::Object& getDefeatedState() const { return defeatedState; }
    RQNet::NetAgent* getAgent() const { return agent; }
    const json::Object& getSelectedRival() const { return selectedRival; }
    std::string getCountdownText() const { return countdownText_; }
    bool isFinalBoxOpen() const { return finalBox; }
    bool isDefeated(int slot) const;
    engine::Node* getPortrait(int slot) const;

private:
    enum class RefreshCost { None, Scroll, Diamonds };

    void deleteAgent();
    void startCountdown();
    void sendDailyUpdate();
    void writeDefeatedState() const;
    void drawBoxes();
    json::Array& boxFlags();
    bool lineBeaten(int line) const;
    void openLottery(int eventId);
    void showTabBox(engine::Layer* parent, const std::string& text, int (RQArenaRivalsTab::*handler)(void*));

    bool finalBox = false;
    int userId = 0;
    RQNet::NetAgent* agent = nullptr;  // owned
    engine::Layer* pageLayer = nullptr;
    json::Object defeatedState;
    json::Object selectedRival;
    json::Object layoutParams;
    json::Object layoutFile;
    std::vector<std::unique_ptr<DynamicSpriteWrapper>> displayList;
    DynamicSpriteWrapper* challengesLabel = nullptr;
    DynamicSpriteWrapper* countdownLabel = nullptr;
    DynamicSpriteWrapper* scrollCount = nullptr;
    DynamicSpriteWrapper* closedBoxes[3] = {};
    DynamicSpriteWrapper* openBoxes[3] = {};
    DynamicSpriteWrapper* portraits[kSlotCount] = {};
    DynamicSpriteWrapper* levels[kSlotCount] = {};
    DynamicSpriteWrapper* names[kSlotCount] = {};
    int dialogWidth = 550;
    int dialogHeight = 250;
    RefreshCost pendingCost_ = RefreshCost::None;
    // A new list must be asked for as soon as the page is shown (the final reward was taken).
    bool newListDue_ = false;
    std::string countdownText_;
};
