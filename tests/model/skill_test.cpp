/*
 * Checks when a skill may fire and what it does, using two fighter doubles that write every call
 * into one shared log. cast decides first, by fighter state, blocking buffs, SP, remaining
 * launches and a random roll, and then runs the effect, while use runs the effect directly. The
 * tests for conditions therefore go through cast, and those for effects go through use and compare
 * the log. The log is in the order of the calls, and the time after each @ is only the moment at
 * which that call is to be shown. Tests that depend on a roll seed the generator immediately
 * before the cast.
 */
#include <gtest/gtest.h>

#include "src/core/game_tools.h"
#include "src/model/skill.h"
#include "tests/model/fighter_double.h"
#include "tests/model/model_test_support.h"

using model_test::adopt;
using model_test::FighterDouble;
using model_test::seedWhere;
using model_test::texts;

namespace {

using Calls = std::vector<std::string>;

class SkillTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        // The base setup comes first because the dictionaries built below are autoreleased and
        // need its pool.
        ModelTest::SetUp();
        casterRole = adopt(new RQRole(texts({{"hp", "200"}, {"sp", "200"}})));
        targetRole = adopt(new RQRole(texts({{"hp", "300"}, {"sp", "100"}})));
        caster = std::make_unique<FighterDouble>("caster", calls, casterRole.get());
        target = std::make_unique<FighterDouble>("target", calls, targetRole.get());
        // The fighters point at each other with plain pointers, and the fixture owns both.
        caster->target = target.get();
        target->target = caster.get();
        // Buff rows: 1 negative (for skill 26), 13 and 16 plain.
        buffRows = engine::Dictionary::create();
        buffRows->setObject("3", texts({{"bolPositive", "0"}, {"buffLife", "5"}}));
        buffRows->setObject("8", texts({{"bolPositive", "0"}}));
        buffRows->setObject("9", texts({{"bolPositive", "0"}}));
        buffRows->setObject("14", texts({{"bolPositive", "1"}}));
        caster->buffRows = buffRows;
        target->buffRows = buffRows;
    }

    // A skill that always fires: any state, chance above every roll, no cost, unlimited uses.
    engine::RefPtr<RQSkill> skill(int id, std::initializer_list<std::pair<const char*, std::string>> changes = {},
                                  bool mastered = false, bool gift = false) {
        engine::Dictionary* row = texts({{"skillName", "Test"}, {"triggerStatus", "-1"}, {"triggerProbability", "101"},
                                         {"sp", "0"}, {"launchCount", "-1"}, {"buffType", "7"}, {"damageRate", "120"},
                                         {"effectValue", "15"}});
        // The changes are written after the defaults, so a key given by a test replaces the
        // default value.
        for (const auto& [key, value] : changes) row->setObject(key, engine::String::create(value));
        return adopt(new RQSkill(row, id, mastered, gift, caster.get()));
    }

    // The calls of one use, without the buffs' own appearance calls.
    Calls used(RQSkill& s, float t) {
        // Clearing first limits the log to this one use, without the calls made while the test was
        // set up.
        calls.clear();
        s.use(t);
        Calls made;
        for (const std::string& call : calls) {
            if (call.find(".appear:") == std::string::npos) made.push_back(call);
        }
        return made;
    }

    Calls calls;
    // The fighters are given plain pointers to their roles. The roles are declared before the
    // fighters and so are destroyed after them.
    engine::RefPtr<RQRole> casterRole, targetRole;
    std::unique_ptr<FighterDouble> caster, target;
    engine::RefPtr<engine::Dictionary> buffRows;
};

