/*
 * Sets up a battle fighter from its role data and runs its clock and acts. The factories call
 * initWithRole, which LogicReset reuses to bring in another team member on the same object. In
 * state 2 update gathers time up to the action threshold, then passes through 10 to 3 and calls
 * ActionTime, which works through states 3, 4 and 5 until the act is spent. Skills, buffs and the
 * opponent write the same state field, so it is read again after they have run.
 */
#include "src/battle/rq_battle_role.h"

#include <algorithm>

#include "engine/base/log.h"
#include "src/battle/battle_layer.h"
#include "src/battle/battle_video.h"
#include "src/model/buff.h"
#include "src/model/role.h"
#include "src/model/skill.h"
#include "src/presentation/rq_action_manage.h"
#include "src/save/rq_data_base.h"

namespace {

constexpr int kSkillSlots = 6;

// Takes over the creation reference of a new skill.
engine::RefPtr<RQSkill> adoptSkill(RQSkill* skill) {
    engine::RefPtr<RQSkill> held(skill);
    // The handle has taken its own reference by now; releasing earlier could destroy the skill.
    skill->release();
    return held;
}

}  // namespace

RQBattleRole* RQBattleRole::battleRoleWithRole(RQRole* role, int side, engine::Sprite* root, int background,
                                               int executePermission, BattleLayer* layer, bool view) {
    auto* battleRole = new RQBattleRole();
    if (!battleRole->initWithRole(role, side, root, background, executePermission, layer, view)) {
        delete battleRole;
        return nullptr;
    }
    // A headless layer shows nothing, even once a member change sets the role's view flag.
    if (layer && layer->viewFlag && layer->getPresentation()) {
        // The view is built last because it receives the finished role.
        battleRole->view_ = layer->getPresentation()->createRoleView(*battleRole);
    }
    return battleRole;
}

RQBattleRole* RQBattleRole::battleRoleWithRole(RQRole* role, BattleLayer* layer, bool view) {
    return battleRoleWithRole(role, 0, nullptr, 0, -1, layer, view);
}

RQBattleRole::~RQBattleRole() {
    // The buffs point back at this role; drop them while it is still whole.
    dropBattleState();
}

// heldRole_ keeps the object behind the raw role pointer alive, so the two have to be cleared
// together.
void RQBattleRole::dropBattleState() {
    buffList.clear();
    skills_.clear();
    basicAttack_.reset();
    heldRole_.reset();
    role = nullptr;
}

// Serves both the first setup and a member change, so battle values are written here and not left
// to their initialisers. The target is not touched, so the opponent stays set across a change. A
// null fighter gets zero attributes and no listed skills, but still a basic attack.
bool RQBattleRole::initWithRole(RQRole* fighter, int fighterSide, engine::Sprite* root, int backgroundNumber,
                                int permission, BattleLayer* layer, bool view) {
    heldRole_.reset(fighter);
    role = fighter;
    side = fighterSide;
    rootNode_ = root;
    background_ = backgroundNumber;
    executePermission_ = permission;
    battleLayer_ = layer;
    viewFlag_ = view;
    isHalfHpExecute = false;
    buffMark.fill(false);
    timerGrace = false;
    lifeStealPercent = 0;
    reboundPercent = 0;
    spDrain = 0;
    extraDamageTaken = 0;
    isInformation = true;
    currentHp = fighter ? fighter->getHp() : 0;
    currentSp = fighter ? fighter->getSp() : 0;
    speed = fighter ? fighter->getSpeed() : 0;
    defend = fighter ? fighter->getDefend() : 0;
    hit = fighter ? fighter->getHit() : 0;
    dodge = fighter ? fighter->getDodge() : 0;
    critical = fighter ? fighter->getCritical() : 0;
    breakDef = fighter ? fighter->getBreakDef() : 0;
    toughness = fighter ? fighter->getToughness() : 0;
    // 100 is neutral for both percentages: damageCalculation multiplies by them and divides by
    // 100.
    attackPercent = 100;
    damagePercent = 100;
    actionTimer_ = 0;
    state = 1;
    buffList.clear();
    buffList.reserve(10);
    skills_.clear();
    skills_.reserve(kSkillSlots);
    buffSlotCounter_ = 0;
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (fighter) {
        for (int id : fighter->getSkillTypeList()) {
            // Ids of zero or less count as empty slots. Id 0 is the basic attack, which is created
            // separately below.
            if (id <= 0) continue;
            engine::RefPtr<RQSkill> skill = adoptSkill(data->CreatSkillWith(id, fighter->isMaster(id), fighter->isGift(id), this));
            // A slot naming a skill the table lacks would never fire yet show an icon of nothing.
            if (skill->id == -1) {
                engine::log("tobrenk battle role skips skill %d missing from the skill table", id);
                continue;
            }
            skills_.push_back(skill);
        }
    }
    basicAttack_ = adoptSkill(data->CreatSkillWith(0, false, false, this));
    return true;
}

// An index outside the team leaves the current fighter in place.
void RQBattleRole::LogicReset(const std::vector<RQRole*>& team, int index, int hp, int sp) {
    if (index < 0 || index >= static_cast<int>(team.size())) return;
    // Hold the new member before letting go of the old one: they may be the same object.
    engine::RefPtr<RQRole> member(team[index]);
    dropBattleState();
    initWithRole(member.get(), side, rootNode_, background_, executePermission_, battleLayer_, true);
    // initWithRole has just filled HP and SP from the member's own data. The carried values
    // replace them only now, because the maxima have to be the new member's: 500 HP carried into a
    // maximum of 400 becomes 400.
    currentHp = std::min(hp, maxHp());
    currentSp = std::min(sp, maxSp());
}

