#pragma once

// MainMapLayer: the main map hub between boards. It holds the land or sea map layer (tag 1500)
// and the head-up layer (tag 1600, which carries the shortcut bar), opens the level prompt frames
// and every other popup of the map, decides whether a chosen board may be entered, and plays the
// queue of pending unlocks. The hub takes no touches itself: its layers call its handlers.

#include <array>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/screens/hub/unlock_record.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class RQDataBase;
class UILayer;
namespace RQNet {
class NetAgent;
}

class MainMapLayer : public engine::Layer {
public:
    static constexpr int kMapLayerTag = 1500;
    static constexpr int kUILayerTag = 1600;
    static constexpr int kPopupTag = 2500;
    static constexpr int kVipTag = 49;
    static constexpr int kLevelUpTag = 50000;

    // Stores the map mode (0 land, 1 sea) and builds a scene holding a new hub; an empty scene when
    // the saved hero cannot be shown.
    static engine::Scene* scene(int mode);
    static int getMapMode();
    // RQDataBase::getMinLevel(intLevel) + intSmallLevel.
    static int getEnterLevel();

    // The unlock queue, shared by every hub of the process and kept in the save under "unLock".
    static void addUnLockSt(unLock record);
    static void saveUnLockSt();
    static const std::vector<unLock>& getUnLockQueue();
    static void clearUnLockQueue();  // the in-memory queue only (a fresh process)
    // True when the unlock of that flag index waits in the queue.
    static bool getIsLocked(int index);
    // Marker tag of a map level in the current map mode; -1 when it has none there.
    static int getLevelTag(int level);
    static int getIconTag(int index);
    // The grade a map level asks of the hero (levels outside 1..18 ask 12).
    static int requiredGrade(int level);
    // A three-slice banner of variable width (slice widths in pixels).
    static engine::Sprite* createFlag(const std::string& file, int left, int middle, int right, int count, float opacity);

    bool init() override;
    void loadRes();
    void run(float dt);
    void keyBackClicked() override;
    void handleExit();
    void handleEnterSeabed();
    void setScalePosition();
    void resetMapPosition();
    void refreashHeadInfo();
    void refreshVipInfo();
    void showCompletedTask();
    void popPromptFrameLayer(engine::Node* node, void* data);
    void requestSwitchAgent() { isSwitchAgent = true; }
    void chooseAgent();

    void showPlayableLevelFalg();
    void setEnterLevel(int level);
    void handleChessBoard();

    void handleUnLock();
    void unLockSth(unLock record);
    void focusSth(engine::Node* node, void* tag);
    void unLockScene(engine::Node* node, void* tag);
    void unLockOver();
    void handleUnLockNewCast();
    void handleColseTask();

    // Entries that open the screens of the buildings, the hero, the online functions, the stamina
    // refill and the tutorials (main_map_entries.cpp).
    void handleTransfer();
    void handleRewardHouse();
    void handleMercenaryMarket();
    void handleTavernTak();
    void handleShop();
    void handleForge();
    void handleTower();
    void handleOpenTownCondition(engine::Node* node, void* data);
    void handleOpenTowerCondition();
    void handleRoleHead();
    void handleRoleSkill();
    void handleCharge();
    void checkCharge();
    void handlePhysical();
    void handleVip();
    void handleTask();
    void handleTop();
    void handleEMail();
    void sendEMail();
    // The last server notice as the loading hub stored it; empty without one.
    static std::string readNotice();
    void handleBBS();
    void handleNotice();
    void handleShare();
    // What the hub does when the shop, the market, the skills and the hero information close.
    void closeShop_callBack();
    void closeMercenary_callBack();
    void closeRoleSkill_callBack();
    void closeRoleInfo_callBack();
    void handleEnterArena();
    void checkShortCutBar();
    void handleTeach();
    void handleConfirmSkipTeach();
    void handleCancelSkipTeach();
    void showNewVersionInfo();
    void checkUpdate(bool& opened);
    void checkShowNotice(bool& opened);