TEST_F(SkillTest, TableValuesWithAdditionsAndDefaultTimes) {
    // The keys starting with M count for a mastered skill and those with G for a gift, and both
    // are added to the base: 20 + 5 + 10 = 35 for the chance, 120 + 30 = 150 for the damage, 1 + 2
    // = 3 for the launches. A time of 0 is taken as not given and becomes 0.5.
    auto both = skill(3, {{"buffAppearTime", "0"}, {"damageAppearTime", "0.3"}, {"triggerProbability", "20"},
                          {"MtriggerProbability", "5"}, {"GtriggerProbability", "10"}, {"MdamageRate", "30"},
                          {"GlaunchCount", "2"}, {"launchCount", "1"}},
                      true, true);
    EXPECT_FLOAT_EQ(both->buffAppearTime, 0.5f);
    EXPECT_FLOAT_EQ(both->damageAppearTime, 0.3f);
    EXPECT_EQ(both->triggerProbability, 35);
    EXPECT_EQ(both->damageRate, 150);
    EXPECT_EQ(both->launchCount, 3);
    EXPECT_EQ(both->id, 3);
    EXPECT_EQ(both->name, "Test");

    // Without mastery the M value is in the row but is ignored, and the missing damage time
    // becomes 0.4.
    auto plain = skill(3, {{"triggerProbability", "20"}, {"MtriggerProbability", "5"}});
    EXPECT_EQ(plain->triggerProbability, 20);
    EXPECT_FLOAT_EQ(plain->damageAppearTime, 0.4f);

    // A null row gives a skill with id -1 that can be held but never fires here.
    auto none = adopt(new RQSkill(nullptr, 5, true, true, caster.get()));
    EXPECT_EQ(none->id, -1);
    EXPECT_EQ(none->triggerStatus, 0);
    caster->state = 2;
    EXPECT_FALSE(none->cast(0));
}

TEST_F(SkillTest, ChanceIsTheProbabilityPlusHitForActingStatuses) {
    auto acting = skill(3, {{"triggerStatus", "4"}, {"triggerProbability", "10"}});
    // The state is set again before every cast because firing changes it.
    caster->state = 4;
    caster->hit = 50;  // +1 point
    // The roll lands between 10.5 and 11, so it passes only with the extra point from hit: 10 + 50
    // / 50 = 11. The same roll fails below, where hit is 0.
    seedWhere([] { float r = GameTools::getRandom(); return r >= 10.5f && r < 11.0f; });
    EXPECT_TRUE(acting->cast(0));

    caster->state = 4;
    caster->hit = 0;
    seedWhere([] { float r = GameTools::getRandom(); return r >= 10.5f && r < 11.0f; });
    EXPECT_FALSE(acting->cast(0));

    caster->state = 4;
    caster->hit = 50;
    // The factor applies to the sum, not to the base chance: 10 x 1.5 = 15 would not pass a roll
    // from 16 to 16.5.
    caster->addBuff(16, false, false, 0);  // (10 + 1) x 1.5 = 16.5
    seedWhere([] { float r = GameTools::getRandom(); return r >= 16.0f && r < 16.5f; });
    EXPECT_TRUE(acting->cast(0));
}

TEST_F(SkillTest, TriggerStatusAndBlockingBuffs) {
    auto opener = skill(3, {{"triggerStatus", "1"}});
    caster->state = 2;
    EXPECT_FALSE(opener->cast(0));
    caster->state = 1;
    EXPECT_TRUE(opener->cast(0));

    for (int blocking : {4, 6}) {
        // The default trigger status fits every state, so a refusal here can come only from the
        // buff.
        auto fresh = skill(3);
        caster->buffList.clear();
        caster->addBuff(blocking, false, false, 0);
        caster->state = 2;
        EXPECT_FALSE(fresh->cast(0)) << blocking;
    }
    caster->buffList.clear();
    caster->addBuff(3, false, false, 0);
    caster->state = 3;
    EXPECT_FALSE(skill(3, {{"triggerStatus", "3"}})->cast(0));
    caster->state = 3;
    EXPECT_TRUE(skill(26, {{"triggerStatus", "3"}})->cast(0));  // 26 fires under buff 3 (a negative buff is there)
}

TEST_F(SkillTest, SpCostDoublesUnderBuffOneForThisCastOnly) {
    auto costly = skill(3, {{"sp", "30"}});
    caster->currentSp = 50;
    caster->addBuff(1, false, false, 0);
    // The doubled cost of 60 is more than the 50 SP at hand. It is worked out for the cast and not
    // written back to spCost, so once the buff is gone 30 is enough.
    EXPECT_FALSE(costly->cast(0));
    EXPECT_EQ(costly->spCost, 30);
    caster->buffList.clear();
    EXPECT_TRUE(costly->cast(0));
    EXPECT_EQ(caster->currentSp, 20);
    EXPECT_FALSE(costly->cast(0));  // 20 left
}

