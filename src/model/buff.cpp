/*
 * Applies battle effects to a fighter and takes them off again. Constructing a buff reads its
 * values from a table row and runs appear at once, which changes the fighter's stats and marks;
 * updata then decides on each tick, by kind, whether to trigger the buff, end it or let its values
 * grow. The fighter's buffMark array and stat fields are the shared state, so a change to a kind
 * in appear usually needs its counterpart in disappear.
 */
#include "src/model/buff.h"

#include <algorithm>

#include "src/core/game_tools.h"
#include "src/model/fighter.h"

namespace {

// Kinds that updata simply ends once elapsed reaches life. Kinds 10, 19, 20 and 22 also follow
// time but have branches of their own there.
bool isTimedKind(int kind) {
    return kind == 2 || kind == 3 || kind == 5 || kind == 7 || kind == 12 || kind == 15 || kind == 16;
}

// Kinds that act when the fighter's state is 10 instead of after a time; trigger deals damage for
// these alone.
bool isReadyKind(int kind) { return kind == 0 || kind == 8 || kind == 9 || kind == 11; }

// Kinds whose only effect (besides any listed value) is their mark.
bool setsMark(int kind) {
    // Leaves out 2, 11, 19 and 22 to 26. Both appear and disappear ask this function, so a mark
    // that was set is also cleared.
    return (kind >= 0 && kind <= 10 && kind != 2) || (kind >= 12 && kind <= 18) || kind == 20 || kind == 21 ||
           kind == 27;
}

int truncated(float value) { return static_cast<int>(value); }

// value percent of a maximum, truncated. The factor is a double: 10 % of 200 must give 20, which
// single precision would round down to 19.
int percentOf(float value, int maximum) { return static_cast<int>(value * 0.01 * maximum); }

// Goes through the other buff's own disappear, so its mark and stat changes are undone as in a
// normal end.
void endBuffOfKind(RQFighter* fighter, int kind, float t) {
    if (RQBuff* other = fighter->getBuff(kind)) other->disappear(t);
}

}  // namespace

RQBuff::RQBuff(const engine::Dictionary* row, int kind, bool mastered, bool gift, RQFighter* role, float t, int slot)
    : id(kind), battleRole(role), iconSlot(slot) {
    positive = GameTools::boolForKey("bolPositive", row);
    life = GameTools::floatForKey("buffLife", row);
    value1 = GameTools::floatForKey("buffValue1", row);
    value2 = GameTools::floatForKey("buffValue2", row);
    name = GameTools::valueForKey("buffName", row);
    // The mastered and gift extras add to the base and can both apply: a life of 10 with extras of
    // 5 and 3 becomes 18.
    if (mastered) {
        life += GameTools::floatForKey("MbuffLife", row);
        value1 += GameTools::floatForKey("MbuffValue1", row);
        value2 += GameTools::floatForKey("MbuffValue2", row);
    }
    if (gift) {
        life += GameTools::floatForKey("GbuffLIfe", row);
        value1 += GameTools::floatForKey("GbuffValue1", row);
        value2 += GameTools::floatForKey("GbuffValue2", row);
    }
    elapsed = 0;
    // Has to be last, because appear reads life and the values and may rewrite them.
    appear(t);
}

RQBuff* RQBuff::create(const engine::Dictionary* row, int kind, bool mastered, bool gift, RQFighter* role, float t,
                       int slot) {
    // The constructor already runs appear, so the effect is on the fighter before the caller gets
    // the buff. The result is autoreleased, and whoever keeps it must retain it.
    auto* buff = new RQBuff(row, kind, mastered, gift, role, t, slot);
    buff->autorelease();
    return buff;
}

void RQBuff::appear(float t) {
    RQFighter* fighter = battleRole;
    if (!fighter) return;
    // Mark 18 cuts these kinds to three quarters, a life of 8 becoming 6. It is checked only here,
    // so a buff that is already running keeps its length.
    if ((id == 2 || id == 3 || id == 10 || id == 12) && fighter->buffMark[18]) life *= 0.75f;
    if (setsMark(id)) fighter->buffMark[id] = true;
    switch (id) {
        case 2: fighter->attackPercent = truncated(fighter->attackPercent - value1); break;
        case 4: endBuffOfKind(fighter, 0, t); break;
        // Kinds 5 and 7 exclude each other: whichever appears ends the other.
        case 5: endBuffOfKind(fighter, 7, t); break;
        case 7:
            endBuffOfKind(fighter, 5, t);
            if (fighter->side == 1) fighter->timerGrace = true;
            break;
        case 13:
            fighter->attackPercent = truncated(fighter->attackPercent - value2);
            fighter->critical = truncated(fighter->critical + value1);
            break;
        case 14: fighter->dodge = truncated(fighter->dodge - value1); break;
        case 17: fighter->damagePercent = truncated(value1); break;
        // Turns the percentage into an amount once: 20 with a maximum of 500 HP becomes 100. From
        // here on value1 is no longer a percentage.
        case 21: value1 = static_cast<float>(value1 * 0.01 * fighter->maxHp()); break;
        case 22:
            fighter->speed = truncated(fighter->speed + value1);
            // Replaces the life read from the row, including any mastered or gift extra.
            life = value2;
            break;
        case 23: fighter->lifeStealPercent = value1; break;
        case 24: fighter->reboundPercent = value1; break;
        case 25: fighter->spDrain = value1; break;
        case 26: fighter->extraDamageTaken = value1; break;
        default: break;
    }
    fighter->playBuffAppear(this, t);
}

