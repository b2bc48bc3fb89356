// The tavern tasks: drawing them from the task table, the locks by board progress, saving and
// restoring the list, and accepting, giving up, completing and paying out a task.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/base/log.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/model/task.h"
#include "src/save/game_data_internal.h"
#include "src/save/rq_data_base.h"

using game_data::store;

namespace {

constexpr int kKindCount = 19;
// The index is the task kind and the text is its key in the task table. Saved tasks store the
// index, so entries must keep their places; new kinds go at the end. Kind 17 has no name, and
// validKind refuses it.
constexpr const char* taskKindName[kKindCount] = {
    "boss",   "dice", "hurt",         "monster",  "cure",    "box",       "mercenary",
    "tool",   "money", "random",      "reward",   "win",     "control_dice", "blessing",
    "recover", "arena_win", "packs",  "",         "tower",
};
constexpr int kTavernKindCount = 15;  // kinds 0..14 are drawn for the tavern
constexpr int kKindArenaWin = 15;
constexpr int kKindPacks = 16;
constexpr int kKindTower = 18;

// The task kind each board event type 0..16 feeds.
constexpr int eventTaskKind[17] = {-1, -1, -1, -1, 2, 4, 6, 8, 5, 7, 10, -1, -1, 9, 2, 5, 2};

// Reward types as held in memory. The save writes them as the words "exp", "equ" and "gold", which
// readTask maps back to these numbers.
constexpr int kRewardExp = 0;
constexpr int kRewardEquipment = 1;
constexpr int kRewardGold = 2;

// A field that is no number becomes 0 and keeps its place, so positions still match the text.
std::vector<int> intList(const std::string& text) {
    std::vector<int> values;
    for (const std::string& field : GameTools::splitString(text, ",")) values.push_back(std::atoi(field.c_str()));
    return values;
}

// The integer after the first ":" of the text (0 without one).
int afterColon(const std::string& text) {
    const std::size_t colon = text.find(':');
    return colon == std::string::npos ? 0 : std::atoi(text.c_str() + colon + 1);
}

// Without a colon find gives npos, and substr then returns the whole text.
std::string beforeColon(const std::string& text) { return text.substr(0, text.find(':')); }

// A level 3 task for a level 20 hero gives (3 + 5) * 20 + 100 = 260. Levels 4 and 5 have larger
// fixed parts: 9 * 20 + 150 = 330 and 10 * 20 + 300 = 500.
int computedExperience(int taskLevel, int heroLevel) {
    if (taskLevel == 4) return 9 * heroLevel + 150;
    if (taskLevel == 5) return 10 * heroLevel + 300;
    return (taskLevel + 5) * heroLevel + 100;
}

bool validKind(int kind) { return kind >= 0 && kind < kKindCount && taskKindName[kind][0] != '\0'; }

}  // namespace

// True means the kind is locked. The playable map level picks one of three event lists (up to 1,
// exactly 2, above 2), and a kind is locked when an event in that list feeds it. Event 8 in the
// list, for example, locks kind 5, "box".
bool RQDataBase::isUnOpenedTaskType(int kind) {
    const int playable = game_data::readPlayableMapLevel();
    const int list = playable <= 1 ? 0 : (playable == 2 ? 1 : 2);
    for (int event : intList(sCommaList3[list])) {
        // The range test guards the array index. Events mapped to -1 lock nothing, since kinds
        // start at 0.
        if (event >= 0 && event < 17 && eventTaskKind[event] == kind) return true;
    }
    return false;
}

// Draws by weight among the tavern kinds that are neither locked nor already in taskList. The new
// task is only returned; putting it into taskList is up to the caller.
RQTask* RQDataBase::getNewTask() {
    const std::vector<int> weights = intList(taskTable ? taskTable->textForKey("type_percent") : "");
    std::vector<int> kinds, kindWeights;
    for (int kind = 0; kind < kTavernKindCount && kind < static_cast<int>(weights.size()); ++kind) {
        if (isUnOpenedTaskType(kind)) continue;
        kinds.push_back(kind);
        kindWeights.push_back(weights[kind]);
    }
    // kinds and kindWeights are parallel, so both lose the same position. The weight goes first
    // because its offset is computed from `found`, which the erase on kinds invalidates.
    for (RQTask* task : taskList) {
        auto found = std::find(kinds.begin(), kinds.end(), task->kind);
        if (found == kinds.end()) continue;
        kindWeights.erase(kindWeights.begin() + (found - kinds.begin()));
        kinds.erase(found);
    }
    // A table whose weights cannot land (or no kind left) would draw forever; give up after a while.
    for (int attempt = 0; attempt < 10000 && !kinds.empty(); ++attempt) {
        // The draw yields a position in the filtered lists, not a kind, so it has to be translated
        // through kinds. A position outside the list counts as a miss and is drawn again.
        const int index = GameTools::getRandomPercent(kindWeights);
        if (index >= 0 && index < static_cast<int>(kinds.size())) return getNewTaskByType(kinds[index], -1);
    }
    engine::log("no tavern task kind can be drawn");
    return nullptr;
}

