#pragma once

// ChessBoard: the dice board of one level. It shows the level's map, the hero's token and the
// board interface, rolls the die, walks the token along the way points (asking at forks), hands
// the square's event to the turn stages, follows the token with the camera, keeps its progress
// in the account's save, and leaves for fights and other screens. Only one board exists at a
// time; its statics carry the level across the fights that destroy and rebuild it.
//
// The source is split by topic: chess_board.cpp (life cycle, level build, tick, screens,
// spending), chess_board_walk.cpp (walking and forks), chess_board_turn.cpp (die and turn
// stages), chess_board_save.cpp (saved state), chess_board_camera.cpp (camera and touches),
// chess_board_fight.cpp (fights and leaving), chess_board_tasks.cpp (the tasks),
// chess_board_events.cpp (dispatch and closing of events), chess_board_event_content.cpp (event
// contents and random events), chess_board_effects.cpp (event effects), chess_board_tools.cpp
// (the tools).

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/board/board_touch_routing.h"
#include "src/board/map_data.h"
#include "src/core/touch_rect.h"

namespace engine {
class Dictionary;
class Scene;
class Sprite;
}  // namespace engine
class ChessBoardUI;
class RQHero;
class RQMap;

class ChessBoard : public engine::Layer {
public:
    // Interface and display tags the board relies on.
    static constexpr int kBackgroundTag = 0;
    static constexpr int kMapLayerTag = 1;
    static constexpr int kInterfaceTag = 2;
    static constexpr int kWayPointLayerTag = 2;  // the map layer's sub-layer of way-point sprites
    static constexpr int kSkillScreenTag = 30;
    static constexpr int kScreenTag = 50;         // hero, task and diamond screens on the interface
    static constexpr int kNotEnoughWarningTag = 10086;  // a confirm box on the board itself (the control dice's questions)

    // A fresh start of a flat level (1 to 46): forgets the saved events and the board log.
    static engine::Scene* sceneWithLevel(int level);
    // The board rebuilt after a board fight, from the saved state.
    static engine::Scene* scene();
    static ChessBoard* create();

    ~ChessBoard() override;
    bool init() override;

    // --- level build ---
    void initChessBoard(int level);
    void initVar();
    void loadRes();
    void run(float dt);
    void createCurMapData(RQMap* map);
    void readMapEvent();
    static void readMapConfig(const std::string& path);
    void setSceneAniEffect();

    // --- walking and forks ---
    static int getWayDir(engine::Point from, engine::Point to);
    static engine::Point getNextPointByDir(engine::Point point, int direction);
    static engine::Point getPrePointByDir(engine::Point point, int direction);
    void initChess(bool resume);
    void chooseNextStep();
    void walkNextPoint(engine::Point next);
    void chessWalk();
    void walkNextPointEnd();
    int getMaxZ(int direction) const;
    void createWayDirToUI(const std::vector<engine::Point>& candidates);
    void setChoosedDir(int direction);
    void setChessCurFrame(int direction, int frame);
    void playWalkAni();
    void setChessWaitFrame(int direction, int frame);
    void setChessWaitAni(int direction);
    void openChessWaitAI(float dt);
    void closeChessWaitAi();

    // --- die and turn ---
    void shakeDice(int face);
    void setDiceAct(int face);
    void setDiceActOver();
    void setDiceDisAppear();
    void setDiceAppear();
    void openCanShakeFlag();
    void walkShakeStepEnd();
    void handleShakeDiceEndUIEvent();

    // --- the event steps the turn stages run ---
    void handleShakeDiceEndDataEvent_first();
    void setEventWordInfo(int z);
    void setEventEffect(int z);
    void setEventEffectActOver();
    void set_event_small_boss_effect(engine::Node* boss);
    void set_event_big_boss_effect(engine::Node* boss);
    void handleShakeDiceEndDataEvent();
    void handleEventOver();
    void handleEndLottery();
    void createLotteryUI(int lotteryType, bool flagA, bool flagB);
    void decodeEventMode3(const std::vector<std::string>& entries);
    void enterShop();
    void closeShop();
    void handleTaskSchedule(int kind, int count);
    void showCompletedTask();
    void readMapEventHelpSign();
    void gameWin();
    void openBoxRewardLottery();
    void openLevelSettlement();

