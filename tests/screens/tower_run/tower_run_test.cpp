// A tower run on the tower scene: the start choice and its prices, floors won, lost and retried,
// leaving and resuming, quitting, the reward saved with the run's end, and a pack with fewer floors.
#include "src/screens/tower/map_tower_layer.h"

#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/screens/tower/map_tower_entry_layer.h"
#include "src/screens/tower/prize_layer.h"
#include "tests/screens/tower_run/tower_run_test_support.h"

namespace tower_test {
namespace {

class TowerRunFlowTest : public TowerRunTest {
protected:
    // A run opened and started at floor 1 (the free start), on the floor frame.
    MapTowerLayer* startFreeRun() {
        MapTowerLayer* tower = openTower(0);
        tower->handleEnterConfirm(nullptr, 0);
        confirmBox(tower);
        return tower;
    }
    // The fight of the next floor through the hub, then back as the tower result screen goes back.
    MapTowerLayer* fightFloor(MapTowerLayer* tower) {
        tower->handleEnterFight();
        finishSceneChange();
        return openTower(data()->getTowerCurSceneId());
    }
    int floorExp(int floor) { return data()->getExpOfCurFloorEnemy(floor); }
};

TEST_F(TowerRunFlowTest, AHeroEntersFromTheHubWinsAFloorByAutoFightAndTheRunSurvivesARestart) {
    RQHero* hero = strongHero();
    data()->setGoldNum(1200 + 3000);
    // The hub's popup: the day's first entry for 1200 gold opens the tower's start frame.
    MapTowerEntryLayer* popup = MapTowerEntryLayer::create();
    screen->addChild(popup, 10, MapTowerEntryLayer::kTag);
    harness->step(0);
    popup->handleEnter();
    confirmBox(popup);
    finishSceneChange();
    MapTowerLayer* tower = towerOnStage();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 0);
    tower->handleEnterConfirm(nullptr, 0);
    confirmBox(tower);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);

    // The auto fight: 3000 gold, then the next floor's fight through the hub.
    tapArea(tower, 15);
    confirmBox(tower);
    EXPECT_EQ(loadingCodes(), (std::vector<int>{12, 13}));
    EXPECT_TRUE(MapTowerLayer::getIsAutoFight());
    EXPECT_EQ(data()->getGoldNum(), 0);
    finishSceneChange();
    EXPECT_EQ(data()->getTowerCurFloor(), 1);
    const int expAfterFloor1 = floorExp(1);
    EXPECT_EQ(data()->getTowerCurExp(), expAfterFloor1);
    const int levelBefore = hero->getLevel();

    restart();
    EXPECT_TRUE(data()->getTowerContinueStatus());
    EXPECT_EQ(data()->getTowerCurSceneId(), 1);
    EXPECT_EQ(data()->getTowerCurFloor(), 1);
    EXPECT_EQ(data()->getTowerHighestFloor(), 1);
    EXPECT_EQ(data()->getTowerCurExp(), expAfterFloor1);
    EXPECT_TRUE(data()->getTowerIsBuyAutoFight());
    EXPECT_EQ(data()->getEnterTowerTimes(), 2);
    EXPECT_EQ(data()->getHero()->getLevel(), levelBefore);
    // The hub's code 12 resumes on the floor frame of floor 2.
    harness->runScene(tower::towerLoadingDestination(12));
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
    EXPECT_EQ(MapTowerLayer::getFloorOnFrame(), 1);
    EXPECT_NE(textOf(frameOf(towerOnStage())).find("Next: 2nd floor"), std::string::npos);
}

TEST_F(TowerRunFlowTest, FloorsWonRaiseTheFloorTheRecordAndTheExperience) {
    strongHero();
    MapTowerLayer* tower = startFreeRun();
    for (int floor = 1; floor <= 3; ++floor) tower = fightFloor(tower);
    EXPECT_EQ(data()->getTowerCurFloor(), 3);
    EXPECT_EQ(data()->getTowerHighestFloor(), 3);
    EXPECT_EQ(data()->getTowerCurExp(), floorExp(1) + floorExp(2) + floorExp(3));
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
    EXPECT_TRUE(hasArea(tower, 13));  // the reward is offered once experience is gathered
}