// Null comes back only for an invalid kind. When the table lacks the level, the caller still gets
// a task, without target or rewards. readTask uses this function too, to rebuild a saved task from
// its kind and level.
RQTask* RQDataBase::getNewTaskByType(int kind, int level) {
    if (!validKind(kind)) return nullptr;
    const engine::Dictionary* entry = taskTable ? taskTable->dictionaryForKey(taskKindName[kind]) : nullptr;
    // The drawn position counts from 0 while task levels count from 1.
    if (level == -1) level = GameTools::getRandomPercent(intList(entry ? entry->textForKey("level_percent") : "")) + 1;
    auto* task = new RQTask();
    task->kind = kind;
    task->level = level;
    const engine::Dictionary* levelEntry = entry ? entry->dictionaryForKey("level" + std::to_string(level)) : nullptr;
    if (!levelEntry) return task;
    // The target is not part of the save. A restored task takes it from the table again, so a
    // table change also reaches tasks already drawn.
    task->target = afterColon(levelEntry->textForKey("content"));
    const int heroLevel = mainHero ? mainHero->getLevel() : 1;
    for (const std::string& reward : GameTools::splitArgString(levelEntry->textForKey("reward"), ",")) {
        const std::string name = beforeColon(reward);
        const int value = afterColon(reward);
        if (name == "exp") {
            // A table value of -1 asks for the computed amount. It is worked out now, so the
            // reward stays at the hero level of the draw even if the hero rises before the payout.
            task->rewards.push_back({kRewardExp, value == -1 ? computedExperience(level, heroLevel) : value, ""});
        } else if (name == "equ") {
            // These four numbers are the arguments rewardTask later hands to creatEquipmentWith.
            // The random third one is fixed here and saved with the text, so reloading does not
            // roll it again.
            char text[64];
            std::snprintf(text, sizeof text, "%d,%d,%d,%d", game_data::roundUpToTen(heroLevel),
                          mainHero ? mainHero->getProfession() : 0, GameTools::getIntRandom(0, 5), value);
            task->rewards.push_back({kRewardEquipment, value, text});
        } else if (name == "gold") {
            task->rewards.push_back({kRewardGold, value, ""});
        }
    }
    return task;
}

// Writes two parallel texts. One fresh kind 0 task of level 2 paying 120 experience and 50 gold
// gives "1:(0,2,0,0,0,0);" and "exp:(120);gold:(50);|".
void RQDataBase::saveTask() {
    RQUserDefault::SaveCounter batch;
    std::string detail = std::to_string(taskList.size()) + ":";
    std::string rewards;
    for (const RQTask* task : taskList) {
        // Six ints of at most 11 characters, five commas and "();" make 74 characters, so an entry
        // always fits.
        char entry[128];
        std::snprintf(entry, sizeof entry, "(%d,%d,%d,%d,%d,%d);", task->kind, task->level, task->progress,
                      task->accepted ? 1 : 0, task->keepProgress ? 1 : 0, task->done ? 1 : 0);
        detail += entry;
        for (const Streward& reward : task->rewards) {
            if (reward.type == kRewardExp) rewards += "exp:(" + std::to_string(reward.value) + ");";
            if (reward.type == kRewardGold) rewards += "gold:(" + std::to_string(reward.value) + ");";
            if (reward.type == kRewardEquipment) rewards += "equ:(" + reward.text + ");";
        }
        // The separator is written even for a task without rewards, so that group and task
        // positions stay aligned for readTask.
        rewards += "|";
        // The completion flags are only ever raised here. They therefore stay set after the
        // finished task has been paid out and removed from the list.
        if (task->done && task->kind == kKindPacks) {
            isCompleteGiftPag = true;
            store()->setBoolForKey("isCompleteGiftPag", true);
        }
        if (task->done && task->kind == kKindArenaWin) isCompleteArena = true;
        if (task->done && task->kind == kKindTower) isCompleteTower = true;
    }
    store()->setBoolForKey("isCompleteArena", isCompleteArena);
    store()->setBoolForKey("isCompleteTower", isCompleteTower);
    store()->setStringForKey("taskDetail", detail);
    store()->setStringForKey("taskReward", rewards);
}