    // --- event content and random events ---
    static const engine::Dictionary* getMapEventData(const std::string& path, int id);
    static void readEventContent(const std::string& path, int id, std::vector<std::string>& out);
    void readEventMultiContent(const std::string& path, int id, std::vector<std::string>& out);
    // The text before an entry's first ":" ("" without one).
    static std::string entryKey(const std::string& entry);
    static int decodeEventMode1(const std::string& entry);
    static int decodeEventMode2(const std::string& entry);
    static int getRandomEventIndex(const std::string& key, const std::vector<std::string>& entries);
    static int getRandomEventIndexByEventType(int kind, const std::vector<std::string>& entries);
    void handleRandomEvent_first(const std::string& entry);
    void handleRandomEvent(const std::string& entry);

    // --- event effects ---
    void setEventAfterHalfEffect();
    void set_event_effect(const std::string& file);
    void set_event_reward_effect() { set_event_effect("xyzA.act"); }
    void set_event_boss_effect() { set_event_effect("BossA.act"); }
    void set_event_cure_effect() { set_event_effect("zzA.act"); }
    void set_event_blessing_effect() { set_event_effect("zfA.act"); }
    void set_event_fight_effect() { set_event_effect("fA.act"); }
    void set_event_hurt_effect() { set_event_effect("xjA.act"); }
    void set_event_recover_effect() { set_event_effect("zlA.act"); }
    void set_event_mercenary_effect() { set_event_effect("zlA.act"); }
    void set_event_return_before_effect();
    void set_event_return_after_effect();
    void set_event_shoe_effect();
    void set_event_new_blessing_effect();
    void set_event_new_recover_effect();
    void setAttValueAction(int kind, int value, float delay);

    // --- tools ---
    void chooseControlDice();
    void handleControlDiceConfirm();
    void handleControlDiceSpendDia();
    void handleControlDiceCancel();
    void handleBlessingConfirm();
    void handleData_blessing();
    void handleBlessingCancel();
    void handleRecoverConfirm();
    void handleData_recover();
    void handleRecoverCancel();
    void handleLastBossDiceConfirm();
    void handleLastBossDiceCancel();
    // The blessing's price in diamonds on the map of the level.
    static int blessingPrice(int mapNumber);
    int getAddMaxHp(int percent);
    int getAddMaxSp(int percent);
    int getAddMaxAtt(int percent);
    int getAddMinAtt(int percent);

    // --- saved state ---
    static int readCurMapLevel();
    static void saveCurMapLevel(int level);
    static int readPlayableMapLevel();
    static void savePlayableMapLevel(int level);
    static bool readGaming();
    static void saveGaming(bool gaming);
    static bool readLastBossIsFight();
    static void saveLastBossIsFight(bool fought);
    static int getOpenedBoxCount();
    static void saveOpenedBoxCount(int count);
    static int getBeatBossCount();
    static void saveBeatBossCount(int count);
    void saveChessCurPos();
    engine::Point readChessCurPos();
    void saveChessPrePos();
    engine::Point readChessPrePos();
    void saveSideRoadPos(engine::Point point);
    engine::Point readSideRoadPos();
    void saveEventData(const EventData& record);
    void readEventData(EventData& record);
    void setEventData(engine::Point point, int eventId);
    int getSaveEventIdByTag(int tag) const;
    void readMapInfo();
    void saveMapInfo();
    void resetLevelData();
    void gameLost();
    // Empty; nothing calls them.
    void saveData() {}
    void saveMoney() {}
    void saveRoleAtt() {}
    void readData() {}

