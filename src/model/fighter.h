#pragma once

#include <array>
#include <vector>

#include "engine/base/ref.h"

class RQBuff;
class RQRole;
class RQSkill;

// What skills and buffs need of one fighter in a battle: the battle-local values they read and
// write, and the battle rules and view calls they trigger. The battle's fighter derives from it and
// implements the operations; skills and buffs never see more of the battle than this.
class RQFighter {
public:
    virtual ~RQFighter();

    // The fighter's data; its getters give the maximum HP and SP and the base speed. Not owned here.
    RQRole* role = nullptr;
    int side = 0;   // 0 hero side, 1 enemy side
    int state = 0;  // battle state code (1 start, 2 waiting, 10 ready, 3..5 acting, 6 struck, 7 dead,
                    // 8 opponent's turn, 9 being attacked, -2 special-skill try)
    int currentHp = 0;
    int currentSp = 0;
    int speed = 0;
    int attackPercent = 100;
    int defend = 0;
    int hit = 0;
    int dodge = 0;
    int critical = 0;
    int breakDef = 0;
    int toughness = 0;
    int damagePercent = 100;
    // Mark k is set while a buff of kind k is in effect (for the kinds that change the rules).
    std::array<bool, 28> buffMark{};
    // Lets the action timer stopped by mark 7 run for one more tick.
    bool timerGrace = false;
    float lifeStealPercent = 0;
    float reboundPercent = 0;
    float spDrain = 0;
    float extraDamageTaken = 0;
    RQFighter* target = nullptr;  // the opponent; not owned
    // The buffs the fighter carries, in the order they came; the list holds a reference to each. A
    // buff's tick may end it (and so remove it), so step the buffs over a copy of the list.
    std::vector<engine::RefPtr<RQBuff>> buffList;

    // The first buff of that id the fighter carries, or null.
    RQBuff* getBuff(int id) const;

    // Puts a buff on the fighter at time t (renews one it already carries); id -1 does nothing.
    virtual void addBuff(int id, bool mastered, bool gift, float t) = 0;
    // One attack on the target: the damage dealt (0 or more), or -1 dodged, -2 blocked, -3 reflected,
    // -4 a fighter died, -5 taken over by skill 9.
    virtual int Attack(int skillId, float t, int damagePercent, int extraPercent) = 0;
    // Casts the fighter's special skills 39 and 40 at t; true.
    virtual bool judgeSpecialSkill(float t) = 0;
    // Tries the fighter's skills; whether one fired.
    virtual bool judgeSkill(bool stopAtFirst) = 0;
    // Casts the counter skill 21 at time 0; whether it fired.
    virtual bool judgeCounterSkill() = 0;
    virtual void judgeDie(float t) = 0;
    // Applies and shows a value (0 HP damage, 1 HP heal, 2 SP loss, 3 SP gain, 4 critical damage);
    // returns the amount applied.
    virtual int showDamageAndCure(int kind, int amount, float t) = 0;
    virtual void playAnimation(int mode, RQSkill* skill, float t) = 0;
    virtual void playSpChange(float percent, int sp, float t) = 0;
    virtual void playHitAnimation(int hitType, float t) = 0;
    virtual void playBuffAppear(RQBuff* buff, float t) = 0;
    virtual void playBuffTrigger(RQBuff* buff, float t) = 0;
    // Plays the end of the buff and removes it from the buff list.
    virtual void playBuffDisappear(RQBuff* buff, float t) = 0;

    // The battle's elapsed simulated time in seconds.
    virtual float battleElapsedTime() const = 0;
    // Opens a new playback step and, while the battle records, writes the step marker "-1;".
    virtual void openPlaybackStep() = 0;

    // Maximum HP and SP and base speed, read live from the role (0 without one).
    int maxHp() const;
    int maxSp() const;
    int baseSpeed() const;
};
