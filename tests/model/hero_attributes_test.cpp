#include <gtest/gtest.h>

#include "src/model/hero.h"
#include "tests/model/model_test_support.h"

using model_test::adopt;
using model_test::texts;

namespace {

class HeroAttributesTest : public model_test::ModelTest {
protected:
    // A plain quality-0 piece of a type with the given random attributes and no base value.
    engine::RefPtr<RQEquipment> piece(int type, std::vector<AttributeValue> attributes, int level = 1,
                                      int profession = -1) {
        auto made = adopt(new RQEquipment(texts({{"equipmenttype", std::to_string(type)},
                                                 {"level", std::to_string(level)},
                                                 {"profession", std::to_string(profession)},
                                                 {"property", "0"},
                                                 {"suitId", "-1"}}),
                                          100 + type, 0, 0));
        made->randomAttributes = std::move(attributes);
        return made;
    }
};

TEST_F(HeroAttributesTest, PerMilleScalesPointsAndFlatBonusesComeAfter) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));  // base HP 400, SP 100, speed 100, attacks 1
    auto helm = piece(1, {{ATT_HP_POINT, 100, 0}, {ATT_SP_PERCENT, 105, 0}, {ATT_DEFEND, 7, 0}});
    auto boots = piece(3, {{ATT_HP_PERCENT, 50, 0}, {ATT_SPEED_POINT, 20, 0}, {ATT_SPEED_PERCENT, 15, 0}});
    auto weapon = piece(0, {{ATT_MAX_ATTACK, 29, 0}, {ATT_MIN_ATTACK, 9, 0}, {ATT_ATTACK_PERCENT, 100, 0}});
    weapon->upgradeBonus = 10;
    boots->upgradeBonus = 48;
    auto ring = piece(4, {{ATT_HIT, 3, 0}, {ATT_DODGE, 4, 0}, {ATT_CRITICAL, 5, 0}, {ATT_BREAK_DEF, 6, 0},
                          {ATT_TOUGHNESS, 8, 0}, {ATT_SP_POINT, 10, 0}});
    for (auto* worn : {helm.get(), boots.get(), weapon.get(), ring.get()}) ASSERT_TRUE(hero->loadEquipment(worn, false));
    hero->levelAdd[ADD_MAX_HP] = 7;
    hero->levelAdd[ADD_MAX_ATTACK] = 2;
    hero->levelAdd[ADD_HP] = 1000;  // the two current-value bonuses are not read by the getters

    EXPECT_EQ(hero->getHp(), (400 + 100 + 48) * 1050 / 1000 + 7);  // 575 + 7
    EXPECT_EQ(hero->getSp(), (100 + 10) * 1105 / 1000);            // 121
    EXPECT_EQ(hero->getSpeed(), (100 + 20) * 1015 / 1000);         // 121
    EXPECT_EQ(hero->getMaxAttack(), (1 + 29 + 10) * 1100 / 1000 + 2);
    EXPECT_EQ(hero->getMinAttack(), (1 + 9 + 10) * 1100 / 1000);
    EXPECT_EQ(hero->getDefend(), 10 + 7);
    EXPECT_EQ(hero->getHit(), 13);
    EXPECT_EQ(hero->getDodge(), 14);
    EXPECT_EQ(hero->getCritical(), 15);
    EXPECT_EQ(hero->getBreakDef(), 16);
    EXPECT_EQ(hero->getToughness(), 18);

    hero->isNoLevelAdd = true;
    EXPECT_EQ(hero->getHp(), 575);
    EXPECT_EQ(hero->getMaxAttack(), 44);
}

