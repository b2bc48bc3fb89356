// The curves every table is balanced against: what a hero of a given level wears, how hard
// it hits and how much it can take. Monsters and tower floors are derived from these, so a
// hero of the level a board expects wins its ordinary fights and usually its boss.
#pragma once

#include <array>

#include "src/model/hero_tables.h"

namespace tables {

constexpr int kProfessionCount = 11;   // professions 0..10
constexpr int kEquipmentTypeCount = 6; // 0 weapon, 1 helm, 2 armour, 3 gloves, 4 boots, 5 amulet
constexpr int kBandCount = 7;          // level groups 1-10 .. 61-70
constexpr int kSuitsPerProfession = 19;  // suit indexes 0..18 (the high suits reach 18 at level 70)
constexpr std::array<int, kEquipmentTypeCount> kTypeUnlockLevel{1, 3, 4, 5, 7, 8};

// Experience needed to leave level L (entry L - 1): the hero rules' own table.
inline constexpr const std::array<int, 70>& kLevelExp = levelExpArr;

inline int bandOfLevel(int level) { return level < 1 ? 0 : (level - 1) / 10; }

// Average damage of the weapon of band b; the weapon's "min~max" is 80% and 120% of it.
// Each band's step is smaller than the last, so new gear matters without making old gear useless.
constexpr std::array<int, kBandCount> kWeaponAverage{15, 45, 90, 150, 225, 315, 420};
inline int weaponMin(int band) { return kWeaponAverage[static_cast<std::size_t>(band)] * 4 / 5; }
inline int weaponMax(int band) { return kWeaponAverage[static_cast<std::size_t>(band)] * 6 / 5; }

// Defence of the armour types 1..4 at band b.
int armourDefence(int type, int band);

// What a hero of level L deals with one basic hit against a monster of its level,
// counting the worn weapon, a few rolled attributes and a modest upgrade.
double heroHit(int level);
// A hero's maximum HP at level L (an average over the professions).
double heroHp(int level);
// Defence factor the hero's armour gives against a monster of level L.
double heroDefenceFactor(int level);

int monsterDefence(int level);
int monsterBreakDefence(int level);
// Hit, dodge, critical and toughness of a monster (per-point chances are small).
int monsterChance(int level);

}  // namespace tables
