/*
 * Builds the reward house's whole table in one pass from the day's counters and the saved flags.
 * The fixed entries and their conditions are filled first, then the pick list is laid over them.
 * Nothing is kept between calls.
 */
#include "src/screens/town/reward_house_entries.h"

#include <algorithm>
#include <cstdlib>

namespace reward_house {
namespace {

constexpr std::array<int, 16> kRankDiamonds{2, 3, 4, 5, 6, 8, 10, 11, 12, 14, 15, 16, 18, 19, 20, 22};
constexpr std::array<int, 5> kDailyKinds{0, 4, 2, 3, 6};
constexpr std::array<int, 5> kDailyCounts{1, 3, 1, 5, 1};

}  // namespace

// Clamped to the table: grade -3 pays 2 and grade 20 pays 22.
int rankDiamonds(int grade) { return kRankDiamonds[std::size_t(std::clamp(grade, 0, 15))]; }

Entries read(const Day& day, const std::string& pickList) {
    Entries e;
    for (int k = 0; k < 5; ++k) {
        e.kind[k] = kDailyKinds[k];
        e.count[k] = kDailyCounts[k];
        // A streak of 3 opens entries 0 to 2.
        e.canPick[k] = day.dayNum >= k + 1 ? 1 : 0;
    }
    e.kind[5] = kGold;
    e.count[5] = 1500;
    e.canPick[5] = day.completedTasks > 9 && day.challenges > 14 ? 1 : 0;
    e.kind[6] = kDiamonds;
    e.count[6] = rankDiamonds(day.grade);
    e.canPick[6] = 1;
    for (int k = 7; k < kEntryCount; ++k) {
        // Entry 7 stands for level 10 and pays 10000 gold; entry 14 stands for level 80.
        const int level = 10 * (k - 6);
        e.kind[k] = kGold;
        e.count[k] = 1000 * level;
        e.canPick[k] = k < 14 && day.heroLevel >= level ? 1 : 0;
    }
    // Day 3 gives 2, day 9 stays on the last login entry, 4, and day 0 gives -1.
    e.todayIndex = day.dayNum <= 0 ? -1 : std::min(day.dayNum, 5) - 1;

    std::size_t start = 0;
    for (int k = 0; k < kEntryCount && start < pickList.size(); ++k) {
        const std::size_t comma = pickList.find(',', start);
        const std::string piece = pickList.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const int value = std::atoi(piece.c_str());
        // An empty or non-numeric piece reads as 0, so "1,,3" yields 1, 0, 0.
        e.isPicked[k] = value > 1 ? 0 : value;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return e;
}

}  // namespace reward_house
