// The presentation operations of a battle role. Each first appends its battle-video record while
// the battle records, whatever the view flag, so a headless battle writes the same text; then,
// with the view flag, it hands the animations to the role's view.

#include <algorithm>

#include "src/battle/battle_layer.h"
#include "src/battle/battle_video.h"
#include "src/battle/rq_battle_role.h"
#include "src/model/buff.h"
#include "src/model/skill.h"
#include "src/presentation/rq_action_manage.h"

namespace {

using namespace battle_video;

// The bar position of a value: 99.99 is a full bar. A maximum of 0 shows an empty bar.
float barPercent(int value, int maximum) {
    // The double constant 99.99 makes the whole expression floating point, so no fraction is lost
    // to integer division: 50 of 200 gives 24.9975. The zero test must come first because the
    // maximum is the divisor.
    return maximum == 0 ? 0.0f : static_cast<float>(value * 99.99 / maximum);
}

}  // namespace

bool RQBattleRole::isRecording() const { return battleLayer_ && battleLayer_->bolRecord; }

// Uses battleLayer_ without a test, so each caller asks isRecording first, which covers both a
// null battle layer and a battle that does not record.
void RQBattleRole::appendRecord(const BattleVideoRecord& record) { battleLayer_->sVideo += record.finish(); }

void RQBattleRole::playAnimation(int mode, RQSkill* skill, float t) {
    (void)mode;
    // Both the record and the view need the skill itself, so a null skill leaves no record and no
    // animation.
    if (!skill) return;
    if (isRecording()) appendRecord(BattleVideoRecord(kCast, side).integer(skill->id).number(t));
    if (hasView()) view_->playAnimation(*skill, t);
}

void RQBattleRole::playPassiveAnimation(int kind, float t) {
    if (isRecording()) appendRecord(BattleVideoRecord(kPassive, side).integer(kind).number(t));
    if (hasView()) view_->playPassiveAnimation(kind, t);
}

void RQBattleRole::playKillAnimation(float t) {
    if (isRecording()) appendRecord(BattleVideoRecord(kKill, side).number(t));
    if (hasView()) view_->playKillAnimation(t);
}

void RQBattleRole::playHitAnimation(int kind, float t) {
    if (isRecording()) appendRecord(BattleVideoRecord(kHit, side).integer(kind).number(t));
    if (hasView()) view_->playHitAnimation(kind, t);
}

void RQBattleRole::playDodgeAnimation(float t) {
    if (isRecording()) appendRecord(BattleVideoRecord(kDodge, side).number(t));
    if (hasView()) view_->playDodgeAnimation(t);
}

void RQBattleRole::playBlockAnimation(float t) {
    if (isRecording()) appendRecord(BattleVideoRecord(kBlock, side).number(t));
    if (hasView()) view_->playBlockAnimation(t);
}

void RQBattleRole::playBuffAppear(RQBuff* buff, float t) {
    // addBuff writes the record, once the buff is in the list.
    if (buff && hasView()) view_->playBuffAppear(*buff, t);
}

void RQBattleRole::playBuffTrigger(RQBuff* buff, float t) {
    if (!buff) return;
    if (isRecording()) appendRecord(BattleVideoRecord(kBuffTrigger, side).integer(buff->id).number(t));
    if (hasView()) view_->playBuffTrigger(*buff, t);
}

void RQBattleRole::playBuffDisappear(RQBuff* buff, float t) {
    if (!buff) return;
    // Removing the buff from the list may destroy it.
    engine::RefPtr<RQBuff> keepAlive(buff);
    if (isRecording()) appendRecord(BattleVideoRecord(kBuffDisappear, side).integer(buff->id).number(t));
    // The view gets the buff before it leaves the list.
    if (hasView()) view_->playBuffDisappear(*buff, t);
    // The search compares addresses, not ids, so another buff with the same id stays. A buff that
    // is not in the list is still recorded and shown, and the list is left as it was.
    auto held = std::find_if(buffList.begin(), buffList.end(),
                             [buff](const engine::RefPtr<RQBuff>& entry) { return entry.get() == buff; });
    if (held != buffList.end()) buffList.erase(held);
}

