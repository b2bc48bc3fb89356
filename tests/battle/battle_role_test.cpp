/*
 * Puts one battle role against a target and checks how it moves through its phases: the opening in
 * state 1, waiting and collecting time in state 2, an act from state 3 on. A test typically builds
 * the pair with duel, writes the state directly, lowers the static BattleLayer::bolGameOver and
 * calls update in steps of 0.1 s. Results are read from the role's fields or from the layer's
 * sVideo, a text of entries ended by semicolons whose order and numbers are compared exactly.
 */
#include "battle_test_support.h"

namespace battle_test {
namespace {

class BattleRoleTest : public BattleTest {};

// The step on which a waiting role first becomes ready.
int stepsUntilReady(RQBattleRole& role) {
    for (int step = 1; step <= 1000; ++step) {
        role.update(0.1f);
        // An act leaves the timer at exactly 0. A role that collects no time, as under buff 7,
        // would also read 0 and return 1, so use this only on a role whose clock runs.
        if (role.getActionTimer() == 0) return step;
    }
    // No case expects -1, so a role that never gets ready fails its comparison instead of looping
    // on.
    return -1;
}

// One act of the role, from its first phase.
void actFromPhaseThree(RQBattleRole& role) {
    // Writing the phase skips the wait. The single update then runs the whole act, which is why
    // callers find the role back in state 2.
    role.state = 3;
    BattleLayer::bolGameOver = false;
    role.update(0.1f);
}

TEST_F(BattleRoleTest, ActionTimerThresholdIsThousandOverSpeed) {
    struct Case {
        const char* name;
        int speed;
        bool slowed;
        int steps;
    };
    // The threshold is 1000 / speed seconds: speed 1000 needs 1 s, or 10 steps of 0.1 s. Under
    // buff 12 each step collects only 0.05 s, so the same threshold takes 20.
    const Case cases[] = {
        {"speed 0 waits like speed 100", 0, false, 100},
        {"speed 100", 100, false, 100},
        {"speed 1000", 1000, false, 10},
        {"speed 10000 is ready every step", 10000, false, 1},
        {"buff 12 halves the time collected", 1000, true, 20},
    };
    for (const Case& c : cases) {
        auto [role, target] = duel({{"hp", "500"}}, {{"hp", "500"}});
        target->dodge = 100000;  // the acts that follow change nothing
        role->state = 2;
        role->speed = c.speed;
        if (c.slowed) role->addBuff(12, false, false, 0);
        BattleLayer::bolGameOver = false;
        EXPECT_EQ(stepsUntilReady(*role), c.steps) << c.name;
        EXPECT_EQ(role->state, 2) << c.name;
    }
}

// Buff 12 halves the time its owner collects, and its timed buffs run on that time too: buff 15
// (4 s in the fixture table) lasts 40 steps of 0.1 s, and 80 under buff 12. Within one step: 0.1
// does not add up exactly in single precision.
TEST_F(BattleRoleTest, UnderBuffTwelveATimedBuffLastsTwiceAsLong) {
    struct Case {
        const char* name;
        bool slowed;
        int steps;
    };
    const Case cases[] = {{"at full speed", false, 40}, {"under buff 12", true, 80}};
    for (const Case& c : cases) {
        auto [role, target] = duel({{"hp", "500"}}, {{"hp", "500"}});
        target->dodge = 100000;
        role->state = 2;
        role->speed = 0;  // 10 s to its act, 20 under buff 12: it only waits
        if (c.slowed) role->addBuff(12, false, false, 0);
        role->addBuff(15, false, false, 0);
        // Checks the starting life the step counts rest on: 4 / 0.1 gives 40 steps and 4 / 0.05
        // gives 80.
        ASSERT_FLOAT_EQ(role->getBuff(15)->life, 4) << c.name;
        BattleLayer::bolGameOver = false;
        int steps = 0;
        // The bound turns a buff that never ends into a failed count rather than an endless loop.
        while (role->getBuff(15) != nullptr && steps < 1000) {
            role->update(0.1f);
            ++steps;
        }
        EXPECT_NEAR(steps, c.steps, 1) << c.name;
        EXPECT_EQ(role->state, 2) << c.name;
        EXPECT_EQ(role->getBuff(12) != nullptr, c.slowed) << c.name << ": buff 12 outlasts it";
    }
}

TEST_F(BattleRoleTest, FrozenHeroNeverCollectsTimeWhileTheEnemyGetsOneMoreStep) {
    auto [hero, enemy] = duel({{"hp", "500"}}, {{"hp", "500"}});
    hero->state = 2;
    enemy->state = 2;
    hero->addBuff(7, false, false, 0);
    enemy->addBuff(7, false, false, 0);
    for (int step = 0; step < 5; ++step) {
        hero->update(0.1f);
        enemy->update(0.1f);
    }
    EXPECT_FLOAT_EQ(hero->getActionTimer(), 0);
    // Without the freeze five steps would have collected 0.5 s; the enemy keeps the time of just
    // one of them.
    EXPECT_FLOAT_EQ(enemy->getActionTimer(), 0.1f);
}

TEST_F(BattleRoleTest, OnlyKnownSkillIdsAboveZeroBecomeSkills) {
    // Of the four ids, -3 is negative, 99 is unknown and 0 belongs to the basic attack, so only id
    // 1 remains. The list closes up: the skill given as skill2 lands at index 0.
    auto [role, target] = duel({{"hp", "500"}, {"skill0", "-3"}, {"skill1", "99"}, {"skill2", "1"}, {"skill3", "0"},
                                {"masterList", "1"}},
                               {{"hp", "500"}});
    ASSERT_EQ(role->getSkills().size(), 1u);
    EXPECT_EQ(role->getSkills()[0]->id, 1);
    EXPECT_TRUE(role->getSkills()[0]->mastered);
    EXPECT_EQ(role->getBasicAttack()->id, 0);
    // The basic attack has id 0 but is reached through getBasicAttack, not by looking its id up
    // among the skills.
    EXPECT_EQ(role->getSkill(0), nullptr);
    auto [plain, other] = duel({{"hp", "500"}}, {{"hp", "500"}});
    EXPECT_TRUE(plain->getSkills().empty());
}

TEST_F(BattleRoleTest, LogicResetBringsInTheMemberCappedAtItsMaxima) {
    auto [role, target] = duel({{"hp", "500"}, {"sp", "40"}, {"skill0", "1"}}, {{"hp", "500"}});
    role->addBuff(3, false, false, 0);
    role->state = 7;
    auto next = makeHero({{"roleName", "Second"}, {"hp", "300"}, {"sp", "20"}, {"skill0", "11"}});
    // Index 1 picks the second member. The 1000 HP handed in are cut to its maximum of 300, while
    // 5 SP lie below its maximum of 20 and stay as they are.
    role->LogicReset({heroes.back().get(), next.get()}, 1, 1000, 5);
    EXPECT_EQ(role->role, next.get());
    EXPECT_EQ(role->currentHp, 300);
    EXPECT_EQ(role->currentSp, 5);
    EXPECT_EQ(role->state, 1);
    EXPECT_TRUE(role->buffList.empty());
    // The mark is kept apart from buffList, so emptying the list alone would leave buff 3 flagged
    // on the new member.
    EXPECT_FALSE(role->buffMark[3]);
    ASSERT_EQ(role->getSkills().size(), 1u);
    EXPECT_EQ(role->getSkills()[0]->id, 11);
    EXPECT_TRUE(role->getViewFlag());
}

TEST_F(BattleRoleTest, FirstStepCastsTheOpeningSkills) {
    BattleLayer* layer = recordingLayer();
    auto [role, target] = duel({{"hp", "500"}, {"sp", "50"}, {"skill0", "17"}}, {{"hp", "500"}}, layer);
    role->state = 1;
    BattleLayer::bolGameOver = false;
    role->update(0.1f);
    EXPECT_EQ(role->state, 2);
    EXPECT_NE(role->getBuff(13), nullptr);
    EXPECT_EQ(role->currentSp, 40);
    // Skill 17 costs 10 SP: 40 of 50 remain, and 40 * 99.99 / 50 gives the recorded 79.992. The SP
    // change comes before the cast, and buff 13 follows the cast.
    EXPECT_EQ(layer->sVideo, "-1;11,0,79.992,40,0;0,0,17,0;6,0,13,0,0,0.5;");
}

// The skills are tried from a random start, forward after a roll above 50 and backward otherwise.
TEST_F(BattleRoleTest, SkillsAreTriedFromARandomStartInARandomDirection) {
    struct Case {
        const char* name;
        bool forward;
        std::string order;
    };
    const Case cases[] = {
        {"forward from the second", true, "0,0,30,0;0,0,31,0;0,0,17,0;"},
        // Skill 17 leaves its caster waiting, so an opening skill after it no longer fires.
        {"backward from the second", false, "0,0,30,0;0,0,17,0;"},
    };
    for (const Case& c : cases) {
        BattleLayer* layer = recordingLayer();
        auto [role, target] = duel({{"hp", "500"}, {"sp", "100"}, {"skill0", "17"}, {"skill1", "30"}, {"skill2", "31"}},
                                   {{"hp", "500"}}, layer);
        role->state = 1;
        // Looks for a seed whose first two draws give the wanted direction and start index 1, the
        // second skill. Seeding again with it makes judgeSkill repeat those draws, so this must
        // draw in the same order and with the same ranges as judgeSkill does.
        for (long seed = 1;; ++seed) {
            srand48(seed);
            const int roll = GameTools::getIntRandom(100);
            if ((roll > 50) == c.forward && GameTools::getIntRandom(3) == 1) {
                srand48(seed);
                break;
            }
        }
        EXPECT_TRUE(role->judgeSkill(false));
        std::string casts;
        for (std::size_t at = layer->sVideo.find("0,0,"); at != std::string::npos; at = layer->sVideo.find("0,0,", at + 1)) {
            // Counts a match only at the start of an entry, because "0,0," also turns up inside
            // others, as in the tail "0,0,0.5" of a buff entry.
            if (at == 0 || layer->sVideo[at - 1] == ';') casts += layer->sVideo.substr(at, layer->sVideo.find(';', at) - at + 1);
        }
        EXPECT_EQ(casts, c.order) << c.name;
    }
}

// One act: phase 3 lets the target react, phase 4 falls back on the basic attack, phase 5 ends it.
TEST_F(BattleRoleTest, ActFallsBackOnTheBasicAttack) {
    BattleLayer* layer = recordingLayer();
    auto [role, target] = duel({{"hp", "500"}, {"minAttack", "10"}, {"maxAttack", "10"}}, {{"hp", "500"}}, layer);
    actFromPhaseThree(*role);
    EXPECT_EQ(role->state, 2);
    // The blow takes 10 of 500 HP, and 490 * 99.99 / 500 gives 97.9902.
    EXPECT_EQ(layer->sVideo, "-1;11,0,0,0,0;0,0,0,0;3,1,0,0.4;9,1,/10,0,0.4;10,1,97.9902,490,0.4;");
    EXPECT_EQ(target->state, 6);  // struck by a basic attack while not waiting
}

TEST_F(BattleRoleTest, FuryGivesASecondActThatEndsIt) {
    BattleLayer* layer = recordingLayer();
    auto [role, target] = duel({{"hp", "500"}, {"minAttack", "10"}, {"maxAttack", "10"}}, {{"hp", "500"}}, layer);
    role->addBuff(17, false, false, 0);  // damage percent 120
    // Drops what addBuff recorded, so that the comparison starts with the act.
    layer->sVideo.clear();
    actFromPhaseThree(*role);
    // The first act deals 120 percent of 10, which is 12, and leaves 488. The buff's end is
    // recorded before the second act, which therefore deals the plain 10 and leaves 478. Both acts
    // come from one update.
    EXPECT_EQ(layer->sVideo,
              "-1;11,0,0,0,0;0,0,0,0;3,1,0,0.4;9,1,/12,0,0.4;10,1,97.5902,488,0.4;"
              "-1;8,0,17,0;"
              "-1;11,0,0,0,0;0,0,0,0;3,1,0,0.4;9,1,/10,0,0.4;10,1,95.5904,478,0.4;");
    EXPECT_EQ(role->getBuff(17), nullptr);
}

TEST_F(BattleRoleTest, SleepingRoleOnlyTriggersItsSleep) {
    BattleLayer* layer = recordingLayer();
    auto [role, target] = duel({{"hp", "500"}}, {{"hp", "500"}}, layer);
    role->addBuff(4, false, false, 0);
    layer->sVideo.clear();
    actFromPhaseThree(*role);
    EXPECT_EQ(role->state, 2);
    // The trigger of buff 4 is the only entry: no cast, no hit and no HP change on the target.
    EXPECT_EQ(layer->sVideo, "-1;7,0,4,0;");
}

}  // namespace
}  // namespace battle_test
