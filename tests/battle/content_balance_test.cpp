// The shipped tables against a player's road. One new player of each profession that role
// creation offers plays every board once, in order, alone: on each board the hero gathers the
// experience and gold of the fights the dice bring on its road and meets every boss standing on
// it; between boards the hero buys in town the best piece for each slot that the shop sells at
// the hero's level and that the gold pays for. Every boss fight is simulated by the battle itself,
// once per player, from full HP and SP: a first try. The bosses of every board must be won at
// least about half the time, and the tower's early floors, fought by the same heroes when they
// stand at the board of the floor's level, must not be far easier than that board's last boss.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/base/string_object.h"
#include "engine/resources/plist_reader.h"
#include "src/battle/battle_layer.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/links/links.h"
#include "src/core/shared_constants.h"
#include "src/link_whole_game.h"
#include "src/model/enemy.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/presentation/rq_action_manage.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/board_fight_plan.h"
#include "src/screens/front/role_creation_tables.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fresh_account.h"

namespace {

// Board event ids that start a fight, and the monster kind each brings as its own.
constexpr int kFightSquare = 12;
constexpr int kBossSquare = 2;
constexpr int kLastBossSquare = 11;
constexpr int kRandomEventSquare = 13;
constexpr int kOrdinaryKind = 0;
constexpr int kEventMonsterKind = 1;
constexpr int kBossKind = 2;
constexpr int kLastBossKind = 3;
// A random event is a monster fight one time in five (weight 20 of 100).
constexpr double kRandomEventMonsterShare = 0.20;
// Shop offers are quality 0, 2, 3 or 4; the best is tried first.
constexpr std::array<int, 4> kQualitiesBestFirst{4, 3, 2, 0};
constexpr int kSlotCount = 6;
// The early tower floors fought against the board of their level.
constexpr std::array<int, 4> kEarlyTowerFloors{5, 10, 15, 20};

// "About half": a boss won by fewer than two of the five players fails.
constexpr double kLeastFirstTryWinRate = 0.4;
// The tower floor may leave the hero with more HP than the board's last boss does, but not with
// most of it when the board's fight is a near thing.
constexpr double kMostTowerEaseOverBoard = 0.45;

std::string assetFile(const std::string& relative) { return std::string(RQ_ASSET_BUILD_DIR) + "/" + relative; }

using Cell = std::pair<int, int>;

// The event ids of a board's road from the square after the start to the last boss, taking the
// first way at every fork.
std::vector<int> roadEvents(const std::string& mapName) {
    std::vector<int> events;
    engine::Dictionary* map = engine::plist::dictionaryWithContentsOfFile(assetFile("ChessBoardRes/map/" + mapName));
    const engine::Dictionary* walk = map ? map->dictionaryForKey("walkWay") : nullptr;
    if (walk == nullptr) return events;
    std::map<Cell, std::pair<int, std::vector<Cell>>> ways;
    Cell at{-1, -1};
    for (const auto& [key, value] : *walk) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(value.get());
        if (entry == nullptr) continue;
        const engine::Point p = GameTools::pointFromString(entry->textForKey("curPoint"));
        const Cell cell{static_cast<int>(p.x), static_cast<int>(p.y)};
        auto& way = ways[cell];
        way.first = GameTools::intForKey("eventId", entry);
        if (const auto* next = entry->objectAs<engine::Array>("nextPoint")) {
            for (std::size_t i = 0; i < next->count(); ++i) {
                if (const auto* text = next->objectAs<engine::String>(i)) {
                    const engine::Point n = GameTools::pointFromString(text->getString());
                    way.second.emplace_back(static_cast<int>(n.x), static_cast<int>(n.y));
                }
            }
        }
        if (way.first == 1) at = cell;
    }
    for (std::size_t steps = 0; steps <= ways.size() && ways.count(at) && !ways[at].second.empty(); ++steps) {
        at = ways[at].second.front();
        if (!ways.count(at)) break;
        events.push_back(ways[at].first);
        if (events.back() == kLastBossSquare) break;
    }
    return events;
}