void RQBuff::disappear(float t) {
    RQFighter* fighter = battleRole;
    if (!fighter) return;
    if (setsMark(id)) fighter->buffMark[id] = false;
    switch (id) {
        case 2: fighter->attackPercent = truncated(fighter->attackPercent + value1); break;
        case 13:
            fighter->attackPercent = truncated(fighter->attackPercent + value2);
            fighter->critical = truncated(fighter->critical - value1);
            break;
        case 14: fighter->dodge = truncated(fighter->dodge + value1); break;
        case 17: fighter->damagePercent = 100; break;
        // Goes back to the base speed instead of subtracting value1, because refresh may have
        // added value1 several times. Kind 26 is set to zero below for the same reason.
        case 22: fighter->speed = fighter->baseSpeed(); break;
        case 23: fighter->lifeStealPercent = 0; break;
        case 24: fighter->reboundPercent = 0; break;
        case 25: fighter->spDrain = 0; break;
        case 26: fighter->extraDamageTaken = 0; break;
        default: break;
    }
    // Last: removing the buff from the fighter's list may destroy it.
    fighter->playBuffDisappear(this, t);
}

void RQBuff::trigger(float t) {
    RQFighter* fighter = battleRole;
    if (!fighter) return;
    fighter->playBuffTrigger(this, t);
    if (!isReadyKind(id)) return;
    // Never less than 1: 5 percent of 15 HP is 0.75, which truncates to 0 and is raised to 1.
    const int damage = std::max(1, percentOf(value1, fighter->maxHp()));
    fighter->showDamageAndCure(0, damage, t);
    if (id == 9) {
        int spLoss = percentOf(value2, fighter->maxSp());
        // Doubled after truncation and before the minimum of 1: 10 percent of 200 is 20 and
        // becomes 40, while a loss truncated to 0 still ends as 1.
        if (fighter->buffMark[1]) spLoss *= 2;
        fighter->showDamageAndCure(2, std::max(1, spLoss), t + 0.5f);
    }
    fighter->judgeDie(t);
}

void RQBuff::refresh(float t) {
    (void)t;
    RQFighter* fighter = battleRole;
    if (fighter && id == 22) {
        // Stacks on the earlier gain: from speed 100 with a value1 of 20, appear gives 120 and one
        // refresh gives 140. Apart from kinds 22 and 26, a refresh only restarts the elapsed time.
        fighter->speed = truncated(fighter->speed + value1);
        life = value2;
    }
    if (fighter && id == 26) fighter->extraDamageTaken += value1;
    elapsed = 0;
}

void RQBuff::updata(float dt) {
    RQFighter* fighter = battleRole;
    if (!fighter) return;
    // Ending the buff removes it from the fighter's list; keep it alive to the end of this tick.
    engine::RefPtr<RQBuff> keepAlive(this);
    if (isReadyKind(id)) {
        if (fighter->state == 10) {
            // The playback step is opened before the effect, here and in the other branches that
            // trigger or end the buff.
            fighter->openPlaybackStep();
            trigger(0);
        }
    } else if (id == 6) {
        if (fighter->state == 10) {
            fighter->openPlaybackStep();
            disappear(0);
            // Kind 6 is used up at this point: it ends without dealing damage and moves the
            // fighter to state 2.
            fighter->state = 2;
        }
    } else if (isTimedKind(id)) {
        elapsed += dt;
        if (elapsed >= life) {
            fighter->openPlaybackStep();
            disappear(0);
        }
    } else if (id == 10) {
        elapsed += dt;
        if (elapsed >= life) {
            fighter->openPlaybackStep();
            // Kind 10 is not a ready kind, so trigger only plays its effect. The damage is dealt
            // below, timed at 1.9 together with the buff's end, and uses value1 as an amount, not
            // a percentage.
            trigger(0);
            int finalHit = truncated(value1);
            if (value1 <= 0) finalHit = 1;
            disappear(1.9f);
            fighter->showDamageAndCure(0, finalHit, 1.9f);
            fighter->judgeDie(1.9f);
        }
    } else if (id == 19) {
        elapsed += dt;
        if (elapsed >= 10) {
            // Critical rises by value1 each time elapsed reaches 10, so three such periods with a
            // value1 of 3 add 9.
            fighter->critical = truncated(fighter->critical + value1);
            elapsed = 0;
        }
    } else if (id == 20) {
        elapsed += dt;
        if (elapsed >= 10) {
            // The buff's own value grows, not a fighter stat: a value1 of 5 with a value2 of 2 is
            // 7 after one period and 9 after two.
            value1 += value2;
            elapsed = 0;
        }
    } else if (id == 22) {
        // For kind 22 life itself is the time left, which is why refresh sets it back to value2.
        life -= dt;
    }
}
