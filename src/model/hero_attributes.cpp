/*
 * Computes a hero's attributes from base values, running bonus sums and flat bonuses, and keeps
 * the sums in step with the worn pieces. Wearing or taking off a piece moves its values in or out
 * of bonusSums_ through changeAtt; the getters read the sums, not the pieces. The ratios of
 * current to maximum HP and SP are taken before the sums change and applied again afterwards, so
 * that order must stay.
 */
#include <algorithm>
#include <cstdint>

#include "src/model/hero.h"

namespace {

// (points) x (1000 + per mille) / 1000, truncated toward zero; wide so that damaged values cannot
// overflow.
int64_t perMille(int64_t points, int perMilleBonus) { return points * (1000 + perMilleBonus) / 1000; }

int atLeastZero(int64_t value) { return static_cast<int>(std::max<int64_t>(value, 0)); }

}  // namespace

int RQHero::flatBonus(HeroFlatBonus which) const {
    int bonus = isNoLevelAdd ? 0 : levelAdd[which];
    // ADD_HP and ADD_SP have a level bonus but no extra value, so this test also keeps the index
    // inside the array.
    if (which < kExtraValueCount && !isNoExtraValue) bonus += extraValue[which];
    return bonus;
}

int RQHero::getHp() {
    // The upgrade bonus is scaled with the points, the flat bonus is not. Base 1000, points 200,
    // upgrade 50, 100 per mille and a flat 30 give 1250 x 1100 / 1000 + 30 = 1405.
    int64_t points = int64_t{baseHp()} + bonusSums_[SUM_HP_POINTS] + bonusSums_[SUM_UPGRADE_HP];
    return atLeastZero(perMille(points, bonusSums_[SUM_HP_PER_MILLE]) + flatBonus(ADD_MAX_HP));
}

int RQHero::getSp() {
    int64_t points = int64_t{baseSp()} + bonusSums_[SUM_SP_POINTS];
    return atLeastZero(perMille(points, bonusSums_[SUM_SP_PER_MILLE]) + flatBonus(ADD_MAX_SP));
}

int RQHero::getSpeed() {
    int64_t points = int64_t{baseSpeed()} + bonusSums_[SUM_SPEED_POINTS];
    return atLeastZero(perMille(points, bonusSums_[SUM_SPEED_PER_MILLE]) + flatBonus(ADD_SPEED));
}

int RQHero::getMaxAttack() {
    int64_t points = int64_t{baseMaxAttack()} + bonusSums_[SUM_MAX_ATTACK_POINTS] + bonusSums_[SUM_UPGRADE_ATTACK];
    return atLeastZero(perMille(points, bonusSums_[SUM_ATTACK_PER_MILLE]) + flatBonus(ADD_MAX_ATTACK));
}

int RQHero::getMinAttack() {
    int64_t points = int64_t{baseMinAttack()} + bonusSums_[SUM_MIN_ATTACK_POINTS] + bonusSums_[SUM_UPGRADE_ATTACK];
    int64_t minimum = perMille(points, bonusSums_[SUM_ATTACK_PER_MILLE]) + flatBonus(ADD_MIN_ATTACK);
    const int maximum = getMaxAttack();
    // The points and flat bonuses of the two attack values differ, so the minimum can pass the
    // maximum; 120 against 100 returns 100.
    return minimum >= maximum ? maximum : static_cast<int>(minimum);
}

int RQHero::getDefend() {
    return atLeastZero(int64_t{baseDefend()} + bonusSums_[SUM_DEFEND_POINTS] + flatBonus(ADD_DEFEND));
}

int RQHero::getDodge() {
    return atLeastZero(int64_t{baseDodge()} + bonusSums_[SUM_DODGE_POINTS] + flatBonus(ADD_DODGE));
}

int RQHero::getHit() {
    return atLeastZero(int64_t{baseHit()} + bonusSums_[SUM_HIT_POINTS] + flatBonus(ADD_HIT));
}

int RQHero::getCritical() {
    return atLeastZero(int64_t{baseCritical()} + bonusSums_[SUM_CRITICAL_POINTS] + flatBonus(ADD_CRITICAL));
}

int RQHero::getBreakDef() {
    return atLeastZero(int64_t{baseBreakDef()} + bonusSums_[SUM_BREAK_DEF_POINTS] + flatBonus(ADD_BREAK_DEF));
}

int RQHero::getToughness() {
    return atLeastZero(int64_t{baseToughness()} + bonusSums_[SUM_TOUGHNESS_POINTS] + flatBonus(ADD_TOUGHNESS));
}

void RQHero::changeAtt(const AttributeValue& attribute, bool add) {
    // Indexed by attribute type, so the order must follow the type numbers. Type 6 feeds the one
    // per-mille sum that both attack getters use.
    static constexpr HeroBonusSum sumOfKind[kAttributeTypeCount] = {
        SUM_HP_POINTS,        SUM_HP_PER_MILLE,      SUM_SP_POINTS,       SUM_SP_PER_MILLE,
        SUM_MAX_ATTACK_POINTS, SUM_MIN_ATTACK_POINTS, SUM_ATTACK_PER_MILLE, SUM_SPEED_POINTS,
        SUM_SPEED_PER_MILLE,  SUM_DEFEND_POINTS,     SUM_BREAK_DEF_POINTS, SUM_CRITICAL_POINTS,
        SUM_TOUGHNESS_POINTS, SUM_DODGE_POINTS,      SUM_HIT_POINTS,
    };
    if (attribute.type < 0 || attribute.type >= kAttributeTypeCount) return;
    bonusSums_[sumOfKind[attribute.type]] += add ? attribute.value : -attribute.value;
}

