#pragma once

#include <array>
#include <numeric>

// Built-in tables of the board maps 1..18, at index map - 1.
inline constexpr std::array<int, 18> mapLevelCount = {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3};
// The stamina that entering a board of the map costs.
inline constexpr std::array<int, 18> mapStaminaCost = {3, 3, 6, 6, 7, 7, 7, 9, 9, 9, 9, 11, 11, 11, 11, 11, 45, 11};

// The number of board levels of all maps (49).
inline constexpr int kAllLevelCount = std::accumulate(mapLevelCount.begin(), mapLevelCount.end(), 0);
