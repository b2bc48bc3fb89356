/*
 * Checks the life of the tavern tasks: which kinds are open, how a task is made from the table,
 * how the list is saved and read back, and what accepting, giving up, completing and collecting
 * change. The game data's taskList holds the tasks on offer, and the hero's own list points at the
 * accepted ones among them. The expected numbers depend on the hero from SetUp, profession 1 at
 * level 30, and on the playableMapLevel key in the store.
 */
#include <gtest/gtest.h>

#include <set>

#include "game_data_fixture.h"
#include "src/model/task.h"

namespace {

class Tasks : public save_test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        installHero(0, "Ash", 1, 30);
    }
    // The task is allocated here and handed over as a plain pointer; the tests add it to the
    // game's list.
    static RQTask* task(int kind, int level, int progress, bool accepted, std::vector<Streward> rewards) {
        auto* made = new RQTask();
        made->kind = kind;
        made->level = level;
        made->progress = progress;
        made->accepted = accepted;
        made->rewards = std::move(rewards);
        return made;
    }
};

TEST_F(Tasks, KindsLockWithTheBoardProgress) {
    RQDataBase* game = data();
    // Pairs a board progress with the kinds still locked at it. Kinds open in steps, 2 and 5 at
    // progress 2, then 6 and 10 at progress 3, and a higher progress locks nothing again.
    const std::pair<int, std::set<int>> locks[] = {{0, {2, 5, 6, 10}}, {1, {2, 5, 6, 10}}, {2, {6, 10}}, {3, {}}, {9, {}}};
    for (const auto& [level, locked] : locks) {
        store()->setIntegerForKey("playableMapLevel", level);
        for (int kind = 0; kind < 19; ++kind) EXPECT_EQ(game->isUnOpenedTaskType(kind), locked.count(kind) == 1) << level << " " << kind;
    }
}

TEST_F(Tasks, NewTasksComeFromTheTable) {
    RQDataBase* game = data();
    // Progress 3 opens all kinds, so a lock cannot affect the tasks asked for below.
    store()->setIntegerForKey("playableMapLevel", 3);
    RQTask* monster = game->getNewTaskByType(3, 2);
    EXPECT_EQ(monster->kind, 3);
    EXPECT_EQ(monster->level, 2);
    EXPECT_EQ(monster->target, 3);
    ASSERT_EQ(monster->rewards.size(), 2u);
    EXPECT_EQ(monster->rewards[0].type, 0);
    EXPECT_EQ(monster->rewards[0].value, 220);
    EXPECT_EQ(monster->rewards[1].type, 2);
    EXPECT_EQ(monster->rewards[1].value, 20);
    delete monster;

    // A computed experience reward and an equipment reward for the hero's level band.
    game->mainHero->setLevel(21);
    RQTask* hard = game->getNewTaskByType(5, 5);
    ASSERT_EQ(hard->rewards.size(), 2u);
    // 510 at level 21: the amount is worked out from the hero's level when the task is made, so
    // the level has to be set before the call.
    EXPECT_EQ(hard->rewards[0].value, 10 * 21 + 300);
    EXPECT_EQ(hard->rewards[1].type, 1);
    EXPECT_EQ(hard->rewards[1].value, 3);
    const std::string text = hard->rewards[1].text;
    // The text reads "30,1,x,3": level 21 falls in the band that ends at 30, and x is a drawn
    // digit from 0 to 5, so it is checked only by its range.
    EXPECT_EQ(text.substr(0, 5), "30,1,");
    EXPECT_EQ(text.substr(6), ",3");
    EXPECT_TRUE(text[5] >= '0' && text[5] <= '5');
    delete hard;
    game->mainHero->setLevel(30);
    RQTask* four = game->getNewTaskByType(1, 4);
    EXPECT_EQ(four->rewards[0].value, 9 * 30 + 150);
    delete four;

    // Kinds without an entry give null. A known kind at an unknown level still gives a task, but
    // one with target 0 and no rewards, so callers cannot take a non-null result for a complete
    // task.
    EXPECT_EQ(game->getNewTaskByType(-1, 1), nullptr);
    EXPECT_EQ(game->getNewTaskByType(17, 1), nullptr);
    EXPECT_EQ(game->getNewTaskByType(19, 1), nullptr);
    RQTask* missingLevel = game->getNewTaskByType(3, 9);
    EXPECT_EQ(missingLevel->target, 0);
    EXPECT_TRUE(missingLevel->rewards.empty());
    delete missingLevel;

    // Drawn kinds stay among the open tavern kinds and never repeat one already listed.
    for (int i = 0; i < 14; ++i) {
        RQTask* drawn = game->getNewTask();
        ASSERT_NE(drawn, nullptr);
        EXPECT_LE(drawn->kind, 14);
        for (RQTask* listed : game->taskList) EXPECT_NE(listed->kind, drawn->kind);
        EXPECT_TRUE(drawn->level >= 1 && drawn->level <= 5);
        game->addTask(drawn);
    }
    // Turns the progress back so that some kinds are locked. The list is emptied as well, since
    // listed kinds are left out of the draw; the tasks drawn below are deleted without being
    // listed.
    store()->setIntegerForKey("playableMapLevel", 1);
    for (RQTask* listed : game->taskList) delete listed;
    game->taskList.clear();
    for (int i = 0; i < 20; ++i) {
        RQTask* drawn = game->getNewTask();
        EXPECT_FALSE(game->isUnOpenedTaskType(drawn->kind)) << drawn->kind;
        delete drawn;
    }
}