    // --- camera and touches ---
    void resetCamerePosition();
    void CamereFollowPosition(engine::Point point, int step);
    void CamereInPosition(engine::Point point);
    void hideOutsideScreen();
    void ccTouchesBegan(const engine::TouchList& touches) override;
    void ccTouchesMoved(const engine::TouchList& touches) override;
    void ccTouchesEnded(const engine::TouchList& touches) override;
    void keyBackClicked() override;
    // A touch the interface passes on (GL coordinates); true when a rectangle took it.
    bool handleTouchSpritePool(engine::Point point);
    void addTouchSprite(engine::Rect rect, int tag, engine::Node* sprite);
    void removeTouchSprite(int tag);
    engine::Rect getTouchSpriteRect(engine::Point ignored, engine::Node* sprite) const;
    static float distanceBetweenTwoPoints(engine::Point a, engine::Point b);

    // --- fights and leaving ---
    void enterFight(int ignored, int enemyType);
    static int getFightEnemyType() { return intEnemyType; }
    static void setFightEnemyType(int type) { intEnemyType = type; }
    static void setIsRemoveSettleMentLayer(bool flag) { isRemoveSettleMentLayer = flag; }
    void handleReturn();

    // --- screens, spending, sound ---
    void handleRoleHead();
    void handleTask();
    void handleCharge();
    void handleRoleSkill();
    bool spendGold(int amount);
    bool spendDiamond(int amount);
    void handleSound(engine::Node* node, bool on);
    void refreshHeadInfo();
    int getCurControlDiceCount() const;

    // --- plain accessors ---
    void setIsChooseDir(bool flag) { isChooseDir = flag; }
    bool getIsChooseDir() const { return isChooseDir; }
    void setIsEventHelp(bool flag) { isEventHelp = flag; }
    bool getIsEventHelp() const { return isEventHelp; }
    void setChessMoving(bool flag) { isChessMoving = flag; }
    bool getIsChessMoving() const { return isChessMoving; }
    bool getIsCanShake() const { return isCanShake; }
    void setControlDiceNum(int face) { controlDiceNum = face; }
    void setIsGameWin(bool flag) { isGameWin = flag; }
    void setIsLastBoss(bool flag) { isLastBoss = flag; }

    // --- state ---
    TouchRectList touchRects;  // newest first
    RQHero* hero = nullptr;
    engine::Node* mapLayer = nullptr;
    bool isAutoMoveCamara = false;
    engine::Point lastMapLayerPos;
    float zoomScale = 1.0f;
    MapData* mapData = nullptr;             // owned
    std::vector<MapEventData*> mapEvents;   // owned
    engine::Sprite* chessSprite = nullptr;  // retained
    engine::Size screenSize;                // pixels
    int stepCount = 0;
    bool isCanShake = false;
    bool isDiceActing = false;
    bool isChessMoving = false;
    bool isChooseDir = false;
    bool isEventHelp = false;
    int choosedDir = -1;
    int walkSpeed = 3;  // pixels per tick
    int curDir = 0;
    int walkFrame = 0;
    bool isTouchMoved = false;
    ChessBoardUI* boardUI = nullptr;
    int frameCount = 0;
    int eventType = -1;
    int eventId = -1;
    int turnStage = 0;
    int controlDiceNum = 0;
    bool hasMercenaryCertificate = false;
    int randomEventKind = -1;
    int eventChoice = 0;
    int attChangeSign = 0;
    std::string eventWord;
    engine::Sprite* eventEffectSprite = nullptr;  // held by the node tree
    bool isGameWin = false;
    bool isNewMapUnlocked = false;
    int beatBossCount = 0;
    int openedBoxCount = 0;

    // --- process-wide state ---
    static int curLevel;  // flat level; -1 takes the saved one
    static bool isReadRecord;
    static bool isReturnOfFight;
    static bool isLastBoss;
    static bool isRemoveSettleMentLayer;
    static int intEnemyType;  // 0 fight, 1 random-event monster, 2 boss, 3 last boss
    static bool isBlessing;
    static bool isSaveEventData;  // the per-square save keys; off
    static std::vector<std::string> vMapName;
    static std::vector<EventData*> vSaveEventData;  // owned records
    // Deletes every record of vSaveEventData.
    static void clearSaveEventData();

private:
    // The first tick after a board fight; false when the tick ends here.
    bool handleReturnOfFight();
    void performTouchAction(const BoardTouchRoute& route, engine::Node* sprite);
    void performBackAction(BoardBackAction action);
    engine::Node* wayPointLayer() const;
};
