/*
 * Builds equipment pieces from table rows and checks what the constructor derives from them:
 * prices, icon, base values, suit bonuses and random attributes. Attributes passed in as stored
 * are checked against the tables; without them the constructor rolls new ones, so rolled values
 * are tested by range unless the seed is picked. A roll can be refused when the storage of the
 * global playerHero already holds too many pieces with the same set of kinds, and that limit
 * depends on the global resetTimes. Each piece also counts its own re-rolls.
 */
#include <set>

#include <gtest/gtest.h>

#include "src/model/hero.h"
#include "tests/model/model_test_support.h"

using model_test::adopt;
using model_test::LogCapture;
using model_test::seedWhere;
using model_test::texts;

namespace {

class EquipmentTest : public model_test::ModelTest {
protected:
    // The suitId of -1 means no suit, since 0 is a real one.
    static engine::Dictionary* row(int type, int level, int profession, const std::string& property) {
        return texts({{"equipmenttype", std::to_string(type)}, {"level", std::to_string(level)},
                      {"profession", std::to_string(profession)}, {"property", property}, {"suitId", "-1"}});
    }
    // A set drops repeats, so a size equal to the number of attributes proves that no kind came
    // twice.
    static std::set<int> kinds(const RQEquipment& piece) {
        std::set<int> found;
        for (const AttributeValue& attribute : piece.randomAttributes) found.insert(attribute.type);
        return found;
    }
};

TEST_F(EquipmentTest, TableRowGivesNamePricesIconAndBase) {
    // The gold price is 100 at quality 0 and 200, 300 and 400 at 2 to 4, with diamonds asked at 4
    // alone. Qualities 1 and 5 get no price.
    struct Case {
        int quality, gold, diamond;
    } cases[] = {{0, 100, 0}, {2, 200, 0}, {3, 300, 0}, {4, 400, 40}, {1, 0, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        auto sword = adopt(new RQEquipment(equipmentRow(0), 0, c.quality, 0));
        EXPECT_EQ(sword->goldPrice, c.gold);
        EXPECT_EQ(sword->diamondPrice, c.diamond);
        EXPECT_EQ(static_cast<int>(sword->randomAttributes.size()), c.quality > 4 ? 5 : c.quality);
    }
    auto sword = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
    EXPECT_EQ(sword->name, "Training sword");
    EXPECT_EQ(sword->kind, 1);
    EXPECT_EQ(sword->iconPath, "UIImages/equipIcon/equipIcon00.png");
    EXPECT_EQ(sword->baseAttribute1, (AttributeValue{ATT_MIN_ATTACK, 10, 0}));
    EXPECT_EQ(sword->baseAttribute2, (AttributeValue{ATT_MAX_ATTACK, 30, 0}));
    EXPECT_FALSE(sword->worn || sword->sold || sword->blessed);

    auto gloves = adopt(new RQEquipment(equipmentRow(3), 3, 0, 0));  // an attack range on a non-weapon
    EXPECT_EQ(gloves->baseAttribute1, (AttributeValue{ATT_MIN_ATTACK, 10, 0}));
    EXPECT_EQ(gloves->baseAttribute2, (AttributeValue{ATT_MAX_ATTACK, 25, 0}));

    auto mail = adopt(new RQEquipment(equipmentRow(1), 1, 0, 0));
    EXPECT_EQ(mail->baseAttribute1, (AttributeValue{ATT_DEFEND, 50, 0}));
    // A single number fills the first base only, and type -1 marks the second as unused.
    EXPECT_EQ(mail->baseAttribute2.type, -1);
    EXPECT_EQ(mail->iconPath, "UIImages/equipIcon/equipIcon10.png");  // profession -1 counts as 0
    EXPECT_EQ(mail->levelGroup, 2);

    auto boots = adopt(new RQEquipment(row(3, 1, 2, "5"), 50, 0, 0));
    // The name ends in type and profession, here 3 and 2.
    EXPECT_EQ(boots->iconPath, "UIImages/equipIcon/equipIcon32.png");
    auto bare = adopt(new RQEquipment(row(1, 1, 0, ""), 51, 0, 0));
    EXPECT_EQ(bare->baseAttribute1, (AttributeValue{ATT_DEFEND, 0, 0}));
}

TEST_F(EquipmentTest, LevelGroups) {
    struct Case {
        // Ten levels make a group: (level - 1) / 10 in whole numbers gives 1 for 20 and 2 for 21.
        // Level 0 falls into the first group too.
        int level, group;
    } cases[] = {{0, 0}, {1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {70, 6}};
    for (const Case& c : cases) {
        auto piece = adopt(new RQEquipment(row(1, c.level, 0, "1"), 60, 0, 0));
        EXPECT_EQ(piece->levelGroup, c.group) << c.level;
    }
}

TEST_F(EquipmentTest, TypeFiveBaseIsRolledUnlessStored) {
    for (int id : {2, 9}) {  // "7" and an empty property
        auto charm = adopt(new RQEquipment(equipmentRow(id), id, 0, 0));
        const AttributeValue& base = charm->baseAttribute1;
        ASSERT_GE(base.type, 0);
        ASSERT_LE(base.type, 14);
        EXPECT_EQ(base.max, charm->getMaxAttValue(base.type));
        // A rolled base is at least 70 % of its maximum, with one point of slack for rounding: of
        // 100, 69 still passes.
        EXPECT_GE(base.value, static_cast<int>(base.max * 0.7f) - 1);
        EXPECT_LE(base.value, base.max);
    }
    auto kept = adopt(new RQEquipment(equipmentRow(2), 2, 0, 0, {}, AttributeValue{3, 40, 50}));
    EXPECT_EQ(kept->baseAttribute1, (AttributeValue{3, 40, 50}));
}

TEST_F(EquipmentTest, RolledValuesStayInTheQualityBand) {
    struct Case {
        // Lowest and highest percent of the maximum. With quality 2 and a maximum of 50 the value
        // lies between 35 and 45.
        int quality, low, high;
    } cases[] = {{2, 70, 90}, {3, 70, 100}, {4, 60, 100}};
    for (const Case& c : cases) {
        for (int round = 0; round < 40; ++round) {
            auto piece = adopt(new RQEquipment(equipmentRow(0), 0, c.quality, 0));
            ASSERT_EQ(static_cast<int>(kinds(*piece).size()), c.quality);  // no kind twice
            for (const AttributeValue& attribute : piece->randomAttributes) {
                EXPECT_EQ(attribute.max, piece->getMaxAttValue(attribute.type));
                // The bound is cut to a whole number as the rolled value is; rounding it up
                // instead would reject values at the low edge.
                EXPECT_GE(attribute.value, static_cast<int>(static_cast<float>(c.low * attribute.max) * 0.01f));
                EXPECT_LE(attribute.value, static_cast<int>(static_cast<float>(c.high * attribute.max) * 0.01f));
            }
            EXPECT_EQ(piece->resetTimes, 0);  // a new piece's roll is not counted
        }
    }
}

TEST_F(EquipmentTest, SixtyPercentOfSevenIsFour) {
    // upGrade's two draws, then the kind and the percent of the one quality point.
    seedWhere([] {
        lrand48();
        lrand48();
        lrand48();
        // The 41 outcomes stand for 60 to 100 percent, so remainder 0 is 60, and 60 % of 7 is 4.2,
        // cut to 4. The draws before it must match the constructor's one for one; a draw added
        // there would shift which one sets the percent.
        return lrand48() % 41 == 0;
    });
    auto piece = adopt(new RQEquipment(row(1, 15, 0, "5"), 70, 1, 0));
    ASSERT_EQ(piece->randomAttributes.size(), 1u);
    EXPECT_EQ(piece->randomAttributes[0].max, 7);
    EXPECT_EQ(piece->randomAttributes[0].value, 4);
}

TEST_F(EquipmentTest, RestoredPiecesAreRechecked) {
    LogCapture log;
    // Quality 3 with two stored attributes: the quality drops to 2, which is logged but raises no
    // flag. The flags are global, so they are checked before the next piece raises them.
    auto fewer = adopt(new RQEquipment(equipmentRow(0), 0, 3, 0, {{4, 10, 20}, {5, 10, 20}}, AttributeValue{}));
    EXPECT_EQ(fewer->quality, 2);
    EXPECT_TRUE(log.contains("quality和属性个数异常"));
    EXPECT_FALSE(saveRepaired || saveDamaged);

    // The stored maximum of 40 is replaced by the table's 50, but the value 55 stays although it
    // is above that. This case raises both flags.
    auto over = adopt(new RQEquipment(equipmentRow(0), 0, 1, 0, {{ATT_HIT, 55, 40}}, AttributeValue{}));
    EXPECT_EQ(over->randomAttributes[0], (AttributeValue{ATT_HIT, 55, 50}));
    EXPECT_TRUE(log.contains("最大值异常 iMaxValue = 50, 存档最大值 = 40"));
    EXPECT_TRUE(log.contains("属性超过最大值"));
    EXPECT_TRUE(saveRepaired);
    EXPECT_TRUE(saveDamaged);
}

TEST_F(EquipmentTest, SuitRowGivesBonusesAndFixedPrice) {
    auto helm = adopt(new RQEquipment(equipmentRow(4), 4, 4, 0));
    EXPECT_EQ(helm->suitId, 0);
    EXPECT_EQ(helm->suitAttributes[0], (AttributeValue{0, 100, 0}));
    EXPECT_EQ(helm->suitAttributes[1], (AttributeValue{4, 20, 0}));
    EXPECT_EQ(helm->suitAttributes[2], (AttributeValue{11, 15, 0}));
    EXPECT_EQ(helm->goldPrice, 200);
    EXPECT_EQ(helm->suitCount, 0);

    // There is no suit row for id 9, and the bonuses are then zero.
    auto orphan = adopt(new RQEquipment(texts({{"suitId", "9"}, {"equipmenttype", "1"}, {"property", "1"}}), 80, 0, 0));
    EXPECT_EQ(orphan->suitAttributes[2], (AttributeValue{0, 0, 0}));
}

TEST_F(EquipmentTest, MaximaComeThroughTheGradeTable) {
    auto sword = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
    EXPECT_EQ(sword->getMaxAttValue(ATT_HP_POINT), 100);
    EXPECT_EQ(sword->getMaxAttValue(ATT_SPEED_POINT), 10);
    // Kinds run from 0 to 14, so 15 is past the end and gives 0, as does a profession without a
    // grade row.
    EXPECT_EQ(sword->getMaxAttValue(15), 0);
    auto stranger = adopt(new RQEquipment(row(1, 1, 7, "1"), 90, 0, 0));  // no grade row for profession 7
    EXPECT_EQ(stranger->getMaxAttValue(ATT_HP_POINT), 0);

    LogCapture log;
    auto shell = adopt(new RQEquipment(equipmentRow(0), 0));
    EXPECT_TRUE(log.contains("id = 0: 100,50,40,50,20,20,30,10,30,50,50,50,50,50,50,"));
}

TEST_F(EquipmentTest, DuplicateLimitGrowsWithTheResetCount) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    playerHero = hero.get();
    // The stored pieces list these kinds as 9, 1, 5; the comparison must not depend on order.
    const std::vector<AttributeValue> set159 = {{1, 1, 1}, {5, 1, 1}, {9, 1, 1}};
    auto addStored = [&] {
        auto stored = adopt(new RQEquipment(equipmentRow(0), 0, 3, 0, {{9, 1, 1}, {1, 1, 1}, {5, 1, 1}}, AttributeValue{}));
        hero->addEquipToStorage(stored.get(), -1);
    };
    for (int i = 0; i < 4; ++i) addStored();
    auto probe = adopt(new RQEquipment(equipmentRow(0), 0, 3, 0));

    // The number of equal pieces at which the set is refused is 4 at 2000 resets, 5 from 2001 and
    // 6 from 2501. Storage only grows in the loop, so the cases must stay in rising order of
    // matchingPieces.
    struct Case {
        int resets, matchingPieces;
        bool accepted;
    } cases[] = {{2000, 4, false}, {2001, 4, true}, {2500, 5, false}, {2501, 5, true}, {5000, 6, false}};
    for (const Case& c : cases) {
        while (static_cast<int>(hero->getStorage().size()) < c.matchingPieces) addStored();
        resetTimes = c.resets;
        EXPECT_EQ(probe->checkAttributeVisible(set159), c.accepted) << c.resets;
    }
    resetTimes = 0;
    EXPECT_TRUE(probe->checkAttributeVisible({{1, 1, 1}, {5, 1, 1}, {10, 1, 1}}));
    EXPECT_TRUE(probe->checkAttributeVisible({{1, 1, 1}, {5, 1, 1}}));  // a smaller set is another set
    auto lowQuality = adopt(new RQEquipment(equipmentRow(0), 0, 2, 0));
    EXPECT_TRUE(lowQuality->checkAttributeVisible(set159));  // only pieces of the same quality count
}

TEST_F(EquipmentTest, RefusedRollDrawsAgainFromAllKindsAndCounts) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    playerHero = hero.get();
    for (int i = 0; i < 4; ++i) {
        auto stored = adopt(new RQEquipment(equipmentRow(0), 0, 3, 0, {{1, 1, 1}, {5, 1, 1}, {9, 1, 1}}, AttributeValue{}));
        hero->addEquipToStorage(stored.get(), -1);
    }
    auto piece = adopt(new RQEquipment(equipmentRow(0), 0, 3, 0));
    LogCapture log;
    piece->creatRandomAttributeByCheck({1, 5, 9}, true);  // the pool can only give the refused set
    EXPECT_NE(kinds(*piece), (std::set<int>{1, 5, 9}));
    EXPECT_EQ(piece->randomAttributes.size(), 3u);
    EXPECT_EQ(piece->resetTimes, 1);  // the retry is a counted re-roll
    EXPECT_TRUE(log.contains("重置次数 resetTimes = 1"));

    piece->creatRandomAttribute();
    EXPECT_EQ(piece->resetTimes, 2);
    // Three of these four kinds can never form the refused set, so this roll passes at once and
    // counts one.
    piece->creatRandomAttribute({4, 5, 6, 7}, false);
    EXPECT_EQ(piece->resetTimes, 3);
    for (int kind : kinds(*piece)) EXPECT_TRUE(kind >= 4 && kind <= 7);
}

// At quality 0 a roll is an empty set, which equals the sets of the four stored pieces each time.
// Drawing again cannot change that, so the retries have to give up; the count ends at 1.
TEST_F(EquipmentTest, ARollThatCanNeverPassStillEnds) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    playerHero = hero.get();
    for (int i = 0; i < 4; ++i) {
        auto plain = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
        hero->addEquipToStorage(plain.get(), -1);
    }
    auto piece = adopt(new RQEquipment(equipmentRow(0), 0, 0, 0));
    piece->creatRandomAttribute();
    EXPECT_TRUE(piece->randomAttributes.empty());
    EXPECT_EQ(piece->resetTimes, 1);
}

}  // namespace