TEST_F(TowerRunFlowTest, ALostFloorIsRetriedFreeOnceThenForDiamondsAndTheBackKeyKeepsTheRun) {
    weakHero();
    data()->saveDiaNum(25);
    data()->saveTowerContinueStatus(true);
    data()->saveTowerCurFloor(59);
    data()->saveTowerCurExp(40);
    MapTowerLayer* tower = openTower(1);
    tower = fightFloor(tower);
    EXPECT_EQ(data()->getTowerFightFailTimes(), 1);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 2);
    EXPECT_NE(textOf(frameOf(tower)).find("Your first retry is free"), std::string::npos);
    EXPECT_NE(textOf(frameOf(tower)).find("Experience kept if you quit: 20"), std::string::npos);

    tapArea(tower, 18);
    confirmBox(tower);
    EXPECT_EQ(data()->getDiaNum(), 25);
    EXPECT_EQ(data()->getTowerCurSceneId(), 1);
    EXPECT_EQ(MapTowerLayer::getFloorOnFrame(), 59);
    // The retried floor frame is a floor frame: the back key asks to leave, never to quit.
    tower->keyBackClicked();
    ASSERT_NE(boxOn(tower), nullptr);
    EXPECT_NE(textOf(boxOn(tower)).find("Your climb stays open"), std::string::npos);
    boxOn(tower)->removeFromParent(true);

    tower = fightFloor(tower);
    EXPECT_EQ(data()->getTowerFightFailTimes(), 2);
    tapArea(tower, 18);
    confirmBox(tower);
    EXPECT_EQ(data()->getDiaNum(), 5);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
    tower = fightFloor(tower);
    tapArea(tower, 18);
    confirmBox(tower);  // 5 diamonds are not enough: the shortage box, and the lost frame stays
    EXPECT_EQ(data()->getDiaNum(), 5);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 2);
    ASSERT_NE(boxOn(tower), nullptr);
    EXPECT_NE(textOf(boxOn(tower)).find(Utility::getWordWithFile("customWord.plist", "no_dia")), std::string::npos);
}

TEST_F(TowerRunFlowTest, LeavingKeepsTheRunAndEnteringAgainResumesTheFloor) {
    strongHero();
    MapTowerLayer* tower = startFreeRun();
    tower = fightFloor(tower);
    tapArea(tower, 17);
    confirmBox(tower);
    EXPECT_EQ(loadingCodes().back(), 5);
    finishSceneChange();
    EXPECT_TRUE(data()->getTowerContinueStatus());
    EXPECT_EQ(data()->getEnterTowerTimes(), 2);
    harness->runScene(tower::towerLoadingDestination(12));
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
    EXPECT_EQ(MapTowerLayer::getFloorOnFrame(), 1);
}

TEST_F(TowerRunFlowTest, QuittingKeepsHalfTheExperienceAndTheRewardIsSavedWithTheRunsEnd) {
    RQHero* hero = weakHero();
    hero->setExp(0);
    data()->saveTowerContinueStatus(true);
    data()->saveTowerCurExp(7);
    data()->saveTowerFightFailTimes(1);
    data()->saveTowerIsBuyAutoFight(true);
    data()->saveTowerIsBuyFastFight(true);
    MapTowerLayer::setIsAutoFight(true);
    MapTowerLayer* tower = openTower(2);
    harness->step();  // the scene's tick saves the hero as it stands
    tower->keyBackClicked();
    ASSERT_NE(boxOn(tower), nullptr);
    EXPECT_NE(textOf(boxOn(tower)).find("keep 3 experience"), std::string::npos);
    confirmBox(tower);
    EXPECT_NE(tower->getChildByTag(PrizeLayer::kTag), nullptr);
    EXPECT_FALSE(MapTowerLayer::getIsAutoFight());

    // A stop before anything else saves the hero must not lose the reward of the finished run.
    restart();
    EXPECT_EQ(data()->getHero()->getExp(), 3);
    EXPECT_FALSE(data()->getTowerContinueStatus());
    EXPECT_EQ(data()->getTowerCurExp(), 0);
    EXPECT_EQ(data()->getTowerFightFailTimes(), 0);
    EXPECT_FALSE(data()->getTowerIsBuyAutoFight());
    EXPECT_FALSE(data()->getTowerIsBuyFastFight());
    EXPECT_EQ(data()->getEnterTowerTimes(), 1);
}

