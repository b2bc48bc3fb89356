// The creatures of each board map and the look of their pictures. The table generator
// names monsters from this list and writes the picture descriptions of their portraits
// from it, so names and pictures cannot drift apart.
#pragma once

#include <array>
#include <string>

namespace tables {

constexpr int kMapCount = 18;
constexpr std::array<int, kMapCount> kMapLevelCount{1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3};

// Per map: two ordinary monsters, the random-event monster, the boss and the last boss.
struct MapCreatures {
  const char* region;
  std::array<const char*, 5> names;
  const char* colour;  // portrait colour, "#rrggbb"
};

extern const std::array<MapCreatures, kMapCount> kCreatures;

// Picture file of creature k (0..4) of map m (1..18), below "skill/headImages/".
std::string creaturePicture(int map, int creature);

}  // namespace tables
