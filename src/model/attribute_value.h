#pragma once

#include <array>
#include <string>

class RQHero;

// The 15 attribute kinds of equipment and bonuses, in their fixed table order.
enum AttributeType {
    ATT_HP_POINT = 0,
    ATT_HP_PERCENT = 1,  // tenths of a percent
    ATT_SP_POINT = 2,
    ATT_SP_PERCENT = 3,  // tenths of a percent
    ATT_MAX_ATTACK = 4,
    ATT_MIN_ATTACK = 5,
    ATT_ATTACK_PERCENT = 6,  // tenths of a percent, both attacks
    ATT_SPEED_POINT = 7,
    ATT_SPEED_PERCENT = 8,  // tenths of a percent
    ATT_DEFEND = 9,
    ATT_BREAK_DEF = 10,
    ATT_CRITICAL = 11,
    ATT_TOUGHNESS = 12,
    ATT_DODGE = 13,
    ATT_HIT = 14,
};

constexpr int kAttributeTypeCount = 15;

// The game tables' key of each kind ("hppoint", ...), indexed by AttributeType.
const std::array<std::string, kAttributeTypeCount>& attributeTypeKeys();

// One attribute of a piece of equipment or a bonus. A type outside 0..14 (normally -1) is "none".
struct AttributeValue {
    int type = -1;
    int value = 0;
    int max = 0;  // the largest value the attribute may take on its piece
};

inline bool operator==(const AttributeValue& a, const AttributeValue& b) {
    return a.type == b.type && a.value == b.value && a.max == b.max;
}

// One entry of a hero's team. The entry does not own its hero.
struct Teammate {
    int index = -1;  // position in the mercenary list; -1 empty; 0 for the hero himself
    RQHero* hero = nullptr;
};
