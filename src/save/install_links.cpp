/*
 * Gives the SaveLinks table its functions, so that callers of a slot reach the game data and the
 * save store without naming either class. No game data pointer is captured at install time: slots
 * look it up when called, so installing can come before the game data exists. Lookups through
 * gameData() use sharedDataBase(); those through loadedGameData() take the bare pointer and give
 * null or 0, or do nothing, while it is null. The describe functions copy a live hero or piece
 * into plain display structs, and for a piece also consult the current hero and the equipment
 * table.
 */
#include "src/save/install_links.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "src/core/links/save_links.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

namespace {

RQDataBase* gameData() { return RQDataBase::sharedDataBase(); }
// The game data if one is loaded: the model's calls must not build one (nor reach one that is gone).
RQDataBase* loadedGameData() { return RQDataBase::s_pSharedDataBase; }

PanelAttribute panelAttribute(const AttributeValue& attribute) { return {attribute.type, attribute.value, attribute.max}; }

// A null hero leaves the struct exactly as the caller passed it in, so its earlier contents stay
// visible.
void describeHero(RQHero* hero, RoleDisplayData& out) {
    if (hero == nullptr) return;
    out.currentHp = hero->getCurrentHp();
    out.maxHp = hero->getHp();
    out.currentSp = hero->getCurrentSp();
    out.maxSp = hero->getSp();
    out.exp = hero->getExp();
    out.level = hero->getLevel();
    // Computed from out.level, so it has to stay after the line that sets it.
    out.levelExpNeed = experienceToLeaveLevel(out.level);
    out.name = hero->getRoleName();
    out.grade = hero->getGrade();
    out.index = hero->getIndex();
}

// What the current hero wears, as the panel compares it with the piece shown.
void describeWornPieces(const RQEquipment& piece, EquipmentPanelData& out) {
    RQHero* hero = gameData()->getHero();
    if (hero == nullptr) return;
    const std::vector<RQEquipment*> worn = hero->getEquipmentList();
    // Bounded by both lists, since their lengths may differ. An empty slot leaves its wornIds
    // entry as it was.
    for (std::size_t slot = 0; slot < worn.size() && slot < out.wornIds.size(); ++slot) {
        if (worn[slot] != nullptr) out.wornIds[slot] = worn[slot]->id;
    }
    const int slot = piece.equipmentType;
    // Compares addresses, not ids: a second piece with the same id as the worn one does not count
    // as worn. The range test comes first because the type is used as an index; a type of -1 gives
    // false.
    out.wornInItsSlot = slot >= 0 && static_cast<std::size_t>(slot) < worn.size() && worn[static_cast<std::size_t>(slot)] == &piece;
}

// A suit's six pieces have consecutive ids in slot order, so the first is the piece's id less its slot.
void describeSuitPieces(const RQEquipment& piece, EquipmentPanelData& out) {
    if (piece.suitId == -1) return;
    const engine::Dictionary* table = gameData()->equipmentTable;
    // A piece with id 1203 and type 3 gives 1200, so the loop looks up the rows "1200", "1201" and
    // so on.
    const int firstId = piece.id - piece.equipmentType;
    for (std::size_t k = 0; k < out.suitPieceNames.size(); ++k) {
        // A missing table or row writes an empty name, so no name from a piece described earlier
        // stays in the struct.
        const engine::Dictionary* row = table ? table->dictionaryForKey(std::to_string(firstId + static_cast<int>(k))) : nullptr;
        out.suitPieceNames[k] = row ? row->textForKey("cnname") : std::string();
    }
}

void describeEquipment(RQEquipment* piece, EquipmentPanelData& out) {
    if (piece == nullptr) return;
    out.icon = piece->getIconSprite();
    out.name = piece->name;
    out.id = piece->id;
    out.type = piece->equipmentType;
    out.level = piece->level;
    out.profession = piece->profession;
    out.suitId = piece->suitId;
    out.quality = piece->quality;
    out.upgradeLevel = piece->upgradeLevel;
    out.upgradeBonus = piece->upgradeBonus;
    out.base1 = panelAttribute(piece->baseAttribute1);
    out.base2 = panelAttribute(piece->baseAttribute2);
    // The list is appended to below, so a struct used again for another piece would otherwise keep
    // the former attributes.
    out.randomAttributes.clear();
    for (const AttributeValue& attribute : piece->randomAttributes) out.randomAttributes.push_back(panelAttribute(attribute));
    // The count comes from the panel's array, so the piece must hold at least as many suit
    // attributes.
    for (std::size_t i = 0; i < out.suitAttributes.size(); ++i) out.suitAttributes[i] = panelAttribute(piece->suitAttributes[i]);
    out.suitCount = piece->suitCount;
    describeWornPieces(*piece, out);
    describeSuitPieces(*piece, out);
}

// The table is chosen by a member pointer as template argument, which makes each instance a plain
// function without state that a slot can hold. The member is read anew at every call.
template <engine::Dictionary* RQDataBase::*Table>
engine::Dictionary* tableOfLoadedGameData() {
    RQDataBase* data = loadedGameData();
    return data ? data->*Table : nullptr;
}

}  // namespace

