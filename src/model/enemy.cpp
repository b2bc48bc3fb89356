/*
 * Fills in an enemy's gold, experience, map and type from its row, with attackType fixed at 1.
 */
#include "src/model/enemy.h"

#include "src/core/game_tools.h"

RQEnemy::RQEnemy(const engine::Dictionary* row) : RQRole(row) {
    gold_ = GameTools::intForKey("gold", row);
    exp_ = GameTools::intForKey("exp", row);
    mapId_ = GameTools::intForKey("mapid", row);
    monsterType = GameTools::intForKey("monstertype", row);
    attackType = 1;
}
