#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"

namespace engine {
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class BattlePresentation;
class BattleScenePresentation;
class RQBattleRole;
class RQEnemy;
class RQHero;
class RQRole;

// The battle: it simulates a whole fight before anything is shown, recording every visible event
// as timed steps of the action manager and, while bolRecord is set, as battle-video text; the
// scene then plays the steps. The simulation lives in battle_simulation.cpp, the video reader in
// battle_video_player.cpp. GL thread only; one battle runs at a time (the statics are shared).
//
// Headless use (the tower's fast fight): layerWithRoles(...), then bolWin and sVideo.
// The scene (battle_scene.cpp): the sceneWith... factories simulate, then onUpdate plays the
// recording frame by frame and the end of it opens the result screen of the return scene.
class BattleLayer : public engine::Layer {
public:
    static constexpr int kAutoFightTag = 3210;
    static constexpr int kMemberChangeTag = 5000;
    static constexpr int kBlockingDialogTag = 10086;

    // A board fight or a tower floor, simulated at once; the scene is empty when init fails.
    static engine::Scene* sceneWithRoles(const std::vector<RQHero*>& heroes, const std::vector<RQEnemy*>& enemies,
                                         bool showResult, int background, int returnScene);
    // A hero fight (return scene 1). Takes over the caller's reference of the rival.
    static engine::Scene* sceneWithRole(RQHero* hero, RQHero* rival, bool showResult, int background, bool layerFlag,
                                        bool record);
    // A replay of stored video text; takes over one reference of each role.
    static engine::Scene* sceneWithVideo(RQRole* hero, RQRole* enemy, const std::string& video, bool win,
                                         int returnScene, int background);

    // A new, initialised, autoreleased layer that is in no scene; null when init fails.
    static BattleLayer* create();
    // The headless battle: recording on, layer flag off; runs battle(false) and handleData() inside
    // the call. The presentation (not owned, may be null) must outlive the layer.
    static BattleLayer* layerWithRoles(const std::vector<RQHero*>& heroes, const std::vector<RQEnemy*>& enemies,
                                       bool showResult, int background, int returnScene, bool view,
                                       BattlePresentation* presentation = nullptr);
    ~BattleLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch*) override {}
    void ccTouchEnded(engine::Touch*) override {}
    virtual void keyBackClicked() override;
    // Leaves at once through the result screen's way on, without showing it.
    virtual void menuCloseCallback();
    // One frame of playback; scheduled every frame once a recording is complete.
    virtual void onUpdate(float dt);

    // --- the scene's controls ---
    // The speed toggle: time scale 3.0 or 1.0, carried to the next battle by the speed status.
    void menuPauseCallback();
    // Flips the tower's auto fight.
    void handleAutoFight();
    // Plays the recording again from its start.
    void menuRestartCallback();
    // One step of the music fade before a result screen.
    void lowerBgSound(float dt);
    void enterChessBoard();
    void enterArena();
    void enterTower();
    void enterMainMap();
    // Makes the scene's presentation the layer's own (the factories do this).
    void useScenePresentation();
    engine::Sprite* getReplayButton() const { return replayButton_; }
    engine::Sprite* getConfirmButton() const { return confirmButton_; }
    // Shows every hero's and every enemy's picture in the two sides' waiting frames. Nothing calls it.
    void setWaitRoleHead();
    // Shows the replay and confirm buttons of a video replay.
    void showReplayButtons(bool shown);

    // --- battle-wide values ---
    // Clears the return scene, the speed status and the auto-fight and play-video flags.
    static void initStaticData();
    // 0 board fight, 1 hero fight (arena, tutorial, story), 3 tower.
    static int getIntRetrunScene() { return s_returnScene; }
    static void setIntRetrunScene(int scene) { s_returnScene = scene; }
    static bool getIsSpeedStatus() { return s_speedStatus; }
    static void setIsSpeedStatus(bool on) { s_speedStatus = on; }
    static bool getIsAutoFightFlag() { return s_autoFightFlag; }
    static void setIsAutoFightFlag(bool on) { s_autoFightFlag = on; }
    static bool getIsPlayVideo() { return s_playVideo; }
    static void setIsPlayVideo(bool on) { s_playVideo = on; }
    static float systemTime;  // seconds of battle time of the current pairing
    static float gameDt;      // the step, 0.1 s
    static bool bolGameOver;  // a role died for good, or the time limit was reached

