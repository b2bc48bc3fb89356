#pragma once

#include <memory>
#include <string>
#include <vector>

class BattleLayer;
class RQBattleRole;
class RQBuff;
class RQRole;
class RQSkill;

// What one battle role shows of a fight. The role calls these after it has written the operation's
// battle-video record, and only while its view flag is set; each adds the animations of one visible
// event to the action manager's current step, with t (seconds from the start of that step) as their
// delay. Nothing is drawn while a battle is simulated, and a headless battle has no view at all.
class BattleRoleView {
public:
    virtual ~BattleRoleView() = default;

    // The skill may belong to the other role (a turned or reflected skill); 0 is the basic attack.
    virtual void playAnimation(RQSkill& skill, float t) = 0;
    // 0 passive rebound, 1 SP drain, 2 life steal.
    virtual void playPassiveAnimation(int kind, float t) = 0;
    virtual void playKillAnimation(float t) = 0;
    // kind: the id of the skill that hit, 0 for the basic attack.
    virtual void playHitAnimation(int kind, float t) = 0;
    virtual void playDodgeAnimation(float t) = 0;
    virtual void playBlockAnimation(float t) = 0;
    // Called while the buff is created, before the role's buff list holds it.
    virtual void playBuffAppear(RQBuff& buff, float t) = 0;
    virtual void playBuffTrigger(RQBuff& buff, float t) = 0;
    // Called while the role's buff list still holds the buff; the role removes it right after.
    virtual void playBuffDisappear(RQBuff& buff, float t) = 0;
    // A floating number: "/" + value for kinds 0, 2 and 4, "." + value for kinds 1 and 3.
    virtual void playValueChange(const std::string& text, int kind, float t) = 0;
    // percent: 0 to 99.99 of the role's maximum.
    virtual void playHpChange(float percent, int hp, float t) = 0;
    virtual void playSpChange(float percent, int sp, float t) = 0;
    // 1 the first death animation, 2 the second.
    virtual void playDie(int number, float t) = 0;
    // Shows team[index] coming in with hp and sp; called on a step the role has just opened.
    virtual void viewReset(const std::vector<RQRole*>& team, int index, int hp, int sp) = 0;
};

// What the battle layer shows besides its two roles: the scene's side of a simulation. A battle
// layer without one simulates and records exactly the same, showing nothing.
class BattlePresentation {
public:
    virtual ~BattlePresentation() = default;

    // The view of a battle role that has just been initialised; null for none. The role owns it.
    virtual std::unique_ptr<BattleRoleView> createRoleView(RQBattleRole& role) = 0;
    // The entry of the two current members; called on a step the layer has just opened.
    virtual void playChangeRoleAni(RQBattleRole& hero, RQBattleRole& enemy) = 0;
    // The recording is complete and may be played: music, sound switch, per-frame playback and the
    // carried-over speed-up. firstRun is false only for a team battle's try-again.
    virtual void startPlayback(BattleLayer& layer, bool firstRun) = 0;
};
