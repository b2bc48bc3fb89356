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
