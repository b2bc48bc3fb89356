#pragma once

// The reward house's 15 entries and what the save says of them: five login days, the daily task
// reward, the daily rank reward and the gold for levels 10 to 80 (the last one never opens).

#include <array>
#include <string>

namespace reward_house {

inline constexpr int kEntryCount = 15;
// Kinds: item ids 0 to 6, 7 diamonds, 8 gold.
inline constexpr int kDiamonds = 7;
inline constexpr int kGold = 8;

struct Entries {
    std::array<int, kEntryCount> kind{};
    std::array<int, kEntryCount> count{};
    std::array<int, kEntryCount> canPick{};
    std::array<int, kEntryCount> isPicked{};
    int todayIndex = -1;
};

// What the day's counters open. grade is the hero's arena grade (0 to 15).
struct Day {
    int heroLevel = 1;
    int grade = 0;
    int dayNum = 0;          // "daynum", the login streak
    int challenges = 0;      // "chTime"
    int completedTasks = 0;  // "completedTaskCountDay"
};

// The picked flags come from the "pickList" text ("v," fifteen times). A value above 1 counts as
// 0. A shorter list, such as one written when the list had fewer entries, keeps the flags it
// holds and counts the missing ones as not picked: throwing all of them away would pay every
// collected reward again.
Entries read(const Day& day, const std::string& pickList);

int rankDiamonds(int grade);

}  // namespace reward_house
