#include <algorithm>
#include <cstdlib>

#include "src/core/game_tools.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/core/links/save_links.h"
#include "src/model/task.h"

namespace {

// Task kinds with rules of their own; every other kind counts its values up to the target.
constexpr int kTaskBoss = 0;
constexpr int kTaskBox = 5;
constexpr int kTaskWin = 11;
constexpr int kTaskPacks = 16;
constexpr int kAllBoxesOfBoard = -1;

}  // namespace

void RQHero::setSkillGrid(int n) {
    skillGrid_ = n;
    isChanged = true;
}

int RQHero::addRandomSkill() {
    std::array<int, 6>& slots = getSkillTypeList();
    const int usable = std::clamp(skillGrid_, 0, 6);
    int empty = -1;
    for (int slot = 0; slot < usable && empty < 0; ++slot) {
        if (slots[slot] == -1) empty = slot;
    }
    // Drawn first in any case, so the random sequence does not depend on the slots.
    int candidate = GameTools::getIntRandom(kSkillCount) + 1;
    if (empty < 0) return -1;
    // Only the slots before the first empty one can hold the candidate; at most five, so this ends.
    while (std::find(slots.begin(), slots.begin() + empty, candidate) != slots.begin() + empty) {
        candidate = candidate % kSkillCount + 1;
    }
    slots[empty] = candidate;
    return candidate;
}

void RQHero::addGift(int id) {
    giftList_.push_back(id);
    auto found = std::find(notLearned_.begin(), notLearned_.end(), id);
    if (found != notLearned_.end()) notLearned_.erase(found);
    isChanged = true;
}

void RQHero::handleTask(int kind, int value) {
    const SaveLinks& links = saveLinks();
    links.runInSaveBatch([&] {
        auto found = std::find_if(taskList.begin(), taskList.end(),
                                  [kind](const RQTask* task) { return task && task->kind == kind && !task->done; });
        if (found == taskList.end()) return;
        RQTask* task = *found;
        bool completed = false;
        if (kind == kTaskBoss) {
            completed = value == task->target;
        } else if (kind == kTaskBox && task->target == kAllBoxesOfBoard) {
            completed = value == kAllBoxesOfBoard;
        } else if (kind == kTaskWin || kind == kTaskPacks) {
            completed = true;
        } else if (!(kind == kTaskBox && value == kAllBoxesOfBoard)) {
            // The board reports the last box of a board as -1 before counting it as 1; a counting
            // box task must not lose that box.
            task->progress += value;
            if (task->progress >= task->target) {
                task->progress = task->target;
                completed = true;
            }
        }
        if (completed) {
            task->done = true;
            links.addCompletedTaskCountDay(1);
        }
        links.saveTask();
    });
}

int RQHero::getCompletedTaskCount() const {
    return static_cast<int>(std::count_if(taskList.begin(), taskList.end(),
                                          [](const RQTask* task) { return task && task->done; }));
}

void RQHero::removeTask(RQTask* task) {
    auto found = std::find(taskList.begin(), taskList.end(), task);
    if (found != taskList.end()) taskList.erase(found);
}

std::string RQHero::extraValueText() const {
    std::string text;
    for (int i = 0; i < kExtraValueCount; ++i) {
        if (i > 0) text += ",";
        text += std::to_string(extraValue[i]);
    }
    return text;
}

void RQHero::setExtraValueText(const std::string& text) {
    extraValue.fill(0);
    std::vector<std::string> fields = GameTools::splitString(text, ",");
    for (int i = 0; i < kExtraValueCount && i < static_cast<int>(fields.size()); ++i) {
        extraValue[i] = std::atoi(fields[i].c_str());
    }
}
