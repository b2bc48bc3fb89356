/*
 * Follows a fighter's buffs from start to end: a table row is stored under the kind's number,
 * addBuff makes or renews the buff from it, tickBuffs ages and triggers it, and disappear takes
 * its effect back. Results are read from the fighter's numbers, from buffMark and from getBuff,
 * which gives null once a buff has ended. Where order and timing matter, the tests compare the
 * strings FighterDouble writes to calls, with the time after the @. Kinds that wait for a ready
 * fighter wait for state 10.
 */
#include <gtest/gtest.h>

#include "src/model/buff.h"
#include "tests/model/fighter_double.h"
#include "tests/model/model_test_support.h"

using model_test::adopt;
using model_test::FighterDouble;
using model_test::texts;

namespace {

using Calls = std::vector<std::string>;

class BuffTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        role = adopt(new RQRole(texts({{"hp", "100"}, {"sp", "200"}, {"speed", "120"}})));
        fighter = std::make_unique<FighterDouble>("f", calls, role.get());
        rows = engine::Dictionary::create();
        fighter->buffRows = rows;
    }

    // Sets the buff table's row for a kind and puts that buff on the fighter at t.
    RQBuff* add(int kind, std::initializer_list<std::pair<const char*, std::string>> row, float t = 0,
                bool mastered = false, bool gift = false) {
        rows->setObject(std::to_string(kind), texts(row));
        fighter->addBuff(kind, mastered, gift, t);
        return fighter->getBuff(kind);
    }

    // Members are destroyed in reverse order, so the fighter goes before the role and the call
    // list it was built on.
    Calls calls;
    engine::RefPtr<RQRole> role;
    std::unique_ptr<FighterDouble> fighter;
    engine::RefPtr<engine::Dictionary> rows;
};

TEST_F(BuffTest, AdditionsOfTheSkillVariants) {
    // With mastered and gift both set the parts add up: life 4 + 1 + 2 = 7 and value1 3 + 0.5 =
    // 3.5. The gift life is read under the key GbuffLIfe, spelled just so; the 50 under GbuffLife
    // must have no effect. A bolPositive of "2" counts as positive.
    RQBuff* both = add(3, {{"buffLife", "4"}, {"MbuffLife", "1"}, {"GbuffLIfe", "2"}, {"GbuffLife", "50"},
                           {"buffValue1", "3"}, {"MbuffValue1", "0.5"}, {"buffName", "Daze"}, {"bolPositive", "2"}},
                       0, true, true);
    ASSERT_NE(both, nullptr);
    EXPECT_FLOAT_EQ(both->life, 7.0f);
    EXPECT_FLOAT_EQ(both->value1, 3.5f);
    EXPECT_EQ(both->name, "Daze");
    EXPECT_TRUE(both->positive);
    EXPECT_EQ(both->iconSlot, 0);

    fighter->addBuff(12, false, false, 0);  // no row: zero values, still in effect
    RQBuff* bare = fighter->getBuff(12);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->positive);
    EXPECT_FLOAT_EQ(bare->life, 0.0f);
    EXPECT_TRUE(fighter->buffMark[12]);
    EXPECT_EQ(bare->iconSlot, 1);
}

TEST_F(BuffTest, ValueBuffsAndTheirUndo) {
    // Percentages start at 100: kind 2 gives 100 - 20 = 80, kind 13 takes value2 off the attack
    // and adds value1 to critical, kind 17 replaces 100 by 150. Dodge is read as a whole number,
    // so 12.5 comes off as 12.
    struct Case {
        int kind;
        float value1, value2;
        std::function<int(const RQFighter&)> read;
        int during, after;
    } cases[] = {
        {2, 20, 0, [](const RQFighter& f) { return f.attackPercent; }, 80, 100},
        {13, 5, 30, [](const RQFighter& f) { return f.attackPercent; }, 70, 100},
        {13, 5, 30, [](const RQFighter& f) { return f.critical; }, 5, 0},
        {14, 12.5f, 0, [](const RQFighter& f) { return f.dodge; }, -12, 0},
        {17, 150, 0, [](const RQFighter& f) { return f.damagePercent; }, 150, 100},
        {22, 40, 6, [](const RQFighter& f) { return f.speed; }, 160, 120},
        {23, 15, 0, [](const RQFighter& f) { return static_cast<int>(f.lifeStealPercent); }, 15, 0},
        {24, 25, 0, [](const RQFighter& f) { return static_cast<int>(f.reboundPercent); }, 25, 0},
        {25, 8, 0, [](const RQFighter& f) { return static_cast<int>(f.spDrain); }, 8, 0},
        {26, 9, 0, [](const RQFighter& f) { return static_cast<int>(f.extraDamageTaken); }, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fighter = std::make_unique<FighterDouble>("f", calls, role.get());
        // Each new fighter needs the rows again; without them the buff would start with zero
        // values.
        fighter->buffRows = rows;
        RQBuff* buff = add(c.kind, {{"buffValue1", std::to_string(c.value1)}, {"buffValue2", std::to_string(c.value2)}});
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ(c.read(*fighter), c.during);
        buff->disappear(0);
        EXPECT_EQ(c.read(*fighter), c.after);
        EXPECT_EQ(fighter->getBuff(c.kind), nullptr);
    }
}

TEST_F(BuffTest, MarksComeAndGo) {
    for (int kind : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 16, 18, 20, 21, 27}) {
        RQBuff* buff = add(kind, {{"buffLife", "3"}});
        ASSERT_NE(buff, nullptr);
        EXPECT_TRUE(fighter->buffMark[kind]) << kind;
        buff->disappear(0);
        EXPECT_FALSE(fighter->buffMark[kind]) << kind;
    }
    // Kinds 11 and 19 can be added without setting a mark.
    add(11, {});
    add(19, {});
    EXPECT_FALSE(fighter->buffMark[11] || fighter->buffMark[19]);
}

