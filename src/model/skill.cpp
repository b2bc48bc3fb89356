/*
 * Decides whether a battle skill may fire and carries out its effect. cast checks the caster's
 * state, buffs, chance, uses and SP, pays the cost and calls use, which reports the new SP and
 * goes on to performEffect. The result travels back the same way: 0 or more spends a use, a
 * negative one does not, and for some ids it also picks the caster's next state. Effects on the
 * opponent go through the caster's current target, which may be null.
 */
#include "src/model/skill.h"

#include <vector>

#include "src/core/game_tools.h"
#include "src/model/buff.h"
#include "src/model/fighter.h"

namespace {

// Skill 16 fires again while its attacks land under buff 16; with a cost of 0, unlimited uses and a
// sure chance that would never end, so the chain stops after this many re-fires.
constexpr int kMaxRefires = 16;

// These trigger states share two rules in cast: buff 3 blocks their skills, and the caster's hit
// raises their chance.
bool actingStatus(int status) { return status >= 3 && status <= 5; }

bool hasNegativeBuff(const RQFighter* fighter) {
    for (const auto& buff : fighter->buffList) {
        if (buff && !buff->positive) return true;
    }
    return false;
}

}  // namespace

RQSkill::RQSkill(const engine::Dictionary* row, int skillId, bool isMastered, bool isGift, RQFighter* role)
    : battleRole(role) {
    // Without a row only the caster is set; everything else keeps its default.
    if (!row) return;
    id = skillId;
    name = GameTools::valueForKey("skillName", row);
    spCost = GameTools::intForKey("sp", row);
    triggerStatus = GameTools::intForKey("triggerStatus", row);
    triggerProbability = GameTools::intForKey("triggerProbability", row);
    damageRate = GameTools::intForKey("damageRate", row);
    effectValue = GameTools::intForKey("effectValue", row);
    buffId = GameTools::intForKey("buffType", row);
    buffAppearTime = GameTools::floatForKey("buffAppearTime", row);
    damageAppearTime = GameTools::floatForKey("damageAppearTime", row);
    launchCount = GameTools::intForKey("launchCount", row);
    mastered = isMastered;
    gift = isGift;
    if (buffAppearTime == 0) buffAppearTime = 0.5f;
    if (damageAppearTime == 0) damageAppearTime = 0.4f;
    // Columns with the prefix M add to the base values of a mastered skill, those with G to a
    // gift; both can apply. A damageRate of 100 with 20 under M and 10 under G gives 130.
    for (const char* prefix : {"M", "G"}) {
        if ((prefix[0] == 'M' && !mastered) || (prefix[0] == 'G' && !gift)) continue;
        const std::string p = prefix;
        triggerProbability += GameTools::intForKey(p + "triggerProbability", row);
        damageRate += GameTools::intForKey(p + "damageRate", row);
        effectValue += GameTools::intForKey(p + "effectValue", row);
        launchCount += GameTools::intForKey(p + "launchCount", row);
    }
}

// The skill is autoreleased, so a caller that keeps it must retain it.
RQSkill* RQSkill::create(const engine::Dictionary* row, int skillId, bool isMastered, bool isGift, RQFighter* role) {
    auto* skill = new RQSkill(row, skillId, isMastered, isGift, role);
    skill->autorelease();
    return skill;
}