// The chance that a token standing still lands on the square k steps ahead, for a die of 1 to 6.
double landingChance(int k) {
    static std::vector<double> chance{1.0};
    while (static_cast<int>(chance.size()) <= k) {
        const int n = static_cast<int>(chance.size());
        double sum = 0;
        for (int face = 1; face <= 6 && face <= n; ++face) sum += chance[static_cast<std::size_t>(n - face)];
        chance.push_back(sum / 6.0);
    }
    return chance[static_cast<std::size_t>(k)];
}

struct Tally {
    int fights = 0;
    int wins = 0;
    double hpLeft = 0;  // shares of maximum HP left at the end, 0 for a loss
    void add(bool won, double share) {
        ++fights;
        wins += won ? 1 : 0;
        hpLeft += won ? share : 0.0;
    }
    double winRate() const { return fights == 0 ? 1.0 : static_cast<double>(wins) / fights; }
    double meanHpLeft() const { return fights == 0 ? 0.0 : hpLeft / fights; }
};

struct BoardRecord {
    int monsterLevel = 0;  // the level of the board's ordinary monsters
    int bossLevel = 0;
    int lastBossLevel = 0;
    int heroLevels = 0;  // summed over the players, as they met the last boss
    Tally boss;
    Tally lastBoss;
    std::map<int, Tally> towerFloors;
};

class ContentBalance : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<rqtest::EngineHarness>();
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        rqtest::startFreshAccount(39);
        clearLinks();
        linkWholeGame();
        BattleLayer::initStaticData();
        engine::AutoreleasePool::push();
    }

    void TearDown() override {
        engine::AutoreleasePool::pop();
        RQActionManage::purgeActionManage();
        BattleLayer::initStaticData();
        rqtest::endFreshAccount();
        harness.reset();
        clearLinks();
    }

    // A new hero as role creation makes it for the role index, with the shop tutorial's armour.
    RQHero* newPlayer(int roleIndex, int& gold) {
        RQDataBase* data = RQDataBase::sharedDataBase();
        delete data->mainHero;
        data->mainHero = nullptr;
        data->createHero(roleIndex % 2, "Player", roleIndex / 2, role_creation::startingSkill(roleIndex, 0),
                         role_creation::startingSkill(roleIndex, 1));
        RQHero* hero = data->getHero();
        gold = data->getGoldNum();
        if (RQEquipment* armour = data->creatEquipmentWith(10, -1, 2, 0)) {
            if (gold >= armour->goldPrice && hero->loadEquipment(armour, false)) gold -= armour->goldPrice;
            armour->release();
        }
        return hero;
    }

    // Each slot in turn, the weapon first: the piece of the highest level the shop offers for the
    // hero that the hero may wear, in the best quality the gold pays for, when it beats the worn one.
    static void shop(RQHero* hero, int& gold) {
        RQDataBase* data = RQDataBase::sharedDataBase();
        const int band = (hero->getLevel() - 1) / 10;
        const std::vector<int> offerLevels = band <= 0 ? std::vector<int>{10} : std::vector<int>{(band + 1) * 10, band * 10};
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const RQEquipment* worn = hero->getEquipmentList()[static_cast<std::size_t>(slot)];
            for (const int offerLevel : offerLevels) {
                bool bought = false;
                bool wearable = false;
                for (const int quality : kQualitiesBestFirst) {
                    RQEquipment* piece = data->creatEquipmentWith(offerLevel, hero->getProfession(), slot, quality);
                    if (piece == nullptr) break;
                    engine::RefPtr<RQEquipment> held(piece);
                    piece->release();
                    if (!hero->canEquipment(piece)) break;
                    wearable = true;
                    const bool better = worn == nullptr || piece->level > worn->level ||
                                        (piece->level == worn->level && piece->quality > worn->quality);
                    if (!better) break;
                    if (piece->goldPrice > gold) continue;
                    if (hero->loadEquipment(piece, false)) {
                        gold -= piece->goldPrice;
                        bought = true;
                    }
                    break;
                }
                if (bought || wearable) break;
            }
        }
    }

    // One fight from full HP and SP; whether it was won and the share of HP left.
    static std::pair<bool, double> fight(RQHero* hero, const std::vector<RQEnemy*>& foes, int returnScene) {
        hero->setCurrentHp(hero->getHp());
        hero->setCurrentSp(hero->getSp());
        engine::AutoreleasePool::push();
        BattleLayer* layer = BattleLayer::layerWithRoles({hero}, foes, false, 1, returnScene, false);
        const bool won = layer != nullptr && layer->bolWin;
        engine::AutoreleasePool::pop();
        const double share = hero->getHp() > 0 ? static_cast<double>(hero->getCurrentHp()) / hero->getHp() : 0.0;
        return {won, share};
    }

    static std::vector<RQEnemy*> boardEnemies(int flatLevel, int kind) {
        std::vector<RQEnemy*> foes;
        for (const int k : boardFightEnemyKinds(flatLevel, kind)) {
            if (RQEnemy* enemy = RQDataBase::sharedDataBase()->getEnemyFrom(flatLevel - 1, k)) foes.push_back(enemy);
        }
        return foes;
    }

    static int rewardOf(const std::vector<RQEnemy*>& foes, bool experience) {
        int sum = 0;
        for (RQEnemy* foe : foes) sum += experience ? foe->getExp() : foe->getGold();
        return sum;
    }

    // Credits the experience gathered so far; levels up as the result screen and its panels do.
    static void credit(RQHero* hero, double& experience) {
        const int whole = static_cast<int>(experience);
        experience -= whole;
        hero->addExp(whole);
        while (!hero->addExp(0).empty()) {
        }
    }

    std::unique_ptr<rqtest::EngineHarness> harness;
};

