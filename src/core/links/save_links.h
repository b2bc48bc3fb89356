#pragma once

// What core and model call of the game data and the save store (src/save/). Filled by
// installSaveLinks() (src/save/install_links.h). See links.h for the rule.

#include <functional>
#include <string>

#include "src/core/links/display_data.h"
#include "src/core/links/stand_in.h"

namespace engine {
class Dictionary;
}

class RQEquipment;
class RQHero;

namespace link_defaults {
// The work file the save store opens for the current account: writable path + sCurRecordFile + "_tmp".
std::string saveStoreWorkFilePath();
// Without a game data there is no batch to join: the work runs at once.
void runInSaveBatch(const std::function<void()>& work);
}  // namespace link_defaults

struct SaveLinks {
    // --- for the core ----------------------------------------------------------------------------
    void (*purgeSharedDataBase)() = StandIn<"SaveLinks.purgeSharedDataBase">{};
    // RQDataBase::JsonParse: a JSON resource file as an autoreleased dictionary of texts (empty or
    // partly filled when the file is missing or broken). Default: null, so JSON word lists read "".
    engine::Dictionary* (*jsonParse)(const std::string& resourcePath) = StandIn<"SaveLinks.jsonParse">{};
    // RQUserDefault::getXMLFilePath: the save store's work file as last opened.
    std::string (*saveStoreWorkFilePath)() = &link_defaults::saveStoreWorkFilePath;
    // RQDataBase::getMaxLevel: the map number of a flat level. Default 0: every level is on the land map.
    int (*mapNumberOfLevel)(int flatLevel) = StandIn<"SaveLinks.mapNumberOfLevel">{};
    // Balances and stamina (RQDataBase::getPhyscial). Default: 0, and nothing is paid.
    int (*goldNum)() = StandIn<"SaveLinks.goldNum">{};
    int (*diaNum)() = StandIn<"SaveLinks.diaNum">{};
    void (*addGoldNum)(int amount) = StandIn<"SaveLinks.addGoldNum">{};  // saves the new balance
    void (*addDiaNum)(int amount) = StandIn<"SaveLinks.addDiaNum">{};
    int (*stamina)() = StandIn<"SaveLinks.stamina">{};
    // The player's hero, or null.
    RQHero* (*currentHero)() = StandIn<"SaveLinks.currentHero">{};
    // The shown values of a hero (null: out is left as it is).
    void (*describeHero)(RQHero* hero, RoleDisplayData& out) = StandIn<"SaveLinks.describeHero">{};
    // The equipment panel's view of a piece, looked at by the current hero.
    void (*describeEquipment)(RQEquipment* equipment, EquipmentPanelData& out) = StandIn<"SaveLinks.describeEquipment">{};

    // --- for the data model ----------------------------------------------------------------------
    // Game tables: rows are dictionaries of texts under the decimal text of their id; null while no
    // game data is loaded, which reads as an empty table (every value 0 or "").
    engine::Dictionary* (*equipmentTable)() = StandIn<"SaveLinks.equipmentTable">{};       // by equipment id
    engine::Dictionary* (*attributeGradeTable)() = StandIn<"SaveLinks.attributeGradeTable">{};  // by profession * 10 + level group
    engine::Dictionary* (*attributeMaxTable)() = StandIn<"SaveLinks.attributeMaxTable">{};  // by index from the grade table
    engine::Dictionary* (*suitTable)() = StandIn<"SaveLinks.suitTable">{};                 // by suit id
    engine::Dictionary* (*itemTable)() = StandIn<"SaveLinks.itemTable">{};                 // by item id + 1
    // The player's total count of attribute re-rolls.
    int (*resetTimes)() = StandIn<"SaveLinks.resetTimes">{};
    // The game data's load marks: a repaired anomaly, a value above its maximum.
    void (*markSaveRepaired)() = StandIn<"SaveLinks.markSaveRepaired">{};
    void (*markSaveDamaged)() = StandIn<"SaveLinks.markSaveDamaged">{};
    // A new plain piece (level, profession, type 0..5, quality), or null; the caller takes over the
    // returned reference.
    RQEquipment* (*creatEquipmentWith)(int level, int profession, int type, int quality) =
        StandIn<"SaveLinks.creatEquipmentWith">{};
    // Runs the work inside one save batch, so that all its key writes cost one disk write.
    void (*runInSaveBatch)(const std::function<void()>& work) = &link_defaults::runInSaveBatch;
    // One more tavern task completed today; writing the tavern task list (RQDataBase::saveTask).
    void (*addCompletedTaskCountDay)(int count) = StandIn<"SaveLinks.addCompletedTaskCountDay">{};
    void (*saveTask)() = StandIn<"SaveLinks.saveTask">{};
};

SaveLinks& saveLinks();