TEST_F(Tasks, TheListIsSavedAndReadBack) {
    RQDataBase* game = data();
    RQTask* monster = task(3, 2, 1, true, {{0, 120, ""}, {2, 50, ""}});
    RQTask* box = task(5, 1, 0, false, {{1, 2, "20,1,3,2"}});
    game->addTask(monster);
    game->addTask(box);
    game->mainHero->taskList.push_back(monster);
    game->saveTask();
    // A task is written as kind, level, progress and accepted, followed by two flags that are
    // still 0 here. The rewards go under a second key, one group per task closed by "|", so the
    // two texts belong together by position.
    EXPECT_EQ(store()->getStringForKey("taskDetail"), "2:(3,2,1,1,0,0);(5,1,0,0,0,0);");
    EXPECT_EQ(store()->getStringForKey("taskReward"), "exp:(120);gold:(50);|equ:(20,1,3,2);|");

    monster->keepProgress = true;
    monster->done = true;
    game->saveTask();
    game->resetInit();
    // The hero's list is emptied by hand, so what it holds later can only have come from readTask.
    data()->mainHero->taskList.clear();
    game->readTask();
    ASSERT_EQ(game->taskList.size(), 2u);
    RQTask* back = game->taskList[0];
    EXPECT_EQ(back->kind, 3);
    EXPECT_EQ(back->level, 2);
    EXPECT_EQ(back->progress, 1);
    EXPECT_TRUE(back->accepted);
    EXPECT_TRUE(back->keepProgress);
    EXPECT_TRUE(back->done);
    EXPECT_EQ(back->target, 3);  // from the table again
    ASSERT_EQ(back->rewards.size(), 2u);
    EXPECT_EQ(back->rewards[0].value, 120);
    EXPECT_EQ(back->rewards[1].value, 50);
    ASSERT_EQ(game->taskList[1]->rewards.size(), 1u);
    EXPECT_EQ(game->taskList[1]->rewards[0].text, "20,1,3,2");
    // The accepted task is back in the hero's list as the very object in the game's list, not as a
    // second copy.
    EXPECT_EQ(game->mainHero->taskList, std::vector<RQTask*>{back});
}

