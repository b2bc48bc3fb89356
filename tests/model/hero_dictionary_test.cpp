/*
 * Checks how a hero is rebuilt from a saved dictionary, whose values are text and whose pieces and
 * mercenaries are nested dictionaries under numbered keys. Each test writes such a dictionary,
 * passes it to the RQHero constructor and reads the hero back through its getters. Many of the
 * saves are damaged on purpose, with wrong counts, gaps in the numbering or positions out of
 * range, to pin down what is kept, dropped or replaced. The last test covers the other way in, a
 * JSON object from the server applied to an existing hero.
 */
#include <gtest/gtest.h>

#include "src/model/hero.h"
#include "tests/model/model_test_support.h"

using model_test::adopt;
using model_test::LogCapture;
using model_test::texts;

namespace {

class HeroDictionaryTest : public model_test::ModelTest {
protected:
    // Returns the parent, so a nested save can be written as one expression inside the constructor
    // call.
    static engine::Dictionary* withChild(engine::Dictionary* parent, const char* key, engine::Dictionary* child) {
        parent->setObject(key, child);
        return parent;
    }
    // The attribute text holds entries parted by semicolons, each with type, value and maximum. A
    // sound piece has as many entries as its quality, so "4,20,20;5,15,20" goes with quality 2.
    static engine::Dictionary* sword(const std::string& attribute, int quality) {
        return texts({{"id", "0"}, {"quality", std::to_string(quality)}, {"upgradeLevel", "0"}, {"attribute", attribute},
                      {"luckyIndex", "-3"}, {"reforgeTimes", "7"}, {"resetTimes", "2"}});
    }
};

// The hp key decides for both values: without it the saved sp of 999 is ignored and SP comes out
// as 120, while the second hero, which has hp, keeps its saved 500 and 60. The saved imagePath is
// not used.
TEST_F(HeroDictionaryTest, MissingHpComesFromTheProfessionAndPictureFromTheIndex) {
    auto hero = adopt(new RQHero(texts({{"level", "11"}, {"profession", "4"}, {"sex", "1"}, {"sp", "999"},
                                        {"imagePath", "other.png"}, {"exp", "33"}, {"gold", "120"},
                                        {"point", "700"}, {"grade", "5"}, {"roleName", "Rin"}})));
    EXPECT_EQ(hero->getHp(), 850);
    EXPECT_EQ(hero->getSp(), 120);
    EXPECT_EQ(hero->getImagePath(), "skill/headImages/play10.png");
    EXPECT_EQ(hero->getExp(), 33);
    EXPECT_EQ(hero->getGold(), 120);
    EXPECT_EQ(hero->getPoint(), 700);
    EXPECT_EQ(hero->getGrade(), 5);
    EXPECT_EQ(hero->getName(), "Rin");
    EXPECT_EQ(hero->attackType, 3);
    EXPECT_EQ(hero->getSkillGrid(), 0);
    // Loading is not a change, so the mark must still be clear after construction.
    EXPECT_FALSE(hero->isChanged);

    auto stored = adopt(new RQHero(texts({{"level", "11"}, {"profession", "4"}, {"hp", "500"}, {"sp", "60"}})));
    EXPECT_EQ(stored->getHp(), 500);
    EXPECT_EQ(stored->getSp(), 60);
}

// A short list is filled up with zeros and a long one is cut, so the eighth entry, 9, is dropped.
TEST_F(HeroDictionaryTest, ItemListFillsSevenItems) {
    auto hero = adopt(new RQHero(texts({{"itemList", "3,0,1"}})));
    ASSERT_EQ(hero->getItemSize(), 7);
    const int expected[7] = {3, 0, 1, 0, 0, 0, 0};
    for (int id = 0; id < 7; ++id) EXPECT_EQ(hero->getItemNum(id), expected[id]);
    auto longer = adopt(new RQHero(texts({{"itemList", "1,1,1,1,1,1,1,9"}})));
    EXPECT_EQ(longer->getItemSize(), 7);
}

TEST_F(HeroDictionaryTest, WornAndStoredPiecesWithValidation) {
    engine::Dictionary* dictionary = texts({{"level", "1"}, {"profession", "0"}, {"storage_size", "3"}});
    withChild(dictionary, "equipment0", sword("4,20,20;5,15,20", 2));
    withChild(dictionary, "equipment1", sword("4,20,20;5,15,20;6,10,30", 2));  // three entries for quality 2
    withChild(dictionary, "storage0", sword("4,20,20;5,15", 2));                 // one entry too short
    withChild(dictionary, "storage2", sword("", 0));
    // The capture has to exist before the hero, because the messages are logged during
    // construction.
    LogCapture log;
    auto hero = adopt(new RQHero(dictionary));

    RQEquipment* worn = hero->getEquipmentList()[0];
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->randomAttributes.size(), 2u);
    EXPECT_EQ(worn->luckyValue, -3);
    EXPECT_EQ(worn->upgradeAttempts, 7);
    EXPECT_EQ(worn->resetTimes, 2);
    EXPECT_TRUE(log.contains("身上装备属性个数异常"));

