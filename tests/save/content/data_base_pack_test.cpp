// The shipped pack loaded through the game data: the digest test passes, and a hero of the level
// a board expects, in the plain gear of its level, is not hopelessly outmatched by that board's fights.
#include "tests/save/data_base_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/base/string_object.h"
#include "src/model/enemy.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"

namespace {

class ShippedPack : public save_test::DataBaseTest {
protected:
    void SetUp() override {
        DataBaseTest::SetUp();
        engine::FileUtils::getInstance().setAssetRoot(RQ_ASSET_BUILD_DIR);
        isCheckDataFile = true;
    }

    int number(const engine::Dictionary* row, const char* key) { return std::atoi(row->textForKey(key).c_str()); }

    // A hero of the profession and level wearing, in every slot, the plain piece of its profession
    // with the highest level it may wear (quality 0: no rolled attributes).
    engine::RefPtr<RQHero> outfittedHero(int profession, int level) {
        engine::RefPtr<RQHero> hero(new RQHero(0, "Tester", profession, level));
        hero->release();
        std::map<int, std::pair<int, const engine::Dictionary*>> best;  // type -> (level, row)
        const engine::Dictionary* table = data()->equipmentTable;
        for (std::size_t id = 0; id < table->count(); ++id) {
            const engine::Dictionary* row = table->dictionaryForKey(std::to_string(id));
            if (!row || number(row, "suitId") != -1 || number(row, "profession") != profession) continue;
            const int pieceLevel = number(row, "level"), type = number(row, "equipmenttype");
            if (pieceLevel <= level && (!best.count(type) || best[type].first < pieceLevel)) {
                best[type] = {pieceLevel, row};
            }
        }
        for (const auto& [type, entry] : best) {
            engine::RefPtr<RQEquipment> piece(new RQEquipment(entry.second, 0, 0, 0));
            piece->release();
            EXPECT_TRUE(hero->loadEquipment(piece.get(), false)) << "profession " << profession << " type " << type;
        }
        return hero;
    }

    // Expected hits (average roll, no criticals, dodges or skills) the attacker needs on the target.
    static double hitsToBeat(int attackerMin, int attackerMax, int attackerBreak, int targetDefend, int targetHp) {
        const int d = targetDefend - attackerBreak;
        const double factor = d >= 0 ? std::max(0.0, 1.0 - 0.0006 * d) : 1.0 + 0.002 * -d;
        return std::ceil(targetHp / std::max(1.0, (attackerMin + attackerMax) / 2.0 * factor));
    }
};

TEST_F(ShippedPack, LoadsThroughTheGameDataAndPassesTheDigestTest) {
    RQDataBase* game = data();
    EXPECT_TRUE(game->getIsFileNotModify()) << "the built-in digests are those of the shipped tables";
    EXPECT_EQ(game->towerTable->count(), 80u);
    EXPECT_EQ(game->skillTable->count(), 41u);
    EXPECT_EQ(game->buffTable->count(), 28u);
    EXPECT_EQ(game->itemTable->count(), 7u);
    EXPECT_GE(game->monsterTable->count(), 49u * 4);
    EXPECT_NE(game->skillDescribe->dictionaryForKey("skill12"), nullptr);
    EXPECT_NE(game->taskTable->dictionaryForKey("tower"), nullptr);
}

TEST_F(ShippedPack, HeroesOfTheBoardsLevelWinItsFightsFromFullHealth) {
    RQDataBase* game = data();
    const engine::Dictionary* monsters = game->monsterTable;
    std::map<int, int> expectedLevel;  // board (mapid) -> level of its ordinary monsters
    for (std::size_t id = 1; id <= monsters->count(); ++id) {
        const engine::Dictionary* row = monsters->dictionaryForKey(std::to_string(id));
        ASSERT_NE(row, nullptr);
        if (number(row, "monstertype") == 0 && !expectedLevel.count(number(row, "mapid")))
            expectedLevel[number(row, "mapid")] = number(row, "level");
    }
    for (int profession = 0; profession <= 4; ++profession) {  // the professions a player can create
        std::map<int, engine::RefPtr<RQHero>> heroes;
        for (std::size_t id = 1; id <= monsters->count(); ++id) {
            const engine::Dictionary* row = monsters->dictionaryForKey(std::to_string(id));
            engine::RefPtr<RQEnemy> enemy(new RQEnemy(row));
            enemy->release();
            const int level = expectedLevel[enemy->getMapid()];
            if (!heroes.count(level)) heroes[level] = outfittedHero(profession, level);
            RQHero* hero = heroes[level].get();
            const double heroHits = hitsToBeat(hero->getMinAttack(), hero->getMaxAttack(), hero->getBreakDef(),
                                               enemy->getDefend(), enemy->getHp());
            const double enemyHits = hitsToBeat(enemy->getMinAttack(), enemy->getMaxAttack(), enemy->getBreakDef(),
                                                hero->getDefend(), hero->getHp());
            // Ordinary monsters fall well before the hero does; a boss may be a little more than an
            // even fight for the weaker professions in plain gear, before skills, rolled attributes,
            // upgrades and mercenaries tip it (the balance check plays the real fights).
            const double margin = enemy->getMonstertype() <= 1 ? 2.0 : 0.65;
            EXPECT_GE(enemyHits, margin * heroHits)
                << enemy->getRoleName() << " (board " << enemy->getMapid() + 1 << ") against profession " << profession
                << " at level " << level << ": " << heroHits << " hits to win, " << enemyHits << " to lose";
        }
    }
}

}  // namespace