// Returns true once the skill was used, even if its attack failed. The chance is drawn before uses
// and SP are checked, so reordering these tests would change how many random numbers are taken.
bool RQSkill::cast(float t) {
    RQFighter* caster = battleRole;
    if (!caster) return false;
    if (caster->state != triggerStatus && triggerStatus != -1) return false;
    // Doubled for this cast only; the table value stays.
    const int cost = caster->getBuff(1) ? spCost * 2 : spCost;
    if (caster->getBuff(6) || caster->getBuff(4)) return false;
    // Skill 26 is let through because it is the one that removes a negative buff.
    if (caster->getBuff(3) && actingStatus(triggerStatus) && id != 26) return false;
    if (id == 18 && caster->currentHp >= caster->maxHp()) return false;

    float chance = static_cast<float>(triggerProbability);
    // With a probability of 30 and a hit of 50 the chance is 31; buff 16 then raises it to 46.5.
    if (actingStatus(triggerStatus)) chance = static_cast<float>(chance + caster->hit * 0.02);
    if (caster->getBuff(16)) chance *= 1.5f;
    if (!(chance > GameTools::getRandom())) return false;

    // Uses count down to 0; a count that starts negative never reaches 0 and so does not run out.
    if (launchCount == 0 || cost > caster->currentSp) return false;
    if (id == 19) {
        RQBuff* own = caster->getBuff(buffId);
        if (own && own->life > 0) return false;
    }
    if ((id == 26 || id == 32) && !hasNegativeBuff(caster)) return false;

    bool fired = false;
    // Only skill 35 takes this second draw, and its limit sinks as the battle goes on: probability
    // 80, effectValue 2 and 10 elapsed give 78. A failed draw costs no SP and no use.
    const bool revivalFails =
        id == 35 && GameTools::getRandom() >= caster->battleElapsedTime() * -0.1f * static_cast<float>(effectValue) +
                                                  static_cast<float>(triggerProbability);
    if (!revivalFails) {
        // Paid before use, because use reports the SP left after the cost; a failed attack is paid
        // for too.
        caster->currentSp -= cost;
        const int result = use(t);
        if (result >= 0) --launchCount;
        fired = true;
        // State 7 may have been set while the skill ran and must not be overwritten.
        if (caster->state != 7) {
            if (id >= 0 && id <= 11) {
                caster->state = (result == -1 || result == -3) ? 2 : 5;
            } else if ((id >= 12 && id <= 22) || (id >= 32 && id <= 34)) {
                caster->state = 2;
            } else if (id >= 23 && id <= 27) {
                caster->state = 4;
            }
        }
    }
    // A skill that costs SP ends buff 9, even when the second draw of skill 35 failed.
    if (cost != 0) {
        if (RQBuff* silence = caster->getBuff(9)) silence->disappear(t + buffAppearTime);
    }
    return fired;
}

int RQSkill::attack(float t, int extraPercent) {
    return battleRole->Attack(id, t + damageAppearTime, damageRate, extraPercent);
}

// A null fighter is skipped, so callers can pass the target unchecked.
void RQSkill::buffTo(RQFighter* fighter, float t) {
    if (fighter) fighter->addBuff(buffId, mastered, gift, t);
}

// The target enters state 6 before any skill is judged, since cast compares a fighter's state with
// the skill's triggerStatus. Note that tryAll is passed on inverted.
void RQSkill::strikeFollowUp(float t, bool tryAll) {
    RQFighter* target = battleRole->target;
    if (!target) return;
    target->state = 6;
    battleRole->judgeSpecialSkill(t + damageAppearTime);
    target->judgeSkill(!tryAll);
}

// Results -1 and -2 let the target counter; -3 does not.
void RQSkill::counterCheck(int result) {
    if ((result == -1 || result == -2) && battleRole->target) battleRole->target->judgeCounterSkill();
}

int RQSkill::use(float t) {
    RQFighter* caster = battleRole;
    if (!caster) return 0;
    // Time 0 marks the start of a playback step, which must be open before anything is played into
    // it.
    if (t == 0) caster->openPlaybackStep();
    const int maxSp = caster->maxSp();
    // The factor 99.99 keeps a full bar just under 100: 50 of 200 SP gives 24.9975. A maximum of 0
    // would divide by zero.
    const double percent = maxSp == 0 ? 0.0 : caster->currentSp * 99.99 / maxSp;
    caster->playSpChange(static_cast<float>(percent), caster->currentSp, t);
    return performEffect(t);
}

