// The writers of the saved hero: its attributes, equipment with their counters, items, skills,
// mercenaries and extra values, written in one batch whenever the hero's changed mark is set, and
// the account summary that every such save refreshes.
#include <cstdio>
#include <cstdlib>

#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/equipment_text.h"
#include "src/save/game_data_internal.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"

using game_data::store;

namespace {

// Batches opened with this bit cause no write of their own.
constexpr int kNoWriteBits = 2;

// The order is the one readPieces expects: luckyIndex, reforgeTimes, resetTimes. A lucky value of
// 3, one upgrade attempt and no reset give "3,1,0".
std::string counterEntry(const RQEquipment& piece) {
    return std::to_string(piece.luckyValue) + "," + std::to_string(piece.upgradeAttempts) + "," +
           std::to_string(piece.resetTimes);
}

// The last value gets its comma too: 14 and 7 become "14,7,", and an empty list becomes an empty
// text.
template <class List>
std::string eachFollowedByComma(const List& values) {
    std::string text;
    for (int value : values) text += std::to_string(value) + ",";
    return text;
}

}  // namespace

// Returns at once unless isChanged is set, so code that alters the hero has to set that mark
// before calling, as addGoldNum does.
void RQDataBase::saveHero() {
    if (!mainHero || !mainHero->isChanged) return;
    RQUserDefault::SaveCounter batch;
    // Has to come before the first text changes: heroFromStore skips the comparison of the code
    // while the stored mark says pending, so a half-written batch isn't taken for a failed save.
    markVerificationPending();
    // Done before saveHeroAtt, which compares this name with the name record and stores it when
    // they differ.
    if (mainHero->getRoleName().empty()) mainHero->setName("Player");
    saveHeroAtt();
    saveHeroEqu();
    saveItemList();
    saveSkillInfo();
    saveMercenary();
    mainHero->isChanged = false;
    // saveHeroAtt has already set a code, but the equipment, item, skill and mercenary texts were
    // written after it, so it is set again here.
    setVerificationCode();
    saveAccountInfo();
}

// The fields stand in the order readAttributes takes them: image path, an empty place, then level
// to point, the level bonuses and the skill grid. The empty second field tells the reader that
// there is no old name in braces to move into the name record. The reader counts a text of fewer
// than 24 fields as repaired; ten fields come before the bonuses and one after, so levelAdd has to
// supply at least 13.
void RQDataBase::saveHeroAtt() {
    if (!mainHero) return;
    RQUserDefault::SaveCounter batch;
    RQHero& hero = *mainHero;
    std::string text = hero.getImagePath() + ",," + std::to_string(hero.getLevel()) + "," +
                       std::to_string(hero.getCurrentHp()) + "," + std::to_string(hero.getCurrentSp()) + "," +
                       std::to_string(hero.getExp()) + "," + std::to_string(hero.getProfession()) + "," +
                       std::to_string(hero.getSex()) + "," + std::to_string(hero.getGrade()) + "," +
                       std::to_string(hero.getPoint());
    for (int bonus : hero.levelAdd) text += "," + std::to_string(bonus);
    // The grid must stay last, because the reader takes the final field for it and replaces
    // anything but "5" or "6" with "5".
    text += "," + std::to_string(hero.getSkillGrid());
    store()->setStringForKey("heroAtt", text);
    store()->setStringForKey("extra_value", hero.extraValueText());
    setVerificationCode();
    // The name record (with its copy and digests) is rewritten only when the name it holds differs:
    // a hero save seldom changes the name, and each rewrite costs three files replaced.
    if (readHeroName() != hero.getRoleName()) {
        saveHeroName(hero.getRoleName());
    } else {
        store()->setStringForKey("heroName", "");
    }
}

