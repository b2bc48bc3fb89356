#pragma once

// The rules of a tower run that the entry popup, the tower scene and its fast fight share: the
// prices, the start prices computed from the highest floor, the floor texts, the party's restore
// before a floor and the words of "TowerWord.json". The run itself lives in the save keys read and
// written through RQDataBase ("tower_continue", "tower_cur_scene", "tower_cur_floor", ...).

#include <string>

class RQHero;

// Entry 0: the first entry of the day in gold; entry 1: the second in diamonds (halved while
// isTowerDiscount is set). No code changes them.
extern int iEnterTowerPrice[2];
// Entry 0: gold to start at half the highest floor; entry 1: diamonds to start at the highest
// floor. Rewritten each time the start frame is built.
extern int iDiffEnterPrice[2];

namespace tower {

inline constexpr int kFloorCount = 80;
inline constexpr int kAutoFightPrice = 3000;  // gold, once per run
inline constexpr int kFastFightPrice = 15;    // diamonds, once per run
inline constexpr int kRetryPrice = 20;        // diamonds, from the second loss of a run on
inline constexpr int kNoRewardLevel = 70;     // heroes from this level on get no experience
inline constexpr const char* kWordFile = "TowerWord.json";

// A word of "TowerWord.json".
std::string word(const std::string& key);
// The diamonds the second entry of the day costs (100 with the discount).
int secondEntryPrice();
// The price of the next entry with that many entries left: 1200 gold for 2, else the diamonds.
int entryPrice(int entriesLeft);
// Gold to start after floor highest / 2, diamonds to start after floor highest (79 for 80).
int goldStartPrice(int highestFloor);
int diamondStartPrice(int highestFloor);
// The floor the diamond start begins after: the highest floor, 79 when it is above 79.
int diamondStartFloor(int highestFloor);
// The number with its suffix word ("", "1st", "2nd", "3rd", "nth").
std::string floorText(int floor);
// Whether the tower table holds the floor (a pack may hold fewer than 80).
bool hasFloor(int floor);
// The hero's party at full strength before a floor: positions 0 to 2, HP raised by the maximum and
// clamped (at least 1), then SP the same way.
void restoreParty(RQHero* hero);

}  // namespace tower
