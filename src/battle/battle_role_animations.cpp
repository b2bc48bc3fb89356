// The animations of every visible event of one side: each adds timed items to the action manager's
// current step on the side's nodes; nothing is drawn until the step plays. A file that gives no
// animation adds nothing, and the operation goes on with its other items.

#include <algorithm>
#include <string>

#include "engine/actions/actions.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_role_node_view.h"
#include "src/battle/rq_battle_role.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/model/buff.h"
#include "src/model/role.h"
#include "src/model/skill.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_action_script.h"
#include "src/presentation/rq_particle_cache.h"

namespace {

// Buffs 10 and 11 share their files and icon.
int buffFileNumber(int id) { return id <= 10 ? id + 1 : id; }

// Converts each axis on its own. Positions in these methods are written in pixels, while the move
// actions take their targets in points.
engine::Point pixelsToPoints(float x, float y) {
    return {GameTools::RQ_NUM_PIXELS_TO_POINTS(x), GameTools::RQ_NUM_PIXELS_TO_POINTS(y)};
}

// Grows and settles back to the icon's resting x-scale, which is -1 on a mirrored icon node: a
// plain scale to 1 would leave that icon reading backwards.
engine::Action* pulse(float restScaleX = 1.0f) {
    // Takes 0.1 + 0.1 = 0.2 s, which is the duration the callers give the item. With a rest scale
    // of -1 it runs to -1.2 and back to -1, so the sign never flips on the way.
    return engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f * restScaleX, 1.2f),
                                    engine::ScaleTo::create(0.1f, restScaleX, 1.0f));
}

// Wraps one action for the sprite with this tag. The tag has to match the one the target was added
// under: a slot number for skill icons, 0 for the icon inside a buff slot.
RQActionScript* scriptFor(int tag, engine::Action* action) {
    auto* script = new RQActionScript();
    script->setNodeType("sprite");
    script->setTag(tag);
    script->setAction(action);
    return script;
}

struct NumberStyle {
    const char* image;
    unsigned cellWidth;
    unsigned cellHeight;
};

// Kinds 2 and 3 look the same, and a kind without a case of its own, 0 included, gets the damage
// digits. Kind 4 has larger cells and also an extra zoom in playValueChange.
NumberStyle numberStyle(int kind) {
    switch (kind) {
        case 1: return {"UIImages/cureNumber.png", 42, 56};
        case 2:
        case 3: return {"UIImages/spNumber.png", 42, 56};
        case 4: return {"UIImages/criticalNumber.png", 66, 78};
        default: return {"UIImages/damageNumber.png", 42, 56};
    }
}

}  // namespace

// Side 1 takes the opposition suffix. For example "animationScript/hit/" with the dodge suffixes
// gives "animationScript/hit/dodgeOpposition.plist" there and "animationScript/hit/dodge.plist" on
// side 0.
std::string BattleRoleNodeView::sideFile(const std::string& base, const std::string& suffix,
                                         const std::string& oppositionSuffix) const {
    return base + (side_ == 1 ? oppositionSuffix : suffix);
}

// The side picks the family and n is passed on unchanged, so a number must mean the same animation
// in both families.
std::string BattleRoleNodeView::sideFile(const name_families::Family& left, const name_families::Family& right,
                                         int n) const {
    return (side_ == 1 ? right : left).name(n);
}

// A null node is skipped here, so callers can pass layout nodes that were not found without
// checking them first.
void BattleRoleNodeView::addFile(engine::Node* node, const std::string& file, float t) const {
    if (!node) return;
    RQActionAni* animation = RQParticleCache::getActionAni(file);
    if (animation) RQActionManage::sharedActionManage()->addCurrentAction(node, animation, t);
}

void BattleRoleNodeView::addScript(engine::Node* node, RQActionScript* script, float duration, float t) const {
    if (!node) return;
    RQActionManage::sharedActionManage()->addCurrentAction(node, new RQActionAni(script, duration), t);
}

// Slots are found by the tag initView gave them, not by the buff's place in the list. Without a
// match the result is null, and the icon's items are skipped while those on the root node are
// still added.
engine::Node* BattleRoleNodeView::buffSlot(const RQBuff& buff) const {
    return buffSprites_ ? buffSprites_->getChildByTag(buff.iconSlot) : nullptr;
}

// The place in pixels of the icon at this index, 44 apart: index 0 is at x 224, index 3 at 224 +
// 132 = 356.
engine::Point BattleRoleNodeView::buffIconPosition(int index) const {
    return {224.0f + 44.0f * static_cast<float>(index), 38.0f};
}

