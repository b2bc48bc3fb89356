// The reward house: which entries the day opens, and each reward taken once and never twice.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/model/hero.h"
#include "src/screens/town/map_reward_house_layer.h"
#include "src/screens/town/reward_house_entries.h"
#include "tests/screens/town_test_support.h"

namespace {

using reward_house::Day;

TEST(RewardHouseEntries, TheDayOpensItsEntries) {
    // The Day values are positional: level, grade, login streak, challenges, finished tasks. With
    // a streak of 7 the read caps it at five, so entries 0 to 4 open and today is 4; -1 means no
    // login entry belongs to today.
    struct Case {
        const char* what;
        Day day;
        std::vector<int> open;  // entries expected open
        int today;
    } cases[] = {
        {"no server day yet", {1, 0, 0, 0, 0}, {6}, -1},
        {"the first day", {1, 0, 1, 0, 0}, {0, 6}, 0},
        {"a long streak counts as five", {1, 0, 7, 0, 0}, {0, 1, 2, 3, 4, 6}, 4},
        {"fourteen challenges are too few", {1, 0, 0, 14, 10}, {6}, -1},
        {"fifteen challenges and ten tasks", {1, 0, 0, 15, 10}, {5, 6}, -1},
        {"level 70 opens every level but the eighth", {70, 0, 0, 0, 0}, {6, 7, 8, 9, 10, 11, 12, 13}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const reward_house::Entries e = reward_house::read(c.day, "");
        std::vector<int> open;
        // Indexes are gathered in ascending order, so each expected list must be sorted too.
        // Entries 7 to 13 belong to levels 10 to 70, which is why level 70 leaves entry 14 out.
        for (int k = 0; k < reward_house::kEntryCount; ++k) {
            if (e.canPick[std::size_t(k)] == 1) open.push_back(k);
        }
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(e.todayIndex, c.today);
    }
    // The amount of entry 6 follows the grade, the second Day value: grade 0 gives 2 and grade 15
    // gives 22.
    EXPECT_EQ(reward_house::read({1, 0, 0, 0, 0}, "").count[6], 2);
    EXPECT_EQ(reward_house::read({1, 15, 0, 0, 0}, "").count[6], 22);
    // Amounts are filled in for closed entries as well: level 1 cannot take entry 13, yet its
    // 70000 is there to read.
    EXPECT_EQ(reward_house::read({1, 0, 0, 0, 0}, "").count[13], 70000);
}

TEST(RewardHouseEntries, PickedFlagsSurviveAShortListAndIgnoreStrangeValues) {
    const reward_house::Entries shortList = reward_house::read({}, "1,0,1,");
    EXPECT_EQ(shortList.isPicked[0], 1);
    EXPECT_EQ(shortList.isPicked[2], 1);
    EXPECT_EQ(shortList.isPicked[3], 0);
    // Fifteen values, so the 1 at the end lands on the last index, 14.
    const reward_house::Entries strange = reward_house::read({}, "2,1,0,0,0,0,0,0,0,0,0,0,0,0,1,");
    EXPECT_EQ(strange.isPicked[0], 0) << "above 1 counts as not picked";
    EXPECT_EQ(strange.isPicked[1], 1);
    EXPECT_EQ(strange.isPicked[14], 1);
}

class RewardHouseTest : public town_test::TownTest {
protected:
    // Puts the popup on the screen as its father node and runs one step. Tests prepare the
    // counters, the hero and the saved pick list before calling this.
    MapRewardHouseLayer* open() {
        MapRewardHouseLayer* house = MapRewardHouseLayer::node();
        EXPECT_NE(house, nullptr);
        screen->addChild(house, 10, 2500);
        house->setFatherNode(screen);
        harness->step();
        return house;
    }
    // The omitted counters are written as 0, so a call replaces all three values. Two go to the
    // user defaults, the task count to the game data.
    void setDay(int dayNum, int challenges = 0, int tasks = 0) {
        RQUserDefault::setIntegerForKey("daynum", dayNum);
        RQUserDefault::setIntegerForKey("chTime", challenges);
        data()->setCompletedTaskCountDay(tasks);
    }
    // Calls the handler directly with the entry index packed into the pointer argument. No button
    // is involved, so a test can also ask for a closed or already taken entry.
    static void pick(MapRewardHouseLayer* house, int entry) {
        house->handlePick(nullptr, reinterpret_cast<void*>(std::intptr_t(entry)));
    }
};

TEST_F(RewardHouseTest, TodaysLoginRewardIsTakenOnceByItsButton) {
    setDay(1);
    MapRewardHouseLayer* house = open();
    ASSERT_NE(house->getTodayLight(), nullptr);
    EXPECT_TRUE(house->getTodayLight()->isVisible());
    // The label sits on the father node under tag 1001. It starts as "?" so that reading "0" later
    // proves the pick rewrote it; entry 0 pays an item and no gold.
    engine::LabelTTF* gold = engine::LabelTTF::create("?", "Helvetica", 12);
    screen->addChild(gold, 0, 1001);

    tapPath(house, "9,111", 1.3f);
    EXPECT_EQ(data()->getHero()->getItemNum(0), 1);
    EXPECT_EQ(data()->getPickList(0), 1);
    EXPECT_FALSE(house->getTodayLight()->isVisible());
    EXPECT_FALSE(harness->findByTagPath("9,111", house)->isVisible());
    EXPECT_EQ(gold->getString(), "0") << "the opener's money display is refreshed";

    // The button is hidden by now, so the repeated request has to go through the handler.
    pick(house, 0);
    EXPECT_EQ(data()->getHero()->getItemNum(0), 1) << "never twice";
    house->removeFromParent(true);

    // A second popup shows that the pick outlives the first one, whose own state is gone.
    MapRewardHouseLayer* again = open();
    EXPECT_EQ(again->getEntries().isPicked[0], 1);
    EXPECT_EQ(again->getTodayLight(), nullptr) << "no light once collected";
    pick(again, 0);
    EXPECT_EQ(data()->getHero()->getItemNum(0), 1);
}

TEST_F(RewardHouseTest, EachKindOfRewardPaysOnceAndClosedEntriesNothing) {
    setDay(2, 15, 10);
    makeHero(10)->addItem(4, 0);
    MapRewardHouseLayer* house = open();
    struct Case {
        int entry;
        // These are running totals, so the order of the rows matters: entry 5 brings gold to 1500,
        // then entry 7 adds 10000 for 11500.
        int item4, gold, diamonds;  // after taking it
    } cases[] = {
        {1, 3, 0, 0},      // day 2: skill reset scrolls
        {5, 3, 1500, 0},   // the task reward
        {6, 3, 1500, 2},   // the rank reward of grade 0
        {7, 3, 11500, 2},  // level 10
        {8, 3, 11500, 2},  // level 20 is closed at level 10
        {2, 3, 11500, 2},  // day 3 is closed on day 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The second round repeats the pick against the same totals, so a double payment would
        // fail here.
        for (int time = 0; time < 2; ++time) {
            pick(house, c.entry);
            EXPECT_EQ(data()->getHero()->getItemNum(4), c.item4);
            EXPECT_EQ(data()->getGoldNum(), c.gold);
            EXPECT_EQ(data()->getDiaNum(), c.diamonds);
        }
    }
    // Entries 1, 5, 6 and 7 are marked. The refused 2 and 8 stay 0, as does entry 0, which was
    // open but not asked for.
    EXPECT_EQ(RQUserDefault::getStringForKey("pickList"), "0,1,0,0,0,1,1,1,0,0,0,0,0,0,0,");
}

TEST_F(RewardHouseTest, TheRequestPageShowsTheCountersAsTheyAre) {
    // 18 challenges pass the needed 15, but 3 tasks miss the needed 10, so entry 5 stays closed
    // and the count above the goal is shown uncapped.
    setDay(1, 18, 3);
    MapRewardHouseLayer* house = open();
    bool found = false;
    for (engine::Node* child : house->getChildByTag(10)->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
            found = found || (label->getString().find("18/15") != std::string::npos &&
                              label->getString().find("3/10") != std::string::npos);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(house->getEntries().canPick[5], 0);
}

TEST_F(RewardHouseTest, TheLevelRowStartsAtTheFirstUncollectedLevelAndSnaps) {
    makeHero(40);
    // Entries 7 and 8 are collected, so the row starts at entry 9, its third label, which puts
    // label 0 at -235.
    RQUserDefault::setStringForKey("pickList", "0,0,0,0,0,0,0,1,1,0,0,0,0,0,0,");
    MapRewardHouseLayer* house = open();
    EXPECT_FLOAT_EQ(house->getLevelLabel(0)->getPositionInPixels().x, -235);
    EXPECT_FALSE(house->getLevelLabel(7)->isVisible());

    tapPath(house, "8,104");
    ASSERT_EQ(house->getCurPage(), 3);
    // A drag of 50 pixels leaves the row off its snap points; letting go slides it back.
    harness->drag({480, 300}, {530, 300});
    EXPECT_TRUE(house->getIsLevelMoving());
    const int goldBefore = data()->getGoldNum();
    // This tap lands while the row is still sliding, where it must not collect a reward.
    harness->tap({480, 300});
    harness->advance(0.6f);
    EXPECT_FALSE(house->getIsLevelMoving());
    EXPECT_FLOAT_EQ(house->getLevelLabel(0)->getPositionInPixels().x, -235);
    EXPECT_EQ(data()->getGoldNum(), goldBefore) << "a slide presses no button";
    // Level buttons carry tag 207 plus the label's place in the row, so a row starting at its
    // third label has none below 209.
    for (const TouchRect& rect : house->getTouchRects()) {
        if (rect.tag >= 207) {
            EXPECT_GE(rect.tag, 209) << "only the labels inside the window get buttons";
        }
    }
}

TEST_F(RewardHouseTest, TheCloseButtonRemovesThePopup) {
    MapRewardHouseLayer* house = open();
    // Keeps the popup alive after the tap detaches it, so its parent can still be read.
    const engine::RefPtr<MapRewardHouseLayer> held(house);
    tapPath(house, "0,5");
    EXPECT_EQ(house->getParent(), nullptr);
}

}  // namespace
