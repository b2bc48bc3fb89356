#pragma once

// MapTowerLayer: the tower scene. It shows the hero's information frame, the money display and
// one frame of the open run at a time, chosen by the frame mode: 0 the start choice, 1 a floor
// (fight, auto fight, fast fight, leave, reward), 2 a lost fight (retry or quit), 3 the top
// reached, 4 the fast fight's result list. Each frame builder saves "tower_cur_scene" and sets the
// frame mode it builds, so the back key always acts on the frame shown. The run ends in cleanData
// (one save batch, with the hero and the experience it has just been granted).
//
// Frame building lives in map_tower_frames.cpp, the end of a run and the shops in
// map_tower_run_end.cpp, the fast fight and the replay slot in map_tower_fast_fight.cpp.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/save/rq_user_default.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class ClipLayer;
class RQEnemy;

class MapTowerLayer : public engine::Layer {
public:
    static constexpr int kFrameTag = 10;
    static constexpr int kRoleInfoTag = 1002;
    static constexpr int kShareTag = 30;
    static constexpr int kChargeTag = 100101;

    // Stores the mode and builds the scene (autoreleased); the layer is its only child.
    static engine::Scene* scene(int mode);
    static int getTowerMode() { return sTowerMode; }

    ~MapTowerLayer() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    bool init() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    void createMainLayer();
    void cleanFrame();
    void run(float dt);
    void handleTouchSpritePool(engine::Point point);

    // Start frame (mode 0).
    void createTowerEnter();
    void handleEnterConfirm(engine::Node* node, int row);
    void handleGoldEnter();
    void handleDiaEnter();
    void handleEnterChoosedFloor();
    // Floor frame (mode 1).
    void createTowerFloor();
    static std::string getCurFloorString(int n);
    void handleEnterFight();
    void handleAutoFightConfirm();
    void handleAutoFightPrice();
    void handleEnterAutoFight();
    void handleLeaveConfirm();
    void handleReturnMainMap();
    void handlRewardConfirm();
    // Lost frame (mode 2).
    void createTowerFail();
    void handleRetryConfirm();
    void handleRetryPrice();
    void handleRetry();
    void handleQuitConfirm();
    void handleQuit();
    // Top-reached frame (mode 3).
    void createTowerSucceed();
    // End of a run.
    void handleShowGetExpFrame();
    void handleConfrimGetExpFrame();
    void cleanData();
    // Payment: kind 0 diamonds, 1 gold; on success the callback runs, on shortage the box shows.
    void handleEnoughPrice(int kind, int price, MapTowerLayer* target, void (MapTowerLayer::*callback)());
    void handleNotEnoughGold();
    void handleNotEnoughDia();
    void handleCharge();
    // Hero screens.
    void handleRoleHead();
    void handleRoleSkill();

    // Fast fight (mode 4).
    void handleFastFightConfirm();
    void handleFastFightPrice();
    void handleEnterFastFight();
    void createTowerFastFightInfo();
    void fastFightRun(float dt);
    void addFightInfo(int kind, bool won);
    void fastFightOk();
    void fastFightReplay();

    // The replay slot of the last fast-fight battle: the slot holds one reference on the enemy.
    static void saveReplayData(RQEnemy* enemy, const std::string& video);
    static RQEnemy* getReplayEnemy();  // no new reference
    static std::string getReplayVideo();
    static void saveRepalyFightResult(bool won);
    static bool getFightResult();
    // The auto-fight switch the tower battle reads.
    static bool getIsAutoFight();
    static void setIsAutoFight(bool on);
    // The statics back at their start (tests and a new account).
    static void resetStatics();

    const TouchRectList& getTouchRects() const { return touchRects; }
    bool isTouchLocked() const { return touchLocked; }
    int getStartChoice() const { return startChoice; }
    int getInfoRowCount() const { return infoRowCount; }
    bool isInfoListFull() const { return infoListFull; }
    int getInfoRowHeight() const { return infoRowHeight; }
    ClipLayer* getFightInfoList() const { return fightInfoList; }
    bool isFastFightWon() const { return fastFightWon; }
    static int getFloorOnFrame() { return sFloorOnFrame; }

private:
    // A confirm-and-cancel box (500 x 250) whose confirm calls the member; z 10 (100 for the start).
    void showConfirm(const std::string& text, void (MapTowerLayer::*callback)(), bool centred, int z = 10);
    engine::Node* addFrame(int width, int height);
    engine::Sprite* addTowerButton(engine::Node* frame, const std::string& caption, engine::Point anchor,
                                   engine::Point pixels, int touchTag);
    void addStartRow(engine::Node* frame, int row, float y, int highest);
    void stopFastFight(bool top);

    static int sTowerMode;
    static bool sIsAutoFight;
    static RQEnemy* sReplayEnemy;
    static std::string sReplayVideo;
    static bool sReplayWin;
    static int sFloorOnFrame;

    TouchRectList touchRects;
    bool fastFightWon = false;
    int startChoice = 0;
    ClipLayer* fightInfoList = nullptr;
    int infoRowCount = 0;
    bool infoListFull = false;
    int infoRowHeight = 0;
    float fastFightElapsed = 0;
    bool touchLocked = false;
    // Open from the climb's start to its end: the floors fought reach the disk in one write when
    // the climb stops (or the layer leaves the stage), not one write with its flushes per tick.
    std::unique_ptr<RQUserDefault::SaveCounter> climbBatch;
};