// The cut is made when the later buff is added, so 18 has to be there first. Kinds 3 and 12 go
// from 4 to 3, kind 5 keeps its 4.
TEST_F(BuffTest, MarkEighteenShortensSomeLives) {
    add(18, {});
    EXPECT_FLOAT_EQ(add(3, {{"buffLife", "4"}})->life, 3.0f);
    EXPECT_FLOAT_EQ(add(12, {{"buffLife", "4"}})->life, 3.0f);
    EXPECT_FLOAT_EQ(add(5, {{"buffLife", "4"}})->life, 4.0f);
}

// Kinds 5 and 7 end each other whichever comes second, and the ended one's mark goes with it; kind
// 4 ends kind 0. Kind 7 also sets timerGrace on a fighter of side 1, but not on the hero side.
TEST_F(BuffTest, ExclusiveBuffsEndEachOther) {
    add(7, {{"buffLife", "3"}});
    add(5, {{"buffLife", "3"}});
    EXPECT_TRUE(fighter->buffMark[5]);
    EXPECT_EQ(fighter->getBuff(7), nullptr);
    EXPECT_FALSE(fighter->buffMark[7]);
    add(7, {{"buffLife", "3"}});
    EXPECT_EQ(fighter->getBuff(5), nullptr);
    EXPECT_TRUE(fighter->buffMark[7]);
    EXPECT_FALSE(fighter->timerGrace);  // hero side

    add(0, {{"buffValue1", "5"}});
    add(4, {});
    EXPECT_EQ(fighter->getBuff(0), nullptr);

    auto enemyRole = adopt(new RQRole(texts({{"hp", "50"}})));
    FighterDouble enemy("e", calls, enemyRole.get());
    enemy.side = 1;
    enemy.addBuff(7, false, false, 0);
    EXPECT_TRUE(enemy.timerGrace);
}

TEST_F(BuffTest, ReadyKindsDamageWhenTheFighterIsReady) {
    RQBuff* burn = add(0, {{"buffValue1", "0.5"}});
    fighter->tickBuffs(0.1f);
    EXPECT_EQ(fighter->currentHp, 100);  // waiting: nothing
    fighter->state = 10;
    calls.clear();
    fighter->tickBuffs(0.1f);
    // f.die is written although 99 HP remain, so the entry does not mean a death by itself.
    EXPECT_EQ(calls, (Calls{"f.step", "f.trigger:0@0.00", "f.value:0,1@0.00", "f.die@0.00"}));
    EXPECT_EQ(fighter->currentHp, 99);  // 0.5 % of 100 is raised to 1
    EXPECT_NE(fighter->getBuff(0), nullptr);
    (void)burn;
}

TEST_F(BuffTest, DrainTriggerTakesHpAndDoubledSp) {
    add(1, {});
    RQBuff* drain = add(9, {{"buffValue1", "10"}, {"buffValue2", "10"}});
    calls.clear();
    drain->trigger(1.0f);
    // 10 % of 200 SP is 20, doubled to 40 with kind 1 on the fighter, which leaves 160. The SP
    // entry is stamped half a second after the HP one.
    EXPECT_EQ(calls, (Calls{"f.trigger:9@1.00", "f.value:0,10@1.00", "f.value:2,40@1.50", "f.die@1.00"}));
    EXPECT_EQ(fighter->currentSp, 160);
}