// Each getter scales its sum as one product, truncated toward zero, and adds the level bonus
// after; negative per-mille bonuses are where a term rounded on its own would show.
TEST_F(HeroAttributesTest, NegativePerMilleTruncatesTheWholeProduct) {
    struct Case {
        const char* name;
        int type;  // the slot of the one piece worn
        std::vector<AttributeValue> attributes;
        int upgradeBonus;
        HeroFlatBonus levelBonus;
        int levelValue;
        int (RQHero::*getter)();
        int expected;
    };
    const Case cases[] = {
        // 405 x 900 / 1000 = 364.5; 405 - 40 (a rounded term) would be 365.
        {"405 HP at -100", 1, {{ATT_HP_POINT, 5, 0}, {ATT_HP_PERCENT, -100, 0}}, 0, ADD_MAX_HP, 0, &RQHero::getHp, 364},
        // 105 x 667 / 1000 = 70.035; 105 - 34 would be 71.
        {"105 SP at -333", 1, {{ATT_SP_POINT, 5, 0}, {ATT_SP_PERCENT, -333, 0}}, 0, ADD_MAX_SP, 0, &RQHero::getSp, 70},
        // 107 x 985 / 1000 = 105.395; 107 - 1 would be 106.
        {"107 speed at -15", 1, {{ATT_SPEED_POINT, 7, 0}, {ATT_SPEED_PERCENT, -15, 0}}, 0, ADD_SPEED, 0,
         &RQHero::getSpeed, 105},
        // The upgrade HP is scaled with the points: 448 x 900 / 1000 = 403.2, not 360 + 48.
        {"upgrade HP inside the product", 1, {{ATT_HP_PERCENT, -100, 0}}, 48, ADD_MAX_HP, 0, &RQHero::getHp, 403},
        // The level bonus is not scaled: 45 x 900 / 1000 + 7 = 47, not 52 x 0.9 = 46.
        {"level bonus after the scaling", 1, {{ATT_MAX_ATTACK, 44, 0}, {ATT_ATTACK_PERCENT, -100, 0}}, 0,
         ADD_MAX_ATTACK, 7, &RQHero::getMaxAttack, 47},
        // The weapon's upgrade goes to both attacks and is scaled: 11 x 750 / 1000 = 8.25.
        {"upgrade attack at -250", 0, {{ATT_ATTACK_PERCENT, -250, 0}}, 10, ADD_MAX_ATTACK, 0, &RQHero::getMaxAttack, 8},
        {"upgrade attack at -250, minimum", 0, {{ATT_ATTACK_PERCENT, -250, 0}}, 10, ADD_MIN_ATTACK, 0,
         &RQHero::getMinAttack, 8},
        // -19 x 900 / 1000 = -17.1 truncates toward zero, not down to -18.
        {"a negative product truncates toward zero", 1, {{ATT_MIN_ATTACK, -20, 0}, {ATT_ATTACK_PERCENT, -100, 0}}, 0,
         ADD_MIN_ATTACK, 0, &RQHero::getMinAttack, -17},
        // 400 x -100 / 1000 = -40, then the level bonus 50: the floor of 0 applies to the sum.
        {"below -1000 the floor comes after the level bonus", 1, {{ATT_HP_PERCENT, -1100, 0}}, 0, ADD_MAX_HP, 50,
         &RQHero::getHp, 10},
        {"below -1000 without a level bonus", 1, {{ATT_SP_PERCENT, -1100, 0}}, 0, ADD_MAX_SP, 0, &RQHero::getSp, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hero = adopt(new RQHero(0, "Test", 0, 1));  // base HP 400, SP 100, speed 100, attacks 1
        auto worn = piece(c.type, c.attributes);
        worn->upgradeBonus = c.upgradeBonus;
        ASSERT_TRUE(hero->loadEquipment(worn.get(), false));
        hero->levelAdd[c.levelBonus] = c.levelValue;
        EXPECT_EQ(((*hero).*c.getter)(), c.expected);
    }
}

TEST_F(HeroAttributesTest, HpPointsAndPercentFromTwoPieces) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    ASSERT_TRUE(hero->loadEquipment(piece(1, {{ATT_HP_POINT, 100, 0}}).get(), false));
    ASSERT_TRUE(hero->loadEquipment(piece(2, {{ATT_HP_PERCENT, 50, 0}}).get(), false));
    EXPECT_EQ(hero->getHp(), 525);
    hero->setCurrentHp(10000);
    EXPECT_EQ(hero->getCurrentHp(), 525);
    hero->setCurrentHp(-5);
    EXPECT_EQ(hero->getCurrentHp(), -5);
}

