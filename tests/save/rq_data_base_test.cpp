/*
 * Tests the game data object through its life: loading the JSON tables, resetting the account
 * values and being purged and built again. The object is reached through data() or
 * RQDataBase::sharedDataBase(), and it fills its counters from the save store, so a test that
 * wants particular counters stores them before the load or reset that reads them. Resets are
 * checked for what they empty, what they reread and what they leave for others to delete.
 */
#include "src/save/rq_data_base.h"

#include <gtest/gtest.h>

#include "data_base_test_support.h"
#include "src/model/hero.h"
#include "src/core/links/links.h"
#include "src/model/task.h"
#include "src/save/record.h"

namespace {

class GameData : public save_test::DataBaseTest {};

TEST_F(GameData, TablesKeepStringsAndNestedObjectsAndEmptyTheRest) {
    engine::Dictionary* monsters = data()->monsterTable;
    ASSERT_NE(monsters, nullptr);
    engine::Dictionary* first = monsters->dictionaryForKey("1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textForKey("gold"), "12");
    EXPECT_EQ(first->textForKey("roleName"), "Marsh rat");
    EXPECT_EQ(first->stringForKey("exp")->getString(), "");  // a JSON number reads as an empty text
    engine::Dictionary* second = monsters->dictionaryForKey("2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->stringForKey("flags")->getString(), "");
    EXPECT_EQ(second->stringForKey("drops")->getString(), "");
    EXPECT_EQ(second->dictionaryForKey("extra"), nullptr);  // an empty object is a text, not a dictionary
    EXPECT_EQ(second->stringForKey("extra")->getString(), "");
    EXPECT_EQ(monsters->stringForKey("nothing")->getString(), "");

    engine::Dictionary* levels = data()->skillTable->dictionaryForKey("1")->dictionaryForKey("levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->dictionaryForKey("2")->textForKey("damage"), "14");
    // A name given twice keeps its first value; an empty file gives an empty table.
    EXPECT_EQ(data()->buffTable->dictionaryForKey("1")->textForKey("life"), "2");
    EXPECT_EQ(data()->towerTable->count(), 0u);
    EXPECT_EQ(data()->skillDescribe->textForKey("2"), "Heals the team.");
    EXPECT_TRUE(isInitGameData);
    // The data model reads its tables through its services.
    EXPECT_EQ(saveLinks().equipmentTable(), data()->equipmentTable);
}

TEST_F(GameData, CallsMadeWhileLoadingGetTheObjectBeingLoaded) {
    // Both are static so that the lambda can use them without a capture. A static outlives one run
    // of the test, so the count is set back to 0 by hand.
    static RQDataBase* seenDuringInit = nullptr;
    static int initFlagCalls = 0;
    initFlagCalls = 0;
    frontScreenLinks().setIsInitData = [](bool value) {
        EXPECT_TRUE(value);
        ++initFlagCalls;
        // The shared pointer has to be in place before loading starts. Were it set only
        // afterwards, this call from inside the load would find none and begin a second load.
        seenDuringInit = RQDataBase::sharedDataBase();
    };
    RQDataBase* loaded = data();
    EXPECT_EQ(seenDuringInit, loaded);
    EXPECT_EQ(initFlagCalls, 1);
    EXPECT_EQ(data(), loaded);

    // A purge builds and loads a new object, running the reset again.
    loaded->goldNum = 999;
    // The 999 went into the field only and was not saved, so the object built after the purge
    // reads 0 from the store.
    RQDataBase::purgeSharedDataBase();
    EXPECT_EQ(RQDataBase::s_pSharedDataBase, nullptr);
    EXPECT_EQ(saveLinks().equipmentTable(), nullptr);
    RQDataBase* again = data();
    EXPECT_EQ(initFlagCalls, 2);
    EXPECT_EQ(again->goldNum, 0);
    EXPECT_NE(again->monsterTable, nullptr);
}

TEST_F(GameData, TheAccountResetEmptiesTheListsAndRereadsTheCounters) {
    store()->setIntegerForKey("intGoldNum", 300);
    store()->setIntegerForKey("intEquBuy", 4);
    store()->setBoolForKey("isFirstEnter", true);
    RQDataBase* game = data();
    EXPECT_EQ(game->goldNum, 300);
    EXPECT_EQ(game->equBuy, 4);
    EXPECT_TRUE(game->firstEnter);

    game->mainHero = new RQHero(0, "Ash", 0, 1);
    auto* kept = new RQTask();
    game->addTask(kept);
    // The same task is now in the tavern list and in the hero's list, so the reset has to drop it
    // from both.
    game->mainHero->taskList.push_back(kept);
    game->mercenaryList.push_back(new RQHero(1, "Wren", 1, 1));
    Record* server = game->getServerRecord();
    game->isSaveDamaged = game->isSaveRepaired = true;
    game->setVip("1,1,1,1");
    game->goldNum = -5;

    unsigned long mark = RQUserDefault::writeCount();
    game->resetInit();
    // However many values the reset touches, it may cost only one write of the save.
    EXPECT_EQ(writesSince(mark), 1u);
    EXPECT_TRUE(game->getTaskList().empty());
    EXPECT_TRUE(game->mainHero->taskList.empty());
    EXPECT_TRUE(game->mercenaryList.empty());
    EXPECT_EQ(game->serverRecord, nullptr);
    EXPECT_NE(game->getServerRecord(), nullptr);
    (void)server;
    EXPECT_FALSE(game->isSaveDamaged || game->isSaveRepaired || game->getIsVip());
    // The -5 was never stored, so rereading the counters brings back the 300 put in the store at
    // the start.
    EXPECT_EQ(game->goldNum, 300);
    EXPECT_NE(game->getHero(), nullptr);  // the hero is the main menu's to delete
    game->deleteHero();
    EXPECT_EQ(game->getHero(), nullptr);
}

TEST_F(GameData, RemovingATaskTouchesOnlyTasksOfTheTavernList) {
    RQDataBase* game = data();
    game->mainHero = new RQHero(0, "Ash", 0, 1);
    auto* listed = new RQTask();
    auto* stranger = new RQTask();
    game->addTask(listed);
    // Only the first of these two tasks is in the tavern list. Removing the stranger therefore
    // changes nothing (1 and 2 entries stay), while removing the listed task takes it out of both
    // lists and leaves 0 and 1.
    game->mainHero->taskList = {listed, stranger};
    game->removeTask(stranger);
    EXPECT_EQ(game->getTaskList().size(), 1u);
    EXPECT_EQ(game->mainHero->taskList.size(), 2u);
    game->removeTask(listed);
    EXPECT_TRUE(game->getTaskList().empty());
    ASSERT_EQ(game->mainHero->taskList.size(), 1u);
    EXPECT_EQ(game->mainHero->taskList[0], stranger);
    // removeTask ignored this task, so the test still has to delete it. The list is cleared as
    // well, so the hero keeps no pointer to a deleted task.
    delete stranger;
    game->mainHero->taskList.clear();
}

}  // namespace
