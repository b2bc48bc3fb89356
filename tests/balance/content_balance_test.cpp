// The shipped tables against a player's road. New players of each profession that role creation
// offers, each with dice of its own, play every board once, in order, alone: on a board the hero
// rolls its way from the start to the last boss, taking the first way at every fork, and fights
// what the dice bring with the battle itself, its HP carried from fight to fight, hurt and healed
// by the squares it lands on; each fight pays its experience and gold as the result screen does.
// A lost fight fails the board's first try; the player tries that fight again and walks on. Between
// boards the hero buys in town the best piece for each slot that the shop sells at its level and
// that its gold pays for. From the fourth board on (the first three are the tutorial's) every board
// must be neither a wall nor a walk-over, the hero must keep to its monsters' level, and gold must
// neither hold back the gear of a new band nor pile up. The tower's floors must grow harder with
// their height: heroes in the shop's best gear of their level climb from the first floor, each
// floor from full HP as a run fights them, until the first loss.
//
// The players are split into shards by their dice (one test each, so that CTest runs them side by
// side); each shard writes what its players met, and the check over all of them reads every shard.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/base/string_object.h"
#include "engine/resources/plist_reader.h"
#include "src/battle/battle_layer.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/links/links.h"
#include "src/core/shared_constants.h"
#include "src/link_whole_game.h"
#include "src/model/enemy.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/presentation/rq_action_manage.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/board_fight_plan.h"
#include "src/screens/front/role_creation_tables.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fresh_account.h"

namespace {

// Board event ids, as the board's event table numbers them.
constexpr int kBossSquare = 2;
constexpr int kHurtSquares[] = {4, 14, 16};
constexpr int kRecoverSquare = 5;
constexpr int kLastBossSquare = 11;
constexpr int kFightSquare = 12;
constexpr int kRandomEventSquare = 13;
// The recovery square heals 70 to 80 % of HP and SP; a hurt square takes 10 % of HP, never the last point.
constexpr int kRecoverMost = 80;
constexpr int kHurtShare = 10;
// A random event is a monster fight one time in five (weight 20 of 100).
constexpr int kRandomEventMonsterPercent = 20;
constexpr int kOrdinaryKind = 0;
constexpr int kEventMonsterKind = 1;
constexpr int kBossKind = 2;
constexpr int kLastBossKind = 3;
// Shop offers are quality 0, 2, 3 or 4; the best is tried first.
constexpr std::array<int, 4> kQualitiesBestFirst{4, 3, 2, 0};
constexpr int kBestQuality = 4;
constexpr int kSlotCount = 6;
constexpr int kLevelCap = 70;
// The level at which the hub opens the tower.
constexpr int kTowerOpeningLevel = 22;

// The band a fair board keeps to, from the first board after the tutorial's.
constexpr int kFirstBandedBoard = 4;
constexpr double kLeastWalkWinRate = 0.50;
constexpr double kMostWalkWinRate = 0.95;
constexpr double kLeastProfessionWinRate = 0.25;
constexpr double kLeastMedianHpLeft = 0.15;
constexpr double kMostMedianHpLeft = 0.70;
constexpr int kMostLevelGap = 3;
// Gold held in town is at most about two full sets of the best pieces the shop offers the hero.
constexpr double kMostBestSetsHeld = 2.5;
// The best weapon of a band is worn within this many boards of the hero entering the band.
constexpr int kMostBoardsToBestWeapon = 3;
// The last map group, the only one whose boards the cap may be reached on.
constexpr int kFirstBoardOfLastGroup = 46;

// Dice of the players: each shard plays every profession with its own seeds.
constexpr int kShardCount = RQ_BALANCE_SHARDS;
constexpr int kSeedsPerShard = 1;
// Tower climbers: the tower's opening level, then on to the cap.
constexpr std::array<int, 7> kClimberLevels{kTowerOpeningLevel, 30, 40, 50, 60, 65, 70};
constexpr int kTowerFloorCount = 80;
// A few floors, not half the tower, for a hero of the opening level.
constexpr int kLeastOpeningFloors = 1;
constexpr int kMostOpeningFloors = 10;
// The top floors want a hero near the cap: none below this level clears the tower's last floors.
constexpr int kNearCapLevel = 65;
constexpr int kTopFloors = 70;

std::string assetFile(const std::string& relative) { return std::string(RQ_ASSET_BUILD_DIR) + "/" + relative; }
std::string shardFile(int shard) {
    return std::string(RQ_BALANCE_RESULTS_DIR) + "/content_balance_shard_" + std::to_string(shard) + ".txt";
}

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

// What one player met on one board.
struct BoardTry {
    int levelIn = 0;
    int levelOut = 0;
    bool won = false;
    double hpLeft = 0;  // share of maximum HP after the last boss, 0 when it was lost
    int goldHeld = 0;   // in town before the board's shopping
    int bestSetPrice = 0;
    bool bestWeaponWorn = false;  // a best-quality weapon of the hero's band, after shopping
};

// One line per try: shard-independent text, so that the check over all shards reads them back.
std::string tryLine(int board, int profession, const BoardTry& t) {
    std::ostringstream line;
    line << board << ' ' << profession << ' ' << t.levelIn << ' ' << t.levelOut << ' ' << (t.won ? 1 : 0) << ' '
         << t.hpLeft << ' ' << t.goldHeld << ' ' << t.bestSetPrice << ' ' << (t.bestWeaponWorn ? 1 : 0);
    return line.str();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int bandOf(int level) { return (level - 1) / 10; }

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
        GameTools::clearFixedRandomSeed();
        engine::AutoreleasePool::pop();
        RQActionManage::purgeActionManage();
        BattleLayer::initStaticData();
        rqtest::endFreshAccount();
        harness.reset();
        clearLinks();
    }

