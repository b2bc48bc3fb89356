#pragma once

#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"

class RQFighter;

// One skill of one fighter during a battle, built from the skill table's row for its id, with the
// mastered ("M") and gift ("G") values added on top when the flags say so (mastered first).
class RQSkill : public engine::Ref {
public:
    // Without a row the skill has id -1 and never fires.
    RQSkill(const engine::Dictionary* row, int id, bool mastered, bool gift, RQFighter* battleRole);
    // The same, autoreleased.
    static RQSkill* create(const engine::Dictionary* row, int id, bool mastered, bool gift, RQFighter* battleRole);

    // Tries to fire at replay time t (seconds from the start of the current playback step).
    bool cast(float t);
    // Performs the effect; the attack result or 0.
    int use(float t);

    std::string name;
    int id = -1;
    int spCost = 0;
    int triggerStatus = 0;  // the caster state in which it may fire; -1 any
    int triggerProbability = 0;  // percent
    int damageRate = 0;     // percent handed to the attack; heal percent of skill 35
    int effectValue = 0;
    int buffId = -1;        // -1 adds nothing
    float buffAppearTime = 0;    // seconds after the skill's start
    float damageAppearTime = 0;  // seconds after the skill's start
    int launchCount = 0;    // uses left; 0 stops the skill, a negative count never reaches 0
    bool mastered = false;
    bool gift = false;
    // The fighter that uses it; the battle may point it at the other fighter for one use. Not owned.
    RQFighter* battleRole = nullptr;

private:
    int attack(float t, int extraPercent);
    void buffTo(RQFighter* fighter, float t);
    void strikeFollowUp(float t, bool tryAll);
    void counterCheck(int result);
    int performEffect(float t);

    int refireDepth_ = 0;  // nested re-fires of skill 16
};
