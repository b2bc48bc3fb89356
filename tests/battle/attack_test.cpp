/*
 * Drives a pair of battle roles through single hits, heals, buffs, executions and deaths, and
 * checks the number each call returns against figures worked out beforehand. Where a layer records
 * the fight, its sVideo text is compared too, so the order and timing of the records are part of
 * what is tested. Roles are built from value tables and then bent through their battle-local
 * fields, which lets a case force a dodge, a block or a reflection. Chance rules are pinned by
 * searching for a seed that gives the wanted roll. The return scene and the game-over flag are
 * static on BattleLayer and outlive a test, so tests that depend on them set them first.
 */
#include <functional>

#include "battle_test_support.h"

namespace battle_test {
namespace {

class AttackTest : public BattleTest {};

// One hit of a fixed 100 (minimum = maximum attack) on a target with 500 HP; the attacker's and
// target's battle-local values are changed as the case says. The expected figures were worked out
// by hand in single and double precision as the rules state them.
TEST_F(AttackTest, DamageCalculationMatchesHandComputedFigures) {
    // setup runs on the finished pair, so it changes battle-local values and not the tables they
    // were built from. The two numbers after it go straight into damageCalculation; a negative
    // expected value marks a critical hit.
    struct Case {
        const char* name;
        std::function<void(RQBattleRole& attacker, RQBattleRole& target)> setup;
        int damageRate;
        int hpPercent;
        int expected;
    };
    // The defence cases agree on 0.06 % lost per point: 500 above leaves 0.7, 1 above leaves
    // 99.94, and 2000 above would go below zero but stops at 0, so only 10 % of 500 HP = 50
    // remains. Break-defence adds 0.2 % per point: 250 above gives 1.5 and 500 above gives 2,
    // where 29 x 2 falls just short of 58 in double and is cut to 57.
    const Case cases[] = {
        {"defend equal to break-defence: factor exactly 1", [](auto&, auto&) {}, 100, 0, 100},
        {"defence 500 above break-defence: factor 0.7", [](auto&, auto& t) { t.defend = 510; }, 100, 0, 70},
        {"defence 1 above: 99.94 truncated", [](auto&, auto& t) { t.defend = 11; }, 100, 0, 99},
        {"defence 2000 above: factor 0, only the HP percent", [](auto&, auto& t) { t.defend = 2010; }, 100, 10, 50},
        {"break-defence 250 above defence: x1.5 in double", [](auto& a, auto&) { a.breakDef = 260; }, 100, 0, 150},
        {"rate 29 in single precision gives 29, not 28", [](auto&, auto&) {}, 29, 0, 29},
        {"rate 29 with break-defence in double gives 57, not 58", [](auto& a, auto&) { a.breakDef = 510; }, 29, 0, 57},
        {"critical 2000 above toughness: -(100 x 6)", [](auto& a, auto&) { a.critical = 2010; }, 100, 0, -600},
        {"critical then damage percent 50", [](auto& a, auto&) {
             a.critical = 2010;
             a.damagePercent = 50;
         }, 100, 0, -300},
        {"attack percent 50 halves the base", [](auto& a, auto&) { a.attackPercent = 50; }, 100, 0, 50},
        {"skill rate 150", [](auto&, auto&) {}, 150, 0, 150},
    };
    for (const Case& c : cases) {
        // Each case gets a new pair, so values changed by one setup cannot reach the next. Equal
        // minimum and maximum attack take the spread out of the attack roll.
        auto [attacker, target] = duel({{"minAttack", "100"}, {"maxAttack", "100"}}, {{"hp", "500"}});
        c.setup(*attacker, *target);
        EXPECT_EQ(attacker->damageCalculation(c.damageRate, c.hpPercent), c.expected) << c.name;
    }
}

// Critical 100 above toughness gives a 6 % chance: the roll of getRandom() x 100 (0 to 10000) must
// fall below 6 x 100. The critical roll is the second draw of a damage calculation (the first
// rolls the attack); a seeded stream read ahead gives a draw on each side of the line.
TEST_F(AttackTest, ACriticalDifferenceOf100HitsCriticallyExactlyBelowARollOf6Percent) {
    // Returns the second draw of the seed's stream; the first is thrown away because the attack
    // roll uses it. The seed stays fixed afterwards, which the loop below relies on.
    const auto criticalRollOf = [](long seed) {
        GameTools::setFixedRandomSeed(seed);
        GameTools::resetRandomSeed();
        GameTools::getRandom();
        return GameTools::getRandom();
    };
    struct Case {
        const char* name;
        float lowest, below;  // the critical roll lies in [lowest, below)
        int expected;
    };
    // With a difference of 100 the multiplier is 2 + 0.002 x 100 = 2.2, hence -220. The windows on
    // either side of 6 are narrow so that a small shift of the threshold would turn one of the
    // first two cases around.
    const Case cases[] = {
        {"a roll just below 6: critical, -(100 x (2 + 0.002 x 100))", 5.9f, 6.0f, -220},
        {"a roll from 6 on: a plain hit", 6.0f, 6.1f, 100},
        {"a roll of about 50: a plain hit", 49.5f, 50.5f, 100},
    };
    for (const Case& c : cases) {
        // The search stops with the matching seed as the last one fixed, so no further call is
        // needed to select it. The upper limit turns a roll that never comes into a failed
        // assertion instead of an endless loop.
        long seed = 1;
        while (seed < 1000000 && !(c.lowest <= criticalRollOf(seed) && criticalRollOf(seed) < c.below)) ++seed;
        ASSERT_LT(seed, 1000000) << c.name << ": no seed gives such a roll";
        auto [attacker, target] = duel({{"minAttack", "100"}, {"maxAttack", "100"}}, {{"hp", "500"}});
        // Set relative to the target's toughness, so the difference is 100 whatever toughness the
        // pair starts with.
        attacker->critical = target->toughness + 100;
        // Rewinds the stream to the found seed right before the calculation. Without it the draws
        // already made by the search would shift the critical roll away from the one that was
        // checked.
        GameTools::resetRandomSeed();
        EXPECT_EQ(attacker->damageCalculation(100, 0), c.expected) << c.name << " (seed " << seed << ")";
    }
}

TEST_F(AttackTest, RageAddsAttackPercentFromLostHp) {
    auto [attacker, target] = duel({{"hp", "200"}, {"minAttack", "100"}, {"maxAttack", "100"}}, {{"hp", "500"}});
    attacker->addBuff(18, false, false, 0);  // second value 0.5
    // HP falls after the buff is added, so the expected figure also shows that rage counts HP lost
    // while it is active.
    attacker->setHp(100);
    // p = 100 + (100 x 100) x 0.5 / 200 = 125
    EXPECT_EQ(attacker->damageCalculation(100, 0), 125);
}

// Each result code of one attack, with the battle-video records it writes.
TEST_F(AttackTest, ResultCodesAndTheirRecords) {
    struct Case {
        const char* name;
        Values hero;
        Values enemy;
        bool rivalIsHero;
        std::function<void(RQBattleRole& attacker, RQBattleRole& target)> setup;
        // Passed to Attack as the skill used; 0 is the ordinary hit. A role owns a skill through a
        // skill0 entry in its values.
        int skillId;
        // Damage dealt when zero or more; -1 to -5 are outcomes that replace the damage figure.
        int expected;
        // The complete recorded text, one entry per semicolon. Entry 9 holds the amount, with a
        // slash for a loss, and entry 10 the HP bar as a percentage and as a value. A full bar is
        // 99.99, so 400 of 500 HP gives 0.8 x 99.99 = 79.992.
        std::string video;
    };
    const Values strong = {{"hp", "500"}, {"minAttack", "100"}, {"maxAttack", "100"}};
    const Values target = {{"hp", "500"}};
    const Case cases[] = {
        {"plain hit", strong, target, false, [](auto&, auto&) {}, 0, 100,
         "3,1,0,0.4;9,1,/100,0,0.4;10,1,79.992,400,0.4;"},
        {"blocked hit is halved", strong, target, false, [](auto&, auto& t) { t.toughness = 2000; }, 0, 50,
         "5,1,0.4;9,1,/50,0,0.4;10,1,89.991,450,0.4;"},
        {"dodged: -1", strong, target, false, [](auto&, auto& t) { t.dodge = 2000; }, 0, -1, "4,1,0.4;"},
        {"parried by skill 22: -2", strong, {{"hp", "500"}, {"skill0", "22"}}, false,
         [](auto&, auto& t) { t.getSkill(22)->triggerProbability = 1000; }, 0, -2,
         "11,1,0,0,0.4;0,1,22,0.4;"},
        {"reflected by buff 20: -3", strong, target, false,
         [](auto&, auto& t) {
             // Adding the buff already writes a record, which is why the expected text of this and
             // the other buff cases opens with an entry 6.
             t.addBuff(20, false, false, 0);
             t.getBuff(20)->value1 = 100;
         },
         0, -3, "6,1,20,0,0,0;7,1,20,0.4;11,1,0,0,0.6;0,1,0,0.6;"},
        {"the target dies: -4", strong, {{"hp", "50"}}, false, [](auto&, auto&) {}, 0, -4,
         "3,1,0,0.4;9,1,/100,0,0.4;10,1,0,0,0.4;12,1,1,0.9;12,1,2,0.9;"},
        {"skill 9 turned by a hero: -5", {{"hp", "500"}, {"skill0", "9"}}, target, true,
         [](auto& a, auto&) { a.getSkill(9)->effectValue = 100; }, 9, -5, "11,1,0,0,0.6;0,1,9,0.6;6,0,11,0,0,1.1;"},
        {"a hit of 3 blocked to 1 deals nothing", {{"hp", "500"}, {"minAttack", "3"}, {"maxAttack", "3"}}, target, false,
         [](auto&, auto& t) { t.toughness = 2000; }, 0, 0, ""},
        {"asleep: 1 is doubled to 2 and wakes the target", {{"hp", "500"}}, target, false,
         [](auto&, auto& t) { t.addBuff(4, false, false, 0); }, 0, 2,
         "6,1,4,0,0,0;8,1,4,0.4;3,1,0,0.4;9,1,/2,0,0.4;10,1,99.59,498,0.4;"},
        {"skill 5 dealing 0 stays 0 and leaves the sleeper asleep", strong, target, false,
         [](auto& a, auto& t) {
             // An attack percent of 0 makes the hit 0. No entry 8 for buff 4 follows, unlike in
             // the case above, where the hit of 2 ends the sleep.
             a.attackPercent = 0;
             t.addBuff(4, false, false, 0);
         },
         5, 0, "6,1,4,0,0,0;"},
        {"an energy shield of 50 takes half the hit and breaks", strong, target, false,
         [](auto&, auto& t) { t.addBuff(21, false, false, 0); }, 0, 50,
         "6,1,21,0,0,0;3,1,0,0.4;8,1,21,0.4;9,1,/50,0,0.4;10,1,89.991,450,0.4;"},
    };
    for (const Case& c : cases) {
        BattleLayer* layer = recordingLayer();
        heroes.push_back(makeHero(c.hero));
        // Held through the common base because the rival may be a hero or an enemy. It takes its
        // own reference before the temporary from makeHero or makeEnemy is destroyed, and keeps
        // the model alive for the whole case.
        engine::RefPtr<RQRole> rival;
        if (c.rivalIsHero) {
            rival = makeHero(c.enemy).get();
        } else {
            rival = makeEnemy(c.enemy).get();
        }
        // Built by hand because the rival's type varies by case. The second argument is the side
        // number that comes back as the second field of the records; the fifth is the execution
        // permission, -1 for the struck role.
        auto attacker = adoptRole(RQBattleRole::battleRoleWithRole(heroes.back().get(), 0, nullptr, 0, 0, layer, false));
        auto struck = adoptRole(RQBattleRole::battleRoleWithRole(rival.get(), 1, nullptr, 0, -1, layer, false));
        attacker->setTargetRole(struck.get());
        struck->setTargetRole(attacker.get());
        attacker->state = 4;
        struck->state = 2;
        // Runs after targets and states are in place, so a case can override them, and before the
        // attack, so its buff records come first.
        c.setup(*attacker, *struck);
        EXPECT_EQ(attacker->Attack(c.skillId, 0.4f, 100, 0), c.expected) << c.name;
        EXPECT_EQ(layer->sVideo, c.video) << c.name;
    }
}

TEST_F(AttackTest, EnergyShieldAbsorbsUntilItBreaks) {
    BattleLayer* layer = recordingLayer();
    auto [hero, enemy] = duel({{"hp", "1000"}}, {{"hp", "500"}}, layer);
    hero->addBuff(21, false, false, 0);  // 10 % of 1000
    RQBuff* shield = hero->getBuff(21);
    // Pins the strength left in the shield. A hit of 40 is swallowed whole and leaves 60; the
    // later hit of 130 on a refilled 100 lets 30 through, taking HP from 1000 to 970.
    shield->value1 = 100;
    // Drops the record of adding the buff, so the comparison covers the hit alone.
    layer->sVideo.clear();
    EXPECT_EQ(hero->showDamageAndCure(0, 40, 1), 0);
    EXPECT_FLOAT_EQ(shield->value1, 60);
    EXPECT_EQ(layer->sVideo, "7,0,21,1;9,0,/0,0,1;10,0,99.99,1000,1;");
    layer->sVideo.clear();
    // Last use of this pointer: the next hit breaks the shield and the role no longer has the
    // buff.
    shield->value1 = 100;
    EXPECT_EQ(hero->showDamageAndCure(4, 130, 2), 30);
    EXPECT_EQ(hero->getBuff(21), nullptr);
    EXPECT_EQ(hero->currentHp, 970);
    EXPECT_EQ(layer->sVideo, "8,0,21,2;9,0,/30,4,2;10,0,96.9903,970,2;");
}

// The return value and entry 9 carry the amount asked for, while the stored value is clamped: 90 +
// 30 stops at 100 HP but reports 30, and 5 - 10 stops at 0 SP but reports 10.
TEST_F(AttackTest, HealAndSpChangesClampAndShowWhatWasAsked) {
    BattleLayer* layer = recordingLayer();
    auto [hero, enemy] = duel({{"hp", "100"}, {"sp", "50"}}, {{"hp", "500"}}, layer);
    hero->setHp(90);
    EXPECT_EQ(hero->showDamageAndCure(1, 30, 0.5f), 30);
    EXPECT_EQ(hero->currentHp, 100);
    hero->setSp(5);
    EXPECT_EQ(hero->showDamageAndCure(2, 10, 0.2f), 10);
    EXPECT_EQ(hero->currentSp, 0);
    EXPECT_EQ(layer->sVideo, "9,0,.30,1,0.5;10,0,99.99,100,0.5;9,0,/10,2,0.2;11,0,0,0,0.2;");
}

// A heal and an SP gain on a role whose maxima are 0 must write a bar of 0, since the percentage
// would otherwise divide by the maximum.
TEST_F(AttackTest, ZeroMaximaShowEmptyBarsInsteadOfDividing) {
    BattleLayer* layer = recordingLayer();
    auto [hero, enemy] = duel({{"hp", "500"}}, {{"hp", "0"}, {"sp", "0"}}, layer);
    enemy->showDamageAndCure(1, 10, 0);
    enemy->showDamageAndCure(3, 10, 0);
    EXPECT_EQ(layer->sVideo, "9,1,.10,1,0;10,1,0,0,0;9,1,.10,3,0;11,1,0,0,0;");
    enemy->addBuff(18, false, false, 0);
    EXPECT_EQ(enemy->damageCalculation(100, 0), 1);  // rage with a maximum HP of 0 adds nothing
}

TEST_F(AttackTest, ExecuteRule) {
    struct Case {
        const char* name;
        // 3 is the tower, where executions are ruled out even at 1 HP.
        int returnScene;
        int permission;
        bool halfHp;
        int targetHp;
        bool executed;
    };
    // The target has 500 HP and a maximum attack of 300. Half is 250, which still counts, and 251
    // does not. The last case, at 400, is above both a tenth (50) and 300, so no chance rule
    // applies and the outcome needs no seed.
    const Case cases[] = {
        {"half-HP rule at exactly half", 0, 0, true, 250, true},
        {"half-HP rule above half", 0, 0, true, 251, false},
        {"never in the tower", 3, 0, true, 1, false},
        {"never with permission -1", 0, -1, true, 1, false},
        {"above a tenth and above its own maximum attack", 0, 0, false, 400, false},
    };
    for (const Case& c : cases) {
        BattleLayer::setIntRetrunScene(c.returnScene);
        BattleLayer* layer = recordingLayer();
        heroes.push_back(makeHero({}));
        enemies.push_back(makeEnemy({{"hp", "500"}, {"maxAttack", "300"}}));
        // Built by hand to pass the case's permission to the attacker.
        auto a = adoptRole(RQBattleRole::battleRoleWithRole(heroes.back().get(), 0, nullptr, 0, c.permission, layer, false));
        auto t = adoptRole(RQBattleRole::battleRoleWithRole(enemies.back().get(), 1, nullptr, 0, -1, layer, false));
        a->setTargetRole(t.get());
        t->setTargetRole(a.get());
        a->isHalfHpExecute = c.halfHp;
        t->setHp(c.targetHp);
        // The flag is static, so a death in an earlier test may have left it set.
        BattleLayer::bolGameOver = false;
        EXPECT_EQ(a->judgeKill(0), c.executed) << c.name;
        if (c.executed) {
            EXPECT_EQ(t->state, 7) << c.name;
            // rfind from position 0 tests for a prefix, leaving the records that follow unchecked.
            // The amount in entry 9 is the target's whole remaining HP. A refused execution must
            // write nothing.
            EXPECT_EQ(layer->sVideo.rfind("-1;2,0,0;9,1,/" + std::to_string(c.targetHp) + ",4,2;", 0), 0u) << c.name;
        } else {
            EXPECT_EQ(layer->sVideo, "") << c.name;
        }
    }
    // The scene is static as well; put back so that later tests do not inherit a case's value.
    BattleLayer::setIntRetrunScene(0);
}

// The 5 % and 15 % rules draw one roll in 0..99; with seeds chosen for the roll the boundaries show.
TEST_F(AttackTest, ExecuteChancesByTheTargetsHp) {
    // Finds a seed whose first roll lies in the wanted range, then seeds again so that the roll
    // just examined is the next one drawn.
    auto rollIs = [](bool low) {
        for (long seed = 1; seed < 100000; ++seed) {
            srand48(seed);
            const int roll = GameTools::getIntRandom(0, 99);
            if (low ? roll <= 4 : (roll >= 5 && roll <= 14)) {
                srand48(seed);
                return;
            }
        }
        FAIL() << "no seed";
    };
    struct Case {
        const char* name;
        int targetHp;
        bool lowRoll;  // a roll of 0..4, else 5..14
        bool executed;
    };
    // The last two cases use the same range of rolls, 5 to 14, on either side of the tenth: at 50
    // HP the 5 % rule refuses it, at 51 HP the 15 % rule accepts it. The result therefore shows
    // which rule was applied.
    const Case cases[] = {
        {"a tenth: the 5 % rule takes a low roll", 50, true, true},
        {"a tenth: the 5 % rule refuses 5..14", 50, false, false},
        {"a tenth + 1 below its maximum attack: the 15 % rule", 51, false, true},
    };
    for (const Case& c : cases) {
        auto [a, t] = duel({}, {{"hp", "500"}, {"maxAttack", "300"}});
        t->setHp(c.targetHp);
        // Must come directly before judgeKill; any draw in between would use up the chosen roll.
        rollIs(c.lowRoll);
        EXPECT_EQ(a->judgeKill(0), c.executed) << c.name;
    }
}

TEST_F(AttackTest, ReviveLeavesTheRoleWaitingWithTheHealedHp) {
    BattleLayer* layer = recordingLayer();
    auto [hero, enemy] = duel({{"hp", "200"}, {"skill0", "35"}}, {{"hp", "500"}}, layer);
    RQSkill* revive = hero->getSkill(35);
    revive->triggerProbability = 1000;
    revive->effectValue = 0;
    BattleLayer::bolGameOver = false;
    // A hit of 500 on 200 HP takes HP to zero, but the death itself is settled by judgeDie, where
    // the revival happens.
    hero->showDamageAndCure(0, 500, 0);
    hero->judgeDie(0);
    EXPECT_EQ(hero->state, 2);
    EXPECT_EQ(hero->currentHp, 60);  // 30 % of 200
    EXPECT_FALSE(BattleLayer::bolGameOver);
    // A final death writes entry 12 twice, with 1 and then 2, as the dying target does in the
    // result-code test. A revived role writes the first and never the second.
    EXPECT_NE(layer->sVideo.find("12,0,1,0.5;"), std::string::npos);
    EXPECT_EQ(layer->sVideo.find("12,0,2,"), std::string::npos);
    // The one charge is spent: the next death is final.
    hero->showDamageAndCure(0, 500, 0);
    hero->judgeDie(0);
    EXPECT_EQ(hero->state, 7);
    EXPECT_TRUE(BattleLayer::bolGameOver);
}

// Adding buff 3 again while it is active writes no second record and no second list entry. The ids
// -1 and 99 leave neither a record nor a buff.
TEST_F(AttackTest, AddBuffRecordsOnlyNewBuffsAndSkipsUnknownOnes) {
    BattleLayer* layer = recordingLayer();
    auto [hero, enemy] = duel({}, {{"hp", "500"}}, layer);
    hero->addBuff(3, true, false, 0.5f);
    hero->addBuff(3, true, false, 0.7f);
    hero->addBuff(-1, false, false, 0);
    hero->addBuff(99, false, false, 0);  // no such row in the buff table
    EXPECT_EQ(layer->sVideo, "6,0,3,1,0,0.5;");
    ASSERT_EQ(hero->buffList.size(), 1u);
    EXPECT_EQ(hero->buffList[0]->iconSlot, 0);
}

// Two rounds of 14 buffs make 28 additions. Slots are handed out by a running count, not by what
// is free: addition 19 (from 0) gets slot 19, addition 20 starts again at 0 and addition 27 gets
// 7.
TEST_F(AttackTest, BuffSlotsWrapAfterNineteen) {
    auto [hero, enemy] = duel({}, {{"hp", "500"}});
    std::vector<int> slots;
    for (int round = 0; round < 2; ++round) {
        for (int id : {2, 3, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25}) {
            hero->addBuff(id, false, false, 0);
            slots.push_back(hero->getBuff(id)->iconSlot);
            // Removed at once so that the second round adds the id as a new buff with a new slot;
            // one still active would keep its old entry.
            hero->getBuff(id)->disappear(0);
        }
    }
    EXPECT_EQ(slots[19], 19);
    EXPECT_EQ(slots[20], 0);
    EXPECT_EQ(slots[27], 7);
}

}  // namespace
}  // namespace battle_test
