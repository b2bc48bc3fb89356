#pragma once

// Helpers shared by the game data's topic files (not part of its interface).

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "engine/base/dictionary.h"
#include "src/save/rq_user_default.h"

namespace game_data {

inline RQUserDefault* store() { return RQUserDefault::sharedUserDefault(); }

// The first level of each equipment type 0..5; type t exists at 10k + the entry.
inline constexpr std::array<int, 6> equipTypeUnlockLevel = {1, 3, 4, 5, 7, 8};

// The highest board level the player may enter, under the save key the board keeps it in.
int readPlayableMapLevel();

// Walks the table's rows by the keys "0", "1", ... below its row count and returns the key of
// the first row the test accepts, or -1.
int firstRowWhere(const engine::Dictionary* table, const std::function<bool(const engine::Dictionary&)>& accept);

// The integer under the key of a row (0 when missing).
int rowInt(const engine::Dictionary& row, const char* key);

// A stored time stamp as whole seconds, truncated toward zero. A damaged save can hold any
// number ("1e300", "nan"); converting such a value to int would be undefined, so NaN reads as 0
// and values beyond the int range as its nearest end.
inline int wholeSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (seconds <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(seconds);
}

// value + n kept within low..high. Counters read from a damaged save, or VIP days from a server
// reply, can lie anywhere in the int range, and their sum must not overflow.
inline int clampedSum(int value, int n, int low = INT_MIN, int high = INT_MAX) {
    return static_cast<int>(std::clamp(static_cast<long long>(value) + n, static_cast<long long>(low),
                                       static_cast<long long>(high)));
}

// The level rounded up to a multiple of 10 (a multiple of 10 unchanged).
inline int roundUpToTen(int level) { return level % 10 == 0 ? level : (level / 10 + 1) * 10; }

// Adds the mercenary entries of a "heroMercenary" text to a hero dictionary: "mercenary_size",
// "mercenaryList", "teamList" and "teamIndex". A malformed entry is left out, with an empty text in
// its place so that the team's saved positions still name the right mercenaries.
void addSavedMercenaries(engine::Dictionary* hero, const std::string& text);

}  // namespace game_data
