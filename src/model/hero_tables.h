#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

// Built-in tables of the eleven professions (0..10) and the 70 levels.
inline constexpr std::array<int, 11> hpGrowthArr = {50, 30, 35, 30, 45, 40, 30, 45, 30, 30, 50};
inline constexpr std::array<int, 11> baseHpArr = {400, 320, 350, 300, 400, 380, 330, 330, 300, 300, 400};
inline constexpr std::array<int, 11> baseSpArr = {100, 100, 100, 110, 120, 100, 100, 110, 100, 100, 120};
inline constexpr std::array<int, 11> attackTypeArr = {0, 2, 0, 3, 3, 0, 2, 2, 5, 0, 0};
inline constexpr std::array<std::array<int, 3>, 11> talentArr = {{
    {17, 20, 34}, {6, 12, 21}, {8, 28, 30}, {1, 5, 13}, {18, 26, 35}, {7, 31, 37},
    {36, 24, 22}, {2, 11, 38}, {24, 7, 12}, {22, 31, 34}, {11, 21, 20},
}};

// The seven star ratings (0..10) of each profession, in the order of the star rows of
// profession_words (HP, SP, attack, speed, guard, critical, dodge); role creation shows rows 0..7,
// class transfer rows 0..9.
inline constexpr std::array<std::array<int, 7>, 11> professionStarArr = {{
    {10, 8, 4, 4, 8, 4, 4},
    {4, 6, 6, 10, 4, 6, 9},
    {7, 6, 8, 6, 4, 10, 4},
    {4, 10, 10, 6, 4, 4, 4},
    {8, 10, 4, 4, 8, 4, 4},
    {9, 6, 6, 6, 10, 6, 6},
    {6, 6, 9, 9, 4, 9, 10},
    {6, 9, 6, 9, 6, 5, 8},
    {6, 6, 6, 10, 6, 6, 8},
    {6, 6, 6, 10, 6, 6, 10},
    {10, 10, 10, 4, 6, 4, 9},
}};

// Experience needed to leave level L, at entry L - 1; the entry of level 70 is never used.
inline constexpr std::array<int, 70> levelExpArr = {
    5,      10,     15,     20,     30,     45,     65,     80,     120,    150,
    270,    410,    600,    700,    900,    1450,   1800,   2200,   2600,   3000,
    5400,   6000,   6500,   7500,   9500,   11000,  15500,  18000,  20000,  22000,
    29000,  31500,  34500,  36000,  39000,  40500,  43000,  46000,  50000,  54000,
    65000,  68000,  70000,  72000,  74000,  77000,  80000,  82000,  85000,  87000,
    94000,  98000,  102000, 110000, 115000, 120000, 125000, 130000, 140000, 150000,
    165000, 170000, 180000, 190000, 200000, 210000, 220000, 230000, 240000, 240000,
};

inline constexpr int kMaxHeroLevel = 70;

// The experience needed to leave the level; a level outside 1..70 (a damaged save) reads the
// nearest entry rather than past the table.
constexpr int experienceToLeaveLevel(int level) {
    return levelExpArr[static_cast<std::size_t>(std::clamp(level, 1, kMaxHeroLevel) - 1)];
}
inline constexpr int kSkillCount = 40;  // skill ids run 1..40

// A profession outside 0..10 (a damaged save) reads the row of profession 0 instead of past the end.
constexpr int professionRow(int profession) { return profession >= 0 && profession <= 10 ? profession : 0; }

// The ranges a number read from a save or a server reply is brought into before a hero holds it:
// the tables' own, and for values without a table a bound far above any the game makes, so that
// the sums and products of the attribute getters and the battle stay inside int.
inline constexpr int kHighestSex = 1;
inline constexpr int kHighestArenaGrade = 15;
inline constexpr int kMostArenaPoints = 59999;
inline constexpr int kMostRoleValue = 1000000;
inline constexpr int kMostExperience = 100000000;
inline constexpr int kMostGold = 100000000;
constexpr int heroLevelIn(int level) { return std::clamp(level, 1, kMaxHeroLevel); }
constexpr int roleValueIn(int value) { return std::clamp(value, -kMostRoleValue, kMostRoleValue); }