TEST_F(SkillTest, LaunchCount) {
    auto unlimited = skill(3, {{"launchCount", "-1"}});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(unlimited->cast(0));
    auto once = skill(3, {{"launchCount", "1"}});
    EXPECT_TRUE(once->cast(0));
    EXPECT_EQ(once->launchCount, 0);
    EXPECT_FALSE(once->cast(0));
    // A use that returns a negative result does not use up the count.
    auto dodged = skill(3, {{"launchCount", "1"}});
    caster->attackResult = -1;
    // The attack was avoided, yet cast still returns true: the result tells that the skill fired,
    // not that it hit.
    EXPECT_TRUE(dodged->cast(0));
    EXPECT_EQ(dodged->launchCount, 1);
}

TEST_F(SkillTest, HealingSkillNeedsLostHp) {
    auto heal = skill(18, {{"effectValue", "10"}});
    // At full HP there is nothing to heal, so the skill does not fire even though its chance is
    // certain.
    EXPECT_FALSE(heal->cast(0));
    caster->currentHp = 150;
    ASSERT_TRUE(heal->cast(0));
    // The effect value is a percentage of maximum HP: 10% of 200 adds 20 to 150.
    EXPECT_EQ(caster->currentHp, 170);
    EXPECT_EQ(caster->state, 2);
}

TEST_F(SkillTest, NegativeBuffSkillsNeedANegativeBuff) {
    auto cleanse = skill(32);
    EXPECT_FALSE(cleanse->cast(0));
    // Having some buff is not enough; the skill waits until one that is not positive is present.
    caster->addBuff(14, false, false, 0);  // positive
    EXPECT_FALSE(cleanse->cast(0));
    caster->addBuff(9, false, false, 0);
    EXPECT_TRUE(cleanse->cast(0));
}

TEST_F(SkillTest, StateAfterFiring) {
    struct Case {
        int id, attackResult, stateAfter;
    } cases[] = {{2, 5, 5}, {2, -1, 2}, {11, -3, 2}, {9, -2, 5}, {13, 0, 2}, {33, 0, 2}, {25, 0, 4}, {29, 0, 8}, {36, 0, 8}};
    for (const Case& c : cases) {
        auto s = skill(c.id);
        // Every case starts from state 8, so an 8 afterwards means that the skill left the state
        // alone, as 29 and 36 do. For skill 2 a negative attack result gives 2 instead of 5, while
        // skill 9 ends in 5 even then.
        caster->state = 8;
        caster->attackResult = c.attackResult;
        ASSERT_TRUE(s->cast(0));
        EXPECT_EQ(caster->state, c.stateAfter) << c.id;
    }
    auto s = skill(2);
    caster->state = 7;
    s->cast(0);
    EXPECT_EQ(caster->state, 7);  // a fighter that died keeps its state
}

TEST_F(SkillTest, BuffNineEndsAfterACostlySkill) {
    caster->addBuff(9, false, false, 0);
    // A skill that costs no SP does not use up the buff.
    skill(3, {{"sp", "0"}})->cast(0);
    EXPECT_NE(caster->getBuff(9), nullptr);
    calls.clear();
    skill(3, {{"sp", "10"}, {"buffAppearTime", "0.2"}})->cast(1.0f);
    EXPECT_EQ(caster->getBuff(9), nullptr);
    // The buff ends at the moment the skill's own buff appears, 1.0 + 0.2.
    EXPECT_EQ(calls.back(), "caster.end:9@1.20");
}

TEST_F(SkillTest, UseAtTimeZeroOpensAPlaybackStep) {
    auto s = skill(17);
    caster->recording = true;
    s->use(0.5f);
    EXPECT_EQ(caster->steps, 0);
    // Only a use at time 0 opens a step; one at a later time does not, although recording is on in
    // both.
    s->use(0);
    EXPECT_EQ(caster->steps, 1);
    EXPECT_EQ(caster->video, "-1;");
}

