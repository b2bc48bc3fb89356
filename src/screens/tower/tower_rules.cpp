/*
 * Computes the prices, start floors and texts of a tower run and restores the party between
 * floors. The price functions work from their arguments and the global price settings, while
 * hasFloor and word look into the loaded tables.
 */
#include "src/screens/tower/tower_rules.h"

#include <algorithm>

#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"

int iEnterTowerPrice[2] = {1200, 200};
int iDiffEnterPrice[2] = {0, 0};

namespace tower {

std::string word(const std::string& key) { return Utility::getWordWithFile(kWordFile, key); }

int secondEntryPrice() { return isTowerDiscount ? iEnterTowerPrice[1] / 2 : iEnterTowerPrice[1]; }

// Any count other than 2 gets the diamond price, 0 included, so the caller has to check that an
// entry is left.
int entryPrice(int entriesLeft) { return entriesLeft == 2 ? iEnterTowerPrice[0] : secondEntryPrice(); }

// Sums a price per skipped floor, rising in steps of ten floors. For highest floor 45 the half is
// 22: 10 x 100 + 10 x 200 + 2 x 400 = 3800 gold. Highest floor 0 or 1 costs nothing.
int goldStartPrice(int highestFloor) {
    int sum = 0;
    for (int f = 1; f <= highestFloor / 2; ++f) sum += f <= 10 ? 100 : f <= 20 ? 200 : f <= 30 ? 400 : 600;
    return sum;
}

// Works like the gold price but over all floors up to the highest and in steps of twenty. Floor 80
// is charged as 79, which leaves the top floor to fight: 20 x 2 + 20 x 5 + 20 x 10 + 19 x 15 = 625
// diamonds.
int diamondStartPrice(int highestFloor) {
    const int last = highestFloor > kFloorCount - 1 ? highestFloor - 1 : highestFloor;
    int sum = 0;
    for (int f = 1; f <= last; ++f) sum += f <= 20 ? 2 : f <= 40 ? 5 : f <= 60 ? 10 : 15;
    return sum;
}

int diamondStartFloor(int highestFloor) { return std::min(highestFloor, kFloorCount - 1); }

std::string floorText(int floor) {
    const char* suffix = floor <= 0 ? "" : floor == 1 ? "1st" : floor == 2 ? "2nd" : floor == 3 ? "3rd" : "nth";
    return std::to_string(floor) + word(suffix);
}

// Floors are keyed by their decimal text; an unloaded table counts as having none.
bool hasFloor(int floor) {
    const engine::Dictionary* table = RQDataBase::sharedDataBase()->towerTable;
    return table && table->dictionaryForKey(std::to_string(floor));
}

void restoreParty(RQHero* hero) {
    if (!hero) return;
    for (int position = 0; position < 3; ++position) {
        RQHero* member = hero->getTeamMember(position);
        if (!member) continue;
        // Adding the full maximum overshoots on purpose and relies on the setter's clamp: 30 of
        // 100 asks for 130 and ends at 100.
        member->setCurrentHp(member->getCurrentHp() + member->getHp());
        if (member->getCurrentHp() < 1) member->setCurrentHp(1);
    }
    for (int position = 0; position < 3; ++position) {
        if (RQHero* member = hero->getTeamMember(position)) member->setCurrentSp(member->getCurrentSp() + member->getSp());
    }
}

}  // namespace tower