// Pulses the skill's icon and plays its animation on the root node. The skill is looked up by
// identity, so one that is not among the role's own skills gets the animation without a pulse.
void BattleRoleNodeView::playAnimation(RQSkill& skill, float t) {
    const auto& skills = role_.getSkills();
    const auto found = std::find_if(skills.begin(), skills.end(), [&](const auto& own) { return own.get() == &skill; });
    if (found != skills.end()) {
        const int k = static_cast<int>(found - skills.begin());
        addScript(skillImages_, scriptFor(k, pulse(skillIconScaleX())), 0.2f, t);
    }
    namespace nf = name_families;
    // Skill 0 is the plain attack, whose file follows the fighter's attack type: type 0 takes file
    // 1, type 2 takes file 3. Other skills use their id as the file number.
    const std::string file = skill.id == 0 ? sideFile(nf::kAttackAnimation, nf::kAttackAnimationRight,
                                                      (role_.role ? role_.role->attackType : 0) + 1)
                                           : sideFile(nf::kSkillAnimation, nf::kSkillAnimationRight, skill.id);
    addFile(root_, file, t);
}

void BattleRoleNodeView::playPassiveAnimation(int kind, float t) {
    static const char* const kFiles[3] = {"skill/038/038D.act", "skill/039/039D.act", "skill/040/040D.act"};
    // Must come before the array is indexed; kinds outside 0 to 2 play nothing.
    if (kind < 0 || kind > 2) return;
    addFile(skillPlay_, kFiles[kind], t);
}

// Queues the execution and, 2 later on the same clock, the hit it lands. Both run on this role's
// root node, and the execute permission numbers both files.
void BattleRoleNodeView::playKillAnimation(float t) {
    namespace nf = name_families;
    const int permission = role_.getExecutePermission();
    addFile(root_, sideFile(nf::kKillAnimation, nf::kKillAnimationRight, permission), t);
    RQBattleRole* target = role_.getTargetRole();
    // The hit file follows the target's side, not this one's. A missing target counts as side 0.
    const bool targetOpposite = target && target->side == 1;
    addFile(root_, (targetOpposite ? nf::kKillHitAnimationRight : nf::kKillHitAnimation).name(permission), t + 2);
}

// Kind 0 is the plain hit and has a family of its own with the fixed number 1; for other kinds the
// kind itself is the file number.
void BattleRoleNodeView::playHitAnimation(int kind, float t) {
    namespace nf = name_families;
    addFile(root_,
            kind == 0 ? sideFile(nf::kPlainHitAnimation, nf::kPlainHitAnimationRight, 1)
                      : sideFile(nf::kHitAnimation, nf::kHitAnimationRight, kind),
            t);
}

void BattleRoleNodeView::playDodgeAnimation(float t) {
    addFile(root_, sideFile("animationScript/hit/", "dodge.plist", "dodgeOpposition.plist"), t);
}

void BattleRoleNodeView::playBlockAnimation(float t) {
    addFile(root_, sideFile("animationScript/hit/", "block.plist", "blockOpposition.plist"), t);
}

void BattleRoleNodeView::playDie(int number, float t) {
    addFile(root_, sideFile(name_families::kDeathAnimation, name_families::kDeathAnimationRight, number), t);
}

// Must be called before the buff joins buffList, because the list's size is used as the new icon's
// index.
void BattleRoleNodeView::playBuffAppear(RQBuff& buff, float t) {
    namespace nf = name_families;
    const int n = buffFileNumber(buff.id);
    engine::Node* slot = buffSlot(buff);
    addFile(slot, nf::kBuffAppearOnRole.name(n), t);
    // The list does not hold the new buff yet: it goes after the ones held now.
    auto* icon = scriptFor(0, engine::FadeIn::create(0.1f));
    // With two buffs held the size is 2, so the icon goes to x 224 + 88 = 312.
    const engine::Point at = buffIconPosition(static_cast<int>(role_.buffList.size()));
    icon->setPositionInPixels(at);
    // The slots start as empty sprites, so the script has to bring the picture and the position
    // itself.
    icon->setTexturePath(nf::kBuffIcon.name(n));
    addScript(slot, icon, 0.1f, t);
    addFile(root_, sideFile(nf::kBuffAppear, nf::kBuffAppearRight, n), t);
}

void BattleRoleNodeView::playBuffTrigger(RQBuff& buff, float t) {
    namespace nf = name_families;
    const int n = buffFileNumber(buff.id);
    engine::Node* slot = buffSlot(buff);
    addFile(slot, nf::kBuffTriggerOnRole.name(n), 0);
    addScript(slot, scriptFor(0, pulse()), 0.2f, t);
    addFile(root_, sideFile(nf::kBuffTrigger, nf::kBuffTriggerRight, n), t);
}

