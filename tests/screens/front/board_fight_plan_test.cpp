/*
 * Checks by value, without a scene, how a board fight chooses its enemies and background and how a
 * diamond amount is split into credits.
 */
#include "src/screens/front/board_fight_plan.h"

#include <gtest/gtest.h>

#include "src/screens/front/diamond_credit.h"

namespace {

TEST(BoardFightPlan, TheEnemyListGrowsWithTheLevelAndBringsHelpersForBosses) {
    struct Case {
        int level;
        int kind;
        std::vector<int> kinds;
        const char* shows;
    };
    // The lists are compared in order: helpers come first and the main enemy is always last, so
    // level 6 with kind 2 gives 0, 1, 2.
    const Case cases[] = {
        {3, 0, {0}, "levels 1 to 3 fight the main enemy alone"},
        {3, 2, {2}, "a boss at level 3 comes alone"},
        {5, 0, {0, 0}, "levels 4 and 5 add an ordinary enemy"},
        {4, 3, {1, 3}, "a last boss at level 4 brings an event monster"},
        {6, 0, {0, 0, 0}, "level 6 fights three"},
        {6, 1, {0, 0, 1}, "an event monster at level 6 brings two ordinary ones"},
        {6, 2, {0, 1, 2}, "a boss at level 6 brings one ordinary and one event monster"},
        {9, 3, {1, 1, 3}, "a last boss brings two event monsters"},
    };
    for (const Case& c : cases) EXPECT_EQ(boardFightEnemyKinds(c.level, c.kind), c.kinds) << c.shows;
}

TEST(BoardFightPlan, BackgroundsFollowTheBoardMapTable) {
    const int expected[18] = {1, 1, 3, 7, 8, 1, 6, 4, 2, 8, 1, 7, 5, 12, 13, 14, 2, 15};
    // Maps count from 1 and the array from 0, hence map - 1. Numbers on either side of 1 to 18
    // fall back to background 1.
    for (int map = 1; map <= 18; ++map) EXPECT_EQ(boardFightBackground(map), expected[map - 1]) << map;
    EXPECT_EQ(boardFightBackground(0), 1);
    EXPECT_EQ(boardFightBackground(19), 1);
}

TEST(DiamondCredit, LargeAmountsGoInChunksUnderTheCap) {
    // Two full chunks of 28001 leave 3998. Zero and negative amounts are passed on as one single
    // entry, not as an empty list.
    EXPECT_EQ(diamondCredits(60000, 28001), (std::vector<int>{28001, 28001, 3998}));
    EXPECT_EQ(diamondCredits(28001, 28001), (std::vector<int>{28001}));
    EXPECT_EQ(diamondCredits(-5, 28001), (std::vector<int>{-5}));
    EXPECT_EQ(diamondCredits(0, 28001), (std::vector<int>{0}));
}

}  // namespace
