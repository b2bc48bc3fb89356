#pragma once

#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"

class RQFighter;

// One lasting status effect on one fighter during a battle, built from the buff table's row for its
// kind with the mastered ("M") and gift ("G") additions of the skill that adds it.
class RQBuff : public engine::Ref {
public:
    // Reads the row and takes effect on the fighter at t.
    RQBuff(const engine::Dictionary* row, int id, bool mastered, bool gift, RQFighter* battleRole, float t, int iconSlot);
    // The same, autoreleased.
    static RQBuff* create(const engine::Dictionary* row, int id, bool mastered, bool gift, RQFighter* battleRole,
                          float t, int iconSlot);

    void appear(float t);
    // Undoes the effect and ends the buff; the fighter removes it from its list, which may destroy it.
    void disappear(float t);
    // The periodic effect (damage of the ready kinds).
    void trigger(float t);
    // Renews a buff added again.
    void refresh(float t);
    // One battle tick of dt seconds; may trigger or end the buff, each in a playback step of its own.
    void updata(float dt);

    int id = 0;  // the buff kind 0..27
    bool positive = false;
    float life = 0;  // seconds
    float value1 = 0;
    float value2 = 0;
    std::string name;
    RQFighter* battleRole = nullptr;  // not owned
    float elapsed = 0;
    int iconSlot = 0;  // 0..19, the tag of its icon on the fighter
};