TEST_F(TowerRunFlowTest, TheTopGrantsTheRewardBelowLevel70AndNothingFromIt) {
    struct RewardCase {
        int level, gathered, granted;
    };
    for (const RewardCase& c : {RewardCase{30, 500, 500}, RewardCase{70, 500, 0}}) {
        SCOPED_TRACE(c.level);
        RQHero* hero = makeHero(c.level);
        hero->setExp(0);
        data()->saveTowerContinueStatus(true);
        data()->saveTowerCurExp(c.gathered);
        MapTowerLayer* tower = openTower(3);
        EXPECT_NE(textOf(frameOf(tower)).find("500 experience is waiting"), std::string::npos);
        tapArea(tower, 20);
        auto* popup = dynamic_cast<PrizeLayer*>(tower->getChildByTag(PrizeLayer::kTag));
        ASSERT_NE(popup, nullptr);  // shown even with nothing to grant
        EXPECT_EQ(data()->getHero()->getExp(), c.granted);
        EXPECT_FALSE(data()->getTowerContinueStatus());
    }
}

TEST_F(TowerRunFlowTest, ARunWithoutExperienceEndsStraightOnTheMainMap) {
    makeHero(20);
    data()->saveTowerContinueStatus(true);
    data()->saveTowerCurExp(0);
    MapTowerLayer* tower = openTower(1);
    EXPECT_FALSE(hasArea(tower, 13));
    tower->handleShowGetExpFrame();
    EXPECT_EQ(tower->getChildByTag(PrizeLayer::kTag), nullptr);
    EXPECT_EQ(loadingCodes(), std::vector<int>{5});
    EXPECT_FALSE(data()->getTowerContinueStatus());
}

TEST_F(TowerRunFlowTest, TheStartFrameOffersStartsPricedByTheHighestFloor) {
    struct StartCase {
        int highest;
        int gold, diamonds;
        bool higherStarts;
        const char* row1;
    };
    const StartCase cases[] = {
        {0, 0, 0, false, "No floor cleared yet"},
        {1, 0, 2, true, "Start at floor 1"},
        {3, 100, 6, true, "Start after the 1st floor"},
        {80, 13000, 625, true, "Start after the 40th floor"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.highest);
        data()->saveTowerHightestFloor(c.highest);
        MapTowerLayer* tower = openTower(0);
        EXPECT_TRUE(data()->getTowerContinueStatus());
        EXPECT_EQ(iDiffEnterPrice[0], c.gold);
        EXPECT_EQ(iDiffEnterPrice[1], c.diamonds);
        EXPECT_TRUE(hasArea(tower, 0));
        EXPECT_EQ(hasArea(tower, 1), c.higherStarts);
        EXPECT_EQ(hasArea(tower, 2), c.higherStarts);
        EXPECT_NE(textOf(frameOf(tower)->getChildByTag(101)).find(c.row1), std::string::npos);
        tower->keyBackClicked();  // nothing on the start frame
        EXPECT_EQ(boxOn(tower), nullptr);
    }
}

