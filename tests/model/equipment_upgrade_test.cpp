/*
 * Checks how a piece of equipment is upgraded: the luck bonus, the chance of success, the streak,
 * the resulting bonus and the blessing. Most tests build a piece, set its level or luck directly,
 * call upGrade and read the public fields back. The second argument of upGrade steers the result:
 * past level 0, the tests count on success with 1 and failure with 2, while 0 leaves it to the
 * random draws. Tests that depend on a draw fix the generator first through nextAttemptDraws.
 */
#include <gtest/gtest.h>

#include "src/model/equipment.h"
#include "tests/model/model_test_support.h"

using model_test::adopt;
using model_test::LogCapture;
using model_test::seedWhere;

namespace {

class EquipmentUpgradeTest : public model_test::ModelTest {
protected:
    engine::RefPtr<RQEquipment> sword() { return adopt(new RQEquipment(equipmentRow(0), 0, 0, 0)); }
    // Seeds the generator so the next attempt draws r1 with r1 % 100 == roll, and r2 either above
    // every streak threshold or at none.
    static void nextAttemptDraws(int roll, bool startsStreak) {
        // The predicate draws in the order an attempt does, the roll first and the streak draw
        // second, so swapping the two lines would pick wrong seeds. With startsStreak only 996 to
        // 999 pass, which together with one exact roll fits about one seed in 25000.
        seedWhere([=] {
            const long r1 = lrand48();
            const long r2 = lrand48();
            return r1 % 100 == roll && (startsStreak ? r2 % 1000 > 995 : r2 % 1000 <= 950);
        });
    }
};

// Luck outside the table gives the value at its edge: at level 1 luck 25 earns the same 85 as luck
// 20, and at level 9 luck -100 costs the same 10 as luck -20.
TEST_F(EquipmentUpgradeTest, LuckBonusTable) {
    struct Case {
        int level, lucky, bonus;
    } cases[] = {{0, 0, 0}, {0, 1, 10}, {1, 25, 85}, {1, 20, 85}, {4, -3, -5},
                 {9, 15, 1}, {9, -20, -10}, {9, -100, -10}, {3, -1, -4}, {8, 14, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(RQEquipment::createLuckyVar(c.level, c.lucky), c.bonus) << c.level << "," << c.lucky;
    }
}

TEST_F(EquipmentUpgradeTest, LevelZeroAlwaysSucceedsAndStepsSeveralLevels) {
    for (int kind : {0, 1}) {
        for (int round = 0; round < 20; ++round) {
            // A new piece each round, because one success takes it off level 0. The repeats keep
            // the result from resting on a single lucky draw.
            auto piece = sword();
            ASSERT_TRUE(piece->upGrade(3, kind, false));
            EXPECT_EQ(piece->upgradeLevel, 3);
            EXPECT_EQ(piece->luckyValue, 0);
            EXPECT_EQ(piece->upgradeAttempts, 1);
        }
    }
}

TEST_F(EquipmentUpgradeTest, BonusFormulas) {
    auto weapon = sword();
    ASSERT_TRUE(weapon->upGrade(2, 1, true));
    // 2 x 40 x 5 / 100 = 4. The integer division comes last, so nothing is lost on the way.
    EXPECT_EQ(weapon->upgradeBonus, 2 * 40 * 5 / 100);
    EXPECT_EQ(weapon->upgradeAttempts, 0);

    auto armour = adopt(new RQEquipment(equipmentRow(1), 1, 0, 0));  // level group 2
    ASSERT_TRUE(armour->upGrade(2, 1, true));
    // The same rule as for the stored piece below, level x 3 x 8, gives 48 at level 2 and 168 at
    // level 7.
    EXPECT_EQ(armour->upgradeBonus, 48);

    auto stored = adopt(new RQEquipment(equipmentRow(1), 1, 0, 7));  // construction sets the stored level
    EXPECT_EQ(stored->upgradeLevel, 7);
    EXPECT_EQ(stored->upgradeBonus, 7 * 3 * 8);
    EXPECT_EQ(stored->upgradeAttempts, 0);
    EXPECT_EQ(stored->luckyValue, 0);
}

TEST_F(EquipmentUpgradeTest, TheLevelStopsAtTen) {
    auto piece = sword();
    piece->upgradeLevel = 9;
    // Three steps from 9 would reach 12. The attempt still succeeds, and the bonus is computed
    // from the capped level 10, giving 20.
    ASSERT_TRUE(piece->upGrade(3, 1, false));
    EXPECT_EQ(piece->upgradeLevel, 10);
    EXPECT_EQ(piece->upgradeBonus, 10 * 40 * 5 / 100);
    EXPECT_FALSE(piece->upGrade(1, 1, false));  // no attempt past the tables
    EXPECT_EQ(piece->upgradeLevel, 10);
}

TEST_F(EquipmentUpgradeTest, LuckRisesOnFailureAndDropsOnSuccess) {
    auto piece = sword();
    piece->upgradeLevel = 4;
    EXPECT_FALSE(piece->upGrade(1, 2, false));
    EXPECT_EQ(piece->luckyValue, 1);
    EXPECT_EQ(piece->upgradeLevel, 4);
    ASSERT_TRUE(piece->upGrade(1, 1, false));
    EXPECT_EQ(piece->luckyValue, -3);  // the success lowers it by 4
    EXPECT_EQ(piece->upgradeLevel, 5);
    // Thirty failures take luck from -3 to 27, and the attempts add up to 1 + 1 + 30 = 32.
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(piece->upGrade(1, 2, false));
    EXPECT_EQ(piece->luckyValue, 27);
    EXPECT_EQ(piece->upgradeAttempts, 32);
}

// An attempt succeeds when the roll is below the level's limit plus the luck bonus. At level 1 the
// limit is 70, so 69 passes and 70 fails. At level 4 luck -3 costs 5, which turns 30 into 25.
TEST_F(EquipmentUpgradeTest, SuccessLimitPlusLuck) {
    struct Case {
        int level, lucky, roll;
        bool succeeds;
    } cases[] = {
        {1, 0, 69, true},  {1, 0, 70, false}, {5, 0, 14, true}, {5, 0, 15, false},
        {9, 0, 0, true},   {9, 0, 1, false},  {1, 5, 93, true}, {1, 5, 94, false},
        {4, -3, 24, true}, {4, -3, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "," << c.lucky << "," << c.roll);
        auto piece = sword();
        piece->upgradeLevel = c.level;
        piece->luckyValue = static_cast<int16_t>(c.lucky);
        // Seeding comes last, so nothing between it and the attempt can use up a draw.
        nextAttemptDraws(c.roll, false);
        EXPECT_EQ(piece->upGrade(1, 0, false), c.succeeds);
        EXPECT_FALSE(piece->upgradeStreak);
    }
}

TEST_F(EquipmentUpgradeTest, StreakGivesTwoSureSuccesses) {
    auto piece = sword();
    piece->upgradeLevel = 6;
    nextAttemptDraws(99, true);  // r2 above 995 starts a streak
    ASSERT_TRUE(piece->upGrade(1, 0, false));
    EXPECT_TRUE(piece->upgradeStreak);
    EXPECT_EQ(piece->upgradeLevel, 7);
    nextAttemptDraws(99, false);  // a roll that would fail at level 7
    ASSERT_TRUE(piece->upGrade(1, 0, false));
    EXPECT_FALSE(piece->upgradeStreak);
    EXPECT_EQ(piece->upgradeLevel, 8);
    // The streak is spent, so the same roll of 99 now fails.
    nextAttemptDraws(99, false);
    EXPECT_FALSE(piece->upGrade(1, 0, false));
}

TEST_F(EquipmentUpgradeTest, AttemptsAreCountedUnlessFree) {
    LogCapture log;
    auto piece = sword();
    piece->upGrade(1, 0, false);
    EXPECT_TRUE(log.contains("强化次数 reforgeTimes = 1"));
    // The result is ignored on purpose: a free attempt leaves the count at 1 whether it succeeds
    // or not.
    piece->upGrade(1, 0, true);
    EXPECT_EQ(piece->upgradeAttempts, 1);
}

TEST_F(EquipmentUpgradeTest, BlessingLiftsEveryValueToItsMaximum) {
    auto piece = adopt(new RQEquipment(equipmentRow(0), 0, 3, 0));
    for (AttributeValue& attribute : piece->randomAttributes) attribute.value = attribute.max - 1;
    piece->judgeBless();
    EXPECT_FALSE(piece->blessed);
    piece->Bless();
    EXPECT_TRUE(piece->blessed);
    for (const AttributeValue& attribute : piece->randomAttributes) EXPECT_EQ(attribute.value, attribute.max);
    piece->judgeBless();
    EXPECT_TRUE(piece->blessed);

    // A piece of quality 0 has no random attributes, and an empty list must not count as all at
    // maximum.
    auto plain = sword();
    plain->judgeBless();
    EXPECT_FALSE(plain->blessed);

    auto lucky = adopt(new RQEquipment(equipmentRow(0), 0, 2, 0, {{ATT_HP_POINT, 100, 100}, {ATT_HIT, 50, 50}},
                                       AttributeValue{}));
    EXPECT_TRUE(lucky->blessed);  // all rolls at their maximum: blessed without a blessing
}

}  // namespace
