// The rules of one act: which skill fires, what one hit deals, the execute, death with revive, and
// new buffs. Chance rolls go through the core's random helpers, so a fixed seed repeats a battle.

#include <cstdlib>

#include "src/battle/battle_layer.h"
#include "src/battle/battle_video.h"
#include "src/battle/rq_battle_role.h"
#include "src/core/game_tools_random.h"
#include "src/model/buff.h"
#include "src/model/role.h"
#include "src/model/skill.h"
#include "src/save/rq_data_base.h"

namespace {

constexpr int kBuffSlots = 20;

// Performs the skill with the other fighter as its owner for this one use (a reflected attack, a
// turned skill 9), then gives it back.
void performAs(RQSkill* skill, RQFighter* owner, float t) {
    RQFighter* realOwner = skill->battleRole;
    // The swap lasts for this one use. Without the restore below, the skill would go on acting for
    // the wrong fighter in later acts.
    skill->battleRole = owner;
    skill->use(t);
    skill->battleRole = realOwner;
}

}  // namespace

// Tries the skills as a ring from a random start in a random direction, so their order in the list
// gives no fixed priority. With stopAtFirst the first skill that fires ends the search; otherwise
// each one gets a try.
bool RQBattleRole::judgeSkill(bool stopAtFirst) {
    const int roll = GameTools::getIntRandom(100);
    const int count = static_cast<int>(skills_.size());
    // With no skill or just one, no start is drawn. The number of draws matters, since one more or
    // fewer shifts the later rolls of a seeded battle.
    const int start = count <= 1 ? 0 : GameTools::getIntRandom(count);
    const bool forward = roll > 50;
    bool any = false;
    // Only a member change rebuilds the list, and none happens inside an act.
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the backward index from going negative: with 5 skills and start 1 the
        // order is 1, 0, 4, 3, 2.
        const int index = forward ? (start + i) % count : (start - i + count) % count;
        if (skills_[index]->cast(0)) {
            any = true;
            if (stopAtFirst) return true;
        }
    }
    return any;
}

// State -2 stands only while skills 39 and 40 are tried, then the former state returns. The result
// is true whether or not one of them fired.
bool RQBattleRole::judgeSpecialSkill(float t) {
    const int saved = state;
    state = -2;
    if (RQSkill* mark = getSkill(39)) mark->cast(t);
    if (RQSkill* leech = getSkill(40)) leech->cast(t);
    state = saved;
    return true;
}

bool RQBattleRole::judgeCounterSkill() {
    // The state stays 6 on return, so the caller has to carry on from there.
    state = 6;
    RQSkill* counter = getSkill(21);
    return counter ? counter->cast(0) : false;
}

// Applies defence, then the share of the target's HP, then the critical, and last the role's own
// damagePercent, which is not the skill's percentage in the argument. A target has to be set.
int RQBattleRole::damageCalculation(int damagePercentOfSkill, int hpPercent) {
    RQBattleRole* opponent = getTargetRole();
    float percent = static_cast<float>(attackPercent);
    if (buffMark[18]) {
        RQBuff* rage = getBuff(18);
        const int maximum = maxHp();
        if (rage && maximum != 0) {
            // Adds attack in proportion to the HP lost: with attackPercent 100, value2 1 and 400
            // of 1000 HP left, the result is 160.
            percent = percent + static_cast<float>((maximum - currentHp) * 100) * rage->value2 / static_cast<float>(maximum);
        }
    }
    const float roll = GameTools::getRandom();
    const int maxAttack = role ? role->getMaxAttack() : 0;
    const int minAttack = role ? role->getMinAttack() : 0;
    const float base = percent * 0.01f *
                       (roll * 0.01f * static_cast<float>(maxAttack - minAttack) + static_cast<float>(minAttack));

    const int difference = opponent->defend - breakDef;
    int damage;
    if (difference >= 0) {
        // Each point of defence above breakDef takes off 0.06 percent: 500 points leave a factor
        // of 0.7, and from 1667 on it is held at 0 so damage cannot turn negative, which would
        // read as a critical.
        float factor = static_cast<float>(1 - 0.0006 * difference);
        if (factor < 0) factor = 0;
        damage = static_cast<int>(static_cast<float>(damagePercentOfSkill) * 0.01f * factor * base);
    } else {
        // Each point of breakDef above the defence adds 0.2 percent, so 100 points give a factor
        // of 1.2.
        damage = static_cast<int>(damagePercentOfSkill * 0.01 * (1 + 0.002 * -difference) * base);
    }
    // Added after the defence factor, which therefore does not reduce it: 5 percent of a maximum
    // of 2000 is a full 100.
    damage += (hpPercent * opponent->maxHp()) / 100;

    const int criticalDifference = critical - opponent->toughness;
    // Each point of critical above the target's toughness adds 6 to the threshold, so a lead of 5
    // gives 30.
    if (GameTools::getRandom() * 100 < static_cast<float>(6 * criticalDifference)) {
        const float factor = static_cast<float>(2 + 0.002 * std::abs(criticalDifference));
        // The minus sign is the only mark of a critical hit. With a lead of 250 the factor is 2.5,
        // and 100 becomes -250.
        damage = -static_cast<int>(static_cast<float>(damage) * factor);
    }
    return (damage * damagePercent) / 100;
}

