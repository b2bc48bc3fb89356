#pragma once

#include <functional>
#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"

namespace engine {
class Node;
}

class RQEquipment;
class RQHero;

// What the data model needs of the game-data object, the save store and the network client, which
// all build on the model and so cannot be included here. The game data fills the tables and hooks
// in when it loads; the network client sets heroNeedsUpload. A table left null reads as empty (every
// value 0 or ""), and a hook left unset does nothing, so the model runs alone in tests.
struct ModelServices {
    static ModelServices& shared();
    // Drops every table and hook.
    void reset() { *this = ModelServices(); }

    // Game tables: rows are dictionaries of texts under the decimal text of their id.
    engine::RefPtr<engine::Dictionary> equipmentTable;       // rows by equipment id
    engine::RefPtr<engine::Dictionary> attributeGradeTable;  // rows by profession * 10 + level group
    engine::RefPtr<engine::Dictionary> attributeMaxTable;    // rows by index from the grade table
    engine::RefPtr<engine::Dictionary> suitTable;            // rows by suit id
    engine::RefPtr<engine::Dictionary> itemTable;            // rows by item id + 1

    // The player's hero, or null (the duplicate check of equipment re-rolls looks at it).
    std::function<RQHero*()> currentHero;
    // The player's total count of attribute re-rolls.
    std::function<int()> resetTimes;
    // Set the game data's load marks: a repaired anomaly, a value above its maximum.
    std::function<void()> markSaveRepaired;
    std::function<void()> markSaveDamaged;
    // A new plain piece (level, profession, type 0..5, quality), or null; the caller takes over
    // the returned reference.
    std::function<RQEquipment*(int, int, int, int)> creatEquipmentWith;
    // Runs the work inside one save batch, so that all its key writes cost one disk write.
    std::function<void(const std::function<void()>&)> runInSaveBatch;
    // One more tavern task completed today.
    std::function<void(int)> addCompletedTaskCountDay;
    // Writes the tavern task list to the save.
    std::function<void()> saveTask;
    // Marks that the player's hero must be uploaded to the server again.
    std::function<void()> heroNeedsUpload;
    // Runs the named animation file on the node (the blessing animation on an equipment icon).
    std::function<void(const std::string&, engine::Node*)> runActionAnimation;

    // The row of a table under the decimal text of key, or null.
    static engine::Dictionary* rowOf(const engine::RefPtr<engine::Dictionary>& table, int key);

    RQHero* hero() const { return currentHero ? currentHero() : nullptr; }
    int playerResetTimes() const { return resetTimes ? resetTimes() : 0; }
    void saveRepaired() const { if (markSaveRepaired) markSaveRepaired(); }
    void saveDamaged() const { if (markSaveDamaged) markSaveDamaged(); }
    void inSaveBatch(const std::function<void()>& work) const;
};