    // The list has no hole for the absent storage1, so storage2 ends up at index 1.
    std::vector<RQEquipment*> storage = hero->getStorage();
    ASSERT_EQ(storage.size(), 2u);  // storage1 is absent
    EXPECT_TRUE(log.contains("装备属性异常"));
    ASSERT_EQ(storage[0]->randomAttributes.size(), 1u);
    EXPECT_EQ(storage[0]->randomAttributes[0].type, 4);
    EXPECT_EQ(storage[0]->quality, 1);  // re-derived from the attributes that were kept
    // A repair is reported through this flag and not through the hero's own changed mark.
    EXPECT_TRUE(saveRepaired);
    EXPECT_FALSE(hero->isChanged);
}

// The saved count is only an upper bound. With the largest int both real entries load, with 1 only
// storage0 is below the bound, and with -4 nothing is. Trying each number up to 2147483647 would
// take two billion lookups, so the loader must not depend on the count for its work.
TEST_F(HeroDictionaryTest, DamagedStorageCountReadsOnlyThePresentEntries) {
    struct Case {
        const char* storageSize;
        std::size_t pieces;
    } cases[] = {{"2147483647", 2}, {"-4", 0}, {"1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storageSize);
        engine::Dictionary* dictionary = texts({{"storage_size", c.storageSize}});
        withChild(dictionary, "storage0", sword("", 0));
        withChild(dictionary, "storage7", sword("", 0));
        withChild(dictionary, "storage07", sword("", 0));  // not a key of the numbering
        auto hero = adopt(new RQHero(dictionary));
        EXPECT_EQ(hero->getStorage().size(), c.pieces);
    }
}

// The base attribute has two fields where three are needed. The fault is logged and the repair
// flag set, but the piece itself stays in storage.
TEST_F(HeroDictionaryTest, MalformedBaseAttributeOfAStoredPiece) {
    engine::Dictionary* dictionary = texts({{"storage_size", "1"}});
    engine::Dictionary* charm = texts({{"id", "2"}, {"quality", "0"}, {"attribute", ""}, {"baseAtt", "3,40"}});
    withChild(dictionary, "storage0", charm);
    LogCapture log;
    auto hero = adopt(new RQHero(dictionary));
    EXPECT_TRUE(log.contains("装备基础属性异常"));
    EXPECT_TRUE(saveRepaired);
    ASSERT_EQ(hero->getStorage().size(), 1u);
}

// The maximum is 400 from the hero plus 30 from the piece. The saved 430 is above the bare 400, so
// it must be neither cut to that nor scaled up when the piece goes on.
TEST_F(HeroDictionaryTest, SavedCurrentHpIsKeptAfterThePiecesAreOn) {
    engine::Dictionary* dictionary =
        texts({{"level", "1"}, {"profession", "0"}, {"curHp", "430"}, {"curSp", "90"}});
    withChild(dictionary, "equipment0", texts({{"id", "0"}, {"quality", "1"}, {"attribute", "0,30,100"}}));
    auto hero = adopt(new RQHero(dictionary));
    EXPECT_EQ(hero->getHp(), 430);
    EXPECT_EQ(hero->getCurrentHp(), 430);  // not rescaled to 430 x 430 / 400
    EXPECT_EQ(hero->getCurrentSp(), 90);

    // A value above the maximum stays until something rescales it.
    auto over = adopt(new RQHero(texts({{"level", "1"}, {"curHp", "9000"}})));
    EXPECT_EQ(over->getCurrentHp(), 9000);
    // Setting the value to itself is enough to apply the limit, which brings 9000 down to 400.
    over->setCurrentHp(over->getCurrentHp());
    EXPECT_EQ(over->getCurrentHp(), 400);
}

TEST_F(HeroDictionaryTest, MercenariesAndTeam) {
    engine::Dictionary* mercenaries = engine::Dictionary::create();
    mercenaries->setObject("mercenary0", texts({{"roleName", "M0"}, {"level", "2"}}));
    mercenaries->setObject("mercenary1", texts({{"roleName", "M1"}, {"level", "3"}}));
    // teamList holds two numbers for each of entries 1 and 2: a position in the mercenary list and
    // an index, with -1 for none. Here entry 1 is mercenary 1 and entry 2 is empty. With teamIndex
    // 0,1,2, position 1 leads to entry 1.
    engine::Dictionary* dictionary = texts({{"teamList", "1,1,-1,-1"}, {"teamIndex", "0,1,2"}});
    withChild(dictionary, "mercenaryList", mercenaries);
    auto hero = adopt(new RQHero(dictionary));
    std::vector<RQHero*> list = hero->getMercenaryList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->getName(), "M1");
    EXPECT_EQ(hero->getTeamList()[1].hero, list[1]);
    EXPECT_EQ(hero->getTeamList()[1].index, 1);
    EXPECT_EQ(hero->getTeamList()[2].hero, nullptr);
    EXPECT_EQ(hero->getTeamList()[2].index, -1);
    EXPECT_EQ(hero->getTeamMember(1), list[1]);
    EXPECT_FALSE(list[1]->isChanged);
}