// Takes the hit through a fixed order: skill 9 turned back, reflection, dodge, parry, damage, side
// effects, death. An outcome that ends the hit early leaves the later rolls undrawn.
int RQBattleRole::Attack(int skillId, float t, int damagePercentOfSkill, int hpPercent) {
    RQBattleRole* opponent = getTargetRole();
    if (!opponent) return 0;
    // Set before the opponent's own skills 22 and 20 are cast below, so they run in the state of
    // being attacked.
    opponent->state = 9;

    // A hero may turn skill 9 against the attacker.
    if (skillId == 9 && state == 4 && !opponent->buffMark[4] && opponent->role && opponent->role->attackType != 1) {
        if (RQSkill* turned = getSkill(9)) {
            // The threshold grows with the battle: a systemTime of 5 adds 0.5 to the effect value.
            if (GameTools::getRandom() <= BattleLayer::systemTime * 0.1 + turned->effectValue) {
                performAs(turned, opponent, t + 0.2f);
                return -5;
            }
        }
    }

    if (opponent->buffMark[20]) {
        RQSkill* used = skillId == 0 ? basicAttack_.get() : getSkill(skillId);
        RQBuff* mirror = opponent->getBuff(20);
        // Only the basic attack and skills with triggerStatus 4 can be reflected, and not by an
        // opponent under mark 6 or 4.
        if (used && mirror && (used->triggerStatus == 4 || skillId == 0) && !opponent->buffMark[6] &&
            !opponent->buffMark[4]) {
            if (GameTools::getRandom() <= mirror->value1) {
                mirror->trigger(t);
                performAs(used, opponent, t + 0.2f);
                return -3;
            }
        }
    }

    // A dodge of 30 against a hit of 25 gives a threshold of 30. Mark 4 rules dodging out.
    if (static_cast<float>(6 * (opponent->dodge - hit)) > GameTools::getRandom() * 100 && !opponent->buffMark[4]) {
        opponent->playDodgeAnimation(t);
        return -1;
    }

    RQSkill* parry = opponent->getSkill(22);
    // The cast stands last because it performs the skill, which must not happen under mark 6.
    if (parry && !opponent->buffMark[6] && parry->cast(t)) return -2;

    int damage = damageCalculation(damagePercentOfSkill, hpPercent);
    int kind = 0;
    // Turns the sign of a critical back into a positive amount and keeps the fact in kind, which
    // showDamageAndCure receives.
    if (damage < 0) {
        damage = -damage;
        kind = 4;
    } else if (damage == 0 && skillId != 5) {
        damage = 1;
    }
    if (opponent->extraDamageTaken > 0) damage = static_cast<int>(static_cast<float>(damage) + opponent->extraDamageTaken);
    // The hit ends buff 4 and counts double. With buff 14 doubling as well, for skill 1 or 16, 100
    // becomes 400.
    if (opponent->buffMark[4] && damage != 0) {
        opponent->endBuff(4, t);
        damage *= 2;
    }
    if (opponent->buffMark[14] && (skillId == 1 || skillId == 16)) {
        opponent->endBuff(14, t);
        damage *= 2;
    }
    const bool blocked = GameTools::getRandom() < static_cast<float>((opponent->toughness * 6) / 100);
    if (blocked) damage /= 2;
    // So small a hit stops here, without an HP change, side effects or a death check.
    if (damage <= 1) return 0;

    RQSkill* spikes = opponent->getSkill(20);
    if (spikes && !opponent->buffMark[6] && spikes->cast(t)) {
        // The attacker's part has to be worked out before damage is reduced: with effect value 30
        // and damage 200, 60 goes back and 140 remains. Mark 15 on the attacker makes the returned
        // part 0. The rebounds below count from the reduced damage.
        showDamageAndCure(0, buffMark[15] ? 0 : (damage * spikes->effectValue) / 100, t);
        damage = ((100 - spikes->effectValue) * damage) / 100;
    }
    if (opponent->getBuff(24)) {
        opponent->playPassiveAnimation(0, t);
        showDamageAndCure(0, buffMark[15] ? 0 : static_cast<int>(opponent->reboundPercent * 0.01 * damage), t);
    }
    if (getBuff(25)) {
        const int drained = static_cast<int>(spDrain);
        showDamageAndCure(3, drained, t);
        opponent->showDamageAndCure(2, drained, t);
        playPassiveAnimation(1, t);
    }
    if (RQBuff* berserk = buffMark[16] ? getBuff(16) : nullptr) {
        showDamageAndCure(0, buffMark[15] ? 0 : static_cast<int>(berserk->value2 * 0.01 * damage), t);
    }

    // Mark 15 brings the damage shown to 0, and the hit still uses up buff 27. Without mark 15,
    // buff 27 does the same for a single hit and ends.
    if (opponent->buffMark[15]) {
        if (opponent->buffMark[27]) opponent->endBuff(27, t);
        opponent->showDamageAndCure(kind, 0, t);
    } else if (opponent->buffMark[27]) {
        opponent->endBuff(27, t);
        opponent->showDamageAndCure(kind, 0, t);
    } else {
        if (blocked) {
            opponent->playBlockAnimation(t);
        } else {
            opponent->playHitAnimation(skillId, t);
        }
        // An energy shield may take part of the damage, so the life steal and the returned value
        // use what was really applied.
        damage = opponent->showDamageAndCure(kind, damage, t);
    }

    if (skillId == 11) {
        RQSkill* burn = getSkill(11);
        // When the skill was reflected, the fighter now attacking may not own it, so it is looked
        // up on the opponent.
        if (!burn) burn = opponent->getSkill(11);
        if (burn) {
            int lost = (maxSp() * burn->effectValue) / 100;
            if (buffMark[1]) lost *= 2;
            opponent->showDamageAndCure(2, lost, t + 0.2f);
        }
    }

    // Both fighters are checked, as returned damage may have killed the attacker. This comes
    // before the life steal, so a dead attacker is not healed.
    judgeDie(t);
    opponent->judgeDie(t);
    if (state == 7) return -4;
    if (getBuff(23)) {
        showDamageAndCure(1, static_cast<int>(lifeStealPercent * 0.01 * damage), t);
        playPassiveAnimation(2, t);
    }
    return opponent->state == 7 ? -4 : damage;
}

