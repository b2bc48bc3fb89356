/*
 * Turns a table row into a finished piece of equipment and rolls or restores its attributes. Both
 * full constructors go through one initialiser, which settles profession, level group and quality
 * first, since the maxima and rolls read them, then base attributes, upgrade level, random
 * attributes and suit bonuses. Rolling random attributes draws distinct kinds, takes a percentage
 * of each kind's table maximum and ends by judging the blessed mark again. The checked roll also
 * compares its kinds with the current hero's worn and stored pieces.
 */
#include "src/model/equipment.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools.h"
#include "src/core/name_families.h"
#include "src/model/hero.h"
#include "src/core/links/presentation_links.h"
#include "src/core/links/save_links.h"
#include "src/model/table_rows.h"

namespace {

// The duplicate check may refuse every candidate (a quality-0 piece re-rolled while the hero owns
// four quality-0 pieces, say); after this many candidates the last one is taken.
constexpr int kMaxCheckedRolls = 100;

std::vector<int> kindsOf(const std::vector<AttributeValue>& attributes) {
    std::vector<int> kinds;
    kinds.reserve(attributes.size());
    for (const AttributeValue& attribute : attributes) kinds.push_back(attribute.type);
    return kinds;
}

void printKinds(const std::vector<int>& kinds) {
    for (int kind : kinds) std::printf("%3d ", kind);
}

}  // namespace

RQEquipment::RQEquipment(const engine::Dictionary* row, int equipmentId, int pieceQuality, int pieceUpgradeLevel) {
    initEquipment(row, equipmentId, pieceQuality, pieceUpgradeLevel, {}, AttributeValue{});
}

RQEquipment::RQEquipment(const engine::Dictionary* row, int equipmentId, int pieceQuality, int pieceUpgradeLevel,
                         const std::vector<AttributeValue>& attributes, AttributeValue baseAttribute) {
    initEquipment(row, equipmentId, pieceQuality, pieceUpgradeLevel, attributes, baseAttribute);
}

// Sets just what getMaxAttValue reads, so profession and levelGroup must be filled in before the
// loop; prices and attributes keep their defaults.
RQEquipment::RQEquipment(const engine::Dictionary* row, int equipmentId) {
    id = equipmentId;
    level = GameTools::intForKey("level", row);
    profession = GameTools::intForKey("profession", row);
    levelGroup = (level - 1) / 10;
    std::string maxima;
    for (int kind = 0; kind < kAttributeTypeCount; ++kind) {
        maxima += std::to_string(getMaxAttValue(kind)) + ",";
    }
    engine::log("id = %d: %s", id, maxima.c_str());
}

void RQEquipment::initEquipment(const engine::Dictionary* row, int equipmentId, int pieceQuality,
                                int pieceUpgradeLevel, const std::vector<AttributeValue>& attributes,
                                AttributeValue baseAttribute) {
    id = equipmentId;
    kind = 1;
    resetTimes = 0;
    upgradeAttempts = 0;
    luckyValue = 0;
    sold = worn = upgradeStreak = false;

    name = GameTools::valueForKey("cnname", row);
    equipmentType = GameTools::intForKey("equipmenttype", row);
    level = GameTools::intForKey("level", row);
    levelGroup = (level - 1) / 10;
    profession = GameTools::intForKey("profession", row);

    iconPath = name_families::kEquipmentIcon.name(equipmentType, profession == -1 ? 0 : profession);

    diamondPrice = 0;
    upgradeLevel = 0;
    quality = pieceQuality;
    // A quality the tables price nowhere costs nothing.
    goldPrice = 0;
    switch (quality) {
        case 0: goldPrice = GameTools::intForKey("price0", row); break;
        case 2: goldPrice = GameTools::intForKey("price2", row); break;
        case 3: goldPrice = GameTools::intForKey("price3", row); break;
        case 4:
            goldPrice = GameTools::intForKey("price4a", row);
            diamondPrice = GameTools::intForKey("price4b", row);
            break;
        default: break;
    }

    // "a" is a fixed defence (or a type-5 piece's random base), "a~b" an attack range; an empty
    // text counts as the single number 0.
    std::vector<std::string> parts = GameTools::splitString(GameTools::valueForKey("property", row), "~");
    if (parts.size() <= 1) {
        if (equipmentType == 5) {
            if (baseAttribute.type == -1) {
                creatRandomBaseAtt();
            } else {
                baseAttribute1 = baseAttribute;
            }
        } else {
            baseAttribute1 = {ATT_DEFEND, parts.empty() ? 0 : std::atoi(parts[0].c_str()), 0};
        }
    } else {
        // "12~20" gives a minimum of 12 and a maximum of 20; further parts are ignored.
        baseAttribute1 = {ATT_MIN_ATTACK, std::atoi(parts[0].c_str()), 0};
        baseAttribute2 = {ATT_MAX_ATTACK, std::atoi(parts[1].c_str()), 0};
    }

    // upgradeLevel is still 0, where a normal attempt cannot fail, so one free attempt lands
    // straight on the wanted level, capped at 10. It follows the base attributes because a
    // weapon's bonus is computed from them, and it leaves luckyValue at 0 (0 + 1 - 1 + 0).
    upGrade(pieceUpgradeLevel, 0, true);

    if (!attributes.empty()) {
        randomAttributes = attributes;
        judgeBless();
        resetMaxAttValue();
    } else {
        creatRandomAttribute({}, true);
    }

    suitId = GameTools::intForKey("suitId", row);
    suitCount = 0;
    // A row text of "3,20;5,10" fills the first two bonuses and leaves the third at type 0, value
    // 0. The fixed gold price replaces the one chosen by quality, so this block has to run after
    // that switch.
    if (suitId >= 0) {
        engine::Dictionary* suitRow = tableRow(saveLinks().suitTable(), suitId);
        std::vector<std::string> bonuses = GameTools::splitString(GameTools::valueForKey("att", suitRow), ";");
        for (std::size_t i = 0; i < suitAttributes.size(); ++i) {
            suitAttributes[i] = {0, 0, 0};
            if (i < bonuses.size()) {
                std::vector<std::string> pair = GameTools::splitString(bonuses[i], ",");
                suitAttributes[i].type = pair.size() > 0 ? std::atoi(pair[0].c_str()) : 0;
                suitAttributes[i].value = pair.size() > 1 ? std::atoi(pair[1].c_str()) : 0;
            }
        }
        goldPrice = 200;
    }
}

