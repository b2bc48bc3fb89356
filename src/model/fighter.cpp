/*
 * Searches a fighter's buffs and reads his role's values, answering null or 0 when there are none.
 */
#include "src/model/fighter.h"

#include "src/model/buff.h"
#include "src/model/role.h"

// Defined here, where RQBuff is complete, because destroying buffList releases its buffs.
RQFighter::~RQFighter() = default;

RQBuff* RQFighter::getBuff(int id) const {
    for (const auto& buff : buffList) {
        if (buff && buff->id == id) return buff.get();
    }
    return nullptr;
}

int RQFighter::maxHp() const { return role ? role->getHp() : 0; }
int RQFighter::maxSp() const { return role ? role->getSp() : 0; }
int RQFighter::baseSpeed() const { return role ? role->getSpeed() : 0; }
