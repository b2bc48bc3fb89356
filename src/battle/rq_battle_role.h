#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "src/battle/battle_role_view.h"
#include "src/model/fighter.h"

namespace engine {
class Sprite;
}
class BattleLayer;
class BattleVideoRecord;
class RQBuff;
class RQRole;
class RQSkill;

// One fighter inside a battle: a hero, a mercenary or an enemy with battle-local copies of its
// attributes that buffs change, current HP and SP, an action timer, a state code, its skills and
// buffs for this battle and its opponent. The rules live in three files: rq_battle_role.cpp (data,
// the timer and the act state machine), rq_battle_role_attack.cpp (skills, damage, execute, death,
// buffs) and rq_battle_role_presentation.cpp (the presentation operations, which write the battle
// video and hand the animations to the role's view).
//
// State codes: 1 start, 2 waiting, 10 ready, 3, 4 and 5 the phases of an act, 6 counter, 7 dead,
// 8 reacting to the opponent's act, 9 being attacked, -2 trying the special skills.
class RQBattleRole : public engine::Node, public RQFighter {
public:
    // A new role initialised from the fighter's data, with its view built when the layer has a
    // presentation. The caller owns the one reference (not autoreleased).
    static RQBattleRole* battleRoleWithRole(RQRole* role, int side, engine::Sprite* root, int background,
                                            int executePermission, BattleLayer* layer, bool view);
    // Side 0, no root, background 0, execute permission -1.
    static RQBattleRole* battleRoleWithRole(RQRole* role, BattleLayer* layer, bool view);
    ~RQBattleRole() override;

    bool initWithRole(RQRole* role, int side, engine::Sprite* root, int background, int executePermission,
                      BattleLayer* layer, bool view);
    // Brings in team[index] in place of the current fighter: buffs, timer and skill charges start
    // afresh, HP and SP are the arguments capped at the new maxima; the view flag is set.
    void LogicReset(const std::vector<RQRole*>& team, int index, int hp, int sp);

    // One simulation step of dt seconds (0.1 in a battle).
    void update(float dt) override;

    // The first active skill with the id, or null (the basic attack is not among them).
    RQSkill* getSkill(int id) const;
    using RQFighter::getBuff;
    RQSkill* getBasicAttack() const { return basicAttack_.get(); }
    const std::vector<engine::RefPtr<RQSkill>>& getSkills() const { return skills_; }
    void setHp(int hp) { currentHp = hp; }
    void setSp(int sp) { currentSp = sp; }
    void setTargetRole(RQBattleRole* role) { target = role; }
    RQBattleRole* getTargetRole() const;
    BattleLayer* getBattleLayer() const { return battleLayer_; }
    engine::Sprite* getRootNode() const { return rootNode_; }
    int getBackgroundNumber() const { return background_; }
    int getExecutePermission() const { return executePermission_; }
    float getActionTimer() const { return actionTimer_; }
    bool getViewFlag() const { return viewFlag_; }
    // The view built for the role, or null.
    BattleRoleView* getView() const { return view_.get(); }
    // Seconds of waiting before the role acts: 1000 / speed, 10 for speed 0.
    float actionThreshold() const;

    // --- skills, damage, execute, death and buffs ---
    bool judgeSkill(bool stopAtFirst) override;
    bool judgeSpecialSkill(float t) override;
    bool judgeCounterSkill() override;
    // The damage of one hit on the target; negative for a critical hit.
    int damageCalculation(int damagePercent, int hpPercent);
    // One hit on the target: the damage dealt, or -1 dodged, -2 parried by skill 22, -3 reflected,
    // -4 a fighter died, -5 skill 9 turned against the attacker.
    int Attack(int skillId, float t, int damagePercent, int hpPercent) override;
    // The execute rule at the start of an act; whether the target was executed.
    bool judgeKill(float t);
    void judgeDie(float t) override;
    void addBuff(int id, bool mastered, bool talent, float t) override;
    void sortBuff() {}

    // --- presentation: each writes its battle-video record, then animates the view ---
    void playAnimation(int mode, RQSkill* skill, float t) override;
    void playPassiveAnimation(int kind, float t);
    void playKillAnimation(float t);
    void playHitAnimation(int kind, float t) override;
    void playDodgeAnimation(float t);
    void playBlockAnimation(float t);
    void playBuffAppear(RQBuff* buff, float t) override;
    void playBuffTrigger(RQBuff* buff, float t) override;
    void playBuffDisappear(RQBuff* buff, float t) override;
    void playValueChange(const std::string& text, int kind, float t);
    void playHpChange(float percent, int hp, float t);
    void playSpChange(float percent, int sp, float t) override;
    void playDie(int number, float t);
    void playInformation(const std::string&, float) {}
    // Applies an HP or SP change (0 HP damage, 1 HP heal, 2 SP loss, 3 SP gain, 4 critical or
    // execute damage) and shows it; the amount applied after an energy shield.
    int showDamageAndCure(int kind, int amount, float t) override;
    // Opens a step and schedules the display of team[index] on it; nothing without the view flag.
    void ViewReset(const std::vector<RQRole*>& team, int index, int hp, int sp);

    float battleElapsedTime() const override;
    void openPlaybackStep() override;

    // Set by the hero fight: the execute rule takes the target at half its HP.
    bool isHalfHpExecute = false;
    // Only gates diagnostic texts that are built and dropped.
    bool isInformation = true;

private:
    RQBattleRole() = default;
    void ActionTime(float dt);
    void stepBuffs(float dt);
    void dropBattleState();
    bool isRecording() const;
    void appendRecord(const BattleVideoRecord& record);
    bool hasView() const { return viewFlag_ && view_; }
    // The buff's own end at t, when the role carries it.
    void endBuff(int id, float t);

    engine::RefPtr<RQRole> heldRole_;
    int background_ = 0;
    int executePermission_ = 0;  // -1 disables the execute rule
    std::vector<engine::RefPtr<RQSkill>> skills_;
    engine::RefPtr<RQSkill> basicAttack_;
    BattleLayer* battleLayer_ = nullptr;  // not owned
    engine::Sprite* rootNode_ = nullptr;  // not owned
    float actionTimer_ = 0;
    bool viewFlag_ = false;
    int buffSlotCounter_ = 0;  // the icon slot of the next buff, 0..19
    std::unique_ptr<BattleRoleView> view_;
};