// Writes two parallel texts. "heroEqu" holds the worn pieces, the stored pieces and the storage
// count; "extra_att" holds their counters. The reader pairs piece i with counter entry i, so both
// must skip the same places. Two worn pieces and one stored give "{a|b|}^{c|}^1" beside
// "1,0,0;2,0,0|3,0,0".
void RQDataBase::saveHeroEqu() {
    if (!mainHero) return;
    RQUserDefault::SaveCounter batch;
    std::string equipment = "{";
    std::string extra;
    bool firstWorn = true;
    for (RQEquipment* piece : mainHero->getEquipmentList()) {
        equipment += createSaveEquFormat(piece);
        if (!piece) continue;
        // The separator goes before every worn piece but the first, so a null place leaves no
        // empty entry that would shift the counters of later pieces.
        if (!firstWorn) extra += ";";
        extra += counterEntry(*piece);
        firstWorn = false;
    }
    equipment += "}^";
    extra += "|";
    equipment += "{";
    const std::vector<RQEquipment*> storage = mainHero->getStorage();
    for (std::size_t j = 0; j < storage.size(); ++j) {
        equipment += createSaveEquFormat(storage[j]);
        if (!storage[j]) continue;
        extra += counterEntry(*storage[j]);
        // When the last storage place is null, this leaves a ";" at the end; the empty entry after
        // it lies past the last piece and is matched with none.
        if (j + 1 < storage.size()) extra += ";";
    }
    // Counts the places, null ones included, so it can exceed the number of pieces written.
    equipment += "}^" + std::to_string(storage.size());
    store()->setStringForKey("heroEqu", equipment);
    store()->setStringForKey("extra_att", extra);
}

// A null piece gives an empty text. Otherwise the result has four parts, or five with the base
// attribute, and readPieces drops a piece with any other number of parts.
std::string RQDataBase::createSaveEquFormat(RQEquipment* piece) {
    if (!piece) return "";
    std::string text = std::to_string(piece->id) + "," + std::to_string(piece->quality) + "," +
                       std::to_string(piece->upgradeLevel) + "," + equipment_text::randomAttributes(*piece);
    if (piece->equipmentType == 5) text += ",{" + equipment_text::attribute(piece->baseAttribute1) + "}";
    return text + "|";
}

// An item is known only by its place in the list, so zero amounts are written too: "3,0,1,".
void RQDataBase::saveItemList() {
    if (!mainHero) return;
    RQUserDefault::SaveCounter batch(kNoWriteBits);
    std::string text;
    for (int i = 0; i < mainHero->getItemSize(); ++i) text += std::to_string(mainHero->getItemNum(i)) + ",";
    store()->setStringForKey("heroItemList", text);
}

// The four sections follow the order of readSkills: the skill slots, then masterList, giftList and
// noLearnSkillList.
void RQDataBase::saveSkillInfo() {
    if (!mainHero) return;
    const std::string text = eachFollowedByComma(mainHero->getSkillTypeList()) + ";" +
                             eachFollowedByComma(mainHero->getMasterList()) + ";" +
                             eachFollowedByComma(mainHero->getGiftList()) + ";" +
                             eachFollowedByComma(mainHero->getNoLearnSkillList());
    store()->setStringForKey("heroSkillInfo", text);
}

// The gold is saved even when no hero is loaded. With a hero, the mark is set first because
// saveHero ignores an unmarked one, so each call writes all the hero's texts.
void RQDataBase::addGoldNum(int n) {
    const int gold = game_data::clampedSum(getGoldNum(), n, 0);
    saveGoldNum(gold);
    if (mainHero) mainHero->isChanged = true;
    saveHero();
}

// Compares the first five numbers of the stored summary with the current ones and writes only on a
// difference.
void RQDataBase::saveAccountInfo() {
    if (!mainHero) return;
    Record* record = getServerRecord();
    record->setStringForKey((sCurRecordFile + "_name").c_str(), "");
    const int values[5] = {mainHero->getLevel(), mainHero->getGrade(), getDiaNum(), mainHero->getProfession(),
                           mainHero->getSex()};
    const std::vector<std::string> saved = GameTools::splitString(record->getStringForKey(sCurRecordFile.c_str()), ",");
    // A missing or short summary counts as different, so it is written whole.
    bool same = saved.size() >= 5;
    for (int i = 0; same && i < 5; ++i) same = std::atoi(saved[i].c_str()) == values[i];
    if (same) return;
    // Five ints take at most 11 characters each; with five commas and the closing zero that is 61,
    // so 96 is enough.
    char summary[96];
    std::snprintf(summary, sizeof summary, "%d,%d,%d,%d,%d,%s", values[0], values[1], values[2], values[3], values[4], "");
    record->setStringForKey(sCurRecordFile.c_str(), summary);
}
