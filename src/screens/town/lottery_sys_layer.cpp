#include "src/screens/town/lottery_sys_layer.h"

#include "src/core/configuration.h"
#include "src/core/utility_words.h"

LotterySysLayer* LotterySysLayer::create() {
    return make<LotterySysLayer>(Utility::getWordWithFile("customWord.plist", "lottery"), -200);
}

void LotterySysLayer::createLotteryUI(bool, int type, bool, bool notify) {
    type_ = type;
    notify_ = notify;
}

void LotterySysLayer::endLottery() {
    engine::RefPtr<LotterySysLayer> hold(this);
    std::function<void()> handler = std::move(endHandler_);
    endHandler_ = nullptr;
    removeFromParent(true);
    if (notify_) isLotteryOver = true;
    if (handler) handler();
}

void LotterySysLayer::ccTouchEnded(engine::Touch*) { endLottery(); }