// Restored tasks are appended to taskList and to the hero's list, so both should be empty
// beforehand. The hero has to be loaded first, or accepted tasks do not reach his list.
void RQDataBase::readTask() {
    // The flags are read before the early returns below, since they count even when no task is
    // saved. An empty list is stored as "0:" with an empty reward text and ends at that return.
    isCompleteGiftPag = store()->getBoolForKey("isCompleteGiftPag");
    isCompleteArena = store()->getBoolForKey("isCompleteArena");
    isCompleteTower = store()->getBoolForKey("isCompleteTower");
    const std::string detail = store()->getStringForKey("taskDetail");
    const std::string rewardText = store()->getStringForKey("taskReward");
    if (detail.empty() || rewardText.empty()) return;
    const std::size_t colon = detail.find(':');
    const int count = std::atoi(detail.c_str());
    const std::vector<std::string> taskTexts =
        GameTools::splitArgString(colon == std::string::npos ? std::string() : detail.substr(colon + 1), ";");
    const std::vector<std::string> rewardGroups = GameTools::splitArgString(rewardText, "|");
    // Rewards are matched to tasks by position alone. With different counts a task could get
    // another one's rewards, so nothing is restored.
    if (taskTexts.size() != rewardGroups.size()) {
        engine::log("任务 异常");
        return;
    }
    for (int i = 0; i < count && i < static_cast<int>(taskTexts.size()); ++i) {
        const std::vector<int> fields = intList(GameTools::getSubStr(taskTexts[i], "(", ")"));
        // A damaged text (too few fields, or a kind without a name) is left out.
        if (fields.size() < 6) continue;
        RQTask* task = getNewTaskByType(fields[0], fields[1]);
        if (!task) continue;
        // getNewTaskByType has just filled in rewards from the table, with a fresh equipment roll.
        // They are dropped so that the saved ones replace them and do not add to them.
        task->rewards.clear();
        task->progress = fields[2];
        task->accepted = fields[3] != 0;
        task->keepProgress = fields[4] != 0;
        task->done = fields[5] != 0;
        for (const std::string& piece : GameTools::splitArgString(rewardGroups[i], ";")) {
            const std::string name = beforeColon(piece);
            const std::string inner = GameTools::getSubStr(piece, "(", ")");
            if (name == "exp") task->rewards.push_back({kRewardExp, std::atoi(inner.c_str()), ""});
            if (name == "gold") task->rewards.push_back({kRewardGold, std::atoi(inner.c_str()), ""});
            // The value stays 0 because the payout of equipment reads only the text.
            if (name == "equ") task->rewards.push_back({kRewardEquipment, 0, inner});
        }
        taskList.push_back(task);
        // Both lists hold the same task object, so progress made through the hero's list is what
        // saveTask writes from this one.
        if (task->accepted && mainHero) mainHero->taskList.push_back(task);
    }
}

// The task is appended to the hero's list without a search for it, so it must not be there yet.
// The batch turns all the sets of saveTask into one write.
void RQDataBase::acceptTask(RQTask* task) {
    if (!task) return;
    task->accepted = true;
    RQUserDefault::SaveCounter batch;
    if (mainHero) mainHero->taskList.push_back(task);
    saveTask();
}

// The task leaves the hero's list but stays in taskList with its level and rewards, so it can be
// accepted again from zero. Progress is cleared whatever keepProgress says.
void RQDataBase::giveUpTask(RQTask* task) {
    if (!task) return;
    task->progress = 0;
    task->accepted = false;
    task->done = false;
    RQUserDefault::SaveCounter batch;
    if (mainHero) mainHero->removeTask(task);
    saveTask();
}

void RQDataBase::completeTask(RQTask* task) {
    if (!task) return;
    // Must be set before saveTask, which derives the completion flags from it. Rewards are not
    // paid here but in rewardTask.
    task->done = true;
    RQUserDefault::SaveCounter batch;
    addCompletedTaskCountDay(1);
    saveTask();
}

// Pays the rewards out and returns one entry per known reward describing what was given. The batch
// keeps the payout and the task's removal in one write, so the save does not hold one without the
// other.
std::vector<TaskPrize> RQDataBase::rewardTask(RQTask* task) {
    std::vector<TaskPrize> prizes;
    if (!task) return prizes;
    RQUserDefault::SaveCounter batch;
    for (const Streward& reward : task->rewards) {
        if (reward.type == kRewardExp) {
            const int heroLevel = mainHero ? mainHero->getLevel() : 1;
            const int amount = reward.value == -1 ? computedExperience(task->level, heroLevel) : reward.value;
            // At the top level no experience is added, though the prize entry below still names
            // the amount.
            if (mainHero && heroLevel < kMaxHeroLevel) {
                mainHero->setExp(game_data::clampedSum(mainHero->getExp(), amount));
                mainHero->isChanged = true;  // the gain must reach the save
            }
            prizes.push_back({10, 1, amount, ""});
        } else if (reward.type == kRewardGold) {
            addGoldNum(reward.value);
            prizes.push_back({10, 0, reward.value, ""});
        } else if (reward.type == kRewardEquipment) {
            std::vector<int> fields = intList(reward.text);
            // A short text is padded with zeros, so the four reads below stay within the vector.
            fields.resize(4, 0);
            if (RQEquipment* piece = creatEquipmentWith(fields[0], fields[1], fields[2], fields[3])) {
                if (mainHero) mainHero->addEquipToStorage(piece, -1);
                // Drops the reference of this function; the storage has to keep its own.
                piece->release();
            }
            const std::string icon = name_families::kEquipmentIcon.name(fields[2], fields[1]);
            prizes.push_back({12, 0, 1, icon + ";-1;" + std::to_string(fields[3]) + ";0"});
        }
    }
    // Comes after the loop, which still reads the task's rewards, and before saveTask. Saved the
    // other way round, the paid task would be in the save again after a reload.
    removeTask(task);
    saveTask();
    return prizes;
}