TEST_F(SkillTest, EffectsById) {
    // Every use starts at 0.5, so damage falls at 0.5 + 0.4 = 0.90 and buffs at 0.5 + 0.5 = 1.00,
    // while skills 39 and 40 add their buff at once at 0.50. The attack entry lists skill id,
    // damage rate and effect value, which is 0 except for skill 7. Skill 10 gives back 15% of the
    // damage: 120 x 0.15 = 18. With a negative attack result the follow-ups of a hit are left out,
    // and skills 0 and 2 let the target counter.
    struct Case {
        int id, attackResult;
        Calls expected;
    } cases[] = {
        {0, 10, {"caster.anim:0@0.50", "caster.attack:0,120,0@0.90", "caster.special@0.90", "target.skills:first"}},
        {0, -2, {"caster.anim:0@0.50", "caster.attack:0,120,0@0.90", "target.counter"}},
        {2, 10, {"caster.anim:2@0.50", "caster.attack:2,120,0@0.90", "target.addBuff:7@1.00", "caster.special@0.90",
                 "target.skills:first"}},
        {2, -1, {"caster.anim:2@0.50", "caster.attack:2,120,0@0.90", "target.counter"}},
        {5, 10, {"caster.anim:5@0.50", "caster.attack:5,120,0@0.90", "target.addBuff:7@1.00"}},
        {5, -1, {"caster.anim:5@0.50", "caster.attack:5,120,0@0.90"}},
        {7, 10, {"caster.anim:7@0.50", "caster.attack:7,120,15@0.90", "target.addBuff:7@1.00", "caster.special@0.90",
                 "target.skills:first"}},
        {8, 10, {"caster.anim:8@0.50", "caster.attack:8,120,0@0.90", "caster.addBuff:7@1.00", "caster.special@0.90",
                 "target.skills:first"}},
        {10, 120, {"caster.anim:10@0.50", "caster.attack:10,120,0@0.90", "caster.value:1,18@0.90", "caster.special@0.90",
                   "target.skills:first"}},
        {11, 10, {"caster.anim:11@0.50", "caster.attack:11,120,0@0.90", "caster.special@0.90", "target.skills:first"}},
        {14, 10, {"caster.anim:14@0.50", "caster.attack:14,120,0@0.90", "target.addBuff:7@1.00", "caster.special@0.90",
                  "target.skills:first"}},
        {21, -2, {"caster.anim:21@0.50", "caster.attack:21,120,0@0.90"}},
        {17, 0, {"caster.anim:17@0.50", "caster.addBuff:7@1.00"}},
        {36, 0, {"caster.addBuff:7@1.00"}},
        {27, 0, {"caster.anim:27@0.50", "target.addBuff:7@1.00"}},
        {33, 0, {"caster.anim:33@0.50", "target.hit:33@1.00", "target.addBuff:7@1.00"}},
        {39, 0, {"target.addBuff:7@0.50"}},
        {40, 0, {"caster.addBuff:7@0.50"}},
        {20, 0, {"caster.anim:20@0.50"}},
        {35, 0, {"caster.anim:35@0.50", "caster.value:1,240@0.90"}},
        {41, 3, {"caster.anim:41@0.50", "caster.attack:41,120,0@0.90", "target.addBuff:7@1.00", "caster.special@0.90",
                 "target.skills:first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto s = skill(c.id);
        caster->attackResult = c.attackResult;
        // The fighters are shared by all cases, and an earlier hit may have changed the target's
        // state.
        target->state = 2;
        Calls got = used(*s, 0.5f);
        ASSERT_FALSE(got.empty());
        // The SP entry is written even by a skill that costs nothing, so it is checked once here
        // and left out of the expected lists.
        EXPECT_EQ(got.front(), "caster.sp:99,200@0.50");
        EXPECT_EQ(Calls(got.begin() + 1, got.end()), c.expected);
    }
}

TEST_F(SkillTest, BasicAttackLeavesAWaitingTargetAlone) {
    auto basic = skill(0);
    caster->attackResult = 10;
    // If the target is in state 2 after the blow, the basic attack stops there: no special, no
    // skills of the target, and the state is kept. From state 9 it goes on and leaves the target
    // in state 6.
    caster->targetStateAfterAttack = 2;
    Calls got = used(*basic, 0.5f);
    EXPECT_EQ(got.back(), "caster.attack:0,120,0@0.90");
    EXPECT_EQ(target->state, 2);
    caster->targetStateAfterAttack = 9;
    used(*basic, 0.5f);
    EXPECT_EQ(target->state, 6);
}

TEST_F(SkillTest, StrikeSkillsBuffOnlyMarkedTargets) {
    auto pierce = skill(1);
    caster->attackResult = 10;
    Calls plain = used(*pierce, 0.5f);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "target.addBuff:7@1.00"), 0);
    EXPECT_EQ(plain.back(), "target.skills:all");  // skill 1 lets the target try all its skills
    // Buff 13 on the target is the mark that makes skill 1 add its own buff, once per use.
    target->addBuff(13, false, false, 0);
    Calls marked = used(*pierce, 0.5f);
    EXPECT_EQ(std::count(marked.begin(), marked.end(), "target.addBuff:7@1.00"), 1);

    // Skill 14 adds its buff when its launches are unlimited, as in the table of effects, but not
    // when they are counted.
    auto limited = skill(14, {{"launchCount", "3"}});
    Calls noBuff = used(*limited, 0.5f);
    EXPECT_EQ(std::count(noBuff.begin(), noBuff.end(), "target.addBuff:7@1.00"), 0);
}

