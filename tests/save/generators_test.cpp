/*
 * Tests the generators that make pieces, heroes, enemies, skills and mercenaries from the fixture
 * tables. Exact cases pin the table row chosen at the edges of level bands, while drawn results
 * are repeated and checked as sets or as shares within a tolerance. The random seed is fixed by
 * the base fixture, so a run repeats, but adding or moving a draw inside a test shifts the later
 * ones. Several generators depend on the installed hero, which makes the order of installing and
 * deleting it part of the tests. Most results belong to the caller and are adopted or released;
 * the enemies of a map stay with the game data's cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game_data_fixture.h"
#include "engine/base/string_object.h"
#include "src/model/enemy.h"
#include "src/model/skill.h"

namespace {

using engine::adopt;

class Generators : public save_test::GameDataTest {};

// A piece comes from the highest row of its type that the level reaches. Type 5 has rows at 8, 18,
// 28 and so on, so level 7 gives none, level 17 still gives the row of 8 and level 18 the next
// one. Type 0 starts at 1, so its step falls between 10 and 11.
TEST_F(Generators, PlainPiecesFollowTheTypeUnlockLevels) {
    RQDataBase* game = data();
    EXPECT_EQ(adopt(game->creatEquipmentWith(7, 1, 5, 0)).get(), nullptr);
    auto level8 = adopt(game->creatEquipmentWith(8, 1, 5, 0));
    ASSERT_NE(level8.get(), nullptr);
    EXPECT_EQ(level8->id, plainKey(1, 0, 5));
    EXPECT_EQ(level8->level, 8);
    EXPECT_EQ(adopt(game->creatEquipmentWith(17, 1, 5, 0))->id, plainKey(1, 0, 5));
    EXPECT_EQ(adopt(game->creatEquipmentWith(18, 1, 5, 0))->id, plainKey(1, 1, 5));
    EXPECT_EQ(adopt(game->creatEquipmentWith(10, 1, 0, 0))->level, 1);
    EXPECT_EQ(adopt(game->creatEquipmentWith(11, 1, 0, 0))->level, 11);
    // The last argument is the quality, and here it also sets the number of random attributes. The
    // key is 2 * 42 + 2 * 6 + 3 = 99, the third band of profession 2.
    auto rolled = adopt(game->creatEquipmentWith(30, 2, 3, 3));
    EXPECT_EQ(rolled->id, plainKey(2, 2, 3));
    EXPECT_EQ(rolled->quality, 3);
    EXPECT_EQ(rolled->randomAttributes.size(), 3u);
    for (int type = 0; type < 6; ++type) EXPECT_EQ(adopt(game->creatEquipmentWith(0, 1, type, 0)).get(), nullptr);
    EXPECT_EQ(adopt(game->creatEquipmentWith(20, 1, 6, 0)).get(), nullptr);   // no such type
    EXPECT_EQ(adopt(game->creatEquipmentWith(20, 9, 0, 0)).get(), nullptr);   // no such profession in the table
}

TEST_F(Generators, SuitPiecesPickTheSuitOfTheLevel) {
    RQDataBase* game = data();
    struct Case {
        int level, choice;
        bool high;
        int suit;
    };
    // Choices 1 and 0 pick different suits at the same level: 1 and 2 at level 30, 3 and 4 at
    // level 39. The rows with the high flag use a separate range, and a level as low as 5 still
    // gets suit 13 there instead of nothing.
    const Case cases[] = {{42, -1, true, 16}, {43, -1, true, 15}, {12, -1, true, 13}, {5, -1, true, 13},
                          {30, 1, false, 1},  {35, 1, false, 3},  {39, 1, false, 3},  {39, 0, false, 4},
                          {30, 0, false, 2},  {21, 1, false, 0},  {20, -1, false, 0}};
    for (const Case& c : cases) {
        auto suit = adopt(game->creatSuitEquipmentWith(c.level, 1, 2, c.choice, c.high));
        ASSERT_NE(suit.get(), nullptr) << c.level;
        EXPECT_EQ(suit->id, suitKey(1, c.suit, 2)) << c.level << " " << c.choice;
        EXPECT_EQ(suit->quality, 4);
        EXPECT_EQ(suit->suitId, 20 + c.suit);
    }
    // With choice -1 the suit is drawn. Forty draws have to show both suits of the level and no
    // third one.
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) drawn.insert(adopt(game->creatSuitEquipmentWith(25, 2, 0, -1, false))->suitId);
    EXPECT_EQ(drawn, (std::set<int>{41, 42}));
    EXPECT_EQ(adopt(game->creatSuitEquipmentWith(25, 5, 0, 0, false)).get(), nullptr);  // no suits of profession 5
}

// The arguments are quality, level and type, and -1 leaves the level to the hero or the type to
// chance. A hero of level 20 stays at 20, so the pieces come from the second band: from 11 for
// type 0 to 18 for type 5. At level 21 the level used is 30, which moves a type-4 piece to band 2.
TEST_F(Generators, HeroPiecesUseTheHerosLevelRoundedUpToATen) {
    RQDataBase* game = data();
    // This has to run before installHero: the missing hero is the case under test.
    EXPECT_EQ(adopt(game->createEquipmentWith(2, -1, -1)).get(), nullptr);  // no hero
    installHero(0, "Ash", 1, 20);
    for (int i = 0; i < 12; ++i) {
        auto piece = adopt(game->createEquipmentWith(2, -1, -1));
        ASSERT_NE(piece.get(), nullptr);
        EXPECT_EQ(piece->profession, 1);
        EXPECT_TRUE(piece->level >= 11 && piece->level <= 18) << piece->level;
    }
    game->mainHero->setLevel(21);
    auto piece = adopt(game->createEquipmentWith(0, -1, 4));
    EXPECT_EQ(piece->id, plainKey(1, 2, 4));
    // A given level replaces the hero's: 40 reaches the type-0 row of 31 but not the one of 41.
    EXPECT_EQ(adopt(game->createEquipmentWith(0, 40, 0))->level, 31);
}

TEST_F(Generators, TheNewHeroGetsItsTalentsAndAFirstWeaponOnce) {
    RQDataBase* game = data();
    // The last two arguments are the talents. The 41 is not taken and its skill slot stays -1,
    // while the 40 given to the third hero below is kept.
    game->createHero(1, "Ash", 2, 8, 41);
    RQHero* hero = game->mainHero;
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getLevel(), 1);
    EXPECT_EQ(hero->getSex(), 1);
    EXPECT_EQ(hero->getGiftList(), std::vector<int>{8});
    EXPECT_EQ(hero->getSkillTypeList()[0], 8);
    EXPECT_EQ(hero->getSkillTypeList()[1], -1);
    ASSERT_NE(hero->getEquipmentList()[0], nullptr);
    EXPECT_EQ(hero->getEquipmentList()[0]->id, plainKey(2, 0, 0));

    // With a hero in place the call changes nothing: the same object and name remain. A new hero
    // needs deleteHero first.
    game->createHero(0, "Other", 3, 5, 6);
    EXPECT_EQ(game->mainHero, hero);
    EXPECT_EQ(hero->getRoleName(), "Ash");

    game->deleteHero();
    game->createHero(0, "Bo", 4, 5, 40);
    EXPECT_EQ(game->mainHero->getGiftList(), (std::vector<int>{5, 40}));
    EXPECT_EQ(game->mainHero->getSkillTypeList()[1], 40);
}

TEST_F(Generators, RandomAndStoryHeroes) {
    RQDataBase* game = data();
    auto rival = adopt(game->getRandomHero("Rival", 7));
    EXPECT_EQ(rival->getLevel(), 7);
    EXPECT_EQ(rival->getRoleName(), "Rival");
    EXPECT_TRUE(rival->getProfession() >= 0 && rival->getProfession() <= 9);
    // Level 0 is raised to 1.
    EXPECT_EQ(adopt(game->getRandomHero("Low", 0))->getLevel(), 1);

    auto warden = adopt(game->getHeroFromFile("storyWarden.plist"));
    ASSERT_NE(warden.get(), nullptr);
    EXPECT_EQ(warden->getRoleName(), "Warden");
    EXPECT_EQ(warden->getLevel(), 12);
    EXPECT_EQ(warden->getProfession(), 3);
    EXPECT_EQ(warden->getSkillTypeList()[1], 9);
    EXPECT_EQ(adopt(game->getHeroFromFile("missing.plist")).get(), nullptr);
}

TEST_F(Generators, MapEnemiesAreCachedPerMap) {
    RQDataBase* game = data();
    RQEnemy* boss = game->getEnemyFrom(1, 2);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getRoleName(), "Mire king");
    // The map's rows stand together: the later row of map 1 is not reached.
    ASSERT_EQ(game->mapEnemies.size(), 3u);
    // A copy of the pointers, compared after the draws: a rebuilt cache would hold other objects
    // even if the names were the same.
    const std::vector<RQEnemy*> cached = game->mapEnemies;
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        RQEnemy* enemy = game->getEnemyFrom(1, 0);
        seen.insert(enemy->getRoleName());
        EXPECT_EQ(enemy->getMonstertype(), 0);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Marsh rat", "Bog toad"}));
    EXPECT_EQ(game->mapEnemies, cached);  // reused, not rebuilt
    EXPECT_EQ(game->getEnemyFrom(1, 3), nullptr);

    // The cache holds one map at a time, so asking for map 2 replaces the enemies of map 1.
    // Pointers taken from map 1 are not used after this line.
    EXPECT_EQ(game->getEnemyFrom(2, 3)->getRoleName(), "Sand tyrant");
    EXPECT_EQ(game->mapEnemiesMapId, 2);
    EXPECT_EQ(game->mapEnemies.size(), 3u);
    EXPECT_EQ(game->getEnemyFrom(9, 0), nullptr);

    EXPECT_EQ(game->getMonsterNameFromMap(1, false), (std::vector<std::string>{"Marsh rat", "Bog toad"}));
    EXPECT_EQ(game->getMonsterNameFromMap(1, true), (std::vector<std::string>{"Mire king"}));
    EXPECT_EQ(game->getMonsterNameFromMap(2, true), (std::vector<std::string>{"Sand tyrant"}));  // type 1 in neither
    EXPECT_EQ(game->getMonsterNameFromMap(2, false), (std::vector<std::string>{"Sand crab"}));
}

TEST_F(Generators, TowerFloorsSkillsBuffsAndHiddenRivals) {
    RQDataBase* game = data();
    // Unlike an enemy from the map cache, a tower enemy belongs to the caller and must be
    // released.
    RQEnemy* guard = game->getEnemyFromTower(1);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->getRoleName(), "Floor guard");
    guard->release();
    EXPECT_EQ(game->getEnemyFromTower(3), nullptr);
    EXPECT_EQ(game->getExpOfCurFloorEnemy(2), 55);
    EXPECT_EQ(game->getExpOfCurFloorEnemy(3), 0);

    RQSkill* skill = game->CreatSkillWith(3, false, false, nullptr);
    EXPECT_EQ(skill->id, 3);
    EXPECT_EQ(skill->name, "Skill 3");
    skill->release();
    // An unknown skill gives an object with id -1, not null, so callers have to test the id and
    // still release it.
    RQSkill* missing = game->CreatSkillWith(99, false, false, nullptr);
    EXPECT_EQ(missing->id, -1);
    missing->release();

    // An entry counts only if its first field is greater than this stored value and it has exactly
    // four fields: 101 passes, while 100 is refused for being equal.
    store()->setIntegerForKey("lastChTime", 100);
    EXPECT_TRUE(game->checkHideEnemy("101,a,b,c"));
    EXPECT_FALSE(game->checkHideEnemy("100,a,b,c"));
    EXPECT_FALSE(game->checkHideEnemy("101,a,b"));
    EXPECT_FALSE(game->checkHideEnemy("101,a,b,c,d"));
    EXPECT_FALSE(game->checkHideEnemy(""));
    game->createMaxAttFile();  // a diagnostic dump: it must walk every row without failing
}

// Drops over many enemies with a fixed seed: the shares of each outcome match the tier chances.
class Drops : public Generators {
protected:
    // Counts of one series of draws. A share is a percentage of all draws, those without a drop
    // included, so the shares of all outcomes add up to 100. An outcome that never came up reads
    // as 0.0, which lets the tests compare with zero exactly.
    struct Tally {
        std::map<int, int> byQuality;  // -1 = no drop
        std::map<int, int> suitTypes;
        std::set<int> levelsOfType5;
        int total = 0;
        double share(int quality) const {
            auto found = byQuality.find(quality);
            return found == byQuality.end() ? 0.0 : 100.0 * found->second / total;
        }
    };
    engine::RefPtr<RQEnemy> enemy(int type, int level) {
        engine::Dictionary* row = engine::Dictionary::create();
        RQDataBase::addObjToDict("monstertype", std::to_string(type), row);
        RQDataBase::addObjToDict("level", std::to_string(level), row);
        engine::RefPtr<RQEnemy> made(new RQEnemy(row));
        // The pointer took its own reference on top of the one from new; giving that one up leaves
        // the RefPtr as the sole owner.
        made->release();
        return made;
    }
    // Each piece is the caller's and is released once counted. A suitId of 0 or more marks a suit
    // piece; the levels of type 5 are noted because they show which level the drop asked for.
    Tally roll(RQEnemy* foe, int bonus, int draws = 20000) {
        Tally tally;
        for (int i = 0; i < draws; ++i) {
            RQEquipment* piece = data()->getRandomEquipmentBy(foe, bonus);
            ++tally.total;
            if (!piece) {
                ++tally.byQuality[-1];
                continue;
            }
            ++tally.byQuality[piece->quality];
            if (piece->suitId >= 0) ++tally.suitTypes[piece->equipmentType];
            if (piece->equipmentType == 5) tally.levelsOfType5.insert(piece->level);
            piece->release();
        }
        return tally;
    }
    void SetUp() override {
        Generators::SetUp();
        // The hero must come after the base setup, which purges the shared game data.
        installHero(0, "Ash", 1, 20);
    }
};

// The three drop shares, 7.5, 3 and 1.5, sum to 12 and leave 88 without a drop. With 20000 draws
// the standard error of the 7.5 share is about 0.19 points, so the tolerance of 0.8 allows for
// more than four of them.
TEST_F(Drops, OrdinaryEnemiesFollowTheirTiersAndTheVipFactor) {
    auto rat = enemy(0, 3);
    Tally plain = roll(rat.get(), 0);
    EXPECT_NEAR(plain.share(0), 7.5, 0.8);
    EXPECT_NEAR(plain.share(2), 3.0, 0.5);
    EXPECT_NEAR(plain.share(3), 1.5, 0.4);
    EXPECT_EQ(plain.share(4), 0.0);
    EXPECT_NEAR(plain.share(-1), 88.0, 1.0);

    // The bonus is added as percentage points to each of these two tiers: 7.5 becomes 17.5 and 3
    // becomes 13.
    Tally bonus = roll(rat.get(), 10);
    EXPECT_NEAR(bonus.share(0), 17.5, 1.0);
    EXPECT_NEAR(bonus.share(2), 13.0, 1.0);

    // VIP days take the shares down to two thirds: 7.5 to 5, 3 to 2 and 1.5 to 1. They stay set,
    // so the rolls without them have to come first.
    data()->setDays_Vip_reward(3);
    Tally vip = roll(rat.get(), 0);
    EXPECT_NEAR(vip.share(0), 5.0, 0.6);
    EXPECT_NEAR(vip.share(2), 2.0, 0.4);
    EXPECT_NEAR(vip.share(3), 1.0, 0.3);
}

TEST_F(Drops, StrongEnemiesAlwaysDropAndBossesRollForSuits) {
    // The temporary enemy lives until the end of the full expression, so the raw pointer stays
    // valid for the whole roll.
    Tally elite = roll(enemy(2, 13).get(), 0, 5000);
    EXPECT_EQ(elite.share(-1), 0.0);
    EXPECT_NEAR(elite.share(0), 45.0, 2.0);
    EXPECT_NEAR(elite.share(2), 55.0, 2.0);

    // Band 0 without VIP days: suit types 5, 1, 2 below 30, 45 and 52.5; otherwise quality 2.
    Tally boss = roll(enemy(3, 15).get(), 0, 6000);
    EXPECT_EQ(boss.share(-1), 0.0);
    // The suit shares are the widths between the limits: 30 for type 5, 45 - 30 = 15 for type 1
    // and 52.5 - 45 = 7.5 for type 2. Together they make 52.5 and leave 47.5 for quality 2.
    EXPECT_NEAR(boss.share(4), 52.5, 2.0);
    EXPECT_NEAR(boss.share(2), 47.5, 2.0);
    EXPECT_NEAR(100.0 * boss.suitTypes[5] / boss.total, 30.0, 2.0);
    EXPECT_NEAR(100.0 * boss.suitTypes[1] / boss.total, 15.0, 1.5);
    EXPECT_NEAR(100.0 * boss.suitTypes[2] / boss.total, 7.5, 1.2);

    Tally young = roll(enemy(3, 11).get(), 0, 1500);
    EXPECT_TRUE(young.suitTypes.empty());
    // An enemy of level 11 asks for type-5 pieces of level 18.
    EXPECT_EQ(young.levelsOfType5, std::set<int>{18});
    EXPECT_EQ(data()->getRandomEquipmentBy(nullptr, 0), nullptr);
}

class MercenaryGenerator : public Generators {};

// The arguments are level, market or lottery odds, rank, profession and sex, with -1 for a drawn
// value. The rank is read back through getExp. A level of 5 is raised to 10, and rank 4 falls to 3
// below level 12, so 11 and 12 test both sides of that limit.
TEST_F(MercenaryGenerator, RanksLevelsAndPrices) {
    RQDataBase* game = data();
    auto low = adopt(game->creatMercenaryWith(5, true, 4, 1, 0));
    EXPECT_EQ(low->getLevel(), 10);
    EXPECT_EQ(low->getExp(), 3);  // rank 4 needs level 12
    EXPECT_EQ(adopt(game->creatMercenaryWith(11, true, 4, 1, 0))->getExp(), 3);
    auto strong = adopt(game->creatMercenaryWith(12, true, 4, 1, 0));
    EXPECT_EQ(strong->getExp(), 4);
    EXPECT_EQ(strong->getGold(), 60000);  // rank 4, levels 11-20
    // The diamond price is a hundredth of the gold price, here and for the cheap mercenary below.
    EXPECT_EQ(strong->getDiamond(), 600);

    auto cheap = adopt(game->creatMercenaryWith(35, false, 0, 2, 1));
    EXPECT_EQ(cheap->getGold(), 1000);
    EXPECT_EQ(cheap->getDiamond(), 10);
    EXPECT_EQ(cheap->getProfession(), 2);
    EXPECT_EQ(cheap->getSex(), 1);
    // The mercenary's index is appended to the listed name, so the expected names can be built
    // only after the mercenary exists.
    const std::string index = std::to_string(cheap->getIndex());
    const std::set<std::string> names = {"Aldric" + index, "Bryn" + index, "Cato" + index};
    EXPECT_TRUE(names.count(cheap->getRoleName())) << cheap->getRoleName();

    // The market's odds: 30 % rank 0, 25 % rank 1, 20 % rank 2, 15 % rank 3, 10 % rank 4.
    std::map<int, int> ranks;
    // Level 20 is above the limit of rank 4, so no drawn rank is lowered and the counts follow the
    // odds: 30 % of 600 is 180, 25 % is 150 and 10 % is 60.
    for (int i = 0; i < 600; ++i) ++ranks[adopt(game->creatMercenaryWith(20, true, -1, -1, -1))->getExp()];
    EXPECT_NEAR(ranks[0], 180, 40);
    EXPECT_NEAR(ranks[1], 150, 40);
    EXPECT_NEAR(ranks[4], 60, 25);
    // The lottery's odds leave rank 4 to 2 in 1000.
    std::map<int, int> prizes;
    for (int i = 0; i < 600; ++i) ++prizes[adopt(game->creatMercenaryWith(20, false, -1, -1, -1))->getExp()];
    // Here rank 0 has 40 %, or 240 of 600. Rank 4 is expected about 1.2 times, and the limit of 6
    // leaves room for chance.
    EXPECT_NEAR(prizes[0], 240, 40);
    EXPECT_LE(prizes[4], 6);
}

TEST_F(MercenaryGenerator, SkillsByRank) {
    RQDataBase* game = data();
    // The skills that count as profession 1's own. A rank 1 mercenary gets two of them in the
    // first slots, then three from outside the list, and an empty sixth slot.
    const std::vector<int> own1 = {3, 5, 6, 7, 9, 12, 13, 24, 25, 33};
    for (int i = 0; i < 20; ++i) {
        auto mercenary = adopt(game->creatMercenaryWith(15, true, 1, 1, 0));
        const std::array<int, 6> slots = mercenary->getSkillTypeList();
        EXPECT_EQ(slots[5], -1);
        // Only the first five slots go into the set, since the sixth is -1; a size of 5 rules out
        // a repeated skill.
        std::set<int> distinct(slots.begin(), slots.begin() + 5);
        EXPECT_EQ(distinct.size(), 5u);
        EXPECT_TRUE(std::count(own1.begin(), own1.end(), slots[0]) && std::count(own1.begin(), own1.end(), slots[1]));
        for (int j = 2; j < 5; ++j) {
            EXPECT_FALSE(std::count(own1.begin(), own1.end(), slots[j])) << slots[j];
            EXPECT_TRUE(slots[j] >= 1 && slots[j] <= 38);
        }
    }
    auto rank0 = adopt(game->creatMercenaryWith(15, true, 0, 1, 0));
    EXPECT_EQ(std::count(rank0->getSkillTypeList().begin(), rank0->getSkillTypeList().end(), -1), 2);

    // Rank 3 draws one of three whole skill sets for profession 2, so the order of the slots is
    // compared too. Thirty draws must show all three and nothing else.
    const std::set<std::array<int, 6>> fixed = {{5, 8, 9, 10, 21, 30}, {6, 7, 13, 24, 25, 33}, {5, 8, 9, 10, 36, 38}};
    std::set<std::array<int, 6>> seen;
    for (int i = 0; i < 30; ++i) seen.insert(adopt(game->creatMercenaryWith(30, true, 3, 2, 0))->getSkillTypeList());
    EXPECT_EQ(seen, fixed);
}

TEST_F(MercenaryGenerator, CarriesNoPiecesButKeepsTheirBonuses) {
    RQDataBase* game = data();
    // The baseline: a hero of the same sex, profession and level without pieces, so a higher
    // defence or attack must come from the bonuses the mercenary kept.
    auto bare = adopt(new RQHero(0, "", 1, 30));
    for (int rank : {0, 3, 5}) {
        auto mercenary = adopt(game->creatMercenaryWith(30, true, rank, 1, 0));
        for (RQEquipment* piece : mercenary->getEquipmentList()) EXPECT_EQ(piece, nullptr);
        EXPECT_TRUE(mercenary->getStorage().empty());
        EXPECT_GT(mercenary->getDefend(), bare->getDefend()) << rank;
        EXPECT_GT(mercenary->getMaxAttack(), bare->getMaxAttack()) << rank;
    }
}

}  // namespace