TEST_F(Tasks, DamagedListsReadAsNoTasks) {
    RQDataBase* game = data();
    struct Case {
        const char* detail;
        const char* reward;
        std::size_t tasks;
        bool logLine;
    };
    // Two tasks against one reward group is the case that is logged, and nothing is read from it.
    // Unknown kinds and short texts are dropped without a log line. A leading count of 5 with one
    // text still gives that one task.
    const Case cases[] = {
        {"0:", "", 0, false},
        {"2:(3,2,1,1,0,0);(5,1,0,0,0,0);", "exp:(1);|", 0, true},
        {"1:(-1,2,1,1,0,0);", "exp:(1);|", 0, false},    // no such kind
        {"1:(40,2,1,1,0,0);", "exp:(1);|", 0, false},
        {"1:(3,2);", "exp:(1);|", 0, false},             // too few fields
        {"5:(3,2,1,0,0,0);", "gold:(4);|", 1, false},    // a count above the texts
        {"garbage", "x", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        // The list is cleared between cases so that its size counts only what the current text
        // produced.
        for (RQTask* listed : game->taskList) delete listed;
        game->taskList.clear();
        logLines_.clear();
        store()->setStringForKey("taskDetail", c.detail);
        store()->setStringForKey("taskReward", c.reward);
        game->readTask();
        EXPECT_EQ(game->taskList.size(), c.tasks);
        EXPECT_EQ(logged("任务 异常"), c.logLine);
    }
}

TEST_F(Tasks, AcceptGiveUpCompleteAndCollect) {
    RQDataBase* game = data();
    RQHero* hero = game->mainHero;
    // One reward of each sort, plus an experience reward of -1, which stands for an amount worked
    // out at collection.
    RQTask* monster = task(3, 2, 2, false, {{0, 120, ""}, {2, 50, ""}, {1, 3, "20,1,3,2"}, {0, -1, ""}});
    game->addTask(monster);
    game->acceptTask(monster);
    EXPECT_TRUE(monster->accepted);
    EXPECT_EQ(hero->taskList, std::vector<RQTask*>{monster});
    game->giveUpTask(monster);
    EXPECT_FALSE(monster->accepted);
    // Giving up resets the progress from 2 to 0 and takes the task from the hero, but it stays on
    // the board and can be accepted again.
    EXPECT_EQ(monster->progress, 0);
    EXPECT_TRUE(hero->taskList.empty());
    EXPECT_EQ(game->taskList.size(), 1u);
    game->acceptTask(monster);
    game->completeTask(monster);
    EXPECT_TRUE(monster->done);
    EXPECT_EQ(game->getCompletedTaskCountDay(), 1);

    game->saveGoldNum(10);
    const int exp = hero->getExp();
    const std::vector<TaskPrize> prizes = game->rewardTask(monster);
    ASSERT_EQ(prizes.size(), 4u);
    // The fixed 120 plus the computed reward for task level 2 and hero level 30: (2 + 5) x 30 +
    // 100 = 310, the count listed in prizes[3].
    EXPECT_EQ(hero->getExp(), exp + 120 + (2 + 5) * 30 + 100);
    EXPECT_EQ(game->getGoldNum(), 60);
    ASSERT_EQ(hero->getStorage().size(), 1u);
    EXPECT_EQ(hero->getStorage()[0]->id, plainKey(1, 1, 3));
    // The prizes follow the order of the rewards. Experience and gold share type 10 and differ by
    // id, 1 and 0; the equipment has type 12.
    EXPECT_EQ(prizes[0].type, 10);
    EXPECT_EQ(prizes[0].id, 1);
    EXPECT_EQ(prizes[0].count, 120);
    EXPECT_EQ(prizes[1].id, 0);
    EXPECT_EQ(prizes[1].count, 50);
    EXPECT_EQ(prizes[2].type, 12);
    EXPECT_EQ(prizes[2].count, 1);
    EXPECT_EQ(prizes[2].text, "UIImages/equipIcon/equipIcon31.png;-1;2;0");
    EXPECT_EQ(prizes[3].count, 310);
    EXPECT_TRUE(game->taskList.empty());
    EXPECT_TRUE(hero->taskList.empty());
    // Collecting saves the shortened list by itself, so the task cannot come back on the next
    // read.
    EXPECT_EQ(store()->getStringForKey("taskDetail"), "0:");

    // At level 70 the experience is listed but not paid.
    hero->setLevel(70);
    RQTask* late = task(3, 1, 0, true, {{0, 99, ""}});
    game->addTask(late);
    const int before = hero->getExp();
    EXPECT_EQ(game->rewardTask(late)[0].count, 99);
    EXPECT_EQ(hero->getExp(), before);
}

// Saving the list is what turns done tasks of these kinds into flags, in the store and in the game
// data. The tower flag stays false because no task for it is listed.
TEST_F(Tasks, DoneDailyTasksSetTheirFlags) {
    RQDataBase* game = data();
    RQTask* packs = task(16, 1, 0, true, {});
    packs->done = true;
    RQTask* arena = task(15, 1, 0, true, {});
    arena->done = true;
    game->addTask(packs);
    game->addTask(arena);
    game->saveTask();
    EXPECT_TRUE(game->isCompleteGiftPag);
    EXPECT_TRUE(store()->getBoolForKey("isCompleteGiftPag"));
    EXPECT_TRUE(store()->getBoolForKey("isCompleteArena"));
    EXPECT_FALSE(store()->getBoolForKey("isCompleteTower"));
}

}  // namespace
