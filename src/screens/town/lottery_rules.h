#pragma once

// The lottery's rules apart from its screen: entries, the weighted draw, the box quality rolls,
// the equipment level of a board map, and the attribute boosts of the try-again lottery.

#include <string>
#include <vector>

#include "src/core/utility_nodes.h"

class RQHero;

namespace lottery {

inline constexpr int kCardCount = 5;
// Tools are items 0 to 6 as numbers 1 to 7; 8 ("diamond") and 9 ("coin") name no item.
inline constexpr int kFirstTool = 1;
inline constexpr int kLastTool = 7;

// "{10,45,2}" -> value 10, weight 45, third 2. False (and nothing set) for fewer than three numbers.
bool parseEntry(const std::string& text, LotteryData& entry);
// The value of the entry the roll lands on; a roll past the weights takes the last entry, and an
// empty list gives 0.
int drawWeighted(const std::vector<LotteryData>& entries);
// A card index 0..4 whose value is -1, searched from a random start upward, then from 0; -1 when
// every card has a value.
int randomEmptyCard(const std::vector<int>& values);
// The quality of the chosen card of a small box (3 for a roll 1 or 2 of 1..10, else 2) and of a big
// box (4 for a roll of at most 0.05, else 3).
int smallBoxQuality();
int bigBoxQuality();
// How many top-quality pieces the unchosen cards of a box lift the table to: 0, min(empty + top, 2)
// or 1 for a roll 1, 2 or 3..10.
int boxTopTarget(int emptyCards, int topOnTable);
// The equipment level of a board map (1..17), -1 for anything else.
int equipmentLevelOfMap(int map);

// An attribute boost (kind 1..10): its drawn amount and its card text; kinds outside give 0 and "".
int drawBoostAmount(int kind);
std::string boostText(int kind, int amount);
// Adds the boost, computed once from the hero's attributes, to the extra values of each team member.
void applyBoost(RQHero* hero, int kind, int amount);

}  // namespace lottery