TEST_F(ContentBalance, EveryBossIsWonAboutHalfTheTimeAtTheFirstTryAndTheEarlyTowerIsNoEasier) {
    const std::vector<std::string> maps = boardMapNames();
    ASSERT_FALSE(maps.empty());
    RQDataBase* data = RQDataBase::sharedDataBase();
    std::vector<BoardRecord> boards(maps.size());
    std::vector<std::vector<int>> roads(maps.size());
    for (std::size_t b = 0; b < maps.size(); ++b) {
        const int flat = static_cast<int>(b) + 1;
        roads[b] = roadEvents(maps[b]);
        ASSERT_FALSE(roads[b].empty()) << maps[b];
        ASSERT_EQ(roads[b].back(), kLastBossSquare) << maps[b] << ": the road must end at the last boss";
        RQEnemy* ordinary = data->getEnemyFrom(flat - 1, kOrdinaryKind);
        RQEnemy* boss = data->getEnemyFrom(flat - 1, kBossKind);
        RQEnemy* lastBoss = data->getEnemyFrom(flat - 1, kLastBossKind);
        ASSERT_TRUE(ordinary && boss && lastBoss) << "board " << flat;
        boards[b].monsterLevel = ordinary->getLevel();
        boards[b].bossLevel = boss->getLevel();
        boards[b].lastBossLevel = lastBoss->getLevel();
    }
    // Each early floor is fought at the first board whose monsters reach its level.
    std::map<std::size_t, std::vector<int>> floorsAtBoard;
    for (const int floor : kEarlyTowerFloors) {
        RQEnemy* guard = data->getEnemyFromTower(floor);
        ASSERT_NE(guard, nullptr) << "floor " << floor;
        const int level = guard->getLevel();
        guard->release();
        const auto at = std::find_if(boards.begin(), boards.end(), [&](const BoardRecord& r) { return r.monsterLevel >= level; });
        ASSERT_NE(at, boards.end()) << "no board reaches the level of floor " << floor;
        floorsAtBoard[static_cast<std::size_t>(at - boards.begin())].push_back(floor);
    }

    const int players = role_creation::kLastCreatableProfession + 1;
    for (int roleIndex = 0; roleIndex <= 2 * role_creation::kLastCreatableProfession; roleIndex += 2) {
        int gold = 0;
        RQHero* hero = newPlayer(roleIndex + (roleIndex / 2) % 2, gold);
        ASSERT_NE(hero, nullptr);
        for (std::size_t b = 0; b < maps.size(); ++b) {
            const int flat = static_cast<int>(b) + 1;
            shop(hero, gold);
            double experience = 0;
            int stepsSinceStop = 0;
            bool bossMet = false;
            for (const int event : roads[b]) {
                ++stepsSinceStop;
                if (event == kBossSquare || event == kLastBossSquare) {
                    credit(hero, experience);
                    const bool last = event == kLastBossSquare;
                    const std::vector<RQEnemy*> foes = boardEnemies(flat, last ? kLastBossKind : kBossKind);
                    // Later bosses of the same board are the same monsters: only the first is a first try.
                    if (last || !bossMet) {
                        const auto [won, hpLeft] = fight(hero, foes, 0);
                        (last ? boards[b].lastBoss : boards[b].boss).add(won, hpLeft);
                    }
                    bossMet = bossMet || !last;
                    experience += rewardOf(foes, true);
                    gold += rewardOf(foes, false);
                    stepsSinceStop = 0;
                    continue;
                }
                double chance = landingChance(stepsSinceStop);
                int kind = kOrdinaryKind;
                if (event == kRandomEventSquare) {
                    chance *= kRandomEventMonsterShare;
                    kind = kEventMonsterKind;
                } else if (event != kFightSquare) {
                    continue;
                }
                const std::vector<RQEnemy*> foes = boardEnemies(flat, kind);
                experience += chance * rewardOf(foes, true);
                gold += static_cast<int>(chance * rewardOf(foes, false));
            }
            boards[b].heroLevels += hero->getLevel();
            for (const int floor : floorsAtBoard[b]) {
                RQEnemy* guard = data->getEnemyFromTower(floor);
                const auto [won, hpLeft] = fight(hero, {guard}, 3);
                guard->release();
                boards[b].towerFloors[floor].add(won, hpLeft);
            }
            credit(hero, experience);
        }
    }

    std::printf("board  levels(monster/boss/last)  hero  boss won  last boss won  HP left  tower\n");
    for (std::size_t b = 0; b < boards.size(); ++b) {
        const BoardRecord& r = boards[b];
        std::string tower;
        for (const auto& [floor, tally] : r.towerFloors) {
            tower += " floor " + std::to_string(floor) + ": " + std::to_string(tally.wins) + "/" + std::to_string(tally.fights) +
                     " HP left " + std::to_string(static_cast<int>(100 * tally.meanHpLeft())) + "%";
        }
        std::printf("%5zu  %2d/%2d/%2d  %5.1f  %d/%d  %d/%d  %3d%%%s\n", b + 1, r.monsterLevel, r.bossLevel, r.lastBossLevel,
                    static_cast<double>(r.heroLevels) / players, r.boss.wins, r.boss.fights, r.lastBoss.wins,
                    r.lastBoss.fights, static_cast<int>(100 * r.lastBoss.meanHpLeft()), tower.c_str());
    }
    for (std::size_t b = 0; b < boards.size(); ++b) {
        const BoardRecord& r = boards[b];
        if (r.boss.fights > 0) {
            EXPECT_GE(r.boss.winRate(), kLeastFirstTryWinRate) << "board " << b + 1 << ": its level-" << r.bossLevel
                                                               << " boss is won " << r.boss.wins << " of " << r.boss.fights;
        }
        EXPECT_GE(r.lastBoss.winRate(), kLeastFirstTryWinRate) << "board " << b + 1 << ": its level-" << r.lastBossLevel
                                                               << " last boss is won " << r.lastBoss.wins << " of "
                                                               << r.lastBoss.fights;
        for (const auto& [floor, tally] : r.towerFloors) {
            EXPECT_LE(tally.meanHpLeft() - r.lastBoss.meanHpLeft(), kMostTowerEaseOverBoard)
                << "tower floor " << floor << " is far easier than board " << b + 1 << " of its level";
        }
    }
}

}  // namespace
