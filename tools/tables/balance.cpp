#include "tools/tables/balance.h"

#include <algorithm>

namespace tables {

int armourDefence(int type, int band) {
  static constexpr std::array<int, 5> kBase{0, 5, 7, 8, 9};
  return kBase[static_cast<std::size_t>(std::clamp(type, 1, 4))] * (1 + 3 * band);
}

int monsterDefence(int level) { return 10 + 30 * bandOfLevel(level); }
int monsterBreakDefence(int level) { return 10 + 40 * bandOfLevel(level); }
int monsterChance(int level) { return 10 + 15 * bandOfLevel(level); }

namespace {

double heroHitAt(int level) {
  const int band = bandOfLevel(level);
  const int position = (level - 1) % 10;
  // A hero who has just entered a band still wears much of the previous band's gear.
  double weaponAverage = kWeaponAverage[static_cast<std::size_t>(band)];
  if (band > 0 && position < 3) {
    const double share = (position + 1) / 4.0;
    weaponAverage = share * weaponAverage + (1.0 - share) * kWeaponAverage[static_cast<std::size_t>(band - 1)];
  }
  // Rolled attack attributes and upgrades add a little more with every level of the band.
  const double growth = 1.05 * (1.0 + 0.04 * position);
  const double defenceFactor = 1.0 - 0.0006 * (monsterDefence(level) - 10);
  return weaponAverage * growth * defenceFactor;
}

}  // namespace

double heroHit(int level) {
  // Never lower than at the level before: entering a band does not make the hero weaker.
  double best = 0;
  for (int l = 1; l <= level; ++l) best = std::max(best, heroHitAt(l));
  return best;
}

double heroHp(int level) { return 380.0 + 40.0 * (level - 1); }

double heroDefenceFactor(int level) {
  const int band = bandOfLevel(level);
  int defence = 10;
  for (int type = 1; type <= 4; ++type) defence += armourDefence(type, band);
  const int difference = std::max(0, defence - monsterBreakDefence(level));
  return std::max(0.3, 1.0 - 0.0006 * difference);
}

}  // namespace tables
