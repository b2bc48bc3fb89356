#pragma once

// The town screens the board opens over itself: the five-card lottery of its events and the
// shop of a random event. Their real screens (LotterySysLayer, MapShopLayer) are not part of
// this library yet; until they are, these calls put a minimal stand-in in their place, which
// gives nothing, closes itself on the next frame and runs the end handler as the real screen
// would, so that a board turn always ends. When the screens exist, these calls make them.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace BoardTownScreens {

using EndHandler = std::function<void()>;

// Adds the lottery of that reward type to the father node with the tag at z 100; the end handler
// runs once, after the lottery has set isLotteryOver.
void openLottery(engine::Node* father, int tag, int lotteryType, bool flagA, bool flagB, EndHandler onEnd);
// Hands the lottery its lines (the brace groups of an event's content).
void decodeLottery(engine::Node* lottery, const std::vector<std::string>& lines);
// Adds the shop at z 10 with the tag to the board; its money display is the interface's; the
// close handler runs when it closes.
void openShop(engine::Node* board, int tag, engine::Node* father, float discount, EndHandler onClose);

}  // namespace BoardTownScreens
