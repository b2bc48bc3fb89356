/*
 * Tests the random, clock, angle and grade helpers of GameTools with known inputs. The random
 * tests seed the lrand48 generator, take a draw themselves, then seed it again so that the helper
 * consumes the same draw. The clock, the fixed seed and the map link are shared settings, so the
 * tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "src/core/game_tools_random.h"
#include "src/core/links/links.h"

namespace {

// The first lrand48 draw after srand48(seed) picks nothing on its own, so the tests compute the
// expected values from the same generator state.
long drawAfterSeed(long seed) {
    srand48(seed);
    return lrand48();
}

TEST(GameToolsRandom, PercentFollowsTheSinglePrecisionFormula) {
    for (long seed : {1L, 7L, 12345L}) {
        const long draw = drawAfterSeed(seed);
        srand48(seed);
        // 25 * 2^-29 equals 100 * 2^-31, which maps a 31-bit draw to 0..100. Exact equality holds
        // only with the same single-precision steps, hence no tolerance.
        EXPECT_EQ(GameTools::getRandom(), static_cast<float>(draw) * 25.0f * 0x1p-29f);
        srand48(seed);
        EXPECT_EQ(GameTools::getRandom(40), 40.0f * 0x1p-31f * static_cast<float>(draw));
    }
    // The largest draw rounds to exactly 100.
    EXPECT_EQ(static_cast<float>(2147483647L) * (25.0f * 0x1p-29f), 100.0f);
}

TEST(GameToolsRandom, IntegerRanges) {
    srand48(3);
    for (int i = 0; i < 2000; ++i) {
        const int v = GameTools::getIntRandom(-2, 3);
        ASSERT_GE(v, -2);
        // With two arguments both ends are included; with one argument the upper end is not.
        ASSERT_LE(v, 3);
        const int w = GameTools::getIntRandom(5);
        ASSERT_GE(w, 0);
        ASSERT_LT(w, 5);
    }
    srand48(9);
    const long draw = lrand48();
    srand48(9);
    // The range 10 to 20 has 20 - 10 + 1 = 11 values, hence the remainder by 11.
    EXPECT_EQ(GameTools::getIntRandom(10, 20), static_cast<int>(10 + draw % 11));
    // Degenerate ranges give their lower end instead of a division by zero.
    EXPECT_EQ(GameTools::getIntRandom(0), 0);
    // Here the number of values is -1 - 0 + 1 = 0, which would be the divisor.
    EXPECT_EQ(GameTools::getIntRandom(0, -1), 0);
}

// Finds a seed whose first percent draw has the wanted integer part.
long seedForPercent(int wanted) {
    for (long seed = 0; seed < 2000000; ++seed) {
        srand48(seed);
        // The match has already used up the draw, so the caller must seed again with the result to
        // get it back.
        if (static_cast<int>(GameTools::getRandom()) == wanted) return seed;
    }
    ADD_FAILURE() << "no seed for " << wanted;
    return 0;
}

TEST(GameToolsRandom, PercentBandsGiveBoundariesToTheEarlierIndex) {
    struct Case {
        int r;
        std::vector<int> weights;
        int index;
    } cases[] = {
        {0, {30, 70}, 0},  {30, {30, 70}, 0}, {31, {30, 70}, 1}, {99, {30, 70}, 1},
        {90, {50, 40}, 1}, {91, {50, 40}, -1}, {5, {}, -1},      {0, {0, 10}, 0},
    };
    for (const Case& c : cases) {
        // An index is chosen when r is at most the running sum. With {50, 40} the sums are 50 and
        // 90, so 90 gives index 1 and 91 gives -1. As 0 <= 0 holds, even a weight of 0 wins at r
        // 0.
        srand48(seedForPercent(c.r));
        EXPECT_EQ(GameTools::getRandomPercent(c.weights), c.index) << "r " << c.r;
    }
}

TEST(GameToolsRandom, FixedSeedRepeatsARun) {
    GameTools::setFixedRandomSeed(42);
    // The fixed seed takes effect at a reset, so both runs start from the same state.
    GameTools::resetRandomSeed();
    const std::string first = GameTools::getStringRandom(20);
    GameTools::resetRandomSeed();
    EXPECT_EQ(GameTools::getStringRandom(20), first);
    GameTools::clearFixedRandomSeed();
    for (char c : first) EXPECT_TRUE(c >= 'a' && c <= 'z');
    // The length is kept within 1 to 50.
    EXPECT_EQ(GameTools::getStringRandom(0).size(), 1u);
    EXPECT_EQ(GameTools::getStringRandom(99).size(), 50u);
}

TEST(GameToolsClock, MillisecondsWrapAtThirtyTwoBits) {
    // The second number is in microseconds: 5999 is cut to 5 ms, giving 4294968 * 1000 + 5.
    GameTools::setClock([] { return GameTools::ClockReading{4294968, 5999}; });
    // 4294968005 ms is 2^32 + 709.
    EXPECT_EQ(GameTools::millisecondNow(), 709);
    EXPECT_EQ(GameTools::secondsNow(), 4294968);
    // Null brings back the real clock, which must be well past the given number of seconds since
    // 1970.
    GameTools::setClock(nullptr);
    EXPECT_GT(GameTools::secondsNow(), 1600000000);
}

TEST(GameToolsGeometry, PointToAngle) {
    struct Case {
        engine::Point from, to;
        float degrees;
    } cases[] = {
        {{0, 0}, {0, 5}, 90},   {{0, 0}, {0, -5}, 270}, {{1, 1}, {1, 1}, 270}, {{0, 0}, {5, 0}, 0},
        {{0, 0}, {-5, 0}, 180}, {{0, 0}, {1, 1}, 45},   {{0, 0}, {-1, 1}, 135}, {{0, 0}, {-1, -1}, 225},
        {{0, 0}, {1, -1}, 315},
    };
    // Angles run counterclockwise from the positive x axis within 0 to 360. Equal points have no
    // direction and give 270, the same as straight down.
    for (const Case& c : cases) EXPECT_NEAR(GameTools::PointToAngle(c.from, c.to), c.degrees, 1e-3) << c.degrees;
}

TEST(GameToolsGrades, GradeTable) {
    struct Case {
        int points, grade;
    } grades[] = {{0, 0}, {149, 0}, {150, 1}, {249, 1}, {250, 2}, {3799, 14}, {3800, 15}, {99999, 15}, {-5, 0}};
    // A grade begins exactly at its threshold: 149 is still 0 and 150 is 1. Negative points stay
    // at 0, and 15 is the highest grade.
    for (const Case& c : grades) EXPECT_EQ(GameTools::convertToGrade(c.points), c.grade) << c.points;
    struct PointCase {
        int grade, points;
    } starts[] = {{0, 0}, {1, 150}, {2, 250}, {14, 3100}, {15, 3800}, {40, 3800}};
    // The reverse direction gives the lowest points of a grade, and grades beyond 15 get the start
    // of 15.
    for (const PointCase& c : starts) EXPECT_EQ(GameTools::convertToPoint(c.grade), c.points) << c.grade;
}

TEST(GameToolsGrades, MainMapOfALevel) {
    saveLinks().mapNumberOfLevel = [](int level) { return level; };  // a stand-in map table
    for (int map = 1; map <= 17; ++map) {
        // The identity table makes the level equal to the map number, so the loop tests the maps
        // directly: 14 to 16 lead to 16, the others to 5.
        EXPECT_EQ(GameTools::getNextSceneInMainMapWithLevel(map), map >= 14 && map <= 16 ? 16 : 5) << map;
    }
    // A freshly built SaveLinks supplies the default function, which undoes the replacement for
    // later tests.
    saveLinks().mapNumberOfLevel = SaveLinks{}.mapNumberOfLevel;
    EXPECT_EQ(GameTools::getNextSceneInMainMapWithLevel(45), 5);
}

}  // namespace
