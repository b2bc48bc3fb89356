/*
 * Builds a hero from a dictionary of text values, with nested ones for pieces and mercenaries, and
 * copies the arena fields out of a server reply. The constructor depends on its order: level and
 * profession come before the pieces because canEquipment checks them, the slots are sized before a
 * piece is put in one, and the mercenaries are read before the team, which finds them through
 * newPositionOf. Damaged pieces and team entries are skipped or left empty, and reading goes on
 * with the next.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "src/core/game_tools.h"
#include "src/core/name_families.h"
#include "src/core/utility_json.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/core/links/save_links.h"
#include "src/model/table_rows.h"

namespace {

// Entry i is read into levelAdd[i], so the keys must stay in HeroFlatBonus order; index 2 is the
// maximum attack in both.
const char* const kLevelAddKeys[kLevelAddCount] = {
    "level_add_maxHp", "level_add_maxSp",  "level_add_max_att",   "level_add_min_att", "level_add_speed",
    "level_add_def",   "level_add_break_def", "level_add_crit",   "level_add_toughness", "level_add_dodge",
    "level_add_hit",   "level_add_hp",     "level_add_sp",
};

std::vector<int> intFields(const std::string& text) {
    std::vector<int> values;
    // A field that is not a number reads as 0, so "5,x,7" gives 5, 0 and 7 and the later fields
    // keep their places.
    for (const std::string& field : GameTools::splitString(text, ",")) values.push_back(std::atoi(field.c_str()));
    return values;
}

// A piece from a nested equipment dictionary, with the caller owning the returned reference; null
// when its attribute count differs from its quality.
RQEquipment* equipmentFromDictionary(const engine::Dictionary* dictionary, bool worn) {
    const SaveLinks& links = saveLinks();
    const int id = GameTools::intForKey("id", dictionary);
    const int quality = GameTools::intForKey("quality", dictionary);
    const int upgradeLevel = GameTools::intForKey("upgradeLevel", dictionary);

    std::vector<std::string> entries = GameTools::splitString(GameTools::valueForKey("attribute", dictionary), ";");
    // The quality doubles as the number of attributes: quality 3 with two entries between
    // semicolons is refused. This happens before the piece is created, so there is nothing to
    // release.
    if (static_cast<int>(entries.size()) != quality) {
        engine::log("%s", worn ? "身上装备属性个数异常" : "仓库装备属性个数异常");
        links.markSaveRepaired();
        return nullptr;
    }
    std::vector<AttributeValue> attributes;
    for (const std::string& entry : entries) {
        std::vector<int> fields = intFields(entry);
        // A short entry is dropped but the piece is still built, then with fewer attributes than
        // its quality. For a stored piece this also raises the repaired mark.
        if (fields.size() < 3) {
            if (worn) {
                engine::log("身上装备具体某条属性异常");
            } else {
                engine::log("装备属性异常");
                links.markSaveRepaired();
            }
            continue;
        }
        attributes.push_back({fields[0], fields[1], fields[2]});
    }

    // Without a baseAtt text, or with fewer than three fields in it, the piece is built from this
    // default value.
    AttributeValue base;
    const std::string baseText = GameTools::valueForKey("baseAtt", dictionary);
    if (!baseText.empty()) {
        std::vector<int> fields = intFields(baseText);
        if (fields.size() < 3) {
            if (worn) {
                engine::log("身上装备基础属性异常");
            } else {
                engine::log("装备基础属性异常");
                links.markSaveRepaired();
            }
        } else {
            base = {fields[0], fields[1], fields[2]};
        }
    }

    engine::Dictionary* row = tableRow(links.equipmentTable(), id);
    auto* piece = new RQEquipment(row, id, quality, upgradeLevel, attributes, base);
    piece->luckyValue = static_cast<int16_t>(GameTools::intForKey("luckyIndex", dictionary));
    piece->upgradeAttempts = GameTools::intForKey("reforgeTimes", dictionary);
    piece->resetTimes = GameTools::intForKey("resetTimes", dictionary);
    return piece;
}

// The nested dictionaries under "storage" followed by a number 0 or more in decimal.
int countStorageEntries(const engine::Dictionary& dictionary) {
    static const std::string prefix = "storage";
    int count = 0;
    for (const auto& [key, value] : dictionary) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string number = key.substr(prefix.size());
        // Accepts just the spelling that the reading loop builds with std::to_string. "07" comes
        // back as "7" and "_size" as "0", so both fail; "-1" survives the round trip and needs the
        // test for the sign.
        if (number.empty() || number != std::to_string(std::atoi(number.c_str())) || number[0] == '-') continue;
        if (dictionary.dictionaryForKey(key)) ++count;
    }
    return count;
}

int intMember(const json::Object& object, const char* name) {
    auto found = object.find(name);
    return found == object.end() ? 0 : Utility::getIntFromJsonString(found->element);
}

const std::string* textMember(const json::Object& object, const char* name) {
    // The pointer refers into the object and must not outlive it. Null tells a missing or
    // non-string member apart from an empty text.
    auto found = object.find(name);
    return found != object.end() && found->element.is<json::String>() ? &found->element.as<json::String>().value()
                                                                       : nullptr;
}

}  // namespace

RQHero::RQHero(const engine::Dictionary* dictionary) : RQRole(dictionary) {
    // A damaged save or a hostile reply can hold any int: each is brought into its table's range
    // here, where it is read, so that no later sum or table look-up leaves it.
    setLevel(heroLevelIn(RQRole::getLevel()));
    profession_ = professionRow(GameTools::intForKey("profession", dictionary));
    const int row = profession_;
    attackType = attackTypeArr[row];
    sex_ = std::clamp(GameTools::intForKey("sex", dictionary), 0, kHighestSex);
    point_ = std::clamp(GameTools::intForKey("point", dictionary), 0, kMostArenaPoints);
    grade_ = std::clamp(GameTools::intForKey("grade", dictionary), 0, kHighestArenaGrade);

    setHp(std::clamp(GameTools::intForKey("hp", dictionary), 0, kMostRoleValue));
    setSp(std::clamp(GameTools::intForKey("sp", dictionary), 0, kMostRoleValue));
    // A missing or zero HP switches to the profession tables: a hero of level 5 gets the base HP
    // plus four times the growth. SP is then replaced as well, by its table value without growth.
    if (baseHp() == 0) {
        setHp(baseHpArr[row] + (RQRole::getLevel() - 1) * hpGrowthArr[row]);
        setSp(baseSpArr[row]);
    }
    exp_ = std::clamp(GameTools::intForKey("exp", dictionary), 0, kMostExperience);
    // getIndex reads sex and profession, so both must be set by now; sex 1 with profession 2 gives
    // 1 + 4 + 1 = 6.
    picture_ = name_families::kHeroPictureFile.name(getIndex());
    gold_ = std::clamp(GameTools::intForKey("gold", dictionary), 0, kMostGold);

    for (int i = 0; i < kLevelAddCount; ++i) levelAdd[i] = roleValueIn(GameTools::intForKey(kLevelAddKeys[i], dictionary));
    setExtraValueText(GameTools::valueForKey("extra_value", dictionary));
    skillGrid_ = GameTools::intForKey("skillGrid", dictionary);

    equipmentSlots_.resize(6);
    newHeroItems(intFields(GameTools::valueForKey("itemList", dictionary)));
    readDictionaryEquipment(dictionary);
    notLearned_ = intFields(GameTools::valueForKey("noLearnSkillList", dictionary));

    std::vector<int> newPositionOf;
    readDictionaryMercenaries(dictionary, newPositionOf);
    readDictionaryTeam(dictionary, newPositionOf);

    // Stored after the worn pieces are on: putting a piece on rescales the current values, which
    // would otherwise inflate a full saved hero beyond its maximum.
    currentHp_ = static_cast<float>(std::clamp(GameTools::intForKey("curHp", dictionary), 0, kMostRoleValue));
    currentSp_ = static_cast<float>(std::clamp(GameTools::intForKey("curSp", dictionary), 0, kMostRoleValue));
    isNoLevelAdd = false;
    // Comes last because addEquipToStorage sets the mark while the storage is read.
    isChanged = false;
}

void RQHero::readDictionaryEquipment(const engine::Dictionary* dictionary) {
    for (int k = 0; k < 6; ++k) {
        const engine::Dictionary* entry = dictionary ? dictionary->dictionaryForKey("equipment" + std::to_string(k)) : nullptr;
        if (!entry) continue;
        if (RQEquipment* piece = equipmentFromDictionary(entry, true)) {
            // The slot comes from the piece's type, not from k. If two entries share a type, the
            // later one pushes the earlier into the storage, ahead of the stored entries read
            // below.
            loadEquipment(piece, true);
            piece->release();
        }
    }
    const int storageSize = GameTools::intForKey("storage_size", dictionary);
    // A damaged count can be huge; once every storage entry present has been read, the rest of
    // the count names nothing.
    const int present = storageSize > 0 ? countStorageEntries(*dictionary) : 0;
    for (int l = 0, read = 0; l < storageSize && read < present; ++l) {
        const engine::Dictionary* entry = dictionary->dictionaryForKey("storage" + std::to_string(l));
        if (!entry) continue;
        // Counts an entry even if its piece is then refused, as countStorageEntries does. With
        // storage0 and storage2 present the loop stops after l = 2, however large storage_size is.
        ++read;
        if (RQEquipment* piece = equipmentFromDictionary(entry, false)) {
            addEquipToStorage(piece, -1);
            piece->release();
        }
    }
}

void RQHero::readDictionaryMercenaries(const engine::Dictionary* dictionary, std::vector<int>& newPositionOf) {
    const engine::Dictionary* list = dictionary ? dictionary->dictionaryForKey("mercenaryList") : nullptr;
    if (!list) return;
    // A gap in the numbering skips that entry; newPositionOf maps each saved position to the list.
    const int count = static_cast<int>(list->count());
    for (int i = 0; i < count; ++i) {
        const engine::Dictionary* entry = list->dictionaryForKey("mercenary" + std::to_string(i));
        if (!entry) {
            // The placeholder keeps the later saved positions aligned: with mercenary1 missing,
            // entries 0 and 2 give the map {0, -1, 1}.
            newPositionOf.push_back(-1);
            continue;
        }
        auto* mercenary = new RQHero(entry);
        newPositionOf.push_back(static_cast<int>(mercenaries_.size()));
        mercenaries_.emplace_back(mercenary);
        // The list holds its own reference now, so the one from new is given up.
        mercenary->release();
    }
}

void RQHero::readDictionaryTeam(const engine::Dictionary* dictionary, const std::vector<int>& newPositionOf) {
    team_ = {Teammate{0, this}, Teammate{}, Teammate{}};
    const std::string teamText = GameTools::valueForKey("teamList", dictionary);
    if (!teamText.empty()) {
        std::vector<int> fields = intFields(teamText);
        // The text holds two pairs of saved position and index. A short one is padded with -1,
        // which reads as an empty entry, so "2,5" fills member 1 only.
        fields.resize(4, -1);
        for (int m = 1; m <= 2; ++m) {
            const int savedPosition = fields[2 * (m - 1)];
            const int index = fields[2 * (m - 1) + 1];
            if (savedPosition == -1) {
                team_[m] = Teammate{index, nullptr};
                continue;
            }
            const bool known = savedPosition >= 0 && savedPosition < static_cast<int>(newPositionOf.size()) &&
                               newPositionOf[savedPosition] >= 0;
            // A position that names no mercenary (a damaged or repaired save) leaves the entry empty.
            if (!known) {
                team_[m] = Teammate{};
                continue;
            }
            const int position = newPositionOf[savedPosition];
            // If a gap moved the mercenary, its index follows the new position: under the map {0,
            // -1, 1}, saved position 2 becomes position 1 with index 1. Otherwise the saved index
            // is kept.
            team_[m] = Teammate{position == savedPosition ? index : position, mercenaries_[position].get()};
        }
    }
    teamOrder_ = {0, 1, 2};
    const std::string orderText = GameTools::valueForKey("teamIndex", dictionary);
    if (!orderText.empty()) {
        std::vector<int> fields = intFields(orderText);
        bool valid = fields.size() >= 3;
        // One value outside 0..2, or fewer than three values, drops the whole saved order: "0,3,1"
        // leaves {0, 1, 2}.
        for (int i = 0; i < 3 && valid; ++i) valid = fields[i] >= 0 && fields[i] <= 2;
        if (valid) teamOrder_ = {fields[0], fields[1], fields[2]};
    }
}

bool RQHero::assignNetProperties(json::Object object) {
    if (const std::string* name = textMember(object, "name")) {
        setName(*name);
    }
    // A reply without these numbers sets them to 0, unlike the name, which stays. The limits are
    // those the constructor uses.
    grade_ = std::clamp(intMember(object, "grade"), 0, kHighestArenaGrade);
    point_ = std::clamp(intMember(object, "point"), 0, kMostArenaPoints);
    const std::string* winning = textMember(object, "winning");
    winningText_ = winning ? *winning : std::string();
    arenaRank_ = intMember(object, "rank");
    isChanged = true;
    return true;
}
