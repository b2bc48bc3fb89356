#pragma once

// ChargeLayer: the diamond shop (so far only its frame).

#include "src/screens/town/screen_popup.h"

class ChargeLayer : public ScreenPopup {
public:
    // The touch priority of the shops made afterwards.
    static void setTouchPriority(int priority) { nextTouchPriority_ = priority; }
    static ChargeLayer* create();  // autoreleased; null when it cannot be built

private:
    static int nextTouchPriority_;
};