TEST_F(HeroAttributesTest, MinimumAttackNeverPassesTheMaximum) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    auto strong = piece(1, {{ATT_MIN_ATTACK, 50, 0}});
    ASSERT_TRUE(hero->loadEquipment(strong.get(), false));
    EXPECT_EQ(hero->getMaxAttack(), 1);
    EXPECT_EQ(hero->getMinAttack(), 1);
    hero->unLoadEquipment(1, false);
    ASSERT_TRUE(hero->loadEquipment(piece(1, {{ATT_MAX_ATTACK, -10, 0}, {ATT_MIN_ATTACK, -20, 0}}).get(), false));
    EXPECT_EQ(hero->getMaxAttack(), 0);
    EXPECT_EQ(hero->getMinAttack(), -19);
}

TEST_F(HeroAttributesTest, CurrentHpFollowsTheMaximumAtTheSameRatio) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    hero->setCurrentHp(300);
    auto helm = piece(1, {{ATT_HP_POINT, 100, 0}, {ATT_SP_POINT, 100, 0}});
    ASSERT_TRUE(hero->loadEquipment(helm.get(), false));
    EXPECT_EQ(hero->getCurrentHp(), 375);
    EXPECT_EQ(hero->getCurrentSp(), 200);
    hero->unLoadEquipment(1, false);
    EXPECT_EQ(hero->getCurrentHp(), 300);
    EXPECT_EQ(hero->getCurrentSp(), 100);
    EXPECT_FALSE(helm->worn);
}

TEST_F(HeroAttributesTest, SuitBonusAtTwoPieces) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    auto helm = adopt(new RQEquipment(equipmentRow(4), 4, 0, 0));
    auto gloves = adopt(new RQEquipment(equipmentRow(5), 5, 0, 0));
    auto boots = adopt(new RQEquipment(equipmentRow(6), 6, 0, 0));
    ASSERT_EQ(helm->suitAttributes[0], (AttributeValue{0, 100, 0}));

    ASSERT_TRUE(hero->loadEquipment(helm.get(), false));
    EXPECT_EQ(hero->getHp(), 400);
    ASSERT_TRUE(hero->loadEquipment(gloves.get(), false));
    EXPECT_EQ(hero->getHp(), 500);  // the second piece adds the first bonus once
    EXPECT_EQ(helm->suitCount, 2);
    ASSERT_TRUE(hero->loadEquipment(boots.get(), false));
    EXPECT_EQ(hero->getHp(), 500);  // a third adds nothing
    EXPECT_EQ(hero->getDefend(), 10 + 3 * 20);
    hero->unLoadEquipment(3, false);
    EXPECT_EQ(hero->getHp(), 500);  // back to two: nothing subtracted
    hero->unLoadEquipment(2, false);
    EXPECT_EQ(hero->getHp(), 400);  // down to one: the bonus goes
    EXPECT_EQ(helm->suitCount, 1);
}