// The two numbers of an entry are not treated alike. A saved -1 for the hero leaves the index as
// it is, so "-1,4" gives no hero and index 4, but a position past the list clears both, so "6,6"
// gives -1 for the index too.
TEST_F(HeroDictionaryTest, TeamListSetsEachMemberEntry) {
    struct Case {
        const char* teamList;
        int hero1, index1, hero2, index2;  // hero: position in the mercenary list, -1 for none
    } cases[] = {
        {"1,1,-1,-1", 1, 1, -1, -1},
        {"-1,-1,0,0", -1, -1, 0, 0},
        {"-1,4,1,1", -1, 4, 1, 1},    // no hero, but the entry keeps its saved index
        {"0,0", 0, 0, -1, -1},        // a short list leaves entry 2 empty
        {"6,6,0,0", -1, -1, 0, 0},    // a position past the list names no one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teamList);
        engine::Dictionary* mercenaries = engine::Dictionary::create();
        mercenaries->setObject("mercenary0", texts({{"roleName", "M0"}}));
        mercenaries->setObject("mercenary1", texts({{"roleName", "M1"}}));
        auto hero = adopt(new RQHero(withChild(texts({{"teamList", c.teamList}}), "mercenaryList", mercenaries)));
        std::vector<RQHero*> list = hero->getMercenaryList();
        // Must stop the test on failure, since the checks below index the list with positions 0
        // and 1.
        ASSERT_EQ(list.size(), 2u);
        const std::array<Teammate, 3>& team = hero->getTeamList();
        EXPECT_EQ(team[1].hero, c.hero1 < 0 ? nullptr : list[c.hero1]);
        EXPECT_EQ(team[1].index, c.index1);
        EXPECT_EQ(team[2].hero, c.hero2 < 0 ? nullptr : list[c.hero2]);
        EXPECT_EQ(team[2].index, c.index2);
    }
}

