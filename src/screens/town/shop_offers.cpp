/*
 * Turns random rolls from 0 to 99 into an offer's level and quality.
 */
#include "src/screens/town/shop_offers.h"

#include "src/core/game_tools_random.h"

namespace shop_offers {

int offerLevel(int heroLevel, int lowerBandChance) {
    // Level 20 gives band 1, offering 10 or 20; level 21 gives band 2, offering 20 or 30.
    const int band = (heroLevel - 1) / 10;
    if (band <= 0) return 10;
    return GameTools::getIntRandom(0, 99) < lowerBandChance ? band * 10 : (band + 1) * 10;
}

int offerQuality() {
    const int roll = GameTools::getIntRandom(0, 99);
    if (roll < 26) return 0;
    if (roll <= 60) return 2;
    if (roll <= 85) return 3;
    return 4;
}

}  // namespace shop_offers
