// The tower's fast fight: its price once per run, the climb one floor per tick into the scrolling
// result list, how it stops at a loss, at the top and at a shorter tower's top, and the replay
// of its last battle.
#include "src/battle/battle_layer.h"
#include "src/core/clip_layer.h"
#include "src/model/enemy.h"
#include "src/save/rq_user_default.h"
#include "src/save/xml_file_access.h"
#include "src/screens/tower/map_tower_layer.h"
#include "tests/screens/tower_run/tower_run_test_support.h"

namespace tower_test {
namespace {

class TowerFastFightTest : public TowerRunTest {
protected:
    // The floor frame of an open run after `cleared` floors, with the fast fight already bought.
    MapTowerLayer* floorFrameAt(int cleared) {
        data()->saveTowerContinueStatus(true);
        data()->saveTowerCurFloor(cleared);
        data()->saveTowerIsBuyFastFight(true);
        return openTower(1);
    }
    // Starts the climb and runs its ticks until it stops (or the frames run out).
    void climb(MapTowerLayer* tower, int maxFrames = 200) {
        tower->handleFastFightConfirm();
        EXPECT_TRUE(tower->isTouchLocked());
        harness->advance(0.5f);
        for (int frame = 0; frame < maxFrames && tower->isTouchLocked(); ++frame) harness->step();
    }
    // The floor a new process would read from the save files as they are on disk now.
    static int floorOnDisk() {
        const std::string& file = RQUserDefault::getEncryptFilePath();
        save_files::ReadResult read =
            save_files::readDocument({RQUserDefault::getXMLFilePath(), file, file + "_bak"}, true);
        if (!read.document) return -1;
        return save_xml::decodeInt(save_xml::valueOf(read.document.get(), "tower_cur_floor").value_or("-1"));
    }
    std::string row(MapTowerLayer* tower, int index) {
        ClipLayer* list = tower->getFightInfoList();
        return list ? textOf(list->getChildByTag(index)) : "";
    }
};

TEST_F(TowerFastFightTest, AWinOnTheLastFloorStopsAtTheTopWithoutAnEndLine) {
    strongHero();
    MapTowerLayer* tower = floorFrameAt(79);
    climb(tower);
    EXPECT_FALSE(tower->isTouchLocked());
    EXPECT_TRUE(tower->isFastFightWon());
    EXPECT_EQ(data()->getTowerCurFloor(), 80);
    EXPECT_EQ(data()->getTowerCurSceneId(), 3);
    EXPECT_EQ(row(tower, 0), "Won the 80th floor: the top!");
    EXPECT_EQ(row(tower, 1), "Total experience: " + std::to_string(data()->getTowerCurExp()));
    EXPECT_EQ(row(tower, 2), "");
    EXPECT_EQ(tower->getInfoRowCount(), 2);
    EXPECT_TRUE(hasArea(tower, 21));
    EXPECT_TRUE(hasArea(tower, 22));
    tapArea(tower, 22);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 3);
}

TEST_F(TowerFastFightTest, ALossOnTheFirstBattleFillsTheListInRed) {
    weakHero();
    data()->saveTowerCurExp(12);
    MapTowerLayer* tower = floorFrameAt(59);
    climb(tower);
    EXPECT_FALSE(tower->isFastFightWon());
    EXPECT_EQ(data()->getTowerFightFailTimes(), 1);
    EXPECT_EQ(data()->getTowerCurSceneId(), 2);
    EXPECT_EQ(row(tower, 0), "Lost on the 60th floor");
    EXPECT_EQ(row(tower, 1), "Experience so far: 12");
    EXPECT_EQ(row(tower, 2), "The climb ends with 12 experience");
    for (int i = 3; i < 8; ++i) EXPECT_EQ(row(tower, i), "") << i;
    EXPECT_TRUE(tower->isInfoListFull());
    // Confirming opens the lost frame, whose retry counts the loss already.
    tapArea(tower, 22);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 2);
    EXPECT_NE(textOf(frameOf(tower)).find("Your first retry is free"), std::string::npos);
}

TEST_F(TowerFastFightTest, TheFifthWonFloorScrollsTheFullListUpByOneRow) {
    strongHero();
    MapTowerLayer* tower = floorFrameAt(0);
    tower->handleFastFightConfirm();
    // One floor per frame from the first fight on, 0.5 s after the list is shown.
    harness->advance(0.45f);
    EXPECT_EQ(data()->getTowerCurFloor(), 0);
    for (int frame = 0; frame < 10 && data()->getTowerCurFloor() < 4; ++frame) harness->step();
    ASSERT_EQ(data()->getTowerCurFloor(), 4);
    EXPECT_TRUE(tower->isInfoListFull());
    EXPECT_EQ(row(tower, 0), "Won the 1st floor");
    EXPECT_EQ(row(tower, 6), "Won the 4th floor");
    harness->step();
    EXPECT_EQ(data()->getTowerCurFloor(), 5);
    EXPECT_EQ(row(tower, 0), "Won the 2nd floor");
    EXPECT_EQ(row(tower, 6), "Won the 5th floor");
    EXPECT_EQ(row(tower, 7), "Experience so far: " + std::to_string(data()->getTowerCurExp()));
    EXPECT_TRUE(tower->isTouchLocked());
    // Touches and the back key do nothing while it climbs.
    tower->keyBackClicked();
    EXPECT_EQ(boxOn(tower), nullptr);
}