    // The new-feature badges of the head-up layer and the newer client's notes
    // (main_map_badges.cpp). A badge shows until the player first opens its feature; the server
    // record keeps that for good.
    enum class Badge { Charge, Physical, Vip, VipDiscount, ShortCutBar, BBS, Notice };
    // The pulsing "new" mark, mirrored when flipped.
    static engine::Sprite* createNewInfo(bool flipped, const char* picture = "UIImages/new_info.png");
    // The VIP price mark: the percent saved, or the price in tenths in languages 3 and 6.
    static engine::Sprite* createDiscountInfo();
    void checkPhysical();
    void checkVip();
    void checkBBS();
    void checkNotice();
    void handleUpdateUI();
    // Null until shown.
    engine::Sprite* getBadge(Badge badge) const { return badges_[static_cast<std::size_t>(badge)].get(); }

    // The tutorial chain, its rewards and the skipped-tutorial reward (main_map_teach.cpp). Each
    // step is the end callback of the overlay or popup before it.
    void enterTeachScene();
    void hightLightRoleHead();
    void getRewardAfterArenaTeach();
    void setLevelUp();
    void runScriptAfterLevelUp();
    void getGiftAfterSkillTeach();
    void setLevelUpAfterGetGift();
    void runScriptAfterGetGiftLevelUp();
    void closeBaseTeach();
    void handleGetRewardBeforTaskTeach();
    void handleEnterTaskTeach();
    void handleGetRewardBeforeMercenaryTeach();
    void handleEnterMercenaryTeach();
    void handleGetRewardBeforeCastTeach();
    void handleEnterCastTeach();
    void handleSkipTeachReward();
    void handleSkipTeachRewardEndCallBack();

    int getMode() const { return mode_; }
    UILayer* getUILayer() const { return uiLayer; }
    engine::Node* getMapSprite() const { return mapSprite; }
    engine::Node* getCurLevelFlag() const { return curLevelFlag; }
    float getMapScale() const { return mapScale; }
    int getRectScale() const { return rectScale; }
    engine::Point getMapOffset() const { return {float(mapOffsetX), float(mapOffsetY)}; }
    void setMapOffset(int x, int y) { mapOffsetX = x, mapOffsetY = y; }
    bool getIsUnlocking() const { return isUnlocking; }
    bool getIsBackSwallowed() const { return isBackSwallowed; }
    void setIsBackSwallowed(bool value) { isBackSwallowed = value; }
    bool getIsDragged() const { return isDragged; }
    void setIsDragged(bool value) { isDragged = value; }
    bool hasPopup() const { return getChildByTag(kPopupTag) != nullptr; }

    // The building-open flags the map layer sets; the shortcut bar and the tower rule read them.
    bool isOpenCast = true, isOpenMercenary = true, isOpenTower = true, isOpenTavern = true;
    engine::Sprite* vipButton = nullptr;  // not owned; null without the VIP entry

    // The online entries (main_map_online.cpp): both first ask the server's time with "GetTime";
    // these are the reply handlers of that request, each returning 0.
    int handleArena(void* sender);
    int handleTopScore(void* sender);
    int handleNetWorkProblem(void* sender);
    // Without a server account the VIP screen and the ranking have nothing to show: the question
    // leads to the arena, which makes the account.
    void offerArenaAccount();
    // The hub's request in flight or answered; null when none.
    RQNet::NetAgent* getNetAgent() const { return netAgent; }

    MainMapLayer() = default;
    ~MainMapLayer() override;

private:
    int mode_ = 0;
    bool isUnlocking = false;
    bool isSwitchAgent = false;
    UILayer* uiLayer = nullptr;
    float mapScale = 1.0f;
    int mapOffsetX = 0, mapOffsetY = 0;
    int rectScale = 1;
    bool isDragged = false;
    engine::Node* mapSprite = nullptr;
    bool isBackSwallowed = false;
    engine::Node* curLevelFlag = nullptr;  // on the map picture; not owned
    // Held so that a check after the badge's parent went away hides nothing that is gone.
    std::array<engine::RefPtr<engine::Sprite>, 7> badges_{};
    void hideBadge(Badge badge, void (RQDataBase::*markSeen)(bool));

    // The online entries' request: deletes the previous agent and starts a "GetTime" whose reply
    // goes to `onReply`, its failure to handleNetWorkProblem.
    void sendGetTime(int (MainMapLayer::*onReply)(void*));
    RQNet::NetAgent* netAgent = nullptr;  // owned
};
