/*
 * Checks the fixed game tables and the rules that read them: how flat level numbers map to map
 * numbers, which buildings open at which level, and what the event table holds. The table lookups
 * are static, while isOpenedTown also depends on the stored playableMapLevel, the hero's level and
 * the global isOpenAllLevel. The tests therefore change one of these at a time and ask again.
 */
#include <gtest/gtest.h>

#include "data_base_test_support.h"
#include "engine/base/array.h"
#include "engine/base/string_object.h"
#include "src/model/hero.h"

namespace {

class LevelTables : public save_test::DataBaseTest {};

TEST_F(LevelTables, FlatLevelsAndMapNumbers) {
    RQDataBase* game = data();
    EXPECT_EQ(RQDataBase::getAllLevelCount(), 49);
    EXPECT_EQ(game->allLevelCount, 49);
    // Zero and negative levels give -1, while the top is held at 17: level 49 and even 50, which
    // is past the last level, both give map 17.
    const std::pair<int, int> maps[] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {6, 3}, {45, 16}, {46, 17}, {49, 17}, {50, 17}, {0, -1}, {-3, -1}};
    for (auto [flat, map] : maps) EXPECT_EQ(game->getMaxLevel(flat), map) << flat;
    // getMinLevel counts the flat levels before a map. Map 2 has one level before it and two of
    // its own, so it covers levels 2 and 3, in agreement with the pairs above. The 49 for map 19
    // equals the total level count.
    const std::pair<int, int> firsts[] = {{1, 0}, {0, 0}, {2, 1}, {3, 3}, {18, 46}, {19, 49}};
    for (auto [map, before] : firsts) EXPECT_EQ(RQDataBase::getMinLevel(map), before) << map;
    EXPECT_EQ(RQDataBase::getMaxLevelCount(17), 1);
    EXPECT_EQ(RQDataBase::getMaxLevelCount(2), 2);
    // A map number outside the table gives -1 here, although getMinLevel still answers for 0 and
    // 19.
    EXPECT_EQ(RQDataBase::getMaxLevelCount(0), -1);
    EXPECT_EQ(RQDataBase::getMaxLevelCount(19), -1);
}

TEST_F(LevelTables, BuildingsOpenWithThePlayableLevel) {
    using List = std::vector<int>;
    // The lists name what opens on the step from the first level to the second. The isOpenedTown
    // checks below rest on the same steps: building 5 is shut at level 3 and open at level 4.
    EXPECT_EQ(RQDataBase::getUnLockTown(3, 4), (List{5}));
    EXPECT_EQ(RQDataBase::getUnLockTown(4, 5), (List{3}));
    EXPECT_EQ(RQDataBase::getUnLockTown(5, 6), (List{1}));
    EXPECT_EQ(RQDataBase::getUnLockTown(0, 1), (List{2, 4, 0, 6, 7}));
    EXPECT_EQ(RQDataBase::getUnLockTown(1, 2), List{});
    EXPECT_EQ(RQDataBase::getUnLockTown(6, 7), List{});

    RQDataBase* game = data();
    game->mainHero = new RQHero(0, "Ash", 0, 21);
    store()->setIntegerForKey("playableMapLevel", 3);
    EXPECT_FALSE(game->isOpenedTown(5));
    EXPECT_TRUE(game->isOpenedTown(2));
    store()->setIntegerForKey("playableMapLevel", 4);
    EXPECT_TRUE(game->isOpenedTown(5));
    store()->setIntegerForKey("playableMapLevel", 0);  // level 0 counts as level 1
    EXPECT_TRUE(game->isOpenedTown(4));
    store()->setIntegerForKey("playableMapLevel", 30);  // above 6 counts as 6
    EXPECT_TRUE(game->isOpenedTown(1));
    // Building 7 follows the hero's level only.
    EXPECT_FALSE(game->isOpenedTown(7));
    // playableMapLevel stays at 30 here, so the new answer for building 7 can come only from the
    // hero's level.
    game->mainHero->setLevel(22);
    EXPECT_TRUE(game->isOpenedTown(7));
    // The board keeps the level under the same key.
    store()->setIntegerForKey("playableMapLevel", 1);
    EXPECT_FALSE(game->isOpenedTown(3));
    // Building 3 opens on the step to level 5 and the stored level is 1, so only this global
    // switch can open it.
    isOpenAllLevel = true;
    EXPECT_TRUE(game->isOpenedTown(3));
}

TEST_F(LevelTables, TheEventTableHoldsSeventeenEntriesInKeyOrder) {
    engine::Dictionary* events = data()->eventTable;
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->count(), 17u);
    // The keys are compared as text, not as numbers, so "10" to "16" come before "2".
    EXPECT_EQ(events->allKeys(), (std::vector<std::string>{"0", "1", "10", "11", "12", "13", "14", "15", "16", "2", "3",
                                                           "4", "5", "6", "7", "8", "9"}));
    EXPECT_FALSE(events->containsKey("17"));
    for (const std::string& key : events->allKeys()) {
        const engine::Dictionary* entry = events->dictionaryForKey(key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->textForKey("event_type"), key);
        // Entry 13 holds an array under "content", so asking for a string gives null. The array
        // itself is checked further down.
        if (key == "13") {
            EXPECT_EQ(entry->stringForKey("content"), nullptr);
        } else {
            EXPECT_NE(entry->stringForKey("content"), nullptr) << key;
        }
    }
    // Entries 0 and 12 do have a "content" string, as the loop has shown, so the empty text here
    // is a stored value and not a missing key.
    EXPECT_EQ(events->dictionaryForKey("0")->textForKey("content"), "");
    EXPECT_EQ(events->dictionaryForKey("12")->textForKey("content"), "");
    EXPECT_EQ(events->dictionaryForKey("5")->textForKey("content"), "hp:+80,mp:+80");
    EXPECT_EQ(events->dictionaryForKey("10")->textForKey("content"), "{drop_treasure,money,exp},{1,1,1},{20,40,40}");
    auto* random = events->dictionaryForKey("13")->objectAs<engine::Array>("content");
    ASSERT_NE(random, nullptr);
    // This has to stop the test on failure, because the lines below index up to entry 23.
    ASSERT_EQ(random->count(), 24u);
    EXPECT_EQ(dynamic_cast<engine::String*>(random->objectAtIndex(0))->getString(), "percent:45,5,5,20,15,10");
    EXPECT_EQ(dynamic_cast<engine::String*>(random->objectAtIndex(23))->getString(),
              "money:({50,80,2},{200,10,3},{500,5,4},{1000,4,5},{5000,1,5})");
}

}  // namespace
