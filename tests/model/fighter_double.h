/*
 * Stands in for a fighter in skill and buff tests, without a real battle around it. Each
 * overridden action writes one line, made of the fighter's name, the call and usually its time, to
 * a list owned by the test, which then compares the text. Damage, cures and buffs do change the
 * fighter, so later steps see their effect, while attack results, elapsed time and buff rows come
 * from public fields the test sets beforehand.
 */
#pragma once

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "src/model/buff.h"
#include "src/model/fighter.h"
#include "src/model/role.h"
#include "src/model/skill.h"

namespace model_test {

// A fighter that records every battle call skills and buffs make, applies HP and SP changes
// plainly, and answers attacks with a scripted result.
class FighterDouble : public RQFighter {
public:
    // The role must not be null, since HP, SP and speed are read from it here. The call list is
    // kept by reference and must outlive the fighter. Fighters given the same list share one
    // sequence, which shows the order of calls between them.
    FighterDouble(std::string name, std::vector<std::string>& calls, RQRole* fighterRole)
        : name_(std::move(name)), calls_(calls) {
        role = fighterRole;
        currentHp = role->getHp();
        currentSp = role->getSp();
        speed = role->getSpeed();
        state = 2;
    }

    // The call is recorded even when nothing is added, as with id -1. A buff already carried is
    // only refreshed and keeps its icon slot. Without buffRows the new buff is created from a null
    // row.
    void addBuff(int id, bool mastered, bool gift, float t) override {
        record("addBuff:" + std::to_string(id) + "@" + time(t));
        if (id == -1) return;
        if (RQBuff* carried = getBuff(id)) {
            carried->refresh(t);
            return;
        }
        engine::Dictionary* row = buffRows ? buffRows->dictionaryForKey(std::to_string(id)) : nullptr;
        buffList.emplace_back(RQBuff::create(row, id, mastered, gift, this, t, iconSlot_));
        // Slots run from 0 to 19 and start again, so the 21st new buff gets slot 0.
        iconSlot_ = (iconSlot_ + 1) % 20;
    }
    // Lowers no HP: it only sets the target's state, if there is a target, and returns the
    // scripted result.
    int Attack(int skillId, float t, int damageRate, int extraPercent) override {
        record("attack:" + std::to_string(skillId) + "," + std::to_string(damageRate) + "," +
               std::to_string(extraPercent) + "@" + time(t));
        if (target) target->state = targetStateAfterAttack;
        return attackResult;
    }
    bool judgeSpecialSkill(float t) override {
        record("special@" + time(t));
        return true;
    }
    bool judgeSkill(bool stopAtFirst) override {
        record(stopAtFirst ? "skills:first" : "skills:all");
        return false;
    }
    bool judgeCounterSkill() override {
        record("counter");
        return false;
    }
    // Records only, so a fighter at 0 HP keeps its state.
    void judgeDie(float t) override { record("die@" + time(t)); }
    // Returns the full amount even where the change is cut off: 50 damage at 30 HP leaves 0 and
    // still returns 50.
    int showDamageAndCure(int kind, int amount, float t) override {
        record("value:" + std::to_string(kind) + "," + std::to_string(amount) + "@" + time(t));
        switch (kind) {
            case 0: case 4: currentHp = std::max(0, currentHp - amount); break;
            case 1: currentHp = std::min(maxHp(), currentHp + amount); break;
            case 2: currentSp = std::max(0, currentSp - amount); break;
            case 3: currentSp = std::min(maxSp(), currentSp + amount); break;
            default: break;
        }
        return amount;
    }
    // A null skill is written as -9.
    void playAnimation(int, RQSkill* skill, float t) override {
        record("anim:" + std::to_string(skill ? skill->id : -9) + "@" + time(t));
    }
    void playSpChange(float percent, int sp, float t) override {
        // The cast drops the fraction, so 33.9 is written as 33.
        record("sp:" + std::to_string(static_cast<int>(percent)) + "," + std::to_string(sp) + "@" + time(t));
    }
    void playHitAnimation(int hitType, float t) override { record("hit:" + std::to_string(hitType) + "@" + time(t)); }
    void playBuffAppear(RQBuff* buff, float t) override { record("appear:" + std::to_string(buff->id) + "@" + time(t)); }
    void playBuffTrigger(RQBuff* buff, float t) override { record("trigger:" + std::to_string(buff->id) + "@" + time(t)); }
    void playBuffDisappear(RQBuff* buff, float t) override {
        // The id is written before the erase, which may release the last reference to the buff.
        record("end:" + std::to_string(buff->id) + "@" + time(t));
        auto found = std::find_if(buffList.begin(), buffList.end(),
                                  [buff](const engine::RefPtr<RQBuff>& held) { return held.get() == buff; });
        if (found != buffList.end()) buffList.erase(found);
    }
    float battleElapsedTime() const override { return elapsedTime; }
    void openPlaybackStep() override {
        ++steps;
        record("step");
        if (recording) video += "-1;";
    }

    // Steps every buff once, over a copy of the list as the battle does.
    void tickBuffs(float dt) {
        // A buff that ends during its step is erased from buffList by playBuffDisappear. The copy
        // keeps the loop valid and the buff alive until the loop is done.
        std::vector<engine::RefPtr<RQBuff>> buffs = buffList;
        for (const auto& buff : buffs) buff->updata(dt);
    }

    int attackResult = 0;
    int targetStateAfterAttack = 9;  // the battle's attack sets 9; a rule may leave the target waiting
    float elapsedTime = 0;
    bool recording = false;
    std::string video;
    int steps = 0;
    engine::RefPtr<engine::Dictionary> buffRows;

private:
    // Two fixed decimals, so 1.5 becomes "1.50" and small float errors do not show in the compared
    // text.
    static std::string time(float t) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", t);
        return text;
    }
    void record(const std::string& call) { calls_.push_back(name_ + "." + call); }

    std::string name_;
    std::vector<std::string>& calls_;
    int iconSlot_ = 0;
};

}  // namespace model_test