// The cast relies on the target being an RQBattleRole, as setTargetRole ensures.
RQBattleRole* RQBattleRole::getTargetRole() const { return static_cast<RQBattleRole*>(target); }

RQSkill* RQBattleRole::getSkill(int id) const {
    for (const auto& skill : skills_) {
        if (skill->id == id) return skill.get();
    }
    return nullptr;
}

// Speed 200 waits 5 seconds and speed 50 waits 20. Speed 0 is answered apart, since it cannot be
// divided by, and waits as long as speed 100.
float RQBattleRole::actionThreshold() const {
    return speed == 0 ? 10.0f : 1000.0f / static_cast<float>(speed);
}

float RQBattleRole::battleElapsedTime() const { return BattleLayer::systemTime; }

// Opens a step in the presentation and, while recording, in the battle video. It has to come
// before the operations that belong to the step.
void RQBattleRole::openPlaybackStep() {
    RQActionManage::sharedActionManage()->proceed();
    if (isRecording()) battleLayer_->sVideo += battle_video::kStepMarker;
}

void RQBattleRole::endBuff(int id, float t) {
    if (RQBuff* buff = getBuff(id)) buff->disappear(t);
}

// The copy holds references, so a buff that is removed on the way lives until its updata returns,
// and one added on the way is first stepped next time.
void RQBattleRole::stepBuffs(float dt) {
    // A buff's step may end it, and so take it out of the list.
    const std::vector<engine::RefPtr<RQBuff>> buffs = buffList;
    for (const auto& buff : buffs) buff->updata(dt);
}

void RQBattleRole::update(float dt) {
    // Halved before anything uses it, so mark 12 slows the action timer and the buffs alike: 0.1
    // becomes 0.05.
    if (buffMark[12]) dt *= 0.5f;
    switch (state) {
        case 2:
            // Mark 7 stops the timer, but timerGrace lets one step count in spite of it and is
            // used up by that step.
            if (!buffMark[7] || timerGrace) {
                actionTimer_ += dt;
                timerGrace = false;
            }
            // Time beyond the threshold is dropped: reaching 2.1 against a threshold of 2.05 still
            // restarts from 0.
            if (actionThreshold() <= actionTimer_) {
                state = 10;
                actionTimer_ = 0;
            }
            stepBuffs(dt);
            // A buff's step may have changed the state. An untouched 10 begins the act, 2 goes on
            // waiting and 7 ends the step for a dead role.
            if (state == 10) {
                state = 3;
            } else if (state == 2 || state == 7) {
                return;
            }
            ActionTime(dt);
            return;
        // A role that enters the step in state 10 acts now, whatever its timer reads.
        case 10:
            stepBuffs(dt);
            state = 3;
            ActionTime(dt);
            return;
        case 7:
            return;
        default:
            ActionTime(dt);
            return;
    }
}

// Each round tries one phase. A skill that fires without setting state 2 gets another round; when
// nothing fires, 3 leads to 4, 4 to 5 and 5 to 2. A firing skill therefore has to move the state
// on or stop firing, or the loop would not end.
void RQBattleRole::ActionTime(float dt) {
    (void)dt;
    while (!BattleLayer::bolGameOver) {
        bool fired = false;
        switch (state) {
            case 1:
                // At the start of the battle each skill gets its try, not just the first that
                // fires.
                judgeSkill(false);
                state = 2;
                return;
            case 3: {
                RQBattleRole* opponent = getTargetRole();
                if (opponent && opponent->buffMark[14]) {
                    openPlaybackStep();
                    opponent->endBuff(14, 0);
                }
                if (opponent) {
                    // State 8 lasts only while the opponent tries its skills; it then goes back to
                    // waiting before this role acts.
                    opponent->state = 8;
                    opponent->judgeSkill(true);
                    opponent->state = 2;
                }
                // Either mark costs the role its act before a skill is tried. When both are set,
                // buff 4 is the one triggered.
                if (buffMark[4] || buffMark[5]) {
                    openPlaybackStep();
                    if (RQBuff* stopper = getBuff(buffMark[4] ? 4 : 5)) stopper->trigger(0);
                    state = 2;
                    return;
                }
                if (extraDamageTaken > 0) {
                    openPlaybackStep();
                    endBuff(26, 0);
                }
                // An execution takes the place of this round's skills. The loop then tests
                // bolGameOver, which the target's death sets.
                if (judgeKill(0)) {
                    if (state == 2) return;
                    continue;
                }
                fired = judgeSkill(true);
                break;
            }
            case 4:
                fired = judgeSkill(true);
                if (!fired) fired = basicAttack_->cast(0);
                break;
            case 5:
                fired = judgeSkill(true);
                break;
            default:
                break;
        }
        if (fired) {
            if (state != 2) continue;
        } else if (state == 3 || state == 4) {
            state = state == 3 ? 4 : 5;
            continue;
        } else {
            state = 2;
        }
        // After the act: fury grants a second act unless the role is stunned.
        if (!buffMark[17]) return;
        openPlaybackStep();
        endBuff(17, 0);
        // Checked after buff 17 has ended, so a stunned role loses the second act and does not
        // keep it for later.
        if (buffMark[6]) return;
        state = 3;
    }
}