// Two lookups: the grade table has ten rows per profession, one per level group, and its cell
// under the kind's key is the row number in the maximum table. Profession 2 at level 35 is in
// group 3, so grade row 23 is read. A level above 100 would run into the next profession's rows.
int RQEquipment::getMaxAttValue(int attributeKind) const {
    if (attributeKind < 0 || attributeKind >= kAttributeTypeCount) return 0;
    const std::string& key = attributeTypeKeys()[attributeKind];
    const SaveLinks& links = saveLinks();
    engine::Dictionary* gradeRow = tableRow(links.attributeGradeTable(), profession * 10 + levelGroup);
    if (!gradeRow) return 0;
    engine::Dictionary* maxRow = tableRow(links.attributeMaxTable(), GameTools::intForKey(key, gradeRow));
    return GameTools::intForKey(key, maxRow);
}

// Multiplies before scaling and then drops the fraction: 70 % of a maximum of 45 is 31.5, stored
// as 31. The maximum travels with the value so that judgeBless can compare the two without a table
// lookup.
AttributeValue RQEquipment::rollAttribute(int attributeKind, int lowPercent, int highPercent) const {
    int max = getMaxAttValue(attributeKind);
    int percent = GameTools::getIntRandom(lowPercent, highPercent);
    int value = static_cast<int>(static_cast<float>(percent * max) * 0.01f);
    return {attributeKind, value, max};
}

// Takes the pool by value because each drawn kind is erased from it, which keeps a kind from
// coming twice. Draws stop at one per quality point or when the pool runs out, so a short pool
// gives fewer attributes and quality 0 gives none.
std::vector<AttributeValue> RQEquipment::rollCandidate(std::vector<int> pool) const {
    if (pool.empty()) {
        for (int kind = 0; kind < kAttributeTypeCount; ++kind) pool.push_back(kind);
    }
    // Percentage range by quality: 70 to 90 for 2, 70 to 100 for 3, 60 to 100 otherwise. A
    // quality-2 roll therefore stays under any maximum above 0.
    int low = 60;
    int high = 100;
    if (quality == 2) {
        low = 70;
        high = 90;
    } else if (quality == 3) {
        low = 70;
    }
    std::vector<AttributeValue> candidate;
    for (int point = 0; point < quality && !pool.empty(); ++point) {
        int index = GameTools::getIntRandom(static_cast<int>(pool.size()));
        int attributeKind = pool[index];
        pool.erase(pool.begin() + index);
        candidate.push_back(rollAttribute(attributeKind, low, high));
    }
    return candidate;
}

void RQEquipment::countReset() {
    ++resetTimes;
    engine::log("重置次数 resetTimes = %d", resetTimes);
}

void RQEquipment::creatRandomAttribute(std::vector<int> pool, bool quiet) {
    randomAttributes.clear();
    randomAttributes = rollCandidate(std::move(pool));
    judgeBless();
    if (!quiet) countReset();
}

void RQEquipment::creatRandomAttribute() {
    creatRandomAttributeByCheck({}, false);
}

// The pool serves the first attempt alone. However many candidates are refused, countReset runs
// once, at the end, and a quiet call goes uncounted when its first candidate is taken.
void RQEquipment::creatRandomAttributeByCheck(std::vector<int> pool, bool quiet) {
    // Emptied before the check: if the hero already holds this piece, it is then compared as
    // having no kinds, and its old set does not count against the new roll.
    randomAttributes.clear();
    // A refused candidate is dropped and the roll starts again from all kinds, counted.
    for (int attempt = 1;; ++attempt) {
        std::vector<AttributeValue> candidate = rollCandidate(attempt == 1 ? pool : std::vector<int>{});
        if (checkAttributeVisible(candidate) || attempt >= kMaxCheckedRolls) {
            randomAttributes = std::move(candidate);
            judgeBless();
            if (!(quiet && attempt == 1)) countReset();
            return;
        }
    }
}