void installSaveLinks() {
    SaveLinks& links = saveLinks();
    links.purgeSharedDataBase = &RQDataBase::purgeSharedDataBase;
    links.jsonParse = &RQDataBase::JsonParse;
    links.saveStoreWorkFilePath = [] { return RQUserDefault::getXMLFilePath(); };
    links.mapNumberOfLevel = [](int flatLevel) { return gameData()->getMaxLevel(flatLevel); };
    links.goldNum = [] { return gameData()->getGoldNum(); };
    links.diaNum = [] { return gameData()->getDiaNum(); };
    links.addGoldNum = [](int amount) { gameData()->addGoldNum(amount); };
    links.addDiaNum = [](int amount) { gameData()->addDiaNum(amount); };
    links.stamina = [] { return gameData()->getPhyscial(); };
    links.currentHero = [] {
        RQDataBase* data = loadedGameData();
        return data ? data->getHero() : nullptr;
    };
    links.describeHero = &describeHero;
    links.describeEquipment = &describeEquipment;

    links.equipmentTable = &tableOfLoadedGameData<&RQDataBase::equipmentTable>;
    links.attributeGradeTable = &tableOfLoadedGameData<&RQDataBase::attributeGradeTable>;
    links.attributeMaxTable = &tableOfLoadedGameData<&RQDataBase::attributeMaxTable>;
    links.suitTable = &tableOfLoadedGameData<&RQDataBase::suitTable>;
    links.itemTable = &tableOfLoadedGameData<&RQDataBase::itemTable>;
    links.resetTimes = [] {
        RQDataBase* data = loadedGameData();
        return data ? data->getResetTimes() : 0;
    };
    // With no game data loaded the mark is dropped, not remembered for data loaded later.
    links.markSaveRepaired = [] {
        if (RQDataBase* data = loadedGameData()) data->isSaveRepaired = true;
    };
    links.markSaveDamaged = [] {
        if (RQDataBase* data = loadedGameData()) data->isSaveDamaged = true;
    };
    links.creatEquipmentWith = [](int level, int profession, int type, int quality) -> RQEquipment* {
        RQDataBase* data = loadedGameData();
        return data ? data->creatEquipmentWith(level, profession, type, quality) : nullptr;
    };
    links.runInSaveBatch = [](const std::function<void()>& work) {
        // Must be a named local: it then lives until the work returns or throws, while an unnamed
        // temporary would be destroyed before the work began.
        RQUserDefault::SaveCounter batch;
        work();
    };
    links.addCompletedTaskCountDay = [](int count) {
        if (RQDataBase* data = loadedGameData()) data->addCompletedTaskCountDay(count);
    };
    links.saveTask = [] {
        if (RQDataBase* data = loadedGameData()) data->saveTask();
    };
}
