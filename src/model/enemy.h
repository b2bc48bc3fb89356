#pragma once

#include "engine/base/dictionary.h"
#include "src/model/role.h"

// A monster or boss read from a row of the monster table or the tower's floor table.
class RQEnemy : public RQRole {
public:
    explicit RQEnemy(const engine::Dictionary* row);

    int getGold() const { return gold_; }
    int getExp() const { return exp_; }
    int getMapid() const { return mapId_; }
    int getMonstertype() const { return monsterType; }

private:
    int gold_ = 0;
    int exp_ = 0;
    int mapId_ = 0;
};