bool RQBattleRole::judgeKill(float t) {
    if (BattleLayer::getIntRetrunScene() == 3 || executePermission_ == -1) return false;
    RQBattleRole* opponent = getTargetRole();
    if (!opponent) return false;
    // Drawn before it is known whether a rule needs it, so the random sequence stays the same
    // whichever branch follows.
    const int roll = GameTools::getIntRandom(0, 99);
    const int hp = opponent->currentHp;
    const int maximum = opponent->maxHp();
    bool execute = false;
    // The half HP rule needs no roll. Otherwise up to a tenth of maximum HP a roll of 4 or less
    // executes, and above that, up to the opponent's own highest attack, 14 or less. With maximum
    // 1000 and highest attack 150, 100 HP falls under the first case and 120 under the second.
    if (isHalfHpExecute) {
        execute = hp <= maximum / 2;
    } else if (hp <= maximum / 10) {
        execute = roll <= 4;
    } else if (hp <= (opponent->role ? opponent->role->getMaxAttack() : 0)) {
        execute = roll <= 14;
    }
    if (!execute) return false;
    openPlaybackStep();
    playKillAnimation(t);
    // The whole current HP is taken so that judgeDie finds exactly 0, both timed 2 after the kill
    // animation starts.
    opponent->showDamageAndCure(4, opponent->currentHp, t + 2);
    opponent->judgeDie(t + 2);
    return true;
}

void RQBattleRole::judgeDie(float t) {
    // Only exactly 0 counts as dead, so whatever lowers HP has to stop there.
    if (currentHp != 0) return;
    state = 7;
    playDie(1, t + 0.5f);
    RQSkill* revive = getSkill(35);
    // Skill 35 is cast with the state already at 7. If it fires, the role goes back to waiting; if
    // not, bolGameOver ends the act loops of both fighters.
    if (revive && revive->cast(t + 2)) {
        state = 2;
        return;
    }
    playDie(2, t + 0.5f);
    BattleLayer::bolGameOver = true;
}

void RQBattleRole::addBuff(int id, bool mastered, bool talent, float t) {
    if (id == -1) return;
    // A buff already active is refreshed, so this method does not put a second one with the same
    // id in the list, and neither uses up a slot nor writes an add record.
    if (RQBuff* active = getBuff(id)) {
        active->refresh(t);
        return;
    }
    RQDataBase* data = RQDataBase::sharedDataBase();
    // A skill row may name a buff the buff table lacks: it would act on nothing, so it is not added.
    if (!data->buffTable || !data->buffTable->dictionaryForKey(std::to_string(id))) return;
    RQBuff* buff = data->CreatBuffWith(id, mastered, talent, this, t, buffSlotCounter_);
    buffList.emplace_back(buff);
    // The list holds its own reference by now, so the creation reference can go.
    buff->release();
    buffSlotCounter_ = (buffSlotCounter_ + 1) % kBuffSlots;
    if (isRecording()) {
        appendRecord(BattleVideoRecord(battle_video::kAddBuff, side).integer(id).flag(mastered).flag(talent).number(t));
    }
}
