/*
 * Opens the lottery and the shop as plain nodes that remove themselves through their own action
 * and then call the handler they were given. The board's turn waits for that handler, so it has to
 * run after the opening call has returned.
 */
#include "src/board/board_town_screens.h"

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "src/core/configuration.h"

namespace BoardTownScreens {

namespace {

// The stand-in of a town screen: it closes on the next frame.
void closeOnNextFrame(engine::Node* screen, EndHandler onEnd, bool lottery) {
    // Even a zero delay leaves the closing to the action's update, so the caller can finish its
    // set-up first.
    screen->runAction(engine::Sequence::create(engine::Delay::create(0.0f), engine::CallFunction::create([screen, onEnd, lottery] {
        // Removal drops the parent's hold on the node while its own action is still running; this
        // reference keeps it alive until the handler returns.
        engine::RefPtr<engine::Node> keep(screen);
        // Set before the handler runs, so the handler already sees the lottery as over.
        if (lottery) isLotteryOver = true;
        screen->removeFromParent(true);
        if (onEnd) onEnd();
    })));
}

}  // namespace

void openLottery(engine::Node* father, int tag, int lotteryType, bool flagA, bool flagB, EndHandler onEnd) {
    (void)flagA;
    (void)flagB;
    if (father == nullptr) return;
    engine::log("tobrenk board: the lottery screen (type %d) is not in this build; it closes with nothing won", lotteryType);
    engine::Node* lottery = engine::Node::create();
    father->addChild(lottery, 100, tag);
    closeOnNextFrame(lottery, std::move(onEnd), true);
}

void decodeLottery(engine::Node* lottery, const std::vector<std::string>& lines) {
    (void)lottery;
    (void)lines;
}

void openShop(engine::Node* board, int tag, engine::Node* father, float discount, EndHandler onClose) {
    (void)father;
    (void)discount;
    if (board == nullptr) return;
    engine::log("tobrenk board: the shop screen is not in this build; it closes at once");
    engine::Node* shop = engine::Node::create();
    board->addChild(shop, 10, tag);
    closeOnNextFrame(shop, std::move(onClose), false);
}

}  // namespace BoardTownScreens
