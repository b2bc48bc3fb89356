// Reading a battle video back: every record calls the presentation operation (or, for buffs, the
// buff logic) that wrote it, on two freshly built roles, so the same animation steps are rebuilt
// without simulating.

#include "src/battle/battle_layer.h"
#include "src/battle/battle_role_view.h"
#include "src/battle/battle_video.h"
#include "src/battle/rq_battle_role.h"
#include "src/core/game_tools_text.h"
#include "src/model/buff.h"
#include "src/model/role.h"
#include "engine/scene/sprite.h"
#include "src/presentation/rq_action_manage.h"

namespace {

using namespace battle_video;

// A skill cast for the record's side: the basic attack for id 0, else that side's skill, else the
// other side's (a reflected attack or a turned skill 9 is cast by one role with the other's skill).
RQSkill* castSkill(RQBattleRole& role, RQBattleRole& other, int id) {
    if (id == 0) return role.getBasicAttack();
    if (RQSkill* own = role.getSkill(id)) return own;
    return other.getSkill(id);
}

void performRecord(int opcode, const std::vector<std::string>& fields, RQBattleRole& role, RQBattleRole& other) {
    const float t = GameTools::leadingFloat(fields.back());
    auto integer = [&](std::size_t i) { return GameTools::leadingInt(fields[i]); };
    auto number = [&](std::size_t i) { return GameTools::leadingFloat(fields[i]); };
    switch (opcode) {
        case kCast:
            if (RQSkill* skill = castSkill(role, other, integer(2))) role.playAnimation(0, skill, t);
            break;
        case kPassive: role.playPassiveAnimation(integer(2), t); break;
        case kKill: role.playKillAnimation(t); break;
        case kHit: role.playHitAnimation(integer(2), t); break;
        case kDodge: role.playDodgeAnimation(t); break;
        case kBlock: role.playBlockAnimation(t); break;
        case kAddBuff: role.addBuff(integer(2), integer(3) != 0, integer(4) != 0, t); break;
        case kBuffTrigger:
            if (RQBuff* buff = role.getBuff(integer(2))) buff->trigger(t);
            break;
        case kBuffDisappear:
            if (RQBuff* buff = role.getBuff(integer(2))) buff->disappear(t);
            break;
        case kValueChange: role.playValueChange(fields[2], integer(3), t); break;
        case kHpChange: role.playHpChange(number(2), integer(3), t); break;
        case kSpChange: role.playSpChange(number(2), integer(3), t); break;
        case kDie: role.playDie(integer(2), t); break;
        default: break;
    }
}

}  // namespace

void BattleLayer::createBattleVideo() {
    RQActionManage* manage = RQActionManage::sharedActionManage();
    for (const std::string& record : GameTools::splitString(sVideo, ";")) {
        const std::vector<std::string> fields = GameTools::splitString(record, ",");
        int opcode = 0;
        if (fields.empty() || !parseOpcode(fields[0], opcode)) continue;
        // The text is our own, but a damaged one must not reach past its fields or its two roles.
        if (static_cast<int>(fields.size()) != fieldCount(opcode)) continue;
        if (opcode == kStep) {
            manage->proceed();
            continue;
        }
        const std::string& sideField = fields[1];
        if (sideField != "0" && sideField != "1") continue;
        RQBattleRole* role = sideField == "0" ? heroRole_.get() : enemyRole_.get();
        RQBattleRole* other = sideField == "0" ? enemyRole_.get() : heroRole_.get();
        if (!role || !other) continue;
        performRecord(opcode, fields, *role, *other);
    }
}

void BattleLayer::playVideo(RQRole* first, RQRole* second) {
    // The caller's references, given back at the end.
    engine::RefPtr<RQRole> firstHeld(first);
    engine::RefPtr<RQRole> secondHeld(second);
    if (first) first->release();
    if (second) second->release();

    RQActionManage* manage = RQActionManage::sharedActionManage();
    manage->clear();
    manage->setRootNode(rootNode_);
    isReplayMode = true;
    isPlaybackFinished = false;
    viewFlag = true;
    bolRecord = false;
    heroRole_.reset();
    enemyRole_.reset();
    if (!first || !second) return;

    auto build = [&](RQRole* fighter, int side) {
        engine::RefPtr<RQBattleRole> held(RQBattleRole::battleRoleWithRole(fighter, side, rootNode_, background, 0, this, true));
        held->release();
        return held;
    };
    heroRole_ = build(first, 0);
    enemyRole_ = build(second, 1);
    heroRole_->setTargetRole(enemyRole_.get());
    enemyRole_->setTargetRole(heroRole_.get());

    playChangeRoleAni();
    memberChangeSteps_.push_back(manage->getCurrentPos());
    shownRoles_.emplace_back(first, second);
    heroRole_->ViewReset({first}, 0, first->getHp(), first->getSp());
    enemyRole_->ViewReset({second}, 0, second->getHp(), second->getSp());

    createBattleVideo();

    musicName = "arena.mp3";
    if (presentation_) presentation_->startPlayback(*this, true);
}