// Reading the mercenaries ends at the first missing number, so mercenary2 is not loaded and the
// list has one hero.
TEST_F(HeroDictionaryTest, DamagedTeamDataNeverPointsPastTheList) {
    engine::Dictionary* mercenaries = engine::Dictionary::create();
    mercenaries->setObject("mercenary0", texts({{"roleName", "M0"}}));
    mercenaries->setObject("mercenary2", texts({{"roleName", "M2"}}));  // numbering gap
    engine::Dictionary* dictionary = texts({{"teamList", "1,1,5,5"}, {"teamIndex", "0,7,1"}});
    withChild(dictionary, "mercenaryList", mercenaries);
    auto hero = adopt(new RQHero(dictionary));
    EXPECT_EQ(hero->getMercenaryList().size(), 1u);
    EXPECT_EQ(hero->getTeamList()[1].hero, nullptr);  // saved position 1 is the gap
    EXPECT_EQ(hero->getTeamList()[2].hero, nullptr);  // 5 is past the list
    // The 7 in teamIndex names no entry, so the whole order falls back to 0, 1, 2 instead of only
    // that one number being replaced.
    EXPECT_EQ(hero->getTeamOrder(), (std::array<int, 3>{0, 1, 2}));
    // The results do not matter here. The calls only have to return for each position, even where
    // the entry has no hero.
    for (int position = 0; position < 3; ++position) hero->getTeamMember(position);
}

TEST_F(HeroDictionaryTest, LevelBonusesSkillsAndExtraValues) {
    auto hero = adopt(new RQHero(texts({{"level_add_maxHp", "50"}, {"level_add_sp", "4"}, {"level", "1"},
                                        {"noLearnSkillList", "3,5,8"}, {"skillGrid", "6"},
                                        {"extra_value", "1,2,3,4,5,6,7,8,9,10,11"}})));
    EXPECT_EQ(hero->levelAdd[ADD_MAX_HP], 50);
    EXPECT_EQ(hero->levelAdd[ADD_SP], 4);
    // Base 400, level bonus 50 and 1 from the first extra value. Switching the level bonus off
    // leaves 401, so the extra value does not depend on it.
    EXPECT_EQ(hero->getHp(), 400 + 50 + 1);
    hero->isNoLevelAdd = true;
    EXPECT_EQ(hero->getHp(), 401);
    EXPECT_EQ(hero->getNoLearnSkillList(), (std::vector<int>{3, 5, 8}));
    EXPECT_EQ(hero->getSkillGrid(), 6);
    EXPECT_EQ(hero->extraValue[10], 11);
}

// Unlike loading from a save, applying a server object marks the hero as changed. The mark is
// cleared first so that the check proves this call set it.
TEST_F(HeroDictionaryTest, ServerObjectSetsTheArenaFields) {
    auto hero = adopt(new RQHero(0, "Old", 0, 1));
    hero->isChanged = false;
    json::Object object;
    object["name"] = "Rival";
    object["grade"] = "7";
    object["point"] = 1200;  // a number, not a string: reads 0
    object["winning"] = "3/5";
    object["rank"] = "12";
    EXPECT_TRUE(hero->assignNetProperties(object));
    EXPECT_EQ(hero->getName(), "Rival");
    EXPECT_EQ(hero->getGrade(), 7);
    EXPECT_EQ(hero->getPoint(), 0);
    EXPECT_EQ(hero->getVictories(), "3/5");
    EXPECT_EQ(hero->getScorerank(), 12);
    EXPECT_TRUE(hero->isChanged);

    // Missing keys are not all treated alike: without a name the old one stays, but without
    // winning the victories become empty. The grade is a number here, so it reads 0 and replaces
    // the earlier 7.
    json::Object sparse;
    sparse["grade"] = 3;
    EXPECT_TRUE(hero->assignNetProperties(sparse));
    EXPECT_EQ(hero->getName(), "Rival");
    EXPECT_EQ(hero->getGrade(), 0);
    EXPECT_EQ(hero->getVictories(), "");
}

}  // namespace