TEST_F(TowerFastFightTest, TheFastFightIsBoughtOncePerRun) {
    weakHero();
    data()->saveDiaNum(40);
    data()->saveTowerContinueStatus(true);
    data()->saveTowerCurFloor(59);
    MapTowerLayer* tower = openTower(1);
    tower->handleFastFightConfirm();
    ASSERT_NE(boxOn(tower), nullptr);
    EXPECT_NE(textOf(boxOn(tower)).find("15 diamonds"), std::string::npos);
    confirmBox(tower);
    EXPECT_EQ(data()->getDiaNum(), 25);
    EXPECT_TRUE(data()->getTowerIsBuyFastFight());
    harness->advance(1.0f);

    // After the free retry the next fast fight of the run costs nothing.
    tapArea(tower, 22);
    tower->handleRetry();
    tower->handleFastFightConfirm();
    EXPECT_EQ(boxOn(tower), nullptr);
    EXPECT_EQ(data()->getDiaNum(), 25);
    harness->advance(1.0f);

    // A new run charges again.
    tower->cleanData();
    EXPECT_FALSE(data()->getTowerIsBuyFastFight());
    data()->saveDiaNum(10);
    MapTowerLayer* next = openTower(1);
    next->handleFastFightPrice();
    EXPECT_EQ(data()->getDiaNum(), 10);
    EXPECT_NE(boxOn(next), nullptr);  // the shortage box
    EXPECT_FALSE(next->isTouchLocked());
}

TEST_F(TowerFastFightTest, TheReplayPlaysTheLastBattleWithoutChangingTheSave) {
    strongHero();
    MapTowerLayer* tower = floorFrameAt(79);
    climb(tower);
    ASSERT_NE(MapTowerLayer::getReplayEnemy(), nullptr);
    EXPECT_EQ(MapTowerLayer::getReplayEnemy()->getRoleName(), "Tower Sovereign 80");
    EXPECT_FALSE(MapTowerLayer::getReplayVideo().empty());
    EXPECT_TRUE(MapTowerLayer::getFightResult());
    const int floor = data()->getTowerCurFloor(), exp = data()->getTowerCurExp();

    tapArea(tower, 21);
    EXPECT_EQ(loadingCodes(), std::vector<int>{14});
    finishSceneChange();
    BattleLayer* battle = nullptr;
    for (engine::Node* child : harness->runningScene()->getChildren()) {
        if ((battle = dynamic_cast<BattleLayer*>(child))) break;
    }
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isReplayMode);
    EXPECT_TRUE(BattleLayer::getIsPlayVideo());
    EXPECT_TRUE(battle->bolWin);
    EXPECT_FALSE(battle->getMemberChangeSteps().empty());
    EXPECT_EQ(data()->getTowerCurFloor(), floor);
    EXPECT_EQ(data()->getTowerCurExp(), exp);

    // The tower scene built again gives the slot's reference back.
    openTower(3);
    EXPECT_EQ(MapTowerLayer::getReplayEnemy(), nullptr);
    EXPECT_TRUE(MapTowerLayer::getReplayVideo().empty());
    EXPECT_TRUE(MapTowerLayer::getFightResult());  // the result flag keeps its value
    BattleLayer::initStaticData();
}

TEST_F(TowerFastFightTest, AShorterTowerStopsTheClimbAtItsTopAndKeepsItsLastBattle) {
    strongHero();
    for (int floor = 4; floor <= tower::kFloorCount; ++floor) data()->towerTable->removeObjectForKey(std::to_string(floor));
    MapTowerLayer* tower = floorFrameAt(1);
    climb(tower);
    EXPECT_EQ(data()->getTowerCurFloor(), 3);
    EXPECT_TRUE(tower->isFastFightWon());
    EXPECT_EQ(data()->getTowerCurSceneId(), 3);
    EXPECT_EQ(row(tower, 4), "Total experience: " + std::to_string(data()->getTowerCurExp()));
    ASSERT_NE(MapTowerLayer::getReplayEnemy(), nullptr);
    EXPECT_EQ(MapTowerLayer::getReplayEnemy()->getRoleName(), "Tower Sentry 3");
    EXPECT_TRUE(hasArea(tower, 21));
    tapArea(tower, 22);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 3);
}

TEST_F(TowerFastFightTest, TheClimbWritesTheSaveOnceWhenItStopsAndTheDiskHoldsAWholeStateMeanwhile) {
    strongHero();
    MapTowerLayer* tower = floorFrameAt(0);
    tower->handleFastFightConfirm();
    const unsigned long writesAtTheStart = RQUserDefault::writeCount();
    harness->advance(0.5f);
    for (int frame = 0; frame < 10 && data()->getTowerCurFloor() < 5; ++frame) harness->step();
    ASSERT_EQ(data()->getTowerCurFloor(), 5);
    // What a kill now would leave: the save as the climb found it, whole and readable.
    EXPECT_EQ(RQUserDefault::writeCount(), writesAtTheStart);
    EXPECT_EQ(floorOnDisk(), 0);
    for (int frame = 0; frame < 200 && tower->isTouchLocked(); ++frame) harness->step();
    ASSERT_FALSE(tower->isTouchLocked());
    EXPECT_EQ(RQUserDefault::writeCount(), writesAtTheStart + 1);
    EXPECT_EQ(floorOnDisk(), 80);
}

TEST_F(TowerFastFightTest, LeavingDuringTheClimbWritesWhatItReached) {
    strongHero();
    MapTowerLayer* tower = floorFrameAt(0);
    tower->handleFastFightConfirm();
    harness->advance(0.5f);
    for (int frame = 0; frame < 10 && data()->getTowerCurFloor() < 3; ++frame) harness->step();
    ASSERT_EQ(data()->getTowerCurFloor(), 3);
    harness->runScene(engine::Scene::create());  // its frame may still fight a floor before the change
    harness->step();
    EXPECT_GE(data()->getTowerCurFloor(), 3);
    EXPECT_EQ(floorOnDisk(), data()->getTowerCurFloor());
}

}  // namespace
}  // namespace tower_test