// Attacking skills return the attack's result; the others return 0, which cast counts as a success
// that spends a use.
int RQSkill::performEffect(float t) {
    RQFighter* caster = battleRole;
    RQFighter* target = caster->target;
    const float buffTime = t + buffAppearTime;
    const float damageTime = t + damageAppearTime;
    auto animate = [&] { caster->playAnimation(0, this, t); };

    switch (id) {
        case 0: {
            animate();
            const int r = attack(t, 0);
            if (r >= 0 && target && target->state != 2) strikeFollowUp(t, false);
            counterCheck(r);
            return r;
        }
        case 1: {
            animate();
            const int r = attack(t, 0);
            // The buff is added only to a target that already carries buff 13.
            if (r >= 0 && target && target->getBuff(13)) buffTo(target, buffTime);
            if (r >= 0) strikeFollowUp(t, true);
            counterCheck(r);
            return r;
        }
        case 5: {
            animate();
            const int r = attack(t, 0);
            if (r >= 0) buffTo(target, buffTime);
            return r;
        }
        case 7:
        case 8: {
            animate();
            // Skill 7 strikes with effectValue as extra percent and buffs the target; skill 8
            // strikes plainly and buffs the caster.
            const int r = attack(t, id == 7 ? effectValue : 0);
            if (r >= 0) buffTo(id == 7 ? target : caster, buffTime);
            if (r >= 0) strikeFollowUp(t, false);
            counterCheck(r);
            return r;
        }
        case 10: {
            animate();
            const int r = attack(t, 0);
            // Heals a share of the damage result, rounded down: 255 at an effectValue of 30 gives
            // 76.
            if (r >= 0) caster->showDamageAndCure(1, r * effectValue / 100, damageTime);
            if (r >= 0) strikeFollowUp(t, false);
            counterCheck(r);
            return r;
        }
        case 11: {
            animate();
            const int r = attack(t, 0);
            if (r >= 0) strikeFollowUp(t, false);
            counterCheck(r);
            return r;
        }
        case 14: {
            animate();
            const int r = attack(t, 0);
            // cast lowers the count only after use returns, so a count that started at -1 is still
            // -1 here on the first success and lower afterwards.
            if (r >= 0 && launchCount == -1) buffTo(target, buffTime);
            if (r >= 0) strikeFollowUp(t, false);
            counterCheck(r);
            return r;
        }
        case 16: {
            animate();
            const int r = attack(t, 0);
            if (r >= 0 && target && target->getBuff(13)) buffTo(target, buffTime);
            if (r >= 0 && caster->getBuff(16) && refireDepth_ < kMaxRefires) {
                ++refireDepth_;
                // The re-fire passes all checks of cast again, cost and chance included, and its
                // time 0 opens a new playback step. The depth is kept in the object, so nested
                // casts share one limit.
                cast(0);
                --refireDepth_;
            }
            return r;
        }
        case 21: {
            animate();
            return attack(t, 0);
        }
        case 17: case 19: case 23: case 24: case 28: case 30: case 31: case 34:
            animate();
            buffTo(caster, buffTime);
            return 0;
        case 36: case 37: case 38:
            buffTo(caster, buffTime);
            return 0;
        case 25: case 27: case 29:
            animate();
            buffTo(target, buffTime);
            return 0;
        case 32: case 33:
            animate();
            if (target) target->playHitAnimation(id, buffTime);
            buffTo(target, buffTime);
            return 0;
        case 39:
            // Skills 39 and 40 apply their buff at t itself, without the appear delay or an
            // animation.
            buffTo(target, t);
            return 0;
        case 40:
            buffTo(caster, t);
            return 0;
        case 18:
            animate();
            caster->showDamageAndCure(1, caster->maxHp() * effectValue / 100, damageTime);
            if (RQBuff* poison = caster->getBuff(8)) poison->disappear(damageTime);
            return 0;
        case 20: case 22:
            animate();
            return 0;
        case 26: {
            animate();
            // The negative buffs are gathered first and one is picked at random, so no buff is
            // ended while the list is being walked.
            std::vector<RQBuff*> negative;
            for (const auto& buff : caster->buffList) {
                if (buff && !buff->positive) negative.push_back(buff.get());
            }
            // With an empty list there would be no valid index to draw.
            if (!negative.empty()) {
                negative[GameTools::getIntRandom(static_cast<int>(negative.size()))]->disappear(t + 0.2f);
            }
            return 0;
        }
        case 35:
            animate();
            // In double, like the buffs' percent damage: 120 % of 200 must give 240.
            caster->showDamageAndCure(1, static_cast<int>(damageRate * 0.01 * caster->maxHp()), damageTime);
            return 0;
        default: {
            // 2, 3, 4, 6, 9, 12, 13, 15 and ids above 40.
            animate();
            const int r = attack(t, 0);
            if (r >= 0) buffTo(target, buffTime);
            if (r >= 0) strikeFollowUp(t, false);
            counterCheck(r);
            return r;
        }
    }
}