TEST_F(TowerRunFlowTest, AStartAboveTheFirstFloorIsPaidAndCreditsTheSkippedFloors) {
    strongHero();
    data()->saveTowerHightestFloor(80);
    data()->saveDiaNum(700);
    data()->setGoldNum(100);
    MapTowerLayer* tower = openTower(0);
    // The gold start is short: nothing is charged and the start frame stays.
    tower->handleEnterConfirm(nullptr, 1);
    confirmBox(tower);
    EXPECT_EQ(data()->getGoldNum(), 100);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 0);
    ASSERT_NE(boxOn(tower), nullptr);
    boxOn(tower)->removeFromParent(true);

    tower->handleEnterConfirm(nullptr, 2);
    confirmBox(tower);
    EXPECT_EQ(data()->getDiaNum(), 75);
    EXPECT_EQ(data()->getTowerCurFloor(), 79);
    int skipped = 0;
    for (int floor = 1; floor <= 79; ++floor) skipped += floorExp(floor);
    EXPECT_EQ(data()->getTowerCurExp(), skipped);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
    EXPECT_NE(textOf(frameOf(tower)).find("Next: 80th floor"), std::string::npos);
    // Floor 80 won: the top-reached frame.
    tower = fightFloor(tower);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 3);
    EXPECT_EQ(data()->getTowerHighestFloor(), 80);
}

TEST_F(TowerRunFlowTest, TheFloorFrameKeepsTheSceneAreasAndItsButtonsApart) {
    makeHero(20);
    data()->saveTowerContinueStatus(true);
    data()->saveTowerCurFloor(4);
    data()->saveTowerCurExp(9);
    MapTowerLayer* tower = openTower(1);
    std::vector<engine::Rect> buttons;
    for (const TouchRect& area : tower->getTouchRects()) {
        if (area.tag >= 13 && area.tag <= 17) buttons.push_back(area.rect);
    }
    ASSERT_EQ(buttons.size(), 5u);
    // Side by side may touch at an edge, never overlap.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.getMinX() < b.getMaxX() - 0.5f && b.getMinX() < a.getMaxX() - 0.5f && a.getMinY() < b.getMaxY() - 0.5f &&
               b.getMinY() < a.getMaxY() - 0.5f;
    };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) EXPECT_FALSE(overlap(buttons[i], buttons[j])) << i << " " << j;
    }
    const std::string text = textOf(frameOf(tower));
    EXPECT_NE(text.find("Reached: 4th floor"), std::string::npos) << text;
    EXPECT_NE(text.find("Experience of the next floor: " + std::to_string(floorExp(5))), std::string::npos);
    EXPECT_NE(text.find("Experience gathered: 9"), std::string::npos);

    // The scene's own areas: the diamond shop, the hero's head and skills.
    EXPECT_TRUE(hasArea(tower, 11));
    EXPECT_TRUE(hasArea(tower, 12));
    tapArea(tower, 10);
    EXPECT_NE(tower->getChildByTag(MapTowerLayer::kChargeTag), nullptr);
    tower->keyBackClicked();  // ignored while the shop is open
    EXPECT_EQ(boxOn(tower), nullptr);
}

TEST_F(TowerRunFlowTest, FloorTextsTakeTheirSuffix) {
    const std::pair<int, const char*> cases[] = {{0, "0"}, {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"},
                                                 {11, "11th"}, {21, "21th"}, {33, "33th"}};
    for (const auto& [floor, text] : cases) EXPECT_EQ(MapTowerLayer::getCurFloorString(floor), text);
}

TEST_F(TowerRunFlowTest, APackWithFewerFloorsEndsTheRunAtItsTop) {
    strongHero();
    for (int floor = 3; floor <= tower::kFloorCount; ++floor) data()->towerTable->removeObjectForKey(std::to_string(floor));
    MapTowerLayer* tower = startFreeRun();
    tower = fightFloor(tower);
    tower = fightFloor(tower);
    EXPECT_EQ(data()->getTowerCurFloor(), 2);
    // No floor 3: the tower result's floor frame is the top-reached frame.
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 3);
    EXPECT_EQ(data()->getTowerCurSceneId(), 3);
    // And the hub's fight of the missing floor opens the top too, never a fight without enemy.
    harness->runScene(tower::towerFloorBattleScene());
    EXPECT_NE(towerOnStage(), nullptr);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 3);
    tapArea(towerOnStage(), 20);
    EXPECT_FALSE(data()->getTowerContinueStatus());
}

}  // namespace
}  // namespace tower_test
