/*
 * Checks how a hero grows: the starting values that follow from profession, sex and level, the
 * experience that buys levels, the skills learned and mastered on the way, and what a change of
 * profession or a skill reset rebuilds. addExp and levelUp report a gained level as three numbers,
 * the learned skill, the mastered skill and the new level, with -1 where nothing was learned or
 * mastered. Where skills come from a random draw, the tests check membership and counts instead of
 * exact ids. isChanged is set by hand before a call, so that its value afterwards shows what that
 * call did.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "tests/model/model_test_support.h"

using model_test::adopt;
using model_test::texts;

namespace {

class HeroLevelTest : public model_test::ModelTest {};

bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The picture number is 2 x profession + sex + 1: profession 4 gives 9 for sex 0 and 10 for sex 1,
// and profession 8 with sex 1 gives 18. HP grows by a fixed step per level above the first, so
// profession 0 at level 70 has 400 + 69 x 50 = 3850, while SP stays at its base.
TEST_F(HeroLevelTest, NewHeroFollowsTheProfessionTables) {
    struct Case {
        int profession, sex, level, hp, sp, attackType, picture;
    } cases[] = {
        {4, 0, 1, 400, 120, 3, 9},   // level 1 is the base
        {4, 1, 11, 850, 120, 3, 10}, // ten levels of 45 HP
        {0, 0, 70, 3850, 100, 0, 1},
        {8, 1, 2, 330, 100, 5, 18},
        {10, 0, 3, 500, 120, 0, 21},
    };
    for (const Case& c : cases) {
        // adopt takes over the reference that new created, so the hero is freed at the end of each
        // round.
        auto hero = adopt(new RQHero(c.sex, "Test", c.profession, c.level));
        SCOPED_TRACE(c.profession);
        EXPECT_EQ(hero->getHp(), c.hp);
        EXPECT_EQ(hero->getSp(), c.sp);
        EXPECT_EQ(hero->getCurrentHp(), c.hp);
        EXPECT_EQ(hero->getCurrentSp(), c.sp);
        EXPECT_EQ(hero->attackType, c.attackType);
        EXPECT_EQ(hero->getIndex(), c.picture);
        EXPECT_EQ(hero->getImagePath(), "skill/headImages/play" + std::to_string(c.picture) + ".png");
        EXPECT_EQ(hero->getNoLearnSkillList().size(), 40u);
        EXPECT_EQ(hero->getItemSize(), 7);
        EXPECT_EQ(hero->getSkillGrid(), 5);
        EXPECT_TRUE(hero->isChanged);
        // Team position 0 is the hero himself, even before any mercenary is hired.
        EXPECT_EQ(hero->getTeamMember(0), hero.get());
        EXPECT_EQ(hero->getTeamMember(1), nullptr);
    }
}

TEST_F(HeroLevelTest, ExperienceTableGivesOneLevelPerCall) {
    struct Case {
        int level, exp, gain, levelAfter, expAfter;
    } cases[] = {
        {1, 0, 4, 1, 4},             // below the need of 5
        {1, 0, 5, 2, 0},             // exactly the need
        {1, 0, 500, 2, 495},         // at most one level per call
        {10, 100, 50, 11, 0},        // need 150 at level 10
        {40, 0, 54000, 41, 0},       // need 54000 at level 40
        {69, 239999, 1, 70, 0},      // the last level
        {70, 7, 1000, 70, 7},        // nothing changes at level 70
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A fresh hero per case keeps experience and level from leaking into the next row.
        auto hero = adopt(new RQHero(0, "Test", 0, c.level));
        hero->setExp(c.exp);
        hero->addExp(c.gain);
        EXPECT_EQ(hero->getLevel(), c.levelAfter);
        EXPECT_EQ(hero->getExp(), c.expAfter);
    }
    // The table is indexed by level - 1, so entry 68 is the need of level 69, the last level that
    // can still rise.
    EXPECT_EQ(levelExpArr[0], 5);
    EXPECT_EQ(levelExpArr[68], 240000);
}

TEST_F(HeroLevelTest, SecondLevelLearnsSkillNineAndLeftoverExperienceWaits) {
    auto hero = adopt(new RQHero(0, "Test", 1, 1));
    hero->isChanged = false;
    // Of the 20 points, 5 pay for level 2 and 15 stay; a second level is not taken in the same
    // call although 15 would cover it.
    EXPECT_EQ(hero->addExp(20), (std::vector<int>{9, -1, 2}));
    EXPECT_EQ(hero->getExp(), 15);
    EXPECT_FALSE(contains(hero->getNoLearnSkillList(), 9));
    EXPECT_EQ(hero->getSkillTypeList()[0], -1);  // learning does not fill a slot
    EXPECT_EQ(uploads, 1);
    EXPECT_TRUE(hero->isChanged);
    EXPECT_EQ(hero->getHp(), 350);
    EXPECT_EQ(hero->getCurrentHp(), 350);

    // 15 already reaches level 2's need of 10: addExp(0) settles it, and marks only through it.
    hero->isChanged = false;
    std::vector<int> settled = hero->addExp(0);
    ASSERT_EQ(settled.size(), 3u);
    EXPECT_EQ(settled[2], 3);
    EXPECT_EQ(hero->getExp(), 5);
    EXPECT_TRUE(hero->isChanged);
    hero->isChanged = false;
    // The 5 points left are below the need of level 3, so no level is gained, the result is empty
    // and the mark stays clear.
    EXPECT_TRUE(hero->addExp(0).empty());
    EXPECT_FALSE(hero->isChanged);
}

TEST_F(HeroLevelTest, TenthLevelLearnsAndMasters) {
    auto hero = adopt(new RQHero(0, "Test", 0, 9));
    // The two talents count as learned skills, which gives the mastering at level 10 more than one
    // candidate.
    hero->addGift(17);
    hero->addGift(20);
    // This has to be a copy taken before levelUp, because the learned skill leaves the list during
    // the call.
    const std::vector<int> before = hero->getNoLearnSkillList();
    std::vector<int> result = hero->levelUp();
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[2], 10);
    EXPECT_TRUE(contains(before, result[0]));
    EXPECT_FALSE(contains(hero->getNoLearnSkillList(), result[0]));
    // The mastered skill is a learned one: a talent or the skill just learned.
    EXPECT_TRUE(result[1] == 17 || result[1] == 20 || result[1] == result[0]);
    EXPECT_EQ(hero->getMasterList(), std::vector<int>{result[1]});
}

TEST_F(HeroLevelTest, LevelSeventyKeepsExperienceButMarksTheHero) {
    auto hero = adopt(new RQHero(0, "Test", 0, 70));
    hero->setExp(3);
    hero->isChanged = false;
    EXPECT_TRUE(hero->addExp(1000).empty());
    // At level 70 the 1000 points are dropped and not stored, yet the call still marks the hero,
    // unlike a call below level 70 that gains no level.
    EXPECT_EQ(hero->getExp(), 3);
    EXPECT_TRUE(hero->isChanged);
}

TEST_F(HeroLevelTest, NothingLeftToLearn) {
    auto hero = adopt(new RQHero(0, "Test", 0, 1));
    // Forty talents empty the list of unlearned skills, so the level still rises but there is
    // nothing to pick for learning.
    for (int id = 1; id <= 40; ++id) hero->addGift(id);
    EXPECT_EQ(hero->levelUp(), (std::vector<int>{-1, -1, 2}));
    EXPECT_EQ(hero->levelUp(), (std::vector<int>{-1, -1, 3}));
}

TEST_F(HeroLevelTest, ChangeOfProfession) {
    // The replacement hook checks what the hero asks for: a weapon of his own level, 30, and of
    // the new profession, not the old one. It returns a piece that still carries its creation
    // reference, which the hero takes over. The hook lasts for this test only, since ModelTest
    // clears the links afterwards.
    saveLinks().creatEquipmentWith = [](int level, int profession, int type, int quality) -> RQEquipment* {
        EXPECT_EQ(level, 30);
        EXPECT_EQ(profession, 0);
        EXPECT_EQ(type, 0);
        return new RQEquipment(equipmentRow(0), 0, quality, 0);
    };
    auto hero = adopt(new RQHero(1, "Test", 1, 27));
    hero->addGift(6);
    hero->addGift(12);
    for (int i = 0; i < 3; ++i) hero->levelUp();  // 28, 29, 30: three learned skills, one mastered
    auto bow = adopt(new RQEquipment(equipmentRow(7), 7, 0, 0));
    auto mail = adopt(new RQEquipment(equipmentRow(1), 1, 0, 0));
    ASSERT_TRUE(hero->loadEquipment(bow.get(), false));
    ASSERT_TRUE(hero->loadEquipment(mail.get(), false));
    // A low value makes the refill visible: after the change current HP must equal the new
    // maximum.
    hero->setCurrentHp(10);
    hero->isChanged = false;

    hero->changeProfession(0, 0);

    EXPECT_EQ(hero->getProfession(), 0);
    EXPECT_EQ(hero->getSex(), 0);
    EXPECT_EQ(hero->attackType, 0);
    EXPECT_EQ(hero->getHp(), 400 + 29 * 50);
    EXPECT_EQ(hero->getCurrentHp(), hero->getHp());
    EXPECT_EQ(hero->getCurrentSp(), hero->getSp());
    EXPECT_EQ(hero->getImagePath(), "skill/headImages/play1.png");
    // Both worn pieces move to storage instead of being dropped, and slot 0 then receives the new
    // weapon.
    EXPECT_EQ(hero->getStorage(), (std::vector<RQEquipment*>{bow.get(), mail.get()}));
    RQEquipment* weapon = hero->getEquipmentList()[0];
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->id, 0);
    EXPECT_TRUE(weapon->worn);
    EXPECT_EQ(weapon->retainCount(), 1u);  // the hero holds the only reference

    // Two different talents are drawn from the three of the new profession; the old talents 6 and
    // 12 are gone.
    std::vector<int> gifts = hero->getGiftList();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_NE(gifts[0], gifts[1]);
    for (int gift : gifts) EXPECT_TRUE(gift == 17 || gift == 20 || gift == 34);
    // Two talents and three skills from levels 28 to 30 make five learned skills, and the rebuild
    // keeps that number: 40 - 5 = 35.
    EXPECT_EQ(hero->getNoLearnSkillList().size(), 35u);  // five learned skills again
    std::vector<int> mastered = hero->getMasterList();
    // Mastered skills are counted from the level, one per ten levels, so level 30 gives three
    // although only one was mastered before.
    ASSERT_EQ(mastered.size(), 3u);
    EXPECT_EQ(std::set<int>(mastered.begin(), mastered.end()).size(), 3u);
    for (int id : mastered) EXPECT_FALSE(contains(hero->getNoLearnSkillList(), id));
    EXPECT_TRUE(hero->isChanged);
}

TEST_F(HeroLevelTest, SkillResetKeepsTheCountsAndClearsTheMark) {
    std::string notLearned;
    // Ids 11 to 40 are thirty unlearned skills; the reset has to keep this number, not the ids
    // themselves.
    for (int id = 11; id <= 40; ++id) notLearned += std::to_string(id) + ",";
    auto hero = adopt(new RQHero(texts({{"level", "25"},
                                        {"profession", "0"},
                                        {"giftList", "17,20"},
                                        {"skill0", "17"},
                                        {"skill1", "3"},
                                        {"noLearnSkillList", notLearned}})));
    hero->isChanged = true;
    hero->resetSkillList(false);
    EXPECT_EQ(hero->getGiftList().size(), 2u);
    EXPECT_EQ(hero->getNoLearnSkillList().size(), 30u);
    // Level 25 has passed two tens, so two skills are mastered although the dictionary lists none.
    EXPECT_EQ(hero->getMasterList().size(), 2u);
    EXPECT_EQ(hero->getSkillTypeList(), (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(hero->isChanged);
    std::vector<int> list = hero->getNoLearnSkillList();
    // The unlearned list is in ascending order after the reset, whatever was drawn.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

}  // namespace
