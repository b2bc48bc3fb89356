#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/dictionary.h"
#include "src/model/attribute_value.h"
#include "src/model/item.h"

// One piece of equipment: a weapon (type 0) or one of five other kinds, built from a row of the
// equipment table, with fixed base attributes, rolled random attributes (one per quality point, no
// kind twice), optional suit bonuses, an upgrade level and the blessed mark.
class RQEquipment : public RQItem {
public:
    // A new piece with freshly rolled random attributes (not counted as a re-roll).
    RQEquipment(const engine::Dictionary* row, int id, int quality, int upgradeLevel);
    // A piece restored from stored data: its random attributes and, for a type-5 piece, its base
    // attribute (type -1 rolls a new one). Maxima are re-checked against the tables.
    RQEquipment(const engine::Dictionary* row, int id, int quality, int upgradeLevel,
                const std::vector<AttributeValue>& attributes, AttributeValue baseAttribute);
    // A shell for the attribute-maximum dump: reads level and profession, logs the 15 maxima.
    RQEquipment(const engine::Dictionary* row, int id);

    // Rolls the random attributes from the pool (empty = all 15 kinds) without the duplicate check;
    // a quiet roll is not counted in the reset times.
    void creatRandomAttribute(std::vector<int> pool, bool quiet);
    // The forge's re-roll: all 15 kinds, with the duplicate check, counted.
    void creatRandomAttribute();
    // Rolls with the duplicate check; a refused candidate starts a counted re-roll of all 15 kinds.
    void creatRandomAttributeByCheck(std::vector<int> pool, bool quiet);
    // Whether the candidate's set of kinds appears on fewer of the current hero's pieces of this
    // quality than the limit for the player's reset count.
    bool checkAttributeVisible(const std::vector<AttributeValue>& candidate) const;
    // Rolls base attribute 1 of a type-5 piece: any kind at 70 to 100 % of its maximum.
    void creatRandomBaseAtt();
    // The maximum of a kind for this piece's profession and level group; 0 when the tables lack it.
    int getMaxAttValue(int kind) const;
    // Re-derives the maxima of restored random attributes, raising the game data's load marks.
    void resetMaxAttValue();
    // The icon with its quality frame (tag 100); a blessed piece runs the blessing animation on it.
    engine::Sprite* getIconSprite() override;

    // One upgrade attempt by n levels: kind 0 normal, 1 sure success, 2 sure failure; a free attempt
    // is not counted. Call only below level 10. Returns whether it succeeded.
    bool upGrade(int n, int kind, bool free);
    // The luck bonus in percentage points at an upgrade level 0..9 for a lucky value.
    static int createLuckyVar(int level, int luckyValue);
    // Lifts every random attribute to its maximum and marks the piece blessed.
    void Bless();
    // Blessed when the quality is above 0 and every random attribute stands at its maximum.
    void judgeBless();

    int equipmentType = 0;  // the slot it is worn in; 0 weapon
    int level = 0;          // hero level needed
    int profession = 0;     // -1 for every profession
    int suitId = -1;        // -1 outside any suit
    int levelGroup = 0;     // (level - 1) / 10
    int quality = 0;        // number of random attributes
    int upgradeLevel = 0;   // 0 to 10
    int upgradeBonus = 0;   // to both attacks (weapon) or to HP (other types)
    // What upgradeBonus is at the given reinforce level.
    int upgradeBonusAt(int level) const;
    int16_t luckyValue = 0;
    int upgradeAttempts = 0;  // saved as "reforgeTimes"
    int resetTimes = 0;       // counted re-rolls of the random attributes
    AttributeValue baseAttribute1;
    AttributeValue baseAttribute2;  // the maximum attack of an attack range; counted only in slot 0
    std::vector<AttributeValue> randomAttributes;
    std::array<AttributeValue, 3> suitAttributes;  // bonuses at 2, 4 and 6 worn pieces
    int suitCount = 0;  // worn pieces of this suit on the wearing hero
    bool blessed = false;
    bool sold = false;
    bool worn = false;
    bool upgradeStreak = false;

private:
    void initEquipment(const engine::Dictionary* row, int id, int quality, int upgradeLevel,
                       const std::vector<AttributeValue>& attributes, AttributeValue baseAttribute);
    // One candidate list drawn from the pool (steps shared by both rolls).
    std::vector<AttributeValue> rollCandidate(std::vector<int> pool) const;
    AttributeValue rollAttribute(int kind, int lowPercent, int highPercent) const;
    void countReset();
};
