#pragma once

// ArenaLayer: the online arena screen. A player panel, a menu with three page buttons and three
// pages drawn by the tabs (rivals, records, rankings). On entry it registers the player when no
// "user_id" is saved, then uploads the offline queue with the hero profile as one combined
// request ("update"), and only after the reply shows the page that "BattleMode" names. Leaving
// uploads what is still queued and goes to the land main map.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "src/core/json/elements.h"
#include "src/core/touch_rect.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
namespace RQNet {
class NetAgent;
}
class DynamicSpriteWrapper;
class IPromptHandler;
class RQArenaTab;

class ArenaLayer : public engine::Layer {
public:
    static constexpr int kPageCount = 5;

    // A scene holding a new arena screen (without it when the screen cannot be initialised).
    static engine::Scene* scene();
    // While "chTime" is below iMaxChanllengePerDay.
    static bool checkChanllengeTime();
    // The "netError" box on the host, confirming leads to the main map; the cached records are
    // cleared. Used by hosts other than the arena screen too. Returns 0.
    static int showNetWorkProblem(engine::Layer* host);

    ArenaLayer();
    ~ArenaLayer() override;
    bool init() override;

    void refreshPlayer();
    void resetScorebar();
    // Takes the handler and calls it every interval seconds with a pointer to dt; a non-zero
    // result stops it.
    void setSelector(float interval, IPromptHandler* handler);
    void stopSelector();

    // The entry upload's fail handler: the "netError" box; the queue is emptied only when the
    // server did answer (a transport failure keeps it for the next entry).
    int handleNetWorkProblem(void* sender);
    // A failed query of a tab (profile or records): the box and the records cache cleared; the
    // queue is never touched.
    int handleQueryProblem(void* sender);
    int handleNetWorkProblemConfirmed(void* sender);
    void enterMainMapScene();

    void chooseAgent();
    void changeLayer(int page);
    void reOrderTouchRect();
    void handleBack();
    void handleCharge();
    void closeChargeCallBack();
    void handleHome();
    void handleFight();
    void handleTop();
    void run(float dt);
    // The tag of the first touch rectangle holding the point (points), -1 for none, then acts on it.
    void handleTouchAt(engine::Point point);

    int handleDiaRegisterResponse(void* dialog);
    int handleDiaRegisterFailResponse(void* dialog);
    int handleRegResponse(void* sender);
    int handleRegFailResponse(void* sender);
    int handleRegFailInfo(void* dialog);
    int handleUpdateResponse(void* sender);
    int handleBackUpdateResponse(void* sender);

    void ccTouchesBegan(const engine::TouchList& touches) override;
    void keyBackClicked() override;

    // --- for the tabs and tests ---
    int getCurrentPage() const { return currentPage; }
    RQArenaTab* getCurrentTab() const { return currentTab; }
    RQArenaTab* getRivalsTab() const { return rivalsTab.get(); }
    RQArenaTab* getRecordTab() const { return recordTab.get(); }
    RQArenaTab* getRankTab() const { return rankTab.get(); }
    RQNet::NetAgent* getAgent() const { return agent; }
    const TouchRectList& getTouchRects() const { return touchRects; }
    engine::Node* getPageNode(int page) const { return pageNodes[static_cast<std::size_t>(page)]; }
    bool isSelectorRunning() const { return selectorHandler != nullptr; }

private:
    void handleSelector(float dt);
    void startAgent(class RQNet::NetAgent* next);
    void showRegisterDialog();
    bool hasBlockingChild() const;
    void markPageButton(int tag);

    std::unique_ptr<RQArenaTab> rivalsTab;
    std::unique_ptr<RQArenaTab> recordTab;
    std::unique_ptr<RQArenaTab> rankTab;
    RQArenaTab* currentTab = nullptr;
    int currentPage = 0;
    TouchRectList touchRects;
    engine::Node* menuNode = nullptr;
    std::array<engine::Node*, kPageCount> pageNodes{};
    RQNet::NetAgent* agent = nullptr;  // owned
    bool chooseAgentRequested = false;
    json::Object params;
    std::vector<std::unique_ptr<DynamicSpriteWrapper>> panelWrappers;
    json::Object panelMetaData;
    engine::Sprite* selectMarker = nullptr;
    engine::Sprite* selectedButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    int userId = 0;
    IPromptHandler* selectorHandler = nullptr;  // owned
    int boxWidth = 550;
    int boxHeight = 250;
};
