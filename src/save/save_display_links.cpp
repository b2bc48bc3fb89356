/*
 * Fills the slots of displayLinks() with functions that fetch the shared RQDataBase when they are
 * called, not when they are linked. The describe functions copy fields of a hero, piece or task
 * into a struct the caller supplies, and leave it untouched for a null pointer. For a piece, the
 * copy is followed by a comparison with what the current hero wears and a lookup of its suit's
 * names.
 */
#include "src/save/save_display_links.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "src/core/display_links.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/model/task.h"
#include "src/save/rq_data_base.h"

namespace {

RQDataBase* gameData() { return RQDataBase::sharedDataBase(); }

// A level outside 1..70 (a damaged save) reads the nearest entry rather than past the table.
int experienceToLeaveLevel(int level) { return levelExpArr[static_cast<std::size_t>(std::clamp(level, 1, kMaxHeroLevel) - 1)]; }

// The braces fill PanelAttribute by position, so type, value and max must stay in its member
// order.
PanelAttribute panelAttribute(const AttributeValue& attribute) { return {attribute.type, attribute.value, attribute.max}; }

void describeHero(RQHero* hero, RoleDisplayData& out) {
    if (hero == nullptr) return;
    out.currentHp = hero->getCurrentHp();
    out.maxHp = hero->getHp();
    out.currentSp = hero->getCurrentSp();
    out.maxSp = hero->getSp();
    out.exp = hero->getExp();
    out.level = hero->getLevel();
    // Only the table lookup clamps the level: a saved level of 75 is shown as 75 but reads entry
    // 69, the one for level 70.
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
    // Stops at the shorter of the two lists. An empty slot is skipped, so its entry in wornIds
    // keeps what the caller put there.
    for (std::size_t slot = 0; slot < worn.size() && slot < out.wornIds.size(); ++slot) {
        if (worn[slot] != nullptr) out.wornIds[slot] = worn[slot]->id;
    }
    const int slot = piece.equipmentType;
    // Compares addresses, not ids, so a second piece with the same id in the bag does not count as
    // worn. The range checks come first because they guard the index.
    out.wornInItsSlot = slot >= 0 && static_cast<std::size_t>(slot) < worn.size() && worn[static_cast<std::size_t>(slot)] == &piece;
}

// A suit's six pieces have consecutive ids in slot order, so the first is the piece's id less its slot.
void describeSuitPieces(const RQEquipment& piece, EquipmentPanelData& out) {
    if (piece.suitId == -1) return;
    const engine::Dictionary* table = gameData()->equipmentTable;
    // For example, a piece with id 1203 in slot 3 gives 1200, and the names are then read from
    // rows 1200, 1201 and so on.
    const int firstId = piece.id - piece.equipmentType;
    for (std::size_t k = 0; k < out.suitPieceNames.size(); ++k) {
        const engine::Dictionary* row = table ? table->dictionaryForKey(std::to_string(firstId + static_cast<int>(k))) : nullptr;
        // A missing table or row gives an empty name, which also overwrites a name left from an
        // earlier piece.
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
    // The loop below appends, so a struct used again would otherwise still show the previous
    // piece's attributes.
    out.randomAttributes.clear();
    for (const AttributeValue& attribute : piece->randomAttributes) out.randomAttributes.push_back(panelAttribute(attribute));
    for (std::size_t i = 0; i < out.suitAttributes.size(); ++i) out.suitAttributes[i] = panelAttribute(piece->suitAttributes[i]);
    out.suitCount = piece->suitCount;
    describeWornPieces(*piece, out);
    describeSuitPieces(*piece, out);
}

void describeTask(RQTask* task, TaskPanelData& out) {
    if (task == nullptr) return;
    out.kind = task->kind;
    out.level = task->level;
    out.accepted = task->accepted;
    out.done = task->done;
    out.keepProgress = task->keepProgress;
}

}  // namespace

void linkSaveDisplayServicesIntoCore() {
    DisplayLinks& links = displayLinks();
    links.goldNum = [] { return gameData()->getGoldNum(); };
    links.diaNum = [] { return gameData()->getDiaNum(); };
    links.addGoldNum = [](int amount) { gameData()->addGoldNum(amount); };
    links.addDiaNum = [](int amount) { gameData()->addDiaNum(amount); };
    links.stamina = [] { return gameData()->getPhyscial(); };
    links.currentHero = [] { return gameData()->getHero(); };
    links.describeHero = &describeHero;
    // Without a hero these three answer 0, so callers need no null check of their own.
    links.heroProfession = [](RQHero* hero) { return hero ? hero->getProfession() : 0; };
    links.heroSex = [](RQHero* hero) { return hero ? hero->getSex() : 0; };
    links.heroItemCount = [](RQHero* hero, int itemId) { return hero ? hero->getItemNum(itemId) : 0; };
    links.describeEquipment = &describeEquipment;
    links.describeTask = &describeTask;
}