void RQHero::setCurrentHp(int n) { currentHp_ = static_cast<float>(std::min(n, getHp())); }
void RQHero::setCurrentSp(int n) { currentSp_ = static_cast<float>(std::min(n, getSp())); }

bool RQHero::canEquipment(const RQEquipment* piece) const {
    // A piece with profession -1 fits every profession.
    return piece && baseLevel() >= piece->level && (piece->profession == profession_ || piece->profession == -1);
}

// A maximum of 0 has no ratio; the hero is then treated as full.
float RQHero::hpRatio() {
    const int maximum = getHp();
    return maximum == 0 ? 1.0f : currentHp_ / static_cast<float>(maximum);
}

float RQHero::spRatio() {
    const int maximum = getSp();
    return maximum == 0 ? 1.0f : currentSp_ / static_cast<float>(maximum);
}

void RQHero::rescaleCurrent(float hp, float sp) {
    // With a ratio of 0.5, 300 of 600 HP becomes 400 when the maximum grows to 800.
    currentHp_ = static_cast<float>(getHp()) * hp;
    currentSp_ = static_cast<float>(getSp()) * sp;
}

void RQHero::changePieceAttributes(const RQEquipment& piece, int slot, bool add) {
    changeAtt(piece.baseAttribute1, add);
    // Slot 0 alone uses the second base attribute and sends its upgrade bonus to attack instead of
    // HP. Removal subtracts the piece's present values, so they must not change while it is worn.
    if (slot == 0) changeAtt(piece.baseAttribute2, add);
    int& upgradeSum = bonusSums_[slot == 0 ? SUM_UPGRADE_ATTACK : SUM_UPGRADE_HP];
    if (add) {
        upgradeSum += piece.upgradeBonus;
    } else {
        upgradeSum -= piece.upgradeBonus;
    }
    for (const AttributeValue& attribute : piece.randomAttributes) changeAtt(attribute, add);
}

bool RQHero::loadEquipment(RQEquipment* piece, bool storage) {
    // A type outside the six slots (a damaged table) cannot be worn anywhere.
    if (!canEquipment(piece) || piece->equipmentType < 0 || piece->equipmentType >= 6) return false;
    engine::RefPtr<RQEquipment> keep(piece);
    // Taken before the old piece comes off, so the final rescaling replaces the one done inside
    // unLoadEquipment.
    const float hp = hpRatio();
    const float sp = spRatio();
    const int slot = piece->equipmentType;
    unLoadEquipment(slot, storage);
    equipmentSlots_[slot] = keep;

    changePieceAttributes(*piece, slot, true);

    if (piece->suitId >= 0) {
        // The new piece is already in its slot and is counted too. When a fourth joins three, the
        // others go from 3 to 4, its own count is set to 4, and suitAttributes[1] is added on top
        // of the [0] gained at two.
        int suitPieces = 0;
        for (const auto& worn : equipmentSlots_) {
            if (worn && worn->suitId == piece->suitId) {
                ++worn->suitCount;
                ++suitPieces;
            }
        }
        piece->suitCount = suitPieces;
        if (suitPieces == 2 || suitPieces == 4 || suitPieces == 6) {
            changeAtt(piece->suitAttributes[suitPieces / 2 - 1], true);
        }
    }

    rescaleCurrent(hp, sp);
    if (storage) removeEquipFromStorage(piece);
    piece->worn = true;
    return true;
}

void RQHero::unLoadEquipment(int slot, bool storage) {
    if (slot < 0 || slot >= static_cast<int>(equipmentSlots_.size()) || !equipmentSlots_[slot]) return;
    engine::RefPtr<RQEquipment> piece = equipmentSlots_[slot];
    const float hp = hpRatio();
    const float sp = spRatio();

    changePieceAttributes(*piece, slot, false);

    if (piece->suitId >= 0 && piece->suitCount > 0) {
        for (const auto& worn : equipmentSlots_) {
            // The leaving piece is still in its slot, so it counts itself down too and then holds
            // the number left. Going from 4 to 3 takes back suitAttributes[1]. The slot may be
            // emptied only after this.
            if (worn && worn->suitId == piece->suitId) --worn->suitCount;
        }
        const int count = piece->suitCount;
        if (count == 1 || count == 3 || count == 5) changeAtt(piece->suitAttributes[count / 2], false);
    }

    if (storage) {
        storage_.push_back(piece);
    } else {
        piece->retain();
        piece->autorelease();
    }
    equipmentSlots_[slot].reset();
    rescaleCurrent(hp, sp);
    piece->worn = false;
}

void RQHero::dropWornPieces() {
    for (auto& piece : equipmentSlots_) {
        if (!piece) continue;
        // unLoadEquipment is not used here because it would subtract the bonuses. The sums stay,
        // so the maxima do too and no rescaling is needed.
        piece->worn = false;
        piece.reset();
    }
}
