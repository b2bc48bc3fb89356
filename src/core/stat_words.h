#pragma once

// One row per attribute a player reads, with the key it has in each word list that names it:
// "customWord.plist" and "attInforWord.json" (the hero screens, the battle, the lottery, role
// creation and class transfer), "equipmentWord.plist" (the equipment panels and the forge) and the
// board's random events (`sAttributeWord`, whose texts are "+event_" or "+add_" + the word).
// The lists' texts for one row must be one name; the content check holds them together.

#include <array>

namespace stat_words {

struct StatWords {
    const char* key;        // customWord.plist, attInforWord.json; "" when they do not name it
    const char* shortKey;   // equipmentWord.plist
    const char* eventWord;  // sAttributeWord; "" when no board event changes it
};

inline constexpr std::array<StatWords, 10> kStats = {{
    {"", "HP", "max_hp"},
    {"", "SP", ""},
    {"atk", "ATK", "att"},
    {"spd", "SPD", "speed"},
    {"def", "DEF", "def"},
    {"brk", "BRK", "break_def"},
    {"crt", "CRT", "crit"},
    {"sta", "STA", "toughness"},
    {"avd", "AVD", "dodge"},
    {"hit", "HIT", "hit"},
}};

}  // namespace stat_words