    // --- simulation ---
    // A team battle of heroes against enemies; with retry the same teams fight again from full HP
    // and SP (the result screen's try-again).
    void battle(bool retry);
    // A hero fight. Takes over the caller's reference of the rival and releases it at the end.
    void battle(RQHero* hero, RQHero* rival);
    // Ends one pairing and starts the next; true when the battle is over.
    bool resetRoleData();
    // The tower's bookkeeping after a simulation (return scene 3 only).
    void handleData();

    // --- battle video ---
    // Performs every record of sVideo on the two current roles.
    void createBattleVideo();
    // Lays out a replay of sVideo on roles built from first and second; takes over one reference
    // of each and releases it at the end.
    void playVideo(RQRole* first, RQRole* second);

    // --- the layer's set-up, read by the scene ---
    void setRoles(const std::vector<RQHero*>& heroes, const std::vector<RQEnemy*>& enemies);
    void setPresentation(BattlePresentation* presentation) { presentation_ = presentation; }
    BattlePresentation* getPresentation() const { return presentation_; }
    engine::Sprite* getRootNode() const { return rootNode_; }
    RQBattleRole* getHeroRole() const { return heroRole_.get(); }
    RQBattleRole* getEnemyRole() const { return enemyRole_.get(); }
    const std::vector<int>& getMemberChangeSteps() const { return memberChangeSteps_; }
    const std::vector<std::pair<engine::RefPtr<RQRole>, engine::RefPtr<RQRole>>>& getShownRoles() const {
        return shownRoles_;
    }
    int getCurrentHeroIndex() const { return currentHero_; }
    int getCurrentEnemyIndex() const { return currentEnemy_; }
    // Opens the entry step of the two current members; nothing without the view flag.
    void playChangeRoleAni();

    bool bolWin = false;     // the hero side won
    bool bolRecord = false;  // append battle-video records while simulating
    std::string sVideo;      // the battle-video text
    bool viewFlag = true;    // false for the headless battle: no views, no music
    bool layerFlag = false;  // the hero's role takes the half-HP execute rule in a hero fight
    bool showResult = false;
    int background = 0;
    std::string musicName;
    // The replay has finished and the layer has moved on.
    bool isPlaybackFinished = false;
    // Played from video text: the replay stops at its end and waits for the buttons.
    bool isReplayMode = false;
    int replayPairingIndex = 0;
    bool isIconTouchAllowed = true;

private:
    void buildReplayButtons();
    void tryIconTouch(engine::Point point);
    // Puts the result screen over the layer.
    void showResultScreen(class SettlementLayer* screen);
    void runPairing(bool heroFight);
    void applyTimeLimit(bool ratioRule);
    void storeIntoCurrentHero();
    std::vector<RQRole*> heroTeam() const;
    std::vector<RQRole*> enemyTeam() const;

    static int s_returnScene;
    static bool s_speedStatus;
    static bool s_autoFightFlag;
    static bool s_playVideo;

    std::vector<engine::RefPtr<RQHero>> heroes_;
    std::vector<engine::RefPtr<RQEnemy>> enemies_;
    engine::RefPtr<RQBattleRole> heroRole_;
    engine::RefPtr<RQBattleRole> enemyRole_;
    int currentHero_ = 0;
    int currentEnemy_ = 0;
    std::vector<int> memberChangeSteps_;
    std::vector<std::pair<engine::RefPtr<RQRole>, engine::RefPtr<RQRole>>> shownRoles_;
    engine::Sprite* rootNode_ = nullptr;  // a child of the layer
    BattlePresentation* presentation_ = nullptr;  // not owned, or scenePresentation_
    std::unique_ptr<BattleScenePresentation> scenePresentation_;
    engine::Sprite* replayButton_ = nullptr;   // a child of the root node
    engine::Sprite* confirmButton_ = nullptr;  // a child of the root node
};
