/*
 * Holds the lottery's chances and boost effects apart from its screen. Entries parsed from text
 * feed the weighted draw, while the box functions choose qualities and how many top pieces the
 * table should show. A boost passes through three calls with the same kind: drawBoostAmount rolls
 * the amount, boostText words it and applyBoost adds it to the team. An empty card is marked by -1
 * in the values the caller passes in.
 */
#include "src/screens/town/lottery_rules.h"

#include <algorithm>
#include <cstdlib>

#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"

namespace lottery {

// Reads the numbers between the first "{" and the last "}", ignoring text outside them and numbers
// after the third. On failure the entry is left unchanged. A part that is not a number becomes 0
// through atoi instead of failing.
bool parseEntry(const std::string& text, LotteryData& entry) {
    const std::size_t open = text.find('{');
    const std::size_t close = text.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    const std::vector<std::string> numbers = GameTools::splitString(text.substr(open + 1, close - open - 1), ",");
    if (numbers.size() < 3) return false;
    entry = LotteryData(std::atoi(numbers[0].c_str()), std::atoi(numbers[1].c_str()), std::atoi(numbers[2].c_str()));
    return true;
}

int drawWeighted(const std::vector<LotteryData>& entries) {
    if (entries.empty()) return 0;
    std::vector<int> weights;
    for (const LotteryData& entry : entries) weights.push_back(entry.weight);
    const int index = GameTools::getRandomPercent(weights);
    // A negative index from the weighted draw falls back to the last entry, so a list that is not
    // empty yields one of its own prizes.
    return entries[index >= 0 ? static_cast<std::size_t>(index) : entries.size() - 1].prizeValue;
}

// Searches from a random card to the end and then from the beginning, so an empty card before the
// start is still found. The result is -1 if every card is filled; values must hold at least
// kCardCount numbers.
int randomEmptyCard(const std::vector<int>& values) {
    const int start = GameTools::getIntRandom(0, kCardCount - 1);
    for (int card = start; card < kCardCount; ++card)
        if (values[static_cast<std::size_t>(card)] == -1) return card;
    for (int card = 0; card < kCardCount; ++card)
        if (values[static_cast<std::size_t>(card)] == -1) return card;
    return -1;
}

int smallBoxQuality() { return GameTools::getIntRandom(1, 10) <= 2 ? 3 : 2; }

int bigBoxQuality() { return GameTools::getRandom(1) <= 0.05f ? 4 : 3; }

// One roll in ten asks for no top piece, one for as many as two, and the other eight for one. With
// one empty card and no top piece on the table, the second case is limited to 1.
int boxTopTarget(int emptyCards, int topOnTable) {
    const int roll = GameTools::getIntRandom(1, 10);
    if (roll == 1) return 0;
    if (roll == 2) return std::min(emptyCards + topOnTable, 2);
    return 1;
}

int equipmentLevelOfMap(int map) {
    if (map >= 1 && map <= 2) return 10;
    if (map >= 3 && map <= 4) return 20;
    if (map >= 5 && map <= 7) return 30;
    if (map >= 8 && map <= 10) return 40;
    if (map >= 11 && map <= 13) return 50;
    if (map >= 14 && map <= 16) return 60;
    if (map > 16) return 70;
    return -1;
}

namespace {

// Each kind sets either word or fixedName, and boostText uses fixedName when word is null. The
// percent flag affects the text alone; applyBoost has its own percentage formulas for kinds 1, 3
// and 4, so both places must change together.
struct Boost {
    int low;
    int high;
    const char* word;  // of "customWord.plist"; null for the fixed names
    const char* fixedName;
    bool percent;
};

const Boost* boostOf(int kind) {
    static const Boost kBoosts[] = {
        {10, 20, "atk", nullptr, true},  {15, 30, "spd", nullptr, false}, {10, 20, nullptr, "HP", true},
        {20, 30, nullptr, "SP", true},   {80, 160, "def", nullptr, false}, {80, 160, "brk", nullptr, false},
        {80, 160, "avd", nullptr, false}, {80, 160, "hit", nullptr, false}, {80, 160, "crt", nullptr, false},
        {80, 160, "sta", nullptr, false},
    };
    // Kinds count from 1, so kind 3 reads index 2, the HP row; others give null, which the callers
    // check.
    return kind >= 1 && kind <= 10 ? &kBoosts[kind - 1] : nullptr;
}

}  // namespace

int drawBoostAmount(int kind) {
    const Boost* boost = boostOf(kind);
    return boost ? GameTools::getIntRandom(boost->low, boost->high) : 0;
}

std::string boostText(int kind, int amount) {
    const Boost* boost = boostOf(kind);
    if (!boost) return "";
    const std::string name = boost->word ? Utility::getWordWithFile("customWord.plist", boost->word) : boost->fixedName;
    return name + "\n+" + std::to_string(amount) + (boost->percent ? "%" : "");
}

void applyBoost(RQHero* hero, int kind, int amount) {
    if (!hero || !boostOf(kind)) return;
    // Computed once from the main hero and added to every member alike.
    std::vector<std::pair<HeroFlatBonus, int>> adds;
    switch (kind) {
        case 1:
            // Integer division can round a small share down to nothing: 6 attack at 15 percent is
            // 90 / 100 = 0, raised to 1. HP and SP below have no such minimum.
            adds = {{ADD_MIN_ATTACK, std::max(hero->getMinAttack() * amount / 100, 1)},
                    {ADD_MAX_ATTACK, std::max(hero->getMaxAttack() * amount / 100, 1)}};
            break;
        case 2: adds = {{ADD_SPEED, amount}}; break;
        case 3: adds = {{ADD_MAX_HP, hero->getHp() * amount / 100}}; break;
        case 4: adds = {{ADD_MAX_SP, hero->getSp() * amount / 100}}; break;
        case 5: adds = {{ADD_DEFEND, amount}}; break;
        case 6: adds = {{ADD_BREAK_DEF, amount}}; break;
        case 7: adds = {{ADD_DODGE, amount}}; break;
        case 8: adds = {{ADD_HIT, amount}}; break;
        case 9: adds = {{ADD_CRITICAL, amount}}; break;
        case 10: adds = {{ADD_TOUGHNESS, amount}}; break;
        default: return;
    }
    for (int position = 0; position < 3; ++position) {
        RQHero* member = hero->getTeamMember(position);
        if (!member) continue;
        // Adds to what is already there, so repeated boosts accumulate. Empty team positions are
        // skipped.
        for (const auto& [slot, value] : adds) member->extraValue[static_cast<std::size_t>(slot)] += value;
    }
}

}  // namespace lottery