// Must be called while the buff is still in buffList: its place there decides which icons move up.
void BattleRoleNodeView::playBuffDisappear(RQBuff& buff, float t) {
    namespace nf = name_families;
    const int n = buffFileNumber(buff.id);
    engine::Node* slot = buffSlot(buff);
    addFile(slot, nf::kBuffDisappearOnRole.name(n), t);
    addScript(slot, scriptFor(0, engine::FadeOut::create(0.1f)), 0.1f, t);
    // The role drops the buff right after this; the ones behind it close up.
    int position = 0;
    // Position counts the buffs that stay. With A, B and C held and B leaving, A keeps index 0 and
    // is not moved, B is passed over uncounted, and C moves to index 1, x 268.
    bool behind = false;
    for (const auto& held : role_.buffList) {
        if (held.get() == &buff) {
            behind = true;
            continue;
        }
        if (behind && buffSprites_) {
            const engine::Point to = buffIconPosition(position);
            // The delay equals the fade-out's 0.1 s, so the neighbours start to move once the
            // leaving icon is gone.
            auto* move = engine::Sequence::create(engine::Delay::create(0.1f),
                                                  engine::MoveTo::create(0.1f, pixelsToPoints(to.x, to.y)));
            addScript(buffSprites_->getChildByTag(held->iconSlot), scriptFor(0, move), 0.1f, t);
        }
        ++position;
    }
    addFile(root_, sideFile(nf::kBuffDisappear, nf::kBuffDisappearRight, n), t);
}

void BattleRoleNodeView::playValueChange(const std::string& text, int kind, float t) {
    const NumberStyle style = numberStyle(kind);
    auto* script = new RQActionScript();
    script->setNodeType("labelAtlas");
    // Each number takes the next label tag, so numbers that overlap in time do not overwrite one
    // another until the tags wrap round.
    script->setTag(valueLabelCounter_);
    script->setVisable(true);
    script->setAnchorPosition({0.5f, 0.5f});
    script->setLabelStr(text);
    // The picture's cells count from '.', which makes '0' the third cell, after '.' and '/'.
    script->setStartCharMap('.');
    script->setTexturePath(style.image);
    script->setLabelWidth(style.cellWidth);
    script->setLabelHeight(style.cellHeight);
    script->setPositionInPixels({side_ == 0 ? 312.0f : 290.0f, 100.0f});
    // Climbs 200 pixels in 1 s. The fade waits 0.4 s and then takes 0.6 s, so both end together
    // and the label is hidden after them.
    engine::Action* rise = engine::Spawn::create(
        engine::MoveBy::create(1.0f, pixelsToPoints(0, 200)),
        engine::Sequence::create(engine::Delay::create(0.4f), engine::FadeOut::create(0.6f)));
    engine::Action* action =
        kind == 4 ? engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.5f, 1.85f), engine::ScaleTo::create(0.1f, 1.0f, 1.0f),
                                             rise, engine::Hide::create())
                  : engine::Sequence::create(rise, engine::Hide::create());
    script->setAction(action);
    // Duration 0: a number does not lengthen its step.
    addScript(listValues_, script, 0, t);
    valueLabelCounter_ = valueLabelCounter_ >= kValueLabelTags - 1 ? 0 : valueLabelCounter_ + 1;
}

// Queues the bar and its number at the same t: the bar slides to the percentage over 0.5 s, while
// the text changes at once. The maximum has a label of its own and is not touched here.
void BattleRoleNodeView::addBarChange(engine::Node* bar, int labelTag, float percent, int value, float t) const {
    auto* progress = new RQActionScript();
    progress->setNodeType("progressTimer");
    progress->setTag(-1);
    progress->setAction(engine::ProgressTo::create(0.5f, percent));
    addScript(bar, progress, 0.5f, t);
    auto* label = new RQActionScript();
    label->setNodeType("labelTTF");
    label->setTag(labelTag);
    label->setLabelStr(std::to_string(value));
    addScript(root_, label, 0, t);
}

// The tag must be the one buildNumbers gave the current-HP label, since the script finds the label
// under the root node by it.
void BattleRoleNodeView::playHpChange(float percent, int hp, float t) { addBarChange(hpBar_, hpLabelTag(side_), percent, hp, t); }

void BattleRoleNodeView::playSpChange(float percent, int sp, float t) { addBarChange(spBar_, spLabelTag(side_), percent, sp, t); }