// All six pieces of one suit put on slot by slot, then taken off in the same order: the bonus for
// 2, 4 and 6 pieces comes with the piece that makes the count and goes with the one that breaks
// it, whichever piece that is. Current HP keeps its ratio to the maximum throughout.
TEST_F(HeroAttributesTest, AFullSuitWornAndTakenOffPieceByPiece) {
    // Suit 0 gives HP +100 at 2 pieces, maximum attack +20 at 4 and critical +15 at 6.
    auto suitPiece = [](int type, const char* property) {
        return adopt(new RQEquipment(texts({{"equipmenttype", std::to_string(type)},
                                            {"level", "1"},
                                            {"profession", "0"},
                                            {"property", property},
                                            {"suitId", "0"}}),
                                     20 + type, 0, 0, {}, AttributeValue{ATT_DODGE, 6, 6}));
    };
    std::vector<engine::RefPtr<RQEquipment>> suit;
    suit.push_back(suitPiece(0, "10~30"));  // weapon: minimum attack 10, maximum attack 30
    for (int type = 1; type <= 4; ++type) suit.push_back(suitPiece(type, "20"));  // defence 20 each
    suit.push_back(suitPiece(5, "6"));  // its base attribute as given: dodge 6
    ASSERT_EQ(suit[5]->baseAttribute1, (AttributeValue{ATT_DODGE, 6, 6}));

    struct Step {
        bool wear;
        int slot;
        int worn;  // suit pieces on afterwards
        int hp, maxAttack, minAttack, defend, critical, dodge;
    };
    const Step steps[] = {
        {true, 0, 1, 400, 31, 11, 10, 10, 10},   //
        {true, 1, 2, 500, 31, 11, 30, 10, 10},   // the 2-piece bonus arrives
        {true, 2, 3, 500, 31, 11, 50, 10, 10},   //
        {true, 3, 4, 500, 51, 11, 70, 10, 10},   // the 4-piece bonus arrives
        {true, 4, 5, 500, 51, 11, 90, 10, 10},   //
        {true, 5, 6, 500, 51, 11, 90, 25, 16},   // the 6-piece bonus arrives
        {false, 0, 5, 500, 21, 1, 90, 10, 16},   // the weapon added no bonus but takes the 6-piece one
        {false, 1, 4, 500, 21, 1, 70, 10, 16},   //
        {false, 2, 3, 500, 1, 1, 50, 10, 16},    // the 4-piece bonus goes
        {false, 3, 2, 500, 1, 1, 30, 10, 16},    //
        {false, 4, 1, 400, 1, 1, 10, 10, 16},    // the 2-piece bonus goes
        {false, 5, 0, 400, 1, 1, 10, 10, 10},    //
    };
    auto hero = adopt(new RQHero(0, "Test", 0, 1));  // base HP 400, attacks 1, the others 10
    hero->setCurrentHp(200);
    for (const Step& step : steps) {
        SCOPED_TRACE((step.wear ? "wear slot " : "take off slot ") + std::to_string(step.slot));
        if (step.wear) {
            ASSERT_TRUE(hero->loadEquipment(suit[static_cast<std::size_t>(step.slot)].get(), false));
        } else {
            hero->unLoadEquipment(step.slot, false);
            EXPECT_EQ(suit[static_cast<std::size_t>(step.slot)]->suitCount, step.worn);  // lowered with the rest
        }
        EXPECT_EQ(hero->getHp(), step.hp);
        EXPECT_EQ(hero->getCurrentHp(), step.hp / 2);
        EXPECT_EQ(hero->getMaxAttack(), step.maxAttack);
        EXPECT_EQ(hero->getMinAttack(), step.minAttack);
        EXPECT_EQ(hero->getDefend(), step.defend);
        EXPECT_EQ(hero->getCritical(), step.critical);
        EXPECT_EQ(hero->getDodge(), step.dodge);
        int worn = 0;
        for (RQEquipment* on : hero->getEquipmentList()) {
            if (on == nullptr) continue;
            ++worn;
            EXPECT_EQ(on->suitCount, step.worn);
        }
        EXPECT_EQ(worn, step.worn);
    }
}

TEST_F(HeroAttributesTest, RefusedPiecesChangeNothing) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    auto bow = adopt(new RQEquipment(equipmentRow(7), 7, 0, 0));   // profession 1
    auto mail = adopt(new RQEquipment(equipmentRow(1), 1, 0, 0));  // level 21
    hero->addEquipToStorage(bow.get(), -1);
    const int defendBefore = hero->getDefend();
    EXPECT_FALSE(hero->canEquipment(bow.get()));
    EXPECT_FALSE(hero->loadEquipment(bow.get(), true));
    EXPECT_FALSE(hero->loadEquipment(mail.get(), true));
    EXPECT_FALSE(hero->loadEquipment(nullptr, true));
    EXPECT_EQ(hero->getEquipmentList(), std::vector<RQEquipment*>(6, nullptr));
    EXPECT_EQ(hero->getStorage(), std::vector<RQEquipment*>{bow.get()});
    EXPECT_EQ(hero->getDefend(), defendBefore);
    EXPECT_FALSE(bow->worn);
}

