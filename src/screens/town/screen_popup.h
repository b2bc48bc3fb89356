#pragma once

// ScreenPopup: the common frame of the screens that other screens open over themselves: a dimmed
// window, a framed panel with a title, every touch taken, and a tap that closes it.

#include <string>

#include "engine/scene/layer.h"

class ScreenPopup : public engine::Layer {
public:
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    // The screen that opened this one; not owned.
    void setFatherNode(engine::Node* father) { fatherNode_ = father; }
    engine::Node* getFatherNode() const { return fatherNode_; }

protected:
    bool initPopup(const std::string& title, int touchPriority);
    // A new autoreleased screen of that kind, or null when it cannot be built.
    template <class Screen>
    static Screen* make(const std::string& title, int touchPriority) {
        auto* screen = new Screen();
        if (!screen->initPopup(title, touchPriority)) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

private:
    engine::Node* fatherNode_ = nullptr;
};
