/*
 * Builds a fighter's data from a dictionary of texts and serves it through getters. The
 * constructor bounds the base attributes while reading, and the getters hand out the stored values
 * as they are. Skill slots differ: they are stored as read and normalized on each call of
 * getSkillTypeList, so code that looks for empty slots must go through it.
 */
#include "src/model/role.h"

#include <algorithm>
#include <cstdlib>

#include "src/core/game_tools.h"
#include "src/model/hero_tables.h"

namespace {

// Bounded, as any number from a save or a reply must be before the getters sum it up.
int intOrDefault(const engine::Dictionary* dictionary, const char* key, int fallback) {
    // The bound comes first, then a 0 gives way to the fallback: speed 0 becomes 100, while
    // 5000000 is cut to 1000000.
    int value = roleValueIn(GameTools::intForKey(key, dictionary));
    return value == 0 ? fallback : value;
}

// A field that is not a number becomes id 0, as atoi gives 0 for it.
std::vector<int> readIdList(const std::string& text) {
    std::vector<int> ids;
    for (const std::string& field : GameTools::splitString(text, ",")) ids.push_back(std::atoi(field.c_str()));
    return ids;
}

}  // namespace

RQRole::RQRole(const engine::Dictionary* dictionary) {
    picture_ = GameTools::valueForKey("imagePath", dictionary);
    name_ = GameTools::valueForKey("roleName", dictionary);
    level_ = GameTools::intForKey("level", dictionary);
    hp_ = roleValueIn(GameTools::intForKey("hp", dictionary));
    sp_ = roleValueIn(GameTools::intForKey("sp", dictionary));
    speed_ = intOrDefault(dictionary, "speed", 100);
    minAttack_ = intOrDefault(dictionary, "minAttack", 1);
    maxAttack_ = intOrDefault(dictionary, "maxAttack", 1);
    defend_ = intOrDefault(dictionary, "defend", 10);
    dodge_ = intOrDefault(dictionary, "dodge", 10);
    critical_ = intOrDefault(dictionary, "critical", 10);
    hit_ = intOrDefault(dictionary, "hit", 10);
    breakDef_ = intOrDefault(dictionary, "breakDef", 10);
    toughness_ = intOrDefault(dictionary, "toughness", 10);
    for (int slot = 0; slot < 6; ++slot) {
        skillSlots_[slot] = GameTools::intForKey("skill" + std::to_string(slot), dictionary);
    }
    masterList_ = readIdList(GameTools::valueForKey("masterList", dictionary));
    giftList_ = readIdList(GameTools::valueForKey("giftList", dictionary));
}

RQRole::~RQRole() = default;

std::string RQRole::getImagePath() { return "skill/headImages/" + picture_; }
std::string RQRole::getRoleName() { return name_; }
int RQRole::getLevel() { return level_; }
int RQRole::getHp() { return hp_; }
int RQRole::getSp() { return sp_; }
int RQRole::getSpeed() { return speed_; }
int RQRole::getMaxAttack() { return maxAttack_; }
int RQRole::getMinAttack() { return minAttack_; }
int RQRole::getDefend() { return defend_; }
int RQRole::getDodge() { return dodge_; }
int RQRole::getHit() { return hit_; }
int RQRole::getCritical() { return critical_; }
int RQRole::getBreakDef() { return breakDef_; }
int RQRole::getToughness() { return toughness_; }

// A slot may be stored as 0, but addRandomSkill searches for -1, so the zeros are turned first.
// The reference is to the role's own array: writing to it changes the role.
std::array<int, 6>& RQRole::getSkillTypeList() {
    for (int& slot : skillSlots_) {
        if (slot == 0) slot = -1;
    }
    return skillSlots_;
}

// Empty slots stay in the list as null, so that an index is still the slot number. The pointers
// are borrowed and add no reference.
std::vector<RQEquipment*> RQRole::getEquipmentList() {
    std::vector<RQEquipment*> pieces;
    pieces.reserve(equipmentSlots_.size());
    for (const auto& piece : equipmentSlots_) pieces.push_back(piece.get());
    return pieces;
}

bool RQRole::isMaster(int skillId) const {
    return std::find(masterList_.begin(), masterList_.end(), skillId) != masterList_.end();
}

bool RQRole::isGift(int skillId) const {
    return std::find(giftList_.begin(), giftList_.end(), skillId) != giftList_.end();
}
