#include "tools/tables/monsters.h"

#include "tools/tables/balance.h"
#include "tools/tables/creatures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tables {
namespace {

// Monster types of the table: 0 ordinary, 1 random-event monster, 2 boss, 3 suit-dropping last boss.
struct Kind {
  int monsterType;
  double hpHits;        // hero hits it takes, before the per-board factor
  double hitsToKillHero;  // its hits a fresh hero of its level survives
  int speed;
  double expFactor;
  double goldFactor;
  int levelBonus;
};

constexpr std::array<Kind, 5> kKinds{{
    {0, 1.0, 22.0, 100, 1.0, 1.0, 0},
    {0, 0.9, 20.0, 95, 1.0, 1.0, 0},
    {1, 1.2, 21.0, 105, 1.3, 1.2, 0},
    {2, 7.0 / 3.0, 20.0, 100, 3.0, 3.0, 1},
    {3, 7.0 / 3.0, 19.0, 105, 5.0, 5.0, 2},
}};

// Map number (1..18) and the first board level of each map.
int mapOfBoard(int boardLevel) {
  int first = 1;
  for (int map = 1; map <= kMapCount; ++map) {
    const int count = kMapLevelCount[static_cast<std::size_t>(map - 1)];
    if (boardLevel < first + count) return map;
    first += count;
  }
  return kMapCount;
}

constexpr int kBoardCount = [] {
  int boards = 0;
  for (const int count : kMapLevelCount) boards += count;
  return boards;
}();

// Maps 1-2 expect levels 1-10, 3-4 11-20, 5-7 21-30, 8-10 31-40, 11-13 41-50, 14-16 51-60, 17-18 61-70.
constexpr std::array<int, kMapCount> kMapGroup{0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6};

Json skillSlots(const std::vector<int>& skills) {
  Json slots = Json::object();
  for (int slot = 0; slot < 6; ++slot) {
    const int id = slot < static_cast<int>(skills.size()) ? skills[static_cast<std::size_t>(slot)] : -1;
    slots["skill" + std::to_string(slot)] = text(id);
  }
  return slots;
}

// Skills a monster may carry; skill 9 is left out because it turns against a hero's attacker.
// Thorn Armour does the same, which weighs the more the harder the hero hits and made a wall of
// every board with such a boss: from level 10 on a boss wears Divine Guard in its place.
std::vector<int> monsterSkills(int monsterType, int level, int seed) {
  static constexpr std::array<int, 8> kOrdinary{2, 3, 4, 5, 7, 11, 12, 15};
  static constexpr std::array<int, 10> kBoss{6, 13, 17, 18, 19, 23, 24, 30, 31, 10};
  constexpr int kThornArmour = 24;
  constexpr int kDivineGuard = 37;
  constexpr int kFirstLevelWithoutThorns = 10;
  const auto bossSkill = [&](int index) {
    const int id = kBoss[static_cast<std::size_t>(index) % kBoss.size()];
    return id == kThornArmour && level >= kFirstLevelWithoutThorns ? kDivineGuard : id;
  };
  std::vector<int> skills;
  if (level >= 3) skills.push_back(kOrdinary[static_cast<std::size_t>(seed) % kOrdinary.size()]);
  if (monsterType >= 2) {
    skills.push_back(bossSkill(seed));
    if (level >= 10) skills.push_back(bossSkill(seed + 3));
  }
  if (monsterType == 3 && level >= 30) skills.push_back(kOrdinary[static_cast<std::size_t>(seed + 5) % kOrdinary.size()]);
  return skills;
}

struct Fighter {
  int level;
  int hp;
  int minAttack;
  int maxAttack;
};

Fighter fighterStats(int level, double hpHits, double hitsToKillHero) {
  const double hp = hpHits * heroHit(level);
  const double attack = heroHp(level) / hitsToKillHero / heroDefenceFactor(level);
  return {level, std::max(10, static_cast<int>(std::lround(hp))),
          std::max(2, static_cast<int>(std::lround(attack * 0.8))),
          std::max(3, static_cast<int>(std::lround(attack * 1.2)))};
}

// The monsters a walk of each board meets on average, by monster type (ordinary, random-event,
// boss, last boss): counted on the shipped maps' roads, first way at every fork, with a die's
// landing chances, the fights' enemy lists and a random event's one-in-five monster. Boards past
// the shipped maps count as the last.
constexpr std::array<std::array<double, 4>, 46> kMonstersMet{{
    {0.0, 0.1, 1, 1}, {0.2, 0.1, 1, 1}, {1.4, 0.0, 1, 1}, {1.2, 1.2, 1, 1}, {2.2, 1.1, 1, 1}, {5.9, 3.0, 1, 1},
    {4.4, 3.1, 1, 1}, {2.0, 3.1, 1, 1}, {3.3, 3.3, 1, 1}, {2.8, 3.0, 1, 1}, {3.7, 3.1, 1, 1}, {5.2, 4.2, 2, 1},
    {3.7, 4.1, 2, 1}, {6.9, 4.2, 2, 1}, {8.1, 4.3, 2, 1}, {9.2, 4.2, 2, 1}, {9.7, 4.0, 2, 1}, {7.5, 4.1, 2, 1},
    {7.6, 4.2, 2, 1}, {11.4, 4.3, 2, 1}, {11.3, 4.3, 2, 1}, {7.6, 4.2, 2, 1}, {9.7, 4.1, 2, 1}, {16.0, 5.1, 3, 1},
    {10.9, 5.4, 3, 1}, {18.0, 5.5, 3, 1}, {15.2, 5.5, 3, 1}, {18.1, 5.3, 3, 1}, {17.2, 5.3, 3, 1}, {21.3, 5.2, 3, 1},
    {13.7, 5.3, 3, 1}, {19.7, 5.3, 3, 1}, {17.7, 5.6, 3, 1}, {20.7, 5.3, 3, 1}, {20.6, 5.3, 3, 1}, {19.0, 6.4, 4, 1},
    {17.4, 6.4, 4, 1}, {25.0, 6.2, 4, 1}, {23.6, 6.3, 4, 1}, {30.3, 6.3, 4, 1}, {35.3, 6.6, 4, 1}, {32.7, 6.8, 4, 1},
    {33.9, 6.3, 4, 1}, {30.8, 6.4, 4, 1}, {38.1, 6.6, 4, 1}, {31.0, 6.5, 4, 1},
}};

// A board's walk in units of one ordinary monster's reward, each type weighted by its kind's factor.
double rewardUnitsOfBoard(int board, bool experience) {
  const auto& met = kMonstersMet[static_cast<std::size_t>(std::clamp(board, 1, static_cast<int>(kMonstersMet.size())) - 1)];
  // Kinds 0 and 1 are the two ordinary monsters; 2, 3 and 4 the other types in order.
  double units = 0;
  for (std::size_t type = 0; type < met.size(); ++type) {
    const Kind& kind = kKinds[type == 0 ? 0 : type + 1];
    units += met[type] * (experience ? kind.expFactor : kind.goldFactor);
  }
  return units;
}

constexpr int kLastTutorialBoard = 3;
int tutorialExperience(int level) { return std::max(2, kLevelExp[static_cast<std::size_t>(level - 1)] / 8); }

// Experience from the first point of a level to the first point of another.
double experienceBetween(int fromLevel, int toLevel) {
  double sum = 0;
  for (int level = fromLevel; level < std::min(toLevel, 70); ++level) sum += kLevelExp[static_cast<std::size_t>(level - 1)];
  return sum;
}

// Gold of a full set of the best pieces at a level: six pieces at five times the base price.
double bestSetPrice(int level) { return 6.0 * 5.0 * (20 + 12 * level); }

// A board's walk pays about this share of the best set of its level: a band's boards buy its set
// piece by piece as the pieces open and save for the next band's before it opens. The first two
// bands have few boards each and pay more.
constexpr double kGoldPerBoardInBestSets = 0.16;
constexpr double kEarlyGoldPerBoardInBestSets = 0.3;
constexpr int kLastEarlyGoldLevel = 20;

// How much harder than the curves a board's monsters stand, by board: the curves count a hero's
// base HP and its own band's gear only, while a hero wears rolled attributes and upgrades too.
// Tuned against the walk of the balance check; between anchors the factors run straight.
struct Strength {
  int board;
  double hp;
  double attack;
};
constexpr std::array<Strength, 6> kStrength{{{1, 1.0, 1.0}, {4, 1.05, 1.1}, {11, 1.05, 1.1}, {16, 0.95, 0.85}, {24, 0.9, 0.75}, {49, 0.85, 0.7}}};

// Each board's own factors on its monsters' attack, all of them and the last boss's alone: the
// roads differ in their fights, hurts and recoveries, and these even them out. Set against the walk
// of the balance check; boards past the shipped maps take the last one's.
constexpr std::array<double, 46> kBoardAttack{
    1.00, 1.00, 1.00, 1.22, 1.10, 1.14, 1.08, 1.53, 1.25, 1.38, 1.49, 0.80, 1.00, 0.86, 0.92, 0.93,
    0.83, 1.14, 1.05, 1.39, 0.91, 1.19, 0.97, 0.69, 0.70, 0.71, 1.15, 0.87, 1.05, 0.55, 0.66, 0.66,
    1.29, 0.76, 0.85, 0.74, 0.81, 0.91, 1.15, 0.40, 0.71, 0.66, 0.67, 0.78, 1.05, 0.94,
};
constexpr std::array<double, 46> kLastBossAttack{
    1.00, 1.00, 1.00, 1.00, 0.71, 1.00, 0.84, 0.65, 1.00, 1.00, 1.00, 0.81, 1.30, 0.43, 1.11, 1.95,
    1.44, 1.00, 1.53, 1.00, 1.00, 1.00, 1.34, 3.96, 1.74, 3.35, 2.07, 1.62, 2.62, 1.00, 1.71, 1.59,
    1.00, 0.84, 4.00, 4.00, 1.50, 1.32, 1.00, 3.88, 3.58, 1.13, 4.00, 3.21, 2.35, 4.00,
};

double ownFactor(const std::array<double, 46>& factors, int board) {
  return factors[static_cast<std::size_t>(std::clamp(board, 1, static_cast<int>(factors.size())) - 1)];
}

Strength strengthOfBoard(int board) {
  if (board <= kStrength.front().board) return kStrength.front();
  for (std::size_t i = 1; i < kStrength.size(); ++i) {
    const Strength& a = kStrength[i - 1];
    const Strength& b = kStrength[i];
    if (board > b.board) continue;
    const double t = static_cast<double>(board - a.board) / (b.board - a.board);
    return {board, a.hp + t * (b.hp - a.hp), a.attack + t * (b.attack - a.attack)};
  }
  return kStrength.back();
}

Json roleRow(const std::string& name, const std::string& picture, const Fighter& f, int speed,
             const std::vector<int>& skills) {
  Json row = Json::object();
  row["roleName"] = name;
  row["imagePath"] = picture;
  row["level"] = text(f.level);
  row["hp"] = text(f.hp);
  row["sp"] = text(60 + 10 * bandOfLevel(f.level));
  row["speed"] = text(speed);
  row["minAttack"] = text(f.minAttack);
  row["maxAttack"] = text(f.maxAttack);
  row["defend"] = text(monsterDefence(f.level));
  row["dodge"] = text(monsterChance(f.level));
  row["critical"] = text(monsterChance(f.level));
  row["hit"] = text(monsterChance(f.level));
  row["breakDef"] = text(monsterBreakDefence(f.level));
  row["toughness"] = text(monsterChance(f.level));
  row.update(skillSlots(skills));
  row["masterList"] = "";
  row["giftList"] = "";
  return row;
}


}  // namespace