    // A new hero as role creation makes it for the role index, with the shop tutorial's armour.
    static RQHero* newPlayer(int roleIndex, int& gold) {
        RQDataBase* data = RQDataBase::sharedDataBase();
        data->deleteHero();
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

    // The role index of the player of profession p: the sexes alternate.
    static int roleIndexOf(int profession) { return 2 * profession + profession % 2; }

    static std::vector<int> offerLevels(RQHero* hero) {
        const int band = bandOf(hero->getLevel());
        return band <= 0 ? std::vector<int>{10} : std::vector<int>{(band + 1) * 10, band * 10};
    }

    // The best-quality piece of the highest level the shop offers the hero for the slot that the
    // hero may wear; null when there is none.
    static engine::RefPtr<RQEquipment> bestOffer(RQHero* hero, int slot) {
        RQDataBase* data = RQDataBase::sharedDataBase();
        for (const int offerLevel : offerLevels(hero)) {
            RQEquipment* piece = data->creatEquipmentWith(offerLevel, hero->getProfession(), slot, kBestQuality);
            if (piece == nullptr) continue;
            engine::RefPtr<RQEquipment> held(piece);
            piece->release();
            if (hero->canEquipment(piece)) return held;
        }
        return {};
    }

    static int bestSetPrice(RQHero* hero) {
        int price = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (const engine::RefPtr<RQEquipment> piece = bestOffer(hero, slot)) price += piece->goldPrice;
        }
        return price;
    }

