// Equipment drops of defeated board enemies: bosses of type 3 first roll for a suit piece, then
// every enemy rolls its monster type's quality tiers.
#include <array>

#include "src/core/game_tools_random.h"
#include "src/model/enemy.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/game_data_internal.h"
#include "src/save/rq_data_base.h"

using game_data::rowInt;

namespace {

// Chances are parts of a roll out of 100, and types holds the equipment type won at the same
// position.
struct BossBand {
    std::array<float, 3> chances;
    std::array<int, 3> types;
};

// The first level of each boss band; a boss below the first has none.
constexpr std::array<int, 11> kBandThresholds = {12, 22, 29, 32, 39, 42, 49, 52, 59, 62, 69};
// Indexed by bossBand, so it needs one row for each threshold and in the same order.
constexpr std::array<BossBand, 11> kBossBands = {{
    {{20, 10, 5}, {5, 1, 2}},
    {{5, 2, 1}, {3, 5, 4}},
    {{5, 2, 1}, {3, 5, 4}},
    {{4, 2, 1}, {5, 2, 3}},
    {{4, 2, 1}, {4, 1, 1}},
    {{3, 1, 1}, {3, 1, 1}},
    {{3, 1, 1}, {3, 1, 1}},
    {{4, 2, 1}, {5, 2, 3}},
    {{4, 2, 1}, {4, 1, 1}},
    {{3, 1, 1}, {3, 1, 1}},
    {{3, 1, 1}, {3, 1, 1}},
}};

// Counts the thresholds reached. Level 30 passes 12, 22 and 29, which gives band 2; a level below
// 12 gives -1, and the caller then skips the suit roll.
int bossBand(int level) {
    int reached = 0;
    for (int threshold : kBandThresholds) {
        if (level >= threshold) ++reached;
    }
    return reached - 1;
}

struct Tier {
    float chance;
    int quality;
};

// The quality of an ordinary drop for the roll r, or -1 for none.
int dropQuality(int monsterType, float r, float m, float bonus) {
    std::array<Tier, 4> tiers{};
    int count = 0;
    switch (monsterType) {
        case 0:
            tiers = {{{5 * m + bonus, 0}, {2 * m + bonus, 2}, {m, 3}}};
            count = 3;
            break;
        case 1:
            // The chances add up in order. With m = 1 and no bonus, a roll under 30 gives quality
            // 0, under 40 quality 2, under 45 quality 3, under 46 quality 4, and anything higher
            // gives no drop.
            tiers = {{{30 * m + bonus, 0}, {10 * m + bonus, 2}, {5 * m + bonus, 3}, {m, 4}}};
            count = 4;
            break;
        case 3:
            // The closing 1000 catches whatever roll is left, so this type and the default always
            // drop something. The bonus plays no part in either.
            tiers = {{{30 * m, 2}, {45 * m, 2}, {22 * m, 3}, {1000, 4}}};
            count = 4;
            break;
        default:
            tiers = {{{30 * m, 0}, {45 * m, 2}, {22 * m, 3}, {1000, 4}}};
            count = 4;
            break;
    }
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += tiers[i].chance;
        if (r < sum) return tiers[i].quality;
    }
    return -1;
}

}  // namespace

// Returns a new piece that the caller owns, or null when nothing drops or no table row fits.
RQEquipment* RQDataBase::getRandomEquipmentBy(RQEnemy* enemy, int bonus) {
    if (!enemy || !mainHero || !equipmentTable) return nullptr;
    const float m = getDays_Vip_reward() <= 0 ? 1.5f : 1.0f;
    const int monsterType = enemy->getMonstertype();
    const int heroProfession = mainHero->getProfession();

    if (monsterType == 3) {
        const float r = GameTools::getRandom(100);
        const int band = bossBand(enemy->getLevel());
        if (band >= 0) {
            const BossBand& chances = kBossBands[band];
            float sum = 0;
            int type = -1;
            for (int i = 0; i < 3 && type < 0; ++i) {
                sum += chances.chances[i] * m;
                if (r < sum) type = chances.types[i];
            }
            if (type >= 0) {
                // Each profession has its own block of 20 suit numbers: profession 2 in band 3
                // looks for suit 43.
                const int suitId = heroProfession * 20 + band;
                const int key = game_data::firstRowWhere(equipmentTable, [&](const engine::Dictionary& row) {
                    return rowInt(row, "profession") == heroProfession && rowInt(row, "suitId") == suitId &&
                           rowInt(row, "equipmenttype") == type;
                });
                // Once a suit type has been rolled the method ends here; a missing row gives null
                // and does not fall through to the ordinary drop.
                return key < 0 ? nullptr : new RQEquipment(equipmentTable->dictionaryForKey(std::to_string(key)), key, 4, 0);
            }
        }
    }

    const int quality = dropQuality(monsterType, GameTools::getRandom(100), m, static_cast<float>(bonus));
    if (quality < 0) return nullptr;
    const float ownChance = monsterType <= 1 ? 70.0f : 80.0f;
    int profession = heroProfession;
    if (GameTools::getRandom(100) >= ownChance) {
        profession = GameTools::getIntRandom(6);
        // Swapping a repeat of the hero's profession for 6 ensures that, for a hero of any other
        // profession, this branch yields a foreign piece.
        if (profession == heroProfession) profession = 6;
    }
    const int type = GameTools::getIntRandom(0, 5);
    // Levels 31 to 40 all give 30 plus the type's unlock level. A suitId of -1 in the search below
    // keeps suit pieces out.
    const int level = 10 * ((enemy->getLevel() - 1) / 10) + game_data::equipTypeUnlockLevel[type];
    const int key = game_data::firstRowWhere(equipmentTable, [&](const engine::Dictionary& row) {
        return rowInt(row, "profession") == profession && rowInt(row, "level") == level &&
               rowInt(row, "equipmenttype") == type && rowInt(row, "suitId") == -1;
    });
    return key < 0 ? nullptr : new RQEquipment(equipmentTable->dictionaryForKey(std::to_string(key)), key, quality, 0);
}
