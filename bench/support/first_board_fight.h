#pragma once

// The first fight of a new player's road on the shipped tables: the hero the role creation makes
// of the first slot, and the enemies the loading hub sets against it on the first level's board.
// The game data owns both.

#include <vector>

#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/board_fight_plan.h"
#include "src/screens/front/role_creation_tables.h"

namespace bench_fight {

// Replaces the game data's hero with a new one of the first profession.
inline RQHero* newPlayerHero() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    delete data->mainHero;
    data->mainHero = nullptr;
    data->createHero(0, "Player", 0, role_creation::startingSkill(0, 0), role_creation::startingSkill(0, 1));
    return data->getHero();
}

// An ordinary fight of the first level: its monster kinds drawn from the first map's monsters.
inline std::vector<RQEnemy*> firstBoardEnemies() {
    std::vector<RQEnemy*> enemies;
    for (const int kind : boardFightEnemyKinds(1, 0)) {
        if (RQEnemy* enemy = RQDataBase::sharedDataBase()->getEnemyFrom(0, kind)) enemies.push_back(enemy);
    }
    return enemies;
}

inline int firstBoardBackground() { return boardFightBackground(RQDataBase::sharedDataBase()->getMaxLevel(1)); }

}  // namespace bench_fight
