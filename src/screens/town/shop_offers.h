#pragma once

// The rolls behind the shop's offers: the level band of a piece and its quality.

namespace shop_offers {

// Percent chance that an offer comes one level band below the hero's.
inline constexpr int kEquLowerBandChance = 30;
inline constexpr int kSuitLowerBandChance = 50;

// The offered level for a hero level: 10 up to hero level 10; above, the hero's band rounded up
// to a ten, or one band lower with the given chance (one roll of getIntRandom(0, 99)).
int offerLevel(int heroLevel, int lowerBandChance);
// The number of random attributes: 0 (26 %), 2 (35 %), 3 (25 %) or 4 (14 %); never 1.
int offerQuality();

}  // namespace shop_offers