int expectedLevelOfBoard(int boardLevel) {
  const int map = mapOfBoard(boardLevel);
  const int group = kMapGroup[static_cast<std::size_t>(map - 1)];
  int firstBoard = 0;
  int boards = 0;
  int board = 1;
  for (int m = 1; m <= kMapCount; ++m) {
    for (int i = 0; i < kMapLevelCount[static_cast<std::size_t>(m - 1)]; ++i, ++board) {
      if (kMapGroup[static_cast<std::size_t>(m - 1)] != group) continue;
      if (boards == 0) firstBoard = board;
      ++boards;
    }
  }
  const int position = boardLevel - firstBoard;
  const int level = 10 * group + 1 + position * 10 / boards;
  if (group == 0 || boards < 2) return level;
  // A short group before leaves a gap its experience cannot bridge: a group that would start more
  // than two levels above the board before gets a first board one level above that board, and
  // its other boards spread evenly from the group's first level to its last.
  const int from = expectedLevelOfBoard(firstBoard - 1) + 1;
  const int first = 10 * group + 1;
  if (first <= from + 1) return level;
  if (position == 0) return from;
  const int last = first + (boards - 1) * 10 / boards;
  return boards < 3 ? last : first + (last - first) * (position - 1) / (boards - 2);
}

Json makeMonsterTable() {
  Json table = Json::object();
  int rowId = 1;
  int board = 1;
  for (int map = 1; map <= kMapCount; ++map) {
    const MapCreatures& creatures = kCreatures[static_cast<std::size_t>(map - 1)];
    for (int sub = 0; sub < kMapLevelCount[static_cast<std::size_t>(map - 1)]; ++sub, ++board) {
      const int level = expectedLevelOfBoard(board);
      // From board 4 on a fight brings two or three enemies, so each of them is weaker.
      const double perEnemy = board <= 3 ? 4.0 : (board <= 5 ? 3.5 : 3.0);
      const Strength strength = strengthOfBoard(board);
      // The walk pays the experience from this board's level to the next one's, and gold for gear.
      const int nextLevel = board < kBoardCount ? expectedLevelOfBoard(board + 1) : level + 2;
      const double expUnit = experienceBetween(level, nextLevel) / rewardUnitsOfBoard(board, true);
      const double goldShare = level <= kLastEarlyGoldLevel ? kEarlyGoldPerBoardInBestSets : kGoldPerBoardInBestSets;
      const double goldUnit = goldShare * bestSetPrice(level) / rewardUnitsOfBoard(board, false);
      for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const Kind& kind = kKinds[k];
        const int monsterLevel = std::min(70, level + kind.levelBonus);
        const double attack = strength.attack * ownFactor(kBoardAttack, board) *
                              (kind.monsterType == 3 ? ownFactor(kLastBossAttack, board) : 1.0);
        const Fighter f = fighterStats(monsterLevel, strength.hp * perEnemy * kind.hpHits, kind.hitsToKillHero / attack);
        const int seed = board * 3 + static_cast<int>(k);
        Json row = Json::object();
        row["mapid"] = text(board - 1);
        row["monstertype"] = text(kind.monsterType);
        // The tutorial's boards pay as they always did, so that its road stays the one it teaches.
        const bool tutorial = board <= kLastTutorialBoard;
        row["gold"] = text(tutorial ? std::lround((8 + 6 * monsterLevel) * kind.goldFactor)
                                    : std::max(1L, std::lround(goldUnit * kind.goldFactor)));
        row["exp"] = text(tutorial ? std::lround(tutorialExperience(monsterLevel) * kind.expFactor)
                                   : std::max(1L, std::lround(expUnit * kind.expFactor)));
        row.update(roleRow(creatures.names[k], creaturePicture(map, static_cast<int>(k)), f, kind.speed,
                           monsterSkills(kind.monsterType, monsterLevel, seed)));
        table[text(rowId++)] = row;
      }
    }
  }
  return table;
}

