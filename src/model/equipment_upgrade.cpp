/*
 * Runs upgrade attempts and judges the blessed mark. An attempt at the current level is decided by
 * a streak, by force or by a roll against a limit plus the luck bonus; it then moves the luck and,
 * on success, the level and its bonus. The streak flag and lucky value carry over between
 * attempts, so their order matters.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/base/log.h"
#include "src/model/equipment.h"

namespace {

// Streak thresholds on r2 mod 1000, by current upgrade level.
constexpr int16_t upgradePlanArr[10] = {950, 950, 950, 980, 980, 980, 995, 995, 995, 995};

// Per level: added to the lucky value at every attempt; replaces that rise on success.
constexpr int16_t luckyVarArr[10][2] = {
    {1, 0}, {1, -1}, {1, -1}, {1, -2}, {1, -4}, {1, -9}, {1, -13}, {1, -19}, {1, -32}, {1, 0},
};

// Bonus in percentage points by min(lucky value, 20) and level.
constexpr int16_t luckyArr[21][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},        {10, 8, 6, 4, 2, 1, 1, 1, 0, 0},
    {15, 12, 9, 6, 2, 1, 1, 1, 0, 0},      {20, 16, 12, 8, 2, 1, 1, 1, 0, 0},
    {25, 20, 15, 10, 3, 2, 1, 1, 0, 0},    {30, 24, 18, 12, 3, 2, 1, 1, 0, 0},
    {35, 28, 21, 14, 3, 2, 1, 1, 0, 0},    {40, 32, 24, 16, 3, 2, 1, 1, 0, 0},
    {45, 36, 27, 18, 3, 2, 2, 2, 1, 0},    {50, 40, 30, 20, 4, 3, 2, 2, 1, 0},
    {55, 44, 33, 22, 4, 3, 2, 2, 1, 0},    {60, 48, 36, 24, 4, 3, 2, 2, 1, 0},
    {65, 52, 39, 26, 4, 3, 2, 2, 1, 0},    {70, 56, 42, 28, 5, 3, 3, 3, 1, 0},
    {75, 60, 45, 30, 5, 3, 3, 3, 2, 0},    {80, 64, 48, 32, 5, 4, 3, 3, 2, 1},
    {85, 69, 51, 34, 6, 4, 3, 3, 2, 1},    {90, 73, 54, 36, 6, 4, 3, 3, 2, 1},
    {95, 77, 57, 38, 6, 4, 3, 3, 2, 1},    {100, 81, 60, 40, 7, 4, 3, 3, 2, 1},
    {105, 85, 63, 42, 8, 5, 4, 3, 2, 1},
};

// Malus in percentage points by min(-lucky value, 20) and level.
constexpr int16_t luckyArrRdc[21][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          {10, 8, 6, 4, 3, 2, 1, 1, 1, 1},
    {15, 12, 9, 6, 4, 3, 2, 2, 2, 1},        {20, 16, 12, 8, 5, 4, 3, 3, 3, 2},
    {25, 20, 15, 10, 6, 5, 4, 4, 4, 2},      {30, 24, 18, 12, 7, 6, 5, 5, 5, 3},
    {35, 28, 21, 14, 8, 7, 6, 6, 6, 3},      {40, 32, 24, 16, 9, 8, 7, 7, 7, 4},
    {45, 36, 27, 18, 10, 9, 8, 8, 8, 4},     {50, 40, 30, 20, 11, 10, 9, 9, 9, 5},
    {55, 44, 33, 22, 12, 11, 10, 10, 10, 5}, {60, 48, 36, 24, 13, 12, 11, 11, 11, 5},
    {65, 52, 39, 26, 14, 13, 12, 12, 12, 6}, {70, 56, 42, 28, 15, 14, 13, 13, 13, 6},
    {75, 60, 45, 30, 16, 15, 14, 14, 14, 7}, {80, 64, 48, 32, 17, 16, 15, 15, 15, 7},
    {85, 69, 51, 34, 18, 17, 16, 16, 16, 8}, {90, 73, 54, 36, 19, 18, 17, 17, 17, 8},
    {95, 77, 57, 38, 20, 19, 18, 18, 18, 9}, {100, 81, 60, 40, 21, 20, 19, 19, 19, 9},
    {105, 85, 63, 42, 22, 21, 20, 20, 20, 10},
};

// Success when a roll 0..99 is at most K + the luck bonus; level 0 always succeeds.
constexpr int kSuccessLimit[10] = {0, 69, 49, 39, 29, 14, 6, 4, 2, 0};

}  // namespace

// Lucky value 6 at level 4 gives +3 and -6 gives -8; beyond 20 either way the last row is used.
int RQEquipment::createLuckyVar(int upgradeLevelNow, int lucky) {
    int column = std::clamp(upgradeLevelNow, 0, 9);
    if (lucky >= 0) return luckyArr[std::min(lucky, 20)][column];
    return -luckyArrRdc[std::min(-lucky, 20)][column];
}

bool RQEquipment::upGrade(int n, int attemptKind, bool free) {
    // The tables stop at level 9; an attempt at 10 is refused rather than read past them.
    if (upgradeLevel < 0 || upgradeLevel >= 10) return false;
    const int L = upgradeLevel;
    if (!free) {
        ++upgradeAttempts;
        engine::log("强化次数 reforgeTimes = %d", upgradeAttempts);
    }
    long r1 = lrand48();
    long r2 = lrand48();

    int roll;
    int bonus;
    // At level 4 a remainder of 981 to 999 wins outright and flips the streak; if it was off, the
    // next normal attempt wins too and turns it off. Roll 0 with bonus 0 passes even after bad
    // luck, because no limit is below 0.
    if (r2 % 1000 > upgradePlanArr[L]) {
        upgradeStreak = !upgradeStreak;
        roll = 0;
        bonus = 0;
    } else if (upgradeStreak) {
        upgradeStreak = false;
        roll = 0;
        bonus = 0;
    } else {
        roll = static_cast<int>(r1 % 100);
        bonus = createLuckyVar(L, luckyValue);
    }

    // Raised before the outcome is known, so a failure keeps the +1, even a forced one; the bonus
    // above used the value before this rise.
    luckyValue = static_cast<int16_t>(luckyValue + luckyVarArr[L][0]);

    if (attemptKind == 1) {
        roll = 0;
        bonus = 100;
    } else if (attemptKind == 2) {
        return false;
    }
    // At level 4 with lucky value 6 the limit is 29 + 3 = 32, so rolls 0 to 32 win, 33 of 100.
    if (L >= 1 && roll > bonus + kSuccessLimit[L]) return false;

    // Takes the rise back and applies the success change: at level 4, 6 becomes 7 and then 7 - 1 -
    // 4 = 2.
    luckyValue = static_cast<int16_t>(luckyValue - luckyVarArr[L][0] + luckyVarArr[L][1]);
    upgradeLevel = std::min(L + n, 10);
    upgradeBonus = upgradeBonusAt(upgradeLevel);
    return true;
}

// Multiplies before dividing to lose less: a level-3 weapon with attacks 40 and 60 gets 3 * 100 *
// 5 / 100 = 15. Another type at level 3 in group 2 gets 3 * 3 * 8 = 72.
int RQEquipment::upgradeBonusAt(int level) const {
    if (equipmentType == 0) return level * (baseAttribute2.value + baseAttribute1.value) * 5 / 100;
    return level * (levelGroup + 1) * 8;
}

void RQEquipment::Bless() {
    for (AttributeValue& attribute : randomAttributes) attribute.value = attribute.max;
    blessed = true;
}

void RQEquipment::judgeBless() {
    // With a plain true here, a piece without attributes would pass the loop and count as blessed.
    bool allAtMax = quality > 0;
    for (const AttributeValue& attribute : randomAttributes) {
        allAtMax = allAtMax && attribute.value == attribute.max;
    }
    blessed = allAtMax;
}