// Sizes must match and every kind of the listed piece must occur in the candidate; with no kind
// twice in a list that means equal sets, so {3, 7} matches {7, 3}. Values play no part. Without a
// current hero the candidate passes.
bool RQEquipment::checkAttributeVisible(const std::vector<AttributeValue>& candidate) const {
    std::vector<RQEquipment*> worn;
    std::vector<RQEquipment*> stored;
    if (RQHero* hero = saveLinks().currentHero()) {
        for (RQEquipment* piece : hero->getEquipmentList()) {
            if (piece) worn.push_back(piece);
        }
        stored = hero->getStorage();
    }
    std::printf("EQUSTORE SIZE:%d+%d\n", static_cast<int>(worn.size()), static_cast<int>(stored.size()));

    std::vector<std::vector<int>> lists;
    auto collect = [&](const std::vector<RQEquipment*>& pieces, const char* label) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i] || pieces[i]->quality != quality) continue;
            std::vector<int> kinds = kindsOf(pieces[i]->randomAttributes);
            std::printf("%s[%d],Amount:%d ={", label, static_cast<int>(i), static_cast<int>(kinds.size()));
            printKinds(kinds);
            std::printf("  }\n");
            lists.push_back(std::move(kinds));
        }
    };
    collect(worn, "EQUIN");
    collect(stored, "EQUSTORE");

    std::vector<int> candidateKinds = kindsOf(candidate);
    std::printf("check { ");
    printKinds(candidateKinds);
    std::printf(" }\n");

    int appearTimes = 0;
    for (std::size_t j = 0; j < lists.size(); ++j) {
        std::printf("EQULIST[%d]={ ", static_cast<int>(j));
        printKinds(lists[j]);
        std::printf(" }\n");
        if (lists[j].size() != candidateKinds.size()) continue;
        bool allFound = true;
        for (int kind : lists[j]) {
            bool found = false;
            for (int candidateKind : candidateKinds) found = found || candidateKind == kind;
            allFound = allFound && found;
        }
        if (allFound) {
            ++appearTimes;
            std::printf("appear Times : %d\n", appearTimes);
        }
    }

    // The player's total counts here, not this piece's resetTimes. Up to 2000 resets, three
    // matches still pass and a fourth refuses; from 2001 the limit is 5, from 2501 it is 6.
    int resets = saveLinks().resetTimes();
    int limit = resets <= 2000 ? 4 : (resets <= 2500 ? 5 : 6);
    return appearTimes < limit;
}

void RQEquipment::creatRandomBaseAtt() {
    int attributeKind = GameTools::getIntRandom(0, 14);
    baseAttribute1 = rollAttribute(attributeKind, 70, 100);
}

// Quality follows the number of restored attributes when they disagree. A stored maximum of 50
// where the tables say 60 becomes 60 and marks the save repaired; a value of 65 there also marks
// it damaged but keeps its number.
void RQEquipment::resetMaxAttValue() {
    if (quality != static_cast<int>(randomAttributes.size())) {
        engine::log("quality和属性个数异常");
        quality = static_cast<int>(randomAttributes.size());
    }
    const SaveLinks& links = saveLinks();
    for (AttributeValue& attribute : randomAttributes) {
        int max = getMaxAttValue(attribute.type);
        if (max != attribute.max) {
            engine::log("最大值异常 iMaxValue = %d, 存档最大值 = %d", max, attribute.max);
            links.markSaveRepaired();
        }
        attribute.max = max;
        if (attribute.value > attribute.max) {
            engine::log("属性超过最大值");
            links.markSaveDamaged();
        }
    }
}

engine::Sprite* RQEquipment::getIconSprite() {
    engine::Sprite* icon = RQItem::getIconSprite();
    if (!icon) return nullptr;
    const char* frame = nullptr;
    // A suit piece shows orange whatever its quality; outside a suit, qualities 0 and 1 get no
    // frame.
    if (suitId != -1) {
        frame = "equipCoverOrange.png";
    } else if (quality == 2) {
        frame = "equipCoverGreen.png";
    } else if (quality == 3) {
        frame = "equipCoverBlue.png";
    } else if (quality == 4) {
        frame = "equipCoverViolet.png";
    }
    if (frame) {
        if (engine::Sprite* cover = engine::Sprite::create(std::string("UIImages/") + frame)) {
            cover->setPositionInPixels({32, 32});
            icon->addChild(cover, 0, 100);
        }
    }
    if (blessed) presentationLinks().runAnimationFile("skill/fangkuang/fkA.act", icon);
    return icon;
}
