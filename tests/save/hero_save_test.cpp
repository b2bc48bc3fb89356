/*
 * Checks that a hero survives the trip from memory to stored texts and back. Saving cases start
 * from buildHero, call saveHero and compare the text under each key. Loading cases start from
 * writeBareSave, overwrite some keys and call readHero, whose result is 0 for a loaded hero, 2 for
 * a failed verification and 11 for a damaged value. Both directions work on the one store and the
 * one mainHero behind data(), so order matters: saveHero writes when isChanged is set, and
 * readHero reads nothing while a hero exists, which is why deleteHero comes before a second load.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game_data_fixture.h"
#include "src/model/task.h"
#include "src/save/record.h"
#include "src/save/save_settings.h"

namespace {

// A hero with worn pieces in slots 2 and 5, three stored pieces, items, skills, extra values and two
// mercenaries, one of them in the team.
class SavedHero : public save_test::GameDataTest {
protected:
    // Fills nearly every saved field with a value that can be recognised in the texts, and returns
    // the hero with isChanged set so that the next saveHero writes. The expected strings in the
    // tests below spell out these numbers, so a change here must be carried over to them.
    RQHero* buildHero() {
        RQHero* hero = installHero(0, "Ash", 1, 20);
        hero->setGrade(3);
        hero->setScorepoint(250);
        hero->setExp(77);
        hero->setSkillGrid(6);
        // Each bonus gets its own number (1, 2, 3 and so on), so two swapped or shifted fields
        // would show in the saved text.
        for (int i = 0; i < kLevelAddCount; ++i) hero->levelAdd[i] = i + 1;
        // Runs from -5 in steps of 10 up to 95, so one negative value goes through the save and
        // the load as well.
        for (int i = 0; i < kExtraValueCount; ++i) hero->extraValue[i] = 10 * i - 5;

        RQEquipment* boots = piece(plainKey(1, 1, 2), {{0, 35, 120}, {9, 12, 120}}, 3);
        boots->luckyValue = -3;
        boots->upgradeAttempts = 2;
        boots->resetTimes = 1;
        RQEquipment* charm = piece(plainKey(1, 1, 5), {{13, 40, 120}});
        // The third plainKey argument is 5 for this piece and for the amulet. The base attribute
        // of such pieces is part of their saved text, while the other pieces are written without
        // one.
        charm->baseAttribute1 = {5, 7, 120};
        EXPECT_TRUE(hero->loadEquipment(boots, false));
        EXPECT_TRUE(hero->loadEquipment(charm, false));
        // The hero holds its own reference by now; the tests go on reading these pieces through
        // the hero after this release.
        boots->release();
        charm->release();

        RQEquipment* plainRing = piece(plainKey(1, 0, 1), {});
        RQEquipment* sword = piece(plainKey(1, 2, 0), {{4, 60, 120}, {6, 30, 80}});
        sword->luckyValue = 4;
        RQEquipment* amulet = piece(plainKey(1, 0, 5), {{11, 9, 120}});
        amulet->baseAttribute1 = {14, 33, 120};
        amulet->resetTimes = 2;
        // The order of this list is the order in which the stored pieces are expected in "heroEqu"
        // and again after loading.
        for (RQEquipment* stored : {plainRing, sword, amulet}) {
            hero->addEquipToStorage(stored, -1);
            stored->release();
        }

        hero->addItem(0, 3);
        hero->addItem(2, 1);
        hero->getSkillTypeList() = {3, 7, -1, -1, -1, -1};
        hero->addMaster(3);
        hero->addGift(17);

        RQHero* bryn = mercenary("Bryn", 3, 1, 15, 2, 1200);
        RQHero* cato = mercenary("Cato", 5, 0, 18, 1, 900);
        hero->addMercenary(bryn);
        hero->addMercenary(cato);
        // Cato is second in the mercenary list, so his index is 1. Index and pointer must name the
        // same mercenary, since both are compared after a load.
        hero->setMember1(Teammate{1, cato});
        bryn->release();
        cato->release();
        hero->setCurrentHp(150);
        hero->setCurrentSp(40);
        hero->isChanged = true;
        return hero;
    }

    // Returns a mercenary with one reference owned by the caller, who releases it once the hero
    // has taken it. The stats from sp to toughness all differ, so a mixed-up field order cannot
    // pass unnoticed.
    static RQHero* mercenary(const std::string& name, int profession, int sex, int level, int rank, int hp) {
        auto* made = new RQHero(sex, name, profession, level);
        // For a mercenary the rank travels in the experience field; the load test reads it back
        // with getExp.
        made->setExp(rank);
        made->setHp(hp);
        made->setSp(150);
        made->setSpeed(110);
        made->setMaxAttack(80);
        made->setMinAttack(60);
        made->setDefend(40);
        made->setDodge(11);
        made->setHit(12);
        made->setCritical(13);
        made->setBreakDef(14);
        made->setToughness(15);
        // Stays 200 below the maximum (1000 of 1200 for Bryn, 700 of 900 for Cato), so that
        // current and maximum hp cannot be confused in the text.
        made->setCurrentHp(hp - 200);
        made->setCurrentSp(100);
        made->levelAdd[ADD_MAX_HP] = 500;  // left out of the saved values
        made->getSkillTypeList() = {5, 9, 13, -1, -1, -1};
        return made;
    }

    // A complete save of a bare level-10 hero of profession 2 and no mercenaries.
    void writeBareSave() {
        // Lives until the function returns and so spans all the writes below as one batch.
        RQUserDefault::SaveCounter batch;
        // After the image and the empty name field come level 10, current hp 300, current sp 90,
        // experience 12, profession 2, sex 0, grade 1 and points 40, then the level bonuses, all
        // 0, and last the skill grid, 5.
        store()->setStringForKey("heroAtt", "skill/headImages/play5.png,,10,300,90,12,2,0,1,40,0,0,0,0,0,0,0,0,0,0,0,0,0,5");
        store()->setStringForKey("heroEqu", "{}^{}^0");
        store()->setStringForKey("extra_att", "|");
        store()->setStringForKey("heroItemList", "0,0,0,0,0,0,0,");
        store()->setStringForKey("heroSkillInfo", "-1,-1,-1,-1,-1,-1,;;;");
        // The sections are the mercenary count, the mercenaries, the team, the team order and the
        // skill lists. An empty team is written as four times -1.
        store()->setStringForKey("heroMercenary", "0;{};{-1,-1,-1,-1,};{0,1,2,};{};");
        // With this marker the texts load although no matching "mbp" is stored here. A test that
        // wants the verification to count replaces it with markerVerified afterwards.
        store()->setIntegerForKey("code", saveSettings().markerPending);
    }

    std::string serverValue(const std::string& key) { return data()->getServerRecord()->getStringForKey(key.c_str()); }
};

// Pins the exact text of each key, since saves already on disk depend on the separators, the field
// order and the trailing commas.
TEST_F(SavedHero, SavingAHeroWritesEachKeyInItsTextFormat) {
    RQHero* hero = buildHero();
    data()->saveHero();
    EXPECT_FALSE(hero->isChanged);

    std::string levelBonuses;
    // Each number brings its own leading comma (",1,2,3..."), so the run fits between the points
    // and the ",6" of the skill grid without a doubled separator.
    for (int i = 1; i <= kLevelAddCount; ++i) levelBonuses += "," + std::to_string(i);
    // The second field stays empty because the name is kept in its own record, which readHeroName
    // reads at the end of this test.
    EXPECT_EQ(store()->getStringForKey("heroAtt"), "skill/headImages/play3.png,,20,150,40,77,1,0,3,250" + levelBonuses + ",6");

    // A piece is its id, quality, upgrade level and random attributes, each attribute closed by
    // ';' and the piece closed by '|'. These boots have quality 2, level 3 and two attributes.
    const std::string boots = std::to_string(plainKey(1, 1, 2)) + ",2,3,{0,35,120;9,12,120;}|";
    const std::string charm = std::to_string(plainKey(1, 1, 5)) + ",1,0,{13,40,120;},{5,7,120}|";
    const std::string ring = std::to_string(plainKey(1, 0, 1)) + ",0,0,{}|";
    const std::string sword = std::to_string(plainKey(1, 2, 0)) + ",2,0,{4,60,120;6,30,80;}|";
    const std::string amulet = std::to_string(plainKey(1, 0, 5)) + ",1,0,{11,9,120;},{14,33,120}|";
    // Worn pieces stand in the first braces and stored ones in the second. The number after the
    // last '^' is the count of stored pieces, 3 here.
    EXPECT_EQ(store()->getStringForKey("heroEqu"), "{" + boots + charm + "}^{" + ring + sword + amulet + "}^3");
    // One triple of luckyValue, upgradeAttempts and resetTimes per piece, worn before '|' and
    // stored after it. Nothing but the position links a triple to its piece, so the order must
    // match "heroEqu": the boots give -3,2,1 and the sword, second in storage, gives 4,0,0.
    EXPECT_EQ(store()->getStringForKey("extra_att"), "-3,2,1;0,0,0|0,0,0;4,0,0;0,0,2");
    // The position is the item number and the value its count: three of item 0 and one of item 2.
    EXPECT_EQ(store()->getStringForKey("heroItemList"), "3,0,1,0,0,0,0,");

    std::string notLearned;
    for (int id : hero->getNoLearnSkillList()) notLearned += std::to_string(id) + ",";
    // The four sections are the six skill slots, the masters, the gifts and the skills not yet
    // learned. Empty slots are written as -1, whereas the lists just end.
    EXPECT_EQ(store()->getStringForKey("heroSkillInfo"), "3,7,-1,-1,-1,-1,;3,;17,;" + notLearned);

    // The skill lists in the last section carry no mercenary number; they belong to the
    // mercenaries by position.
    EXPECT_EQ(store()->getStringForKey("heroMercenary"),
              "2;{0,(Bryn),3,1,15,2,1200,150,110,80,60,40,11,12,13,14,15,1000,100;"
              "1,(Cato),5,0,18,1,900,150,110,80,60,40,11,12,13,14,15,700,100;};"
              "{1,1,-1,-1,};{0,1,2,};{5,9,13,-1,-1,-1,|5,9,13,-1,-1,-1,|};");
    EXPECT_EQ(store()->getStringForKey("extra_value"), "-5,5,15,25,35,45,55,65,75,85,95");
    // A finished save carries the verified marker, so a later readHero(true) compares the stored
    // total.
    EXPECT_EQ(store()->getIntegerForKey("code"), saveSettings().markerVerified);
    EXPECT_EQ(data()->readHeroName(), "Ash");
}

// Calls the single writers directly, without saveHero, to show the edge forms: no stored piece, no
// piece at all and no mercenary.
TEST_F(SavedHero, OneWornPieceAndAnEmptyTeamSaveAsTheirTexts) {
    RQHero* hero = installHero(0, "Ash", 1, 20);
    RQEquipment* charm = piece(plainKey(1, 1, 5), {{0, 35, 50}, {9, 12, 20}}, 3);
    charm->baseAttribute1 = {5, 7, 10};
    charm->luckyValue = -3;
    charm->upgradeAttempts = 2;
    const std::string id = std::to_string(plainKey(1, 1, 5));
    EXPECT_EQ(data()->createSaveEquFormat(charm), id + ",2,3,{0,35,50;9,12,20;},{5,7,10}|");
    // A null piece gives an empty text, not an empty record with separators.
    EXPECT_EQ(data()->createSaveEquFormat(nullptr), "");
    hero->loadEquipment(charm, false);
    charm->release();
    data()->saveHeroEqu();
    EXPECT_EQ(store()->getStringForKey("heroEqu"), "{" + id + ",2,3,{0,35,50;9,12,20;},{5,7,10}|}^{}^0");
    // The '|' is written even when nothing is stored, so both halves can still be told apart.
    EXPECT_EQ(store()->getStringForKey("extra_att"), "-3,2,0|");

    // A hero without mercenaries and with an empty team.
    data()->saveMercenary();
    EXPECT_EQ(store()->getStringForKey("heroMercenary"), "0;{};{-1,-1,-1,-1,};{0,1,2,};{};");
}

// Loads under full verification what buildHero produced, and compares against copies, because
// deleteHero takes the original pieces away.
TEST_F(SavedHero, ASavedHeroLoadsBackWithEveryField) {
    RQHero* original = buildHero();
    data()->saveHero();
    // Everything the reader must restore, taken before the hero is gone.
    struct PieceFacts {
        int id, quality, upgradeLevel, type;
        std::vector<AttributeValue> attributes;
        AttributeValue base;
        int lucky, attempts, resets;
    };
    auto facts = [](RQEquipment* p) {
        return PieceFacts{p->id, p->quality, p->upgradeLevel, p->equipmentType, p->randomAttributes, p->baseAttribute1,
                          p->luckyValue, p->upgradeAttempts, p->resetTimes};
    };
    std::vector<PieceFacts> worn, stored;
    // Empty slots are skipped, so worn[0] is the piece from slot 2 and worn[1] the one from slot
    // 5. The slot checks further down rely on this.
    for (RQEquipment* p : original->getEquipmentList()) {
        if (p) worn.push_back(facts(p));
    }
    for (RQEquipment* p : original->getStorage()) stored.push_back(facts(p));
    // Must come before the two reads below. The loaded hero has all its levelAdd values at 0, so
    // hp and defend of the original have to be taken without them to be comparable.
    original->isNoLevelAdd = true;  // the board bonuses are not read back
    const int hp = original->getHp(), defend = original->getDefend();
    const std::vector<int> notLearned = original->getNoLearnSkillList();

    // Needed for the load to happen at all, as readHero leaves an existing hero alone.
    data()->deleteHero();
    data()->isSaveRepaired = false;
    ASSERT_EQ(data()->readHero(true), 0);
    RQHero* hero = data()->mainHero;
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(data()->isSaveRepaired);
    EXPECT_EQ(hero->getRoleName(), "Ash");
    EXPECT_EQ(hero->getLevel(), 20);
    EXPECT_EQ(hero->getCurrentHp(), 150);
    EXPECT_EQ(hero->getCurrentSp(), 40);
    EXPECT_EQ(hero->getExp(), 77);
    EXPECT_EQ(hero->getProfession(), 1);
    EXPECT_EQ(hero->getSex(), 0);
    EXPECT_EQ(hero->getGrade(), 3);
    EXPECT_EQ(hero->getPoint(), 250);
    EXPECT_EQ(hero->getSkillGrid(), 6);
    EXPECT_EQ(hero->getImagePath(), "skill/headImages/play3.png");
    for (int i = 0; i < kExtraValueCount; ++i) EXPECT_EQ(hero->extraValue[i], 10 * i - 5);
    for (int bonus : hero->levelAdd) EXPECT_EQ(bonus, 0);  // the board bonuses are written, never read

    // An ASSERT inside a lambda ends just the lambda, so a missing piece is reported and the
    // remaining checks of the test still run.
    auto expectPiece = [](RQEquipment* p, const PieceFacts& f) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->id, f.id);
        EXPECT_EQ(p->quality, f.quality);
        EXPECT_EQ(p->upgradeLevel, f.upgradeLevel);
        EXPECT_EQ(p->randomAttributes, f.attributes);
        // The saved text holds a base attribute for type 5 alone; for other types there is nothing
        // from the save to compare.
        if (f.type == 5) {
            EXPECT_EQ(p->baseAttribute1, f.base);
        }
        EXPECT_EQ(p->luckyValue, f.lucky);
        EXPECT_EQ(p->upgradeAttempts, f.attempts);
        EXPECT_EQ(p->resetTimes, f.resets);
    };
    const std::vector<RQEquipment*> slots = hero->getEquipmentList();
    EXPECT_EQ(slots[0], nullptr);
    expectPiece(slots[2], worn[0]);
    expectPiece(slots[5], worn[1]);
    const std::vector<RQEquipment*> storage = hero->getStorage();
    ASSERT_EQ(storage.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) expectPiece(storage[i], stored[i]);
    // Neither figure is stored in "heroAtt", which has the current hp, 150, but no maximum. Equal
    // results show that the loaded pieces count towards the stats again.
    EXPECT_EQ(hero->getHp(), hp);
    EXPECT_EQ(hero->getDefend(), defend);

    EXPECT_EQ(hero->getItemNum(0), 3);
    EXPECT_EQ(hero->getItemNum(2), 1);
    EXPECT_EQ(hero->getItemNum(1), 0);
    EXPECT_EQ(hero->getSkillTypeList(), (std::array<int, 6>{3, 7, -1, -1, -1, -1}));
    EXPECT_EQ(hero->getMasterList(), std::vector<int>{3});
    EXPECT_EQ(hero->getGiftList(), std::vector<int>{17});
    EXPECT_EQ(hero->getNoLearnSkillList(), notLearned);

    const std::vector<RQHero*> mercenaries = hero->getMercenaryList();
    ASSERT_EQ(mercenaries.size(), 2u);
    RQHero* bryn = mercenaries[0];
    EXPECT_EQ(bryn->getRoleName(), "Bryn");
    EXPECT_EQ(bryn->getProfession(), 3);
    EXPECT_EQ(bryn->getSex(), 1);
    EXPECT_EQ(bryn->getLevel(), 15);
    EXPECT_EQ(bryn->getExp(), 2);
    // Unlike the hero's own maximum, a mercenary's stats come straight from the text.
    EXPECT_EQ(bryn->getHp(), 1200);
    EXPECT_EQ(bryn->getSp(), 150);
    EXPECT_EQ(bryn->getSpeed(), 110);
    EXPECT_EQ(bryn->getMaxAttack(), 80);
    EXPECT_EQ(bryn->getMinAttack(), 60);
    EXPECT_EQ(bryn->getDefend(), 40);
    EXPECT_EQ(bryn->getDodge(), 11);
    EXPECT_EQ(bryn->getHit(), 12);
    EXPECT_EQ(bryn->getCritical(), 13);
    EXPECT_EQ(bryn->getBreakDef(), 14);
    EXPECT_EQ(bryn->getToughness(), 15);
    EXPECT_EQ(bryn->getCurrentHp(), 1000);
    EXPECT_EQ(bryn->getCurrentSp(), 100);
    EXPECT_EQ(bryn->getSkillTypeList(), (std::array<int, 6>{5, 9, 13, -1, -1, -1}));
    EXPECT_EQ(mercenaries[1]->getRoleName(), "Cato");
    EXPECT_EQ(mercenaries[1]->getHp(), 900);
    // The team must point at the very object in the mercenary list, not at a second hero with
    // equal values.
    EXPECT_EQ(hero->getTeamList()[1].hero, mercenaries[1]);
    EXPECT_EQ(hero->getTeamList()[1].index, 1);
    EXPECT_EQ(hero->getTeamList()[2].hero, nullptr);
    EXPECT_EQ(hero->getTeamOrder(), (std::array<int, 3>{0, 1, 2}));

    // Saving the loaded hero again gives the same texts.
    const std::string equipment = store()->getStringForKey("heroEqu"), team = store()->getStringForKey("heroMercenary");
    // Without the mark saveHero would write nothing, and the comparisons would pass on the old
    // texts.
    hero->isChanged = true;
    data()->saveHero();
    EXPECT_EQ(store()->getStringForKey("heroEqu"), equipment);
    EXPECT_EQ(store()->getStringForKey("heroMercenary"), team);
}

// Covers both states of isChanged: cleared, the save leaves the store untouched; set, all keys go
// out together.
TEST_F(SavedHero, SavingIsGatedByTheChangedMark) {
    RQHero* hero = buildHero();
    hero->isChanged = false;
    // Taken once and not renewed. The first save adds nothing to the count, so the 1 expected
    // further down belongs to the second save alone.
    unsigned long mark = RQUserDefault::writeCount();
    data()->saveHero();
    EXPECT_EQ(writesSince(mark), 0u);
    EXPECT_FALSE(store()->isExistNode("code"));
    EXPECT_FALSE(store()->isExistNode("heroAtt"));

    hero->isChanged = true;
    // An empty name is replaced by "Player" during the save, in the hero as well as in the name
    // record.
    hero->setName("");
    data()->saveHero();
    EXPECT_EQ(writesSince(mark), 1u);  // one batch, one write
    EXPECT_EQ(hero->getRoleName(), "Player");
    EXPECT_EQ(data()->readHeroName(), "Player");
}

// The name record's three files are replaced whole when written, so a file that keeps its inode
// was not written again.
TEST_F(SavedHero, AHeroSaveRewritesTheNameRecordOnlyWhenTheNameChanges) {
    RQHero* hero = buildHero();
    data()->saveHero();
    ASSERT_EQ(data()->readHeroName(), "Ash");
    auto inodes = [this] {
        std::vector<ino_t> numbers;
        for (const char* name : {"name_android_tmp", "name_android_bak", "name_android_md5"}) {
            struct stat status {};
            // A file that cannot be found counts as 0, so the check for zeros after the first save
            // proves that all three files exist.
            numbers.push_back(::stat(path(name).c_str(), &status) == 0 ? status.st_ino : 0);
        }
        return numbers;
    };
    const std::vector<ino_t> before = inodes();
    EXPECT_EQ(std::count(before.begin(), before.end(), ino_t(0)), 0);

    // Changes a saved value other than the name, which makes the hero save real work while the
    // name record has to stay as it is.
    hero->setExp(78);
    hero->isChanged = true;
    data()->saveHero();
    EXPECT_EQ(inodes(), before);
    EXPECT_EQ(data()->readHeroName(), "Ash");

    hero->setName("Rowan");
    hero->isChanged = true;
    data()->saveHero();
    const std::vector<ino_t> after = inodes();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << i;
    EXPECT_EQ(data()->readHeroName(), "Rowan");
}

TEST_F(SavedHero, GoldIsFlooredAndSavedWithTheHero) {
    RQHero* hero = buildHero();
    data()->saveHero();
    data()->saveGoldNum(200);
    // 200 - 500 would be -300, and the stored amount stops at 0. The next step confirms that no
    // debt is remembered: adding 70 gives 70, not -230.
    data()->addGoldNum(-500);
    EXPECT_EQ(store()->getIntegerForKey("intGoldNum"), 0);
    EXPECT_FALSE(hero->isChanged);  // saved
    data()->addGoldNum(70);
    EXPECT_EQ(data()->getGoldNum(), 70);
}

// Damage in the form of a text is repaired by falling back to plain values, and isSaveRepaired
// then lets the load pass despite a wrong total. Undamaged texts with the same wrong total are
// refused.
TEST_F(SavedHero, RepairedSavesSkipTheVerification) {
    // Each row replaces one key of the bare save. A null logLine means that the log is not checked
    // for that row.
    struct Case {
        const char* what;
        const char* key;
        std::string text;
        const char* logLine;
        bool repaired;
    };
    // Stops after the comma before the skill grid, so appending one number completes the 24
    // fields.
    const std::string bare24 = "skill/headImages/play5.png,,10,300,90,12,2,0,1,40,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    // A grid of 5 or 6 is accepted and 7 is not. A piece needs four or five parts; three or six
    // count as damage. A wholly empty "heroEqu" is no damage, so its row expects the refusal.
    const Case cases[] = {
        {"grid 5", "heroAtt", bare24 + "5", nullptr, false},
        {"grid 6", "heroAtt", bare24 + "6", nullptr, false},
        {"grid 7", "heroAtt", bare24 + "7", "开启技能格异常", true},
        {"23 fields", "heroAtt", "skill/headImages/play5.png,,10,300,90,12,2,0,1,40,0,0,0,0,0,0,0,0,0,0,0,0,5", "heroAtt 异常", true},
        {"empty heroAtt", "heroAtt", "", "heroAtt 异常", true},
        {"six parts", "heroEqu", "{" + std::to_string(plainKey(2, 0, 0)) + ",0,0,{},{1,2,3},{4}|}^{}^0", "装备异常 vEquAtt.size() > 5", true},
        {"three parts", "heroEqu", "{" + std::to_string(plainKey(2, 0, 0)) + ",0,0|}^{}^0", "装备异常 vEquAtt.size() < 4", true},
        {"no sections", "heroEqu", "", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data()->deleteHero();
        data()->resetInit();
        logLines_.clear();
        // Has to precede the three writes below, because it resets all the bare keys and puts the
        // marker back to pending.
        writeBareSave();
        store()->setStringForKey(c.key, c.text);
        store()->setIntegerForKey("code", saveSettings().markerVerified);
        store()->setDoubleForKey("mbp", 12345);  // wrong: only a repaired save passes
        const int result = data()->readHero(true);
        EXPECT_EQ(data()->isSaveRepaired, c.repaired);
        // The same wrong total gives 0 for a repaired save and 2 for an intact one, and after a 2
        // no hero is left behind.
        EXPECT_EQ(result, c.repaired ? 0 : 2);
        if (c.logLine) {
            EXPECT_TRUE(logged(c.logLine));
        }
        if (c.repaired) {
            ASSERT_NE(data()->mainHero, nullptr);
            // Holds for each repaired row: a grid of 7 falls back to 5, and the rows with a
            // damaged piece keep the 5 of the bare save.
            EXPECT_EQ(data()->mainHero->getSkillGrid(), 5);
            // A piece with the wrong number of parts is dropped as a whole, leaving its slot
            // empty.
            for (RQEquipment* p : data()->mainHero->getEquipmentList()) EXPECT_EQ(p, nullptr);
        } else {
            EXPECT_EQ(data()->mainHero, nullptr);
        }
    }
    // Without the test, a mismatch keeps the hero.
    data()->deleteHero();
    data()->resetInit();
    writeBareSave();
    store()->setIntegerForKey("code", saveSettings().markerVerified);
    store()->setDoubleForKey("mbp", 12345);
    EXPECT_EQ(data()->readHero(false), 0);
    EXPECT_NE(data()->mainHero, nullptr);
    EXPECT_EQ(data()->readHero(true), 0);  // a hero exists: nothing is read
}

// Loads a save that lacks the later keys and expects defaults in their place, with a result of 0.
TEST_F(SavedHero, AMissingCounterTextAndFirstRunDefaults) {
    writeBareSave();
    const std::string first = std::to_string(plainKey(2, 0, 0)), second = std::to_string(plainKey(2, 0, 2));
    // Slots 0 and 2 are worn and one piece is stored, so both halves of the missing counter text
    // have pieces waiting for values.
    store()->setStringForKey("heroEqu", "{" + first + ",1,0,{0,10,120;}|" + second + ",0,0,{}|}^{" + first + ",0,0,{}|}^1");
    // An old save: the name in braces in field 1, no counters, no stamina, no tower keys.
    store()->setStringForKey("heroAtt", "skill/headImages/play5.png,{Elder},10,300,90,12,2,0,1,40,0,0,0,0,0,0,0,0,0,0,0,0,0,5");
    const std::string path = RQUserDefault::getEncryptFilePath();
    {
        RQUserDefault::SaveCounter batch;
        store()->setStringForKey("extra_att", "");
    }
    ASSERT_EQ(data()->readHero(true), 0);
    EXPECT_TRUE(store()->isExistNode("extra_att"));
    RQHero* hero = data()->mainHero;
    ASSERT_NE(hero->getEquipmentList()[0], nullptr);
    // Without a triple to read, the counters of a piece start at 0 and the piece itself is kept.
    EXPECT_EQ(hero->getEquipmentList()[0]->luckyValue, 0);
    EXPECT_EQ(hero->getEquipmentList()[2]->upgradeAttempts, 0);
    ASSERT_EQ(hero->getStorage().size(), 1u);
    // writeBareSave sets none of these keys, so finding them here shows that the load itself
    // stores the starting values.
    EXPECT_EQ(store()->getIntegerForKey("physical"), 200);
    EXPECT_EQ(store()->getIntegerForKey("addPhysical_times_perday"), 3);
    EXPECT_EQ(store()->getIntegerForKey("tower_enter_times"), 2);
    EXPECT_TRUE(store()->isExistNode("user_id"));
    EXPECT_TRUE(store()->isExistNode("tower_hightest_floor"));
    EXPECT_TRUE(data()->getIsOpenNewCast());  // playable level 0
    for (int value : hero->extraValue) EXPECT_EQ(value, 0);  // no "extra_value": all 0
    EXPECT_NE(data()->verifyTime, -1);
    // The braces are stripped, and the name from the old place is also carried over into the name
    // record.
    EXPECT_EQ(hero->getRoleName(), "Elder");
    EXPECT_EQ(data()->readHeroName(), "Elder");
}

// The text is well formed but an attribute value of 500 is not accepted. Unlike a wrong number of
// parts, this is not repaired: the load ends early with 11 and the partly loaded hero stays.
TEST_F(SavedHero, ADamagedValueStopsTheLoadWithCode11) {
    writeBareSave();
    store()->setStringForKey("heroEqu", "{" + std::to_string(plainKey(2, 0, 0)) + ",1,0,{0,500,120;}|}^{}^0");
    // Gives the load a task to find, so that an empty taskList at the end shows it stopped before
    // the tasks were taken over.
    store()->setStringForKey("taskDetail", "1:(3,1,0,0,0,0);");
    store()->setStringForKey("taskReward", "gold:(5);|");
    EXPECT_EQ(data()->readHero(true), 11);
    EXPECT_NE(data()->mainHero, nullptr);
    // A load that runs to its end leaves another value here, as the test of the first-run defaults
    // checks.
    EXPECT_EQ(data()->verifyTime, -1);
    EXPECT_TRUE(data()->taskList.empty());
}

// The stored numbers count the skipped entry too, so team and skill lists must be matched by saved
// position first and moved to the new positions afterwards.
TEST_F(SavedHero, MalformedMercenariesAreSkippedWithoutBreakingTheTeam) {
    writeBareSave();
    const std::string tail = ",1,0,15,2,1200,150,110,80,60,40,11,12,13,14,15,1000,100";
    // Entry 0 has 17 fields; entry 1 (in the team) and entry 2 are good; entry 2 has no skills.
    store()->setStringForKey("heroMercenary",
                             "3;{0,(Bad),3,1,15,2,1200,150,110,80,60,40,11,12,13,14,15;1,(Bryn),3" + tail + ";2,(Cato),5" +
                                 tail + ";};{1,1,-1,-1,};{0,1,2,};{1,2,3,4,5,6,|7,8,9,10,11,12,|};");
    ASSERT_EQ(data()->readHero(true), 0);
    EXPECT_TRUE(logged("佣兵异常 i = 0"));
    EXPECT_TRUE(logged("身上佣兵技能列表异常,随机分配技能"));
    RQHero* hero = data()->mainHero;
    const std::vector<RQHero*> mercenaries = hero->getMercenaryList();
    ASSERT_EQ(mercenaries.size(), 2u);
    EXPECT_EQ(mercenaries[0]->getRoleName(), "Bryn");
    // Bryn was entry 1 and gets the second list, 7 to 12, although he is now first. Cato was entry
    // 2, for which there is no list, so his skills are drawn at random.
    EXPECT_EQ(mercenaries[0]->getSkillTypeList(), (std::array<int, 6>{7, 8, 9, 10, 11, 12}));
    // The team still names Bryn, now at position 0.
    EXPECT_EQ(hero->getTeamList()[1].hero, mercenaries[0]);
    EXPECT_EQ(hero->getTeamList()[1].index, 0);
    const std::array<int, 6> random = mercenaries[1]->getSkillTypeList();
    // Each skill slot draws from its own range, both ends included: slot 0 from 1 to 6, slot 5
    // from 31 to 39.
    const int ranges[6][2] = {{1, 6}, {7, 12}, {13, 18}, {19, 24}, {25, 30}, {31, 39}};
    for (int j = 0; j < 6; ++j) EXPECT_TRUE(random[j] >= ranges[j][0] && random[j] <= ranges[j][1]) << random[j];
    // Leaving out a mercenary does not count as a repair, so it does not excuse a save from
    // verification.
    EXPECT_FALSE(data()->isSaveRepaired);

    // Short texts never read out of range.
    for (const char* text : {"", "2", "2;{0,(X)}", "1;{;;};", ";;;;;;"}) {
        // The texts break off at different depths, among them a count of 2 with a single cut-off
        // entry. Each must load a hero without mercenaries, and the hero of the round before has
        // to go first.
        data()->deleteHero();
        store()->setStringForKey("heroMercenary", text);
        EXPECT_EQ(data()->readHero(false), 0) << text;
        EXPECT_TRUE(data()->mainHero->getMercenaryList().empty()) << text;
    }
}

TEST_F(SavedHero, TheAccountSummaryChangesOnlyWithItsValues) {
    RQHero* hero = buildHero();
    data()->saveDiaNum(250);
    const std::string name = sCurRecordFile;
    // Plants an outdated summary with level 1 and grade 0, so the save has a difference to find
    // and must replace it with 20 and 3.
    data()->getServerRecord()->setStringForKey(name.c_str(), "1,0,0,1,0,");
    data()->getServerRecord()->setStringForKey((name + "_name").c_str(), "Player");
    data()->saveHero();
    EXPECT_EQ(serverValue(name), "20,3,250,1,0,");
    EXPECT_EQ(serverValue(name + "_name"), "");

    // A change of gold alone leaves the summary, and the name key is blanked again.
    data()->getServerRecord()->setStringForKey(name.c_str(), "20,3,250,1,0,kept");
    data()->getServerRecord()->setStringForKey((name + "_name").c_str(), "x");
    data()->addGoldNum(10);
    // The word after the last comma is not part of what the summary is compared on. A rewrite
    // would have removed it, so its survival proves that the text was left alone.
    EXPECT_EQ(serverValue(name), "20,3,250,1,0,kept");
    EXPECT_EQ(serverValue(name + "_name"), "");

    hero->setLevel(21);
    hero->isChanged = true;
    data()->saveHero();
    // Level 21 differs from the stored 20, so the summary is written anew and the extra word
    // disappears.
    EXPECT_EQ(serverValue(name), "21,3,250,1,0,");
    // A missing summary is written whole.
    data()->getServerRecord()->setStringForKey(name.c_str(), "");
    data()->saveAccountInfo();
    EXPECT_EQ(serverValue(name), "21,3,250,1,0,");
}

}  // namespace