void RQBattleRole::playValueChange(const std::string& text, int kind, float t) {
    if (isRecording()) appendRecord(BattleVideoRecord(kValueChange, side).text(text).integer(kind).number(t));
    if (hasView()) view_->playValueChange(text, kind, t);
}

void RQBattleRole::playHpChange(float percent, int hp, float t) {
    if (isRecording()) appendRecord(BattleVideoRecord(kHpChange, side).number(percent).integer(hp).number(t));
    if (hasView()) view_->playHpChange(percent, hp, t);
}

void RQBattleRole::playSpChange(float percent, int sp, float t) {
    if (isRecording()) appendRecord(BattleVideoRecord(kSpChange, side).number(percent).integer(sp).number(t));
    if (hasView()) view_->playSpChange(percent, sp, t);
}

void RQBattleRole::playDie(int number, float t) {
    if (isRecording()) appendRecord(BattleVideoRecord(kDie, side).integer(number).number(t));
    if (hasView()) view_->playDie(number, t);
}

// Applies one change to HP or SP, then sends out the text and the new bar. Kinds 0 and 4 take HP,
// 1 restores HP, 2 takes SP and 3 restores SP. The result is the amount after the shield, not cut
// to the HP that was left: a hit of 30 on a role with 10 HP returns 30.
int RQBattleRole::showDamageAndCure(int kind, int amount, float t) {
    std::string text;
    switch (kind) {
        case 0:
        case 4: {
            if (buffMark[21]) {
                if (RQBuff* shield = getBuff(21)) {
                    const float left = shield->value1;
                    // A shield of 50 hit by 30 keeps 20 and lets nothing through. Hit by 80 it
                    // lets 30 through and disappears. An exact 50 also takes the else branch:
                    // nothing gets through, but the shield is used up and goes.
                    if (left > static_cast<float>(amount)) {
                        shield->value1 = left - static_cast<float>(amount);
                        shield->trigger(t);
                        amount = 0;
                    } else {
                        amount = static_cast<int>(static_cast<float>(amount) - left);
                        shield->value1 = 0;
                        shield->disappear(t);
                    }
                }
            }
            // Built after the shield has taken its part, so the text shows what reaches HP. Losses
            // start with "/" and gains with ".".
            text = "/" + std::to_string(amount);
            if (buffMark[10]) {
                // Buff 10 keeps a running sum in value1: damage that passed the shield adds to it
                // here, and cures in case 1 subtract from it.
                if (RQBuff* doom = getBuff(10)) doom->value1 += static_cast<float>(amount);
            }
            currentHp -= amount;
            if (currentHp < 1) currentHp = 0;
            break;
        }
        case 1:
            text = "." + std::to_string(amount);
            if (buffMark[10]) {
                if (RQBuff* doom = getBuff(10)) doom->value1 -= static_cast<float>(amount);
            }
            // The cap applies to HP only; text and return value keep the full amount. With 90 of
            // 100 HP, a cure of 30 ends at 100 and still reports 30.
            currentHp = std::min(currentHp + amount, maxHp());
            break;
        case 2:
            text = "/" + std::to_string(amount);
            currentSp -= amount;
            if (currentSp < 1) currentSp = 0;
            break;
        case 3:
            text = "." + std::to_string(amount);
            currentSp = std::min(currentSp + amount, maxSp());
            break;
        default:
            break;
    }
    // The value record comes before the bar record, and both follow the change, so the bar carries
    // the new HP or SP. A kind outside 0 to 4 changes neither, yet still passes through here and
    // reports the SP bar.
    playValueChange(text, kind, t);
    if (kind == 0 || kind == 1 || kind == 4) {
        playHpChange(barPercent(currentHp, maxHp()), currentHp, t);
    } else {
        playSpChange(barPercent(currentSp, maxSp()), currentSp, t);
    }
    return amount;
}

void RQBattleRole::ViewReset(const std::vector<RQRole*>& team, int index, int hp, int sp) {
    // Tested before the shared action manager is touched, so a headless role leaves it alone. No
    // video record is written here in either case.
    if (!viewFlag_) return;
    RQActionManage::sharedActionManage()->proceed();
    if (view_) view_->viewReset(team, index, hp, sp);
}
