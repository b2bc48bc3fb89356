#pragma once

// LotterySysLayer: the lottery popup, so far only its frame: a tap closes it and runs the end
// handler. The five cards and the rewards of each type are not built yet; nothing is granted.

#include <functional>

#include "src/screens/town/screen_popup.h"

class LotterySysLayer : public ScreenPopup {
public:
    static LotterySysLayer* create();  // autoreleased; null when it cannot be built

    // Reward types: 0 gold, 1 diamonds, 3 mercenary, 4 tool, 5 small box, 6 big box, 7 attribute boost.
    void createLotteryUI(bool fromBoard, int type, bool free, bool notify);
    int getLotteryType() const { return type_; }
    // Runs when the lottery closes; the target is retained while the handler runs.
    template <class T>
    void setEndSelectorHandler(T* target, void (T::*handler)()) {
        endHandler_ = [target, handler] {
            engine::RefPtr<T> hold(target);
            (target->*handler)();
        };
    }
    // Closes the lottery: it leaves its parent, then the end handler runs.
    void endLottery();
    void ccTouchEnded(engine::Touch* touch) override;

private:
    int type_ = 0;
    bool notify_ = false;
    std::function<void()> endHandler_;
};