TEST_F(HeroAttributesTest, ReplacingWithTheStorageSwitchSwapsThePieces) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    auto oldSword = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
    auto newSword = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
    ASSERT_TRUE(hero->loadEquipment(oldSword.get(), true));
    hero->addEquipToStorage(newSword.get(), -1);
    ASSERT_TRUE(hero->loadEquipment(newSword.get(), true));
    EXPECT_EQ(hero->getEquipmentList()[0], newSword.get());
    EXPECT_EQ(hero->getStorage(), std::vector<RQEquipment*>{oldSword.get()});
    EXPECT_TRUE(newSword->worn);
    EXPECT_FALSE(oldSword->worn);
    EXPECT_EQ(hero->getMaxAttack(), 31);  // one sword's 30 counted once
    EXPECT_EQ(hero->getMinAttack(), 11);
}

TEST_F(HeroAttributesTest, UpgradeBonusGoesToAttacksForTheWeaponAndToHpOtherwise) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    auto sword = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
    sword->upgradeBonus = 4;
    auto gloves = adopt(new RQEquipment(equipmentRow(3), 3, 0, 0));  // "10~25" on a non-weapon
    gloves->upgradeBonus = 48;
    ASSERT_TRUE(hero->loadEquipment(sword.get(), false));
    ASSERT_TRUE(hero->loadEquipment(gloves.get(), false));
    EXPECT_EQ(hero->getMaxAttack(), 1 + 30 + 4);
    // The gloves' first base (minimum attack 10) counts; their maximum attack only counts in slot 0.
    EXPECT_EQ(hero->getMinAttack(), 1 + 10 + 10 + 4);
    EXPECT_EQ(hero->getHp(), 448);
}

TEST_F(HeroAttributesTest, ExtraValuesAddOnTopUnlessSwitchedOff) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    hero->setExtraValueText("10,20,30,5,40,50,60,70,80,90,100");
    EXPECT_EQ(hero->getHp(), 410);
    EXPECT_EQ(hero->getSp(), 120);
    EXPECT_EQ(hero->getMaxAttack(), 31);
    EXPECT_EQ(hero->getMinAttack(), 6);
    EXPECT_EQ(hero->getSpeed(), 140);
    EXPECT_EQ(hero->getDefend(), 60);
    EXPECT_EQ(hero->getBreakDef(), 70);
    EXPECT_EQ(hero->getCritical(), 80);
    EXPECT_EQ(hero->getToughness(), 90);
    EXPECT_EQ(hero->getDodge(), 100);
    EXPECT_EQ(hero->getHit(), 110);
    EXPECT_EQ(hero->extraValueText(), "10,20,30,5,40,50,60,70,80,90,100");
    hero->isNoExtraValue = true;
    EXPECT_EQ(hero->getHp(), 400);
    EXPECT_EQ(hero->getHit(), 10);

    hero->setExtraValueText("");
    EXPECT_EQ(hero->extraValueText(), "0,0,0,0,0,0,0,0,0,0,0");
    hero->setExtraValueText("3,x");
    EXPECT_EQ(hero->extraValue[0], 3);
    EXPECT_EQ(hero->extraValue[1], 0);
}

TEST_F(HeroAttributesTest, EquipmentChangesLeaveTheChangedMark) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    hero->isChanged = false;
    auto sword = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
    hero->loadEquipment(sword.get(), false);
    hero->unLoadEquipment(0, true);
    EXPECT_FALSE(hero->isChanged);
}

}  // namespace