// The tower's first floor stands at this level, and the floors' levels and strength rise with this
// power of the height; a floor is worth this share of its level's step.
constexpr int kTowerFirstLevel = 1;
constexpr double kTowerRise = 0.4;
constexpr double kTowerFirstStrength = 0.5;
constexpr double kTowerTopStrength = 1.2;
constexpr int kTowerFloorsPerLevel = 12;
constexpr double kTowerHpHits = 14.0;
constexpr double kTowerHitsToKillHero = 7.5;

Json makeTowerTable() {
  static constexpr std::array<const char*, 8> kTitles{
      "Tower Sentry", "Tower Warden", "Hall Guardian", "Stair Keeper",
      "Spire Champion", "Gate Master", "Summit Lord", "Tower Sovereign"};
  Json table = Json::object();
  for (int floor = 1; floor <= 80; ++floor) {
    const double progress = (floor - 1) / 79.0;
    // The floors start below the level at which the tower opens and climb fast at first, so that
    // a hero clears only a few floors above its level; the last ones stand near the cap.
    const double rise = std::pow(progress, kTowerRise);
    const int level = kTowerFirstLevel + static_cast<int>(std::lround(rise * (70 - kTowerFirstLevel)));
    // One enemy per floor, tougher and harder-hitting the higher it stands: the first floor an
    // easy start, the later ones above a board's boss of their level, since a climb fights each
    // floor from full HP.
    const double strength = kTowerFirstStrength + (kTowerTopStrength - kTowerFirstStrength) * rise;
    const Fighter f = fighterStats(level, kTowerHpHits * strength, kTowerHitsToKillHero / strength);
    const int map = std::clamp(1 + (floor - 1) * kMapCount / 80, 1, kMapCount);
    const bool guardian = floor % 10 == 0;
    const std::string name = std::string(kTitles[static_cast<std::size_t>((floor - 1) / 10)]) + " " + text(floor);
    Json row = Json::object();
    row["mapid"] = text(map - 1);
    row["monstertype"] = text(guardian ? 2 : 0);
    row["gold"] = text(20 + 10 * level + (guardian ? 100 * level : 0));
    row["exp"] = text(std::max(5, kLevelExp[static_cast<std::size_t>(level - 1)] / kTowerFloorsPerLevel));
    row.update(roleRow(name, creaturePicture(map, guardian ? 3 : 2), f, 100 + floor / 4,
                       monsterSkills(guardian ? 2 : 1, level, floor)));
    table[text(floor)] = row;
  }
  return table;
}

std::string makeCreaturePictures() {
  std::string out = "# Creature portraits; written by the table generator from its creature list.\n";
  static constexpr std::array<const char*, 5> kShapes{"circle", "circle", "diamond", "shield", "shield"};
  static constexpr std::array<const char*, 5> kRanks{"", "", "Rare", "Boss", "Lord"};
  for (int map = 1; map <= kMapCount; ++map) {
    const MapCreatures& creatures = kCreatures[static_cast<std::size_t>(map - 1)];
    for (int k = 0; k < 5; ++k) {
      out += "portrait skill/headImages/" + creaturePicture(map, k) + " 160 160 " + creatures.colour + " " +
             kShapes[static_cast<std::size_t>(k)] + " \"" + creatures.names[static_cast<std::size_t>(k)] + "\" \"" +
             kRanks[static_cast<std::size_t>(k)] + "\"\n";
    }
  }
  return out;
}

}  // namespace tables