TEST_F(SkillTest, HealEndsPoisonAndCleanseEndsOneNegativeBuff) {
    caster->addBuff(8, false, false, 0);
    caster->currentHp = 10;
    auto heal = skill(18, {{"effectValue", "10"}});
    Calls got = used(*heal, 0.5f);
    // The poison ends together with the healing, at the damage time, and is the last call.
    EXPECT_EQ(got.back(), "caster.end:8@0.90");
    EXPECT_EQ(caster->currentHp, 30);

    caster->addBuff(14, false, false, 0);
    caster->addBuff(9, false, false, 0);
    auto cleanse = skill(26);
    Calls cleansed = used(*cleanse, 0.5f);
    // The removal comes 0.2 after the start, not at the damage or buff time of the skill. The
    // positive buff 14 was added first and still stays.
    EXPECT_EQ(cleansed.back(), "caster.end:9@0.70");
    EXPECT_NE(caster->getBuff(14), nullptr);
}

TEST_F(SkillTest, RevivalFadesWithBattleTime) {
    auto revive = skill(35, {{"triggerProbability", "80"}, {"effectValue", "10"}, {"sp", "5"}});
    caster->currentHp = 0;
    // Reviving takes two rolls in a row, so the seed has to satisfy both in that order. The second
    // limit sinks as the battle goes on, and 79 leaves a little room below 80.
    seedWhere([] { return GameTools::getRandom() < 80.0f && GameTools::getRandom() < 79.0f; });
    EXPECT_TRUE(revive->cast(0));
    EXPECT_EQ(caster->currentSp, 195);

    caster->elapsedTime = 80;  // the second roll can no longer pass
    // The generator runs on between the tries, so the twenty casts meet different rolls. A refused
    // cast must cost no SP and log nothing.
    for (int i = 0; i < 20; ++i) {
        calls.clear();
        EXPECT_FALSE(revive->cast(0));
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(caster->currentSp, 195);
}

TEST_F(SkillTest, RepeatingSkillStopsItsChain) {
    caster->addBuff(16, false, false, 0);
    // The chance of 101 passes every roll and the launches are unlimited, so neither can end the
    // chain; only the skill's own limit does.
    auto frenzy = skill(16);
    caster->attackResult = 0;
    calls.clear();
    ASSERT_TRUE(frenzy->cast(0));
    const auto attacks = std::count_if(calls.begin(), calls.end(),
                                       [](const std::string& call) { return call.rfind("caster.attack", 0) == 0; });
    EXPECT_EQ(attacks, 17);  // the first use and sixteen re-fires
}

}  // namespace
