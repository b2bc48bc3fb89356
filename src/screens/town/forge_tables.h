#pragma once

// The forge's numbers: the reinforce chance shown per upgrade level, the operation prices, and
// the split's yield table and rule.

#include <array>
#include <cstdint>

namespace forge {

// Percent chance shown for a reinforce from an upgrade level (0..10).
inline constexpr std::array<int, 11> changeArr{100, 70, 50, 40, 30, 15, 7, 5, 3, 1, 0};

inline constexpr int kWeaponReinforceDiamonds = 40;
inline constexpr int kArmourReinforceDiamonds = 20;
inline constexpr int kResetDiamonds = 10;
inline constexpr int kBlessDiamonds = 200;

// Page modes.
enum Mode : int16_t { kList = 0, kReinforce = 1, kReset = 2, kBless = 3, kSplit = 4 };
// The page a diamond price pays for: 10 reset, 200 bless, any other reinforce.
Mode modeOfPrice(int price);
// The analytics event of a diamond payment of that price: "xi2", "bless" or "qiang2".
const char* eventOfPrice(int price);

struct SplitRate {
    int16_t a;  // base percent
    int16_t b;  // spread
};
inline constexpr std::array<SplitRate, 11> splitRateArr{{{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {15, 10},
                                                         {15, 10}, {20, 10}, {20, 10}, {25, 5}, {30, 5}}};

// The rate in percent for an upgrade level and a draw r of lrand48: a + ((r mod a) mod b).
int splitRatePercent(int upgradeLevel, long r);
// Scrolls given back for a count at a rate: ceil(rate / 100 x count), with no wrap-around.
int splitYield(int ratePercent, int count);

}  // namespace forge
