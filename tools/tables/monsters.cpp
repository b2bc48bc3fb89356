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
std::vector<int> monsterSkills(int monsterType, int level, int seed) {
  static constexpr std::array<int, 8> kOrdinary{2, 3, 4, 5, 7, 11, 12, 15};
  static constexpr std::array<int, 10> kBoss{6, 13, 17, 18, 19, 23, 24, 30, 31, 10};
  std::vector<int> skills;
  if (level >= 3) skills.push_back(kOrdinary[static_cast<std::size_t>(seed) % kOrdinary.size()]);
  if (monsterType >= 2) {
    skills.push_back(kBoss[static_cast<std::size_t>(seed) % kBoss.size()]);
    if (level >= 10) skills.push_back(kBoss[static_cast<std::size_t>(seed + 3) % kBoss.size()]);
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

int experienceOf(int level) { return std::max(2, kLevelExp[static_cast<std::size_t>(level - 1)] / 8); }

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
      for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const Kind& kind = kKinds[k];
        const int monsterLevel = std::min(70, level + kind.levelBonus);
        const Fighter f = fighterStats(monsterLevel, perEnemy * kind.hpHits, kind.hitsToKillHero);
        const int seed = board * 3 + static_cast<int>(k);
        Json row = Json::object();
        row["mapid"] = text(board - 1);
        row["monstertype"] = text(kind.monsterType);
        row["gold"] = text(std::lround((8 + 6 * monsterLevel) * kind.goldFactor));
        row["exp"] = text(std::lround(experienceOf(monsterLevel) * kind.expFactor));
        row.update(roleRow(creatures.names[k], creaturePicture(map, static_cast<int>(k)), f, kind.speed,
                           monsterSkills(kind.monsterType, monsterLevel, seed)));
        table[text(rowId++)] = row;
      }
    }
  }
  return table;
}

Json makeTowerTable() {
  static constexpr std::array<const char*, 8> kTitles{
      "Tower Sentry", "Tower Warden", "Hall Guardian", "Stair Keeper",
      "Spire Champion", "Gate Master", "Summit Lord", "Tower Sovereign"};
  Json table = Json::object();
  for (int floor = 1; floor <= 80; ++floor) {
    const double progress = (floor - 1) / 79.0;
    const int level = 1 + static_cast<int>(std::lround(progress * 69));
    // One enemy per floor, tougher and harder-hitting the higher it stands. A floor holds about
    // as much fighting as the boss fight of a board of its level, which brings two or three enemies.
    const Fighter f = fighterStats(level, 8.0 + 2.0 * progress, 14.0);
    const int map = std::clamp(1 + (floor - 1) * kMapCount / 80, 1, kMapCount);
    const bool guardian = floor % 10 == 0;
    const std::string name = std::string(kTitles[static_cast<std::size_t>((floor - 1) / 10)]) + " " + text(floor);
    Json row = Json::object();
    row["mapid"] = text(map - 1);
    row["monstertype"] = text(guardian ? 2 : 0);
    row["gold"] = text(20 + 10 * level + (guardian ? 100 * level : 0));
    row["exp"] = text(std::max(5, kLevelExp[static_cast<std::size_t>(level - 1)] / 4));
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