    // Each slot in turn, the weapon first: the piece of the highest level the shop offers for the
    // hero that the hero may wear, in the best quality the gold pays for, when it beats the worn one.
    static void shop(RQHero* hero, int& gold) {
        RQDataBase* data = RQDataBase::sharedDataBase();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const RQEquipment* worn = hero->getEquipmentList()[static_cast<std::size_t>(slot)];
            for (const int offerLevel : offerLevels(hero)) {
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

    static bool wearsBestWeaponOfBand(RQHero* hero) {
        const RQEquipment* weapon = hero->getEquipmentList()[0];
        return weapon != nullptr && weapon->quality == kBestQuality && bandOf(weapon->level) == bandOf(hero->getLevel());
    }

    // One fight from the HP and SP the hero has, on its own dice; whether it was won.
    static bool fight(RQHero* hero, const std::vector<RQEnemy*>& foes, long seed, int returnScene) {
        GameTools::setFixedRandomSeed(seed);
        engine::AutoreleasePool::push();
        BattleLayer* layer = BattleLayer::layerWithRoles({hero}, foes, false, 1, returnScene, false);
        const bool won = layer != nullptr && layer->bolWin;
        engine::AutoreleasePool::pop();
        return won;
    }

    static std::vector<RQEnemy*> boardEnemies(int flatLevel, int kind) {
        std::vector<RQEnemy*> foes;
        for (const int k : boardFightEnemyKinds(flatLevel, kind)) {
            if (RQEnemy* enemy = RQDataBase::sharedDataBase()->getEnemyFrom(flatLevel - 1, k)) foes.push_back(enemy);
        }
        return foes;
    }

    // Pays a won fight as the result screen does, levelling up (and so healing) as its panels do.
    static void pay(RQHero* hero, const std::vector<RQEnemy*>& foes, int& gold) {
        int experience = 0;
        for (RQEnemy* foe : foes) {
            experience += foe->getExp();
            gold += foe->getGold();
        }
        hero->addExp(experience);
        while (!hero->addExp(0).empty()) {
        }
    }

    static void restore(RQHero* hero) {
        hero->setCurrentHp(hero->getHp());
        hero->setCurrentSp(hero->getSp());
    }

    // One walk of a board from full HP to its last boss.
    static BoardTry walk(RQHero* hero, int flat, const std::vector<int>& road, std::mt19937& dice, int& gold) {
        BoardTry result;
        result.won = true;
        restore(hero);
        long fights = 0;
        const long seedBase = static_cast<long>(dice() % 1000000) * 1000;
        std::size_t position = 0;
        bool started = false;
        while (true) {
            const int face = static_cast<int>(dice() % 6) + 1;
            for (int step = 0; step < face && position + 1 < road.size(); ++step) {
                position = started ? position + 1 : 0;
                started = true;
                if (road[position] == kBossSquare || road[position] == kLastBossSquare) break;
            }
            const int event = road[position];
            int kind = -1;
            if (event == kFightSquare) kind = kOrdinaryKind;
            if (event == kBossSquare) kind = kBossKind;
            if (event == kLastBossSquare) kind = kLastBossKind;
            if (event == kRandomEventSquare && static_cast<int>(dice() % 100) < kRandomEventMonsterPercent) {
                kind = kEventMonsterKind;
            }
            if (std::find(std::begin(kHurtSquares), std::end(kHurtSquares), event) != std::end(kHurtSquares)) {
                hero->setCurrentHp(std::max(1, hero->getCurrentHp() - kHurtShare * hero->getHp() / 100));
            }
            if (event == kRecoverSquare) {
                const int p = kRecoverMost - static_cast<int>(dice() % 11);
                hero->setCurrentHp(std::min(hero->getHp(), hero->getCurrentHp() + p * hero->getHp() / 100));
                hero->setCurrentSp(std::min(hero->getSp(), hero->getCurrentSp() + p * hero->getSp() / 100));
            }
            if (kind < 0) continue;
            const std::vector<RQEnemy*> foes = boardEnemies(flat, kind);
            const bool won = fight(hero, foes, seedBase + fights++, 0);
            const double share = hero->getHp() > 0 ? static_cast<double>(hero->getCurrentHp()) / hero->getHp() : 0.0;
            if (!won) {
                // Tried again from full HP (the result screen's try-again) and won.
                result.won = false;
                restore(hero);
            }
            pay(hero, foes, gold);
            if (kind == kLastBossKind) {
                result.hpLeft = won ? share : 0.0;
                return result;
            }
        }
    }

    // A new player's campaign over every board; a line per board into the shard's file.
    void playCampaign(int profession, unsigned seed, const std::vector<std::vector<int>>& roads, std::ostream& out) {
        std::mt19937 dice(seed);
        int gold = 0;
        RQHero* hero = newPlayer(roleIndexOf(profession), gold);
        ASSERT_NE(hero, nullptr);
        for (std::size_t b = 0; b < roads.size(); ++b) {
            const int flat = static_cast<int>(b) + 1;
            const int goldHeld = gold;
            const int setPrice = bestSetPrice(hero);
            shop(hero, gold);
            const bool bestWeapon = wearsBestWeaponOfBand(hero);
            const int levelIn = hero->getLevel();
            BoardTry t = walk(hero, flat, roads[b], dice, gold);
            t.levelIn = levelIn;
            t.levelOut = hero->getLevel();
            t.goldHeld = goldHeld;
            t.bestSetPrice = setPrice;
            t.bestWeaponWorn = bestWeapon;
            out << tryLine(flat, profession, t) << '\n';
        }
    }

    // A new player raised to the level and dressed in the shop's best pieces for it.
    static RQHero* climber(int profession, int level) {
        int gold = 0;
        RQHero* hero = newPlayer(roleIndexOf(profession), gold);
        while (hero->getLevel() < level) {
            hero->addExp(experienceToLeaveLevel(hero->getLevel()));
            while (!hero->addExp(0).empty()) {
            }
        }
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (const engine::RefPtr<RQEquipment> piece = bestOffer(hero, slot)) hero->loadEquipment(piece.get(), false);
        }
        return hero;
    }

    // The floors a free climb clears from the first, each floor from full HP and SP.
    static int climb(RQHero* hero, long seed) {
        RQDataBase* data = RQDataBase::sharedDataBase();
        int floor = 0;
        while (floor < kTowerFloorCount) {
            engine::RefPtr<RQEnemy> guard = engine::adopt(data->getEnemyFromTower(floor + 1));
            if (!guard) break;
            restore(hero);
            if (!fight(hero, {guard.get()}, seed * 100 + floor, 3)) break;
            ++floor;
        }
        return floor;
    }

    std::unique_ptr<rqtest::EngineHarness> harness;
};

std::vector<std::vector<int>> allRoads() {
    std::vector<std::vector<int>> roads;
    for (const std::string& name : boardMapNames()) roads.push_back(roadEvents(name));
    return roads;
}

class ContentBalanceShard : public ContentBalance, public ::testing::WithParamInterface<int> {};

TEST_P(ContentBalanceShard, PlaysEveryBoardOnceInOrderWithEachProfession) {
    const std::vector<std::vector<int>> roads = allRoads();
    ASSERT_FALSE(roads.empty());
    for (std::size_t b = 0; b < roads.size(); ++b) {
        ASSERT_FALSE(roads[b].empty()) << "board " << b + 1;
        ASSERT_EQ(roads[b].back(), kLastBossSquare) << "board " << b + 1 << ": the road must end at the last boss";
    }
    const int shard = GetParam();
    std::ofstream out(shardFile(shard));
    ASSERT_TRUE(out) << shardFile(shard);
    for (int s = 0; s < kSeedsPerShard; ++s) {
        for (int profession = 0; profession <= role_creation::kLastCreatableProfession; ++profession) {
            playCampaign(profession, static_cast<unsigned>(7919 * (shard * kSeedsPerShard + s) + 104729 * profession + 1), roads,
                         out);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dice, ContentBalanceShard, ::testing::Range(0, kShardCount));

std::string percent(double share) { return std::to_string(static_cast<int>(100 * share + 0.5)) + " %"; }

TEST_F(ContentBalance, EveryBoardFromTheFourthIsNeitherAWallNorAWalkOver) {
    const std::size_t boardCount = boardMapNames().size();
    const int professions = role_creation::kLastCreatableProfession + 1;
    // tries[board][profession], boards from 0.
    std::vector<std::vector<std::vector<BoardTry>>> tries(boardCount, std::vector<std::vector<BoardTry>>(professions));
    for (int shard = 0; shard < kShardCount; ++shard) {
        std::ifstream in(shardFile(shard));
        ASSERT_TRUE(in) << shardFile(shard) << ": the shards run first";
        std::string line;
        int lines = 0;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            int board = 0, profession = 0, won = 0, bestWeapon = 0;
            BoardTry t;
            fields >> board >> profession >> t.levelIn >> t.levelOut >> won >> t.hpLeft >> t.goldHeld >> t.bestSetPrice >>
                bestWeapon;
            ASSERT_TRUE(fields && board >= 1 && board <= static_cast<int>(boardCount) && profession >= 0 &&
                        profession < professions)
                << shardFile(shard) << ": " << line;
            t.won = won != 0;
            t.bestWeaponWorn = bestWeapon != 0;
            tries[static_cast<std::size_t>(board - 1)][static_cast<std::size_t>(profession)].push_back(t);
            ++lines;
        }
        ASSERT_EQ(lines, static_cast<int>(boardCount) * professions * kSeedsPerShard) << shardFile(shard);
    }

    RQDataBase* data = RQDataBase::sharedDataBase();
    std::printf("board  monsters  level in  level out  walk won by profession  all   HP left  gold / best set\n");
    for (std::size_t b = 0; b < boardCount; ++b) {
        const int flat = static_cast<int>(b) + 1;
        RQEnemy* ordinary = data->getEnemyFrom(flat - 1, kOrdinaryKind);
        RQEnemy* boss = data->getEnemyFrom(flat - 1, kBossKind);
        RQEnemy* lastBoss = data->getEnemyFrom(flat - 1, kLastBossKind);
        ASSERT_TRUE(ordinary && boss && lastBoss) << "board " << flat;
        const int monsterLevel = ordinary->getLevel();
        std::vector<double> levelsIn, levelsOut, hpLeft, goldShare;
        int wins = 0, walks = 0;
        std::string byProfession;
        for (int p = 0; p < professions; ++p) {
            const std::vector<BoardTry>& own = tries[b][static_cast<std::size_t>(p)];
            const int ownWins = static_cast<int>(std::count_if(own.begin(), own.end(), [](const BoardTry& t) { return t.won; }));
            wins += ownWins;
            walks += static_cast<int>(own.size());
            byProfession += " " + std::to_string(ownWins) + "/" + std::to_string(own.size());
            for (const BoardTry& t : own) {
                levelsIn.push_back(t.levelIn);
                levelsOut.push_back(t.levelOut);
                hpLeft.push_back(t.hpLeft);
                goldShare.push_back(t.bestSetPrice > 0 ? static_cast<double>(t.goldHeld) / t.bestSetPrice : 0.0);
                if (flat < kFirstBoardOfLastGroup) {
                    EXPECT_LT(t.levelOut, kLevelCap) << "board " << flat << ", profession " << p
                                                     << ": the cap is reached before the last map group";
                }
                EXPECT_LE(t.goldHeld, kMostBestSetsHeld * t.bestSetPrice)
                    << "board " << flat << ", profession " << p << ": " << t.goldHeld << " gold held, more than "
                    << kMostBestSetsHeld << " best sets of " << t.bestSetPrice;
            }
            if (flat >= kFirstBandedBoard && !own.empty()) {
                EXPECT_GE(static_cast<double>(ownWins) / own.size(), kLeastProfessionWinRate)
                    << "board " << flat << ", profession " << p << ": the walk is won on " << ownWins << " of "
                    << own.size() << " first tries";
            }
        }
        const double winRate = walks == 0 ? 0.0 : static_cast<double>(wins) / walks;
        const double medianHp = median(hpLeft);
        const double levelIn = median(levelsIn);
        std::printf("%5d  %2d/%2d/%2d  %8.1f  %9.1f %s  %4s  %7s  %5.2f\n", flat, monsterLevel, boss->getLevel(),
                    lastBoss->getLevel(), levelIn, median(levelsOut), byProfession.c_str(), percent(winRate).c_str(),
                    percent(medianHp).c_str(), median(goldShare));
        if (flat < kFirstBandedBoard) continue;
        EXPECT_GE(winRate, kLeastWalkWinRate) << "board " << flat << ": the walk is won on " << percent(winRate)
                                              << " of first tries, a wall";
        EXPECT_LE(winRate, kMostWalkWinRate) << "board " << flat << ": the walk is won on " << percent(winRate)
                                             << " of first tries, a walk-over";
        EXPECT_GE(medianHp, kLeastMedianHpLeft) << "board " << flat << ": a median " << percent(medianHp)
                                                << " of HP is left after the last boss";
        EXPECT_LE(medianHp, kMostMedianHpLeft) << "board " << flat << ": a median " << percent(medianHp)
                                               << " of HP is left after the last boss";
        EXPECT_LE(std::abs(levelIn - monsterLevel), kMostLevelGap)
            << "board " << flat << ": the hero enters at level " << levelIn << " against level-" << monsterLevel
            << " monsters";
    }

    // The best weapon of each band the hero enters is bought soon after it opens.
    for (int p = 0; p < professions; ++p) {
        for (int seed = 0; seed < kShardCount * kSeedsPerShard; ++seed) {
            std::map<int, std::size_t> entered;
            std::map<int, std::size_t> bought;
            for (std::size_t b = 0; b < boardCount; ++b) {
                const BoardTry& t = tries[b][static_cast<std::size_t>(p)][static_cast<std::size_t>(seed)];
                const int band = bandOf(t.levelIn);
                entered.emplace(band, b);
                if (t.bestWeaponWorn) bought.emplace(band, b);
            }
            for (const auto& [band, board] : entered) {
                if (band == 0) continue;
                const auto at = bought.find(band);
                const std::size_t when = at == bought.end() ? boardCount : at->second;
                EXPECT_LE(when - board, static_cast<std::size_t>(kMostBoardsToBestWeapon))
                    << "board " << board + 1 << ", profession " << p << ": the best weapon of levels " << 10 * band + 1
                    << " to " << 10 * band + 10 << " is worn " << when - board << " boards after the hero reaches them";
            }
        }
    }
}

TEST_F(ContentBalance, TheTowerGrowsHarderFloorByFloor) {
    const int professions = role_creation::kLastCreatableProfession + 1;
    std::printf("hero level  floors cleared by profession\n");
    std::vector<double> medians;
    for (const int level : kClimberLevels) {
        std::vector<double> cleared;
        std::string line;
        for (int p = 0; p < professions; ++p) {
            RQHero* hero = climber(p, level);
            ASSERT_EQ(hero->getLevel(), level);

            cleared.push_back(climb(hero, 1000L * level + p));
            line += " " + std::to_string(static_cast<int>(cleared.back()));
            if (level < kNearCapLevel) {
                EXPECT_LT(cleared.back(), kTopFloors) << "a level-" << level << " hero of profession " << p << " clears "
                                                      << cleared.back() << " floors: the top floors want a hero near the cap";
            }
        }
        medians.push_back(median(cleared));
        std::printf("%10d %s\n", level, line.c_str());
    }
    EXPECT_GE(medians.front(), kLeastOpeningFloors) << "a hero of the tower's opening level clears no floor";
    EXPECT_LE(medians.front(), kMostOpeningFloors) << "a hero of the tower's opening level clears a median "
                                                   << medians.front() << " floors on a free climb";
    // Each level climbs higher than the one before, until the top floors are reached.
    for (std::size_t i = 1; i < medians.size(); ++i) {
        EXPECT_GT(medians[i], std::min(medians[i - 1], static_cast<double>(kTopFloors) - 1))
            << "a level-" << kClimberLevels[i] << " hero clears a median " << medians[i] << " floors, a level-"
            << kClimberLevels[i - 1] << " one " << medians[i - 1];
    }
    EXPECT_GE(medians.back(), kTopFloors) << "a hero at the cap clears a median " << medians.back() << " floors";
}

}  // namespace