TEST_F(BuffTest, TimedKindsEndAtTheirLife) {
    fighter->recording = true;
    add(2, {{"buffLife", "0.3"}, {"buffValue1", "10"}});
    fighter->tickBuffs(0.1f);
    fighter->tickBuffs(0.1f);
    EXPECT_NE(fighter->getBuff(2), nullptr);
    // The age goes 0.1, 0.2, 0.35: the last step passes 0.3 clearly, where a third 0.1 would leave
    // the result to float rounding.
    fighter->tickBuffs(0.15f);
    EXPECT_EQ(fighter->getBuff(2), nullptr);
    EXPECT_EQ(fighter->attackPercent, 100);
    EXPECT_EQ(fighter->steps, 1);
    EXPECT_EQ(fighter->video, "-1;");
}

TEST_F(BuffTest, StunEndsWhenReadyAndCostsTheTurn) {
    // The row gives no life, yet the first tick leaves the buff alone: this kind ends when the
    // fighter is ready, and state 2 in place of 10 is the lost turn.
    add(6, {});
    fighter->tickBuffs(0.1f);
    EXPECT_NE(fighter->getBuff(6), nullptr);
    fighter->state = 10;
    fighter->tickBuffs(0.1f);
    EXPECT_EQ(fighter->getBuff(6), nullptr);
    EXPECT_EQ(fighter->state, 2);
}

TEST_F(BuffTest, GatheringBuffEndsWithAFinalHit) {
    add(10, {{"buffLife", "0.2"}, {"buffValue1", "0"}});
    fighter->tickBuffs(0.1f);
    calls.clear();
    fighter->tickBuffs(0.1f);
    // The trigger is stamped 0.00, but the end and the hit 1.90. With nothing gathered the hit is
    // still 1.
    EXPECT_EQ(calls, (Calls{"f.step", "f.trigger:10@0.00", "f.end:10@1.90", "f.value:0,1@1.90", "f.die@1.90"}));
    EXPECT_FALSE(fighter->buffMark[10]);

    RQBuff* gathered = add(10, {{"buffLife", "0.1"}, {"buffValue1", "0"}});
    gathered->value1 = 37.8f;  // what the battle booked meanwhile
    calls.clear();
    fighter->tickBuffs(0.1f);
    // Entry 3 is the hit, after step, trigger and end; 37.8 is cut to 37, not rounded.
    EXPECT_EQ(calls[3], "f.value:0,37@1.90");
}

TEST_F(BuffTest, PeriodicGrowthEveryTenSeconds) {
    add(19, {{"buffValue1", "3"}});
    // 99 ticks of 0.1 make 9.9 seconds, just short of the first growth; the 100th brings it. Kind
    // 20 below grows its own value1 by value2 instead: 10 + 5 = 15.
    for (int tick = 1; tick < 100; ++tick) fighter->tickBuffs(0.1f);
    EXPECT_EQ(fighter->critical, 0);
    fighter->tickBuffs(0.1f);
    EXPECT_EQ(fighter->critical, 3);

    RQBuff* reflect = add(20, {{"buffValue1", "10"}, {"buffValue2", "5"}});
    for (int tick = 0; tick < 100; ++tick) fighter->tickBuffs(0.1f);
    EXPECT_FLOAT_EQ(reflect->value1, 15.0f);
}

TEST_F(BuffTest, ShieldAndHasteDetails) {
    EXPECT_FLOAT_EQ(add(21, {{"buffValue1", "30"}})->value1, 30.0f);  // 30 % of 100 HP
    RQBuff* haste = add(22, {{"buffValue1", "40"}, {"buffValue2", "6"}, {"buffLife", "99"}});
    // For this kind value2 is the life, not the 99 in buffLife, and ticking lowers life itself.
    EXPECT_FLOAT_EQ(haste->life, 6.0f);
    fighter->tickBuffs(0.5f);
    EXPECT_FLOAT_EQ(haste->life, 5.5f);
    EXPECT_NE(fighter->getBuff(22), nullptr);  // it does not end by itself

    // Added again: renewed, the speed rises again.
    haste->elapsed = 3;
    fighter->addBuff(22, false, false, 0);
    // The renewal adds 40 without undoing the first 40: 120 + 40 + 40 = 200. Kind 26 below piles
    // up likewise, 4 + 4 = 8, on the same buff object.
    EXPECT_EQ(fighter->speed, 200);
    EXPECT_FLOAT_EQ(haste->life, 6.0f);
    EXPECT_FLOAT_EQ(haste->elapsed, 0.0f);
    RQBuff* weak = add(26, {{"buffValue1", "4"}});
    fighter->addBuff(26, false, false, 0);
    EXPECT_FLOAT_EQ(fighter->extraDamageTaken, 8.0f);
    EXPECT_EQ(fighter->getBuff(26), weak);
}

}  // namespace
