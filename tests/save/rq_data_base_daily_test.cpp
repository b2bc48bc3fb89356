/*
 * Checks what changes when a new day starts and what must not. checkNewday is given a time,
 * compares its date with the stored lastDay, and on a new date resets the daily counters, gives
 * stamina and moves the streak kept in daynum. Most tests pass fixed times built by utc, so the
 * results do not depend on when or where they run. Others cover the VIP limits, the pick list, the
 * reset of the board level and time stamps read from a damaged save.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "data_base_test_support.h"
#include "src/model/hero.h"
#include "src/model/task.h"

namespace {

// Builds the time from a calendar date; tm counts years from 1900 and months from 0. timegm takes
// the parts as universal time, where mktime would apply the machine's time zone. The dates used
// here end in 2028, so the result fits an int. Noon is the default, well away from either edge of
// the day.
int utc(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return static_cast<int>(timegm(&parts));
}

class DailyCycle : public save_test::DataBaseTest {
protected:
    // The daily reset counts the hero's tasks and the board reset refills the hero, so one is in
    // place before each test.
    void SetUp() override {
        DataBaseTest::SetUp();
        data()->mainHero = new RQHero(0, "Ash", 0, 1);
    }
    int daynum() { return store()->getIntegerForKey("daynum"); }
};

TEST_F(DailyCycle, TheSameDateTwiceResetsNothingTheSecondTime) {
    RQDataBase* game = data();
    game->checkNewday(utc(2026, 3, 10, 8));
    EXPECT_TRUE(game->isNewTaskDay);
    EXPECT_EQ(daynum(), 1);
    EXPECT_EQ(game->getPhyscial(), 100);
    // Values that a second reset would wipe, set so that it would be noticed.
    game->setCompletedTaskCountDay(3);
    game->setExpPacketSold(1);
    // Almost sixteen hours later but still the same date, so it is the calendar day that counts
    // and not the time gone by.
    game->checkNewday(utc(2026, 3, 10, 23, 59, 59));
    EXPECT_FALSE(game->isNewTaskDay);
    EXPECT_EQ(game->getCompletedTaskCountDay(), 3);
    EXPECT_EQ(game->getExpPacketSold(1), 1);
    EXPECT_EQ(game->getPhyscial(), 100);
}

TEST_F(DailyCycle, TheStreakRunsToFiveThenRestartsAndMissedDaysRestartIt) {
    RQDataBase* game = data();
    for (int i = 0; i < 15; ++i) game->savePickList(i, 1);
    game->checkNewday(utc(2026, 3, 10));
    // Jumps the streak to 4 directly, so the next consecutive day brings it to 5, its last value.
    store()->setIntegerForKey("daynum", 4);
    game->checkNewday(utc(2026, 3, 11));
    EXPECT_EQ(daynum(), 5);
    EXPECT_EQ(game->getPickList(5) + game->getPickList(6), 0);
    // Picked again after the clearing, so the restart below has something to clear.
    game->savePickList(5, 1);
    // The day after 5 starts over at 1 and clears entries 0 to 6. Entries 7 to 14 do not belong to
    // the streak and stay picked.
    game->checkNewday(utc(2026, 3, 12));
    EXPECT_EQ(daynum(), 1);
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(game->getPickList(i), 0) << i;
    for (int i = 7; i < 15; ++i) EXPECT_EQ(game->getPickList(i), 1) << i;
    game->checkNewday(utc(2026, 3, 13));
    EXPECT_EQ(daynum(), 2);
    // The 14th is skipped, so the streak goes from 2 back to 1 and not on to 3.
    game->checkNewday(utc(2026, 3, 15));  // a day missed
    EXPECT_EQ(daynum(), 1);
}

TEST_F(DailyCycle, MonthAndYearEndsAreConsecutiveDays) {
    struct Case {
        const char* what;
        int first;
        int next;
    };
    // The gaps range from one second to a full day, yet each pair counts as two days in a row.
    // Comparing day numbers within a month or a year, or the hours gone by, would fail on some of
    // them.
    const Case cases[] = {
        {"31 January, 1 February", utc(2026, 1, 31, 23, 30), utc(2026, 2, 1, 0, 10)},
        {"28 February, 1 March", utc(2026, 2, 28), utc(2026, 3, 1)},
        {"29 February of a leap year, 1 March", utc(2028, 2, 29), utc(2028, 3, 1)},
        {"31 December, 1 January", utc(2026, 12, 31, 23, 59, 59), utc(2027, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        // Forgets the last day, so the first call of each row starts a new streak and is not
        // compared with the row before.
        store()->setIntegerForKey("lastDay", 0);
        data()->checkNewday(c.first);
        EXPECT_EQ(daynum(), 1) << c.what;
        data()->checkNewday(c.next);
        EXPECT_EQ(daynum(), 2) << c.what;
        EXPECT_TRUE(data()->isNewTaskDay) << c.what;
        store()->setIntegerForKey("daynum", 0);
    }
}

TEST_F(DailyCycle, TheServerOffsetAndTheChallengeStampUseUniversalTime) {
    timeoffset = 3600;  // the server's clock is an hour ahead
    data()->checkNewday(utc(2026, 6, 1, 9, 59, 30));
    // 9:59:30 plus the offset of 3600 seconds is 10:59:30 on the server, and the stamp is that
    // time cut down to the full hour, 10:00:00.
    EXPECT_EQ(store()->getIntegerForKey("lastChTime"), utc(2026, 6, 1, 10, 0, 0));
    EXPECT_EQ(store()->getIntegerForKey("chTime"), 0);
    // Until more than an hour has passed since the stamp, it stays.
    data()->checkNewday(utc(2026, 6, 1, 10, 0, 0));
    EXPECT_EQ(store()->getIntegerForKey("lastChTime"), utc(2026, 6, 1, 10, 0, 0));
    // With the offset this is 11:00:01, which is 3601 seconds after the stamp. The call before
    // came at exactly 3600 and changed nothing.
    data()->checkNewday(utc(2026, 6, 1, 10, 0, 1));
    EXPECT_EQ(store()->getIntegerForKey("lastChTime"), utc(2026, 6, 1, 11, 0, 0));
}

TEST_F(DailyCycle, TheDailyResetCountsTasksAndGivesCappedStamina) {
    RQDataBase* game = data();
    RQTask arena;
    arena.kind = 15;
    RQTask tower;
    tower.kind = 18;
    tower.done = true;
    // The arena task is open and the tower task is done, so after the reset isCompleteArena is
    // false and isCompleteTower is true. With no such task both flags are true, as the test of a
    // save's first day shows.
    game->mainHero->taskList = {&arena, &tower};
    game->savePhysical(350);
    game->firstConnect = true;
    game->checkNewday(utc(2026, 4, 2));
    // 350 plus the daily 100 would be 450, and the cap holds it at 400.
    EXPECT_EQ(game->getPhyscial(), 400);
    EXPECT_EQ(game->getAcceptedTaskCountDay(), 2);
    EXPECT_FALSE(game->isCompleteArena);
    EXPECT_TRUE(game->isCompleteTower);
    EXPECT_EQ(store()->getStringForKey("isCompleteTower"), "true");
    EXPECT_EQ(game->getEnterTowerTimes(), 2);
    EXPECT_EQ(game->getAddPhyscialTimesDays(), 3);
    EXPECT_TRUE(game->getFirstRewardhouse());
    EXPECT_FALSE(game->getFirstConnect());
    // The list holds pointers to tasks that live in this function, so it is emptied before they go
    // out of scope.
    game->mainHero->taskList.clear();

    game->setVip("0,0,3,0");
    game->savePhysical(10);
    game->checkNewday(utc(2026, 4, 3));
    // With 3 in the third VIP field the daily gift is 200 and not 100, so 10 becomes 210.
    EXPECT_EQ(game->getPhyscial(), 210);
}

TEST_F(DailyCycle, StaminaTasksAndVipLimits) {
    RQDataBase* game = data();
    game->savePhysical(4);
    game->addPhysical(-10);
    EXPECT_EQ(game->getPhyscial(), 0);
    game->savePhysical(44);
    EXPECT_FALSE(game->isEnoughPhysicalEnterChessBoard(17));
    EXPECT_EQ(game->getPhyscial(), 44);
    game->savePhysical(45);
    // Not a mere question: when the stamina is enough, the cost is taken at once. Map 17 costs 45,
    // so 44 is refused and left alone, while 45 is accepted and leaves 0.
    EXPECT_TRUE(game->isEnoughPhysicalEnterChessBoard(17));
    EXPECT_EQ(game->getPhyscial(), 0);
    EXPECT_FALSE(game->isEnoughPhysicalEnterChessBoard(0));
    EXPECT_FALSE(game->isEnoughPhysicalEnterChessBoard(19));

    game->setAcceptedTaskCountDay(15);
    // The limit is 15 without VIP, so a full count refuses one more. With the third VIP field set
    // the limit is 25 and the same call succeeds.
    EXPECT_FALSE(game->addAcceptedTaskCountDay(1));
    game->setVip("0,0,3,0");
    EXPECT_EQ(MAX_TASK_COUNT_DAY, 25);
    EXPECT_TRUE(game->getIsVip());
    EXPECT_TRUE(game->addAcceptedTaskCountDay(1));
    EXPECT_EQ(store()->getIntegerForKey("acceptedTaskCountDay"), 16);

    game->setVip("5,0,0");  // three fields: nothing changes
    EXPECT_EQ(game->getDays_Vip_arena_time(), 0);
    // A text with four fields sets every limit anew. The 5 in the first field raises the daily
    // challenges to 25, and the 0 in the third takes the task limit back to 15.
    game->setVip("5,1,0,2");
    EXPECT_EQ(iMaxChanllengePerDay, 25);
    EXPECT_EQ(MAX_TASK_COUNT_DAY, 15);
    EXPECT_EQ(game->getDays_Vip_pvp() + game->getDays_Vip_reward(), 3);
    game->addDays_Vip_arena_time(-9);
    EXPECT_EQ(game->getDays_Vip_arena_time(), 0);
    EXPECT_EQ(iMaxChanllengePerDay, 25);  // adders leave the limits alone
}

TEST_F(DailyCycle, ThePickListHasFifteenEntriesAndRefusesOthers) {
    RQDataBase* game = data();
    EXPECT_EQ(game->getPickList(-1), 0);
    EXPECT_EQ(game->getPickList(0), 0);
    game->savePickList(14, 1);
    EXPECT_EQ(store()->getStringForKey("pickList"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,");
    // An index outside 0 to 14 is ignored, so the stored text keeps its fifteen entries.
    game->savePickList(15, 1);
    game->savePickList(-1, 1);
    EXPECT_EQ(store()->getStringForKey("pickList"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,");
    EXPECT_EQ(game->getPickList(15), 0);
    // An old twelve-entry list counts as nothing picked.
    store()->setStringForKey("pickList", "1,1,1,1,1,1,1,1,1,1,1,1,");
    // The saved list starts from fifteen zeros, so none of the twelve old picks survives and only
    // entry 0 is set.
    game->savePickList(0, 1);
    EXPECT_EQ(store()->getStringForKey("pickList"), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,");
}

TEST_F(DailyCycle, TheBoardLevelResetRefillsTheTeamAndClearsProgress) {
    RQDataBase* game = data();
    // Static, so the link below can reach it without a capture and still has a valid target after
    // the test.
    static int boxes = -1;
    boardLinks().saveOpenedBoxCount = [](int n) { boxes = n; };
    // Emptied first, so that any text found there afterwards must come from the reset.
    store()->setStringForKey("taskDetail", "");
    RQHero* hero = game->mainHero;
    hero->levelAdd.fill(5);
    hero->setCurrentHp(1);
    // Three tasks for three outcomes: plain loses its progress, kept holds on to it through
    // keepProgress, and packs keeps it because of its kind, 16.
    RQTask plain, kept, packs;
    plain.kind = 3;
    plain.progress = 4;
    kept.kind = 3;
    kept.progress = 4;
    kept.keepProgress = true;
    packs.kind = 16;
    packs.progress = 2;
    hero->taskList = {&plain, &kept, &packs};
    game->setLevelAddGold(30);
    game->resetLevelData();
    EXPECT_EQ(hero->levelAdd[0], 0);
    EXPECT_EQ(hero->getCurrentHp(), hero->getHp());
    EXPECT_EQ(game->getLevelAddGold(), 0);
    EXPECT_EQ(plain.progress, 0);
    EXPECT_EQ(kept.progress, 4);
    EXPECT_EQ(packs.progress, 2);
    EXPECT_EQ(boxes, 0);
    EXPECT_FALSE(store()->getStringForKey("taskDetail").empty()) << "the task list was saved";
    hero->taskList.clear();
}

TEST_F(DailyCycle, TheFirstDayOfASaveIsMarkedOnce) {
    // Fixes the clock, since judgeTaskTime takes no time as an argument and reads the current one
    // itself.
    GameTools::setClock([] { return GameTools::ClockReading{1700000000, 0}; });
    RQDataBase* game = data();
    game->judgeTaskTime();
    EXPECT_EQ(game->getOneDayStartTime(), 1700000000);
    EXPECT_TRUE(game->getFirstEnter());
    EXPECT_TRUE(game->isNewTaskDay && game->isCompleteArena && game->isCompleteTower);
    // Cleared by hand so that a second marking would show. The start time is stored by now, so the
    // second call must leave the flag false.
    game->isNewTaskDay = false;
    game->judgeTaskTime();
    EXPECT_FALSE(game->isNewTaskDay);
}

// Stamps are stored with "%f", so an edited save can hold any number; each cache gets whole
// seconds within the int range whatever the text.
TEST_F(DailyCycle, DamagedTimeStampsReadAsWholeSecondsInRange) {
    struct Case {
        const char* stored;
        int expected;
    };
    // The fraction is cut towards zero, so -5.5 gives -5. Converting a double outside the int
    // range is undefined in C++, so such values have to be held at the limits before the
    // conversion, and nan has to be caught separately, giving 0.
    const Case cases[] = {
        {"1712345678.900000", 1712345678}, {"-5.5", -5},          {"1e300", INT_MAX},
        {"-1e300", INT_MIN},               {"inf", INT_MAX},      {"nan", 0},
        {"3000000000.000000", INT_MAX},    {"-3000000000", INT_MIN},
    };
    RQDataBase* game = data();
    for (const Case& c : cases) {
        for (const char* key : {"oneday_start_time", "shop_refresh_time", "task_refresh_time", "start_time",
                                "mercenaryShop_refresh_time"}) {
            store()->setStringForKey(key, c.stored);
        }
        // Resets the cached stamps, so each getter reads the text of this row and not the value
        // left by the row before.
        game->oneDayStartTime = game->shopRefreshTime = game->taskRefreshTime = -1;
        game->verifyTime = game->mercenaryShopRefreshTime = -1;
        EXPECT_EQ(game->getOneDayStartTime(), c.expected) << c.stored;
        EXPECT_EQ(game->getShopRefreshTime(), c.expected) << c.stored;
        EXPECT_EQ(game->getTaskRefreshTime(), c.expected) << c.stored;
        game->readVerify_time();
        EXPECT_EQ(game->verifyTime, c.expected) << c.stored;
        game->readMerShopData();
        EXPECT_EQ(game->mercenaryShopRefreshTime, c.expected) << c.stored;
    }
    // The setter applies the same limit, not just the code that reads the stored text.
    game->setShopRefreshTime(1e12);
    EXPECT_EQ(game->getShopRefreshTime(), INT_MAX);
}

// A damaged "lastDay" at the top of the int range is simply another day.
TEST_F(DailyCycle, ADamagedLastDayStartsANewStreak) {
    RQDataBase* game = data();
    store()->setIntegerForKey("lastDay", INT_MAX);
    // Taken as a consecutive day this would become 4, so the 1 below shows that the streak started
    // over. Adding a day to a lastDay of INT_MAX would overflow, so the comparison must not do
    // that.
    store()->setIntegerForKey("daynum", 3);
    game->checkNewday(utc(2026, 3, 10));
    EXPECT_TRUE(game->isNewTaskDay);
    EXPECT_EQ(daynum(), 1);
    // The damaged value is replaced by the real day, so later calls compare against a good one.
    EXPECT_NE(store()->getIntegerForKey("lastDay"), INT_MAX);
}

}  // namespace
