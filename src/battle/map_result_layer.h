#pragma once

// MapResultLayer: the result screen of a whole board level, put over the board by its interface
// when the level ends. One button: it names the level in its title, shows a loss tip after a
// loss, lists the hero's tasks, and on continuing lets the board go on (a win) or returns to the
// main map (a loss).
//
// The settlement screen that the fight results share is not part of this library yet, so this
// screen carries the few parts of it that it uses (the outcome, the banner's sound, the confirm
// button and its touch rectangle, the father node, the back press); it moves onto that base when
// the base exists.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class LabelTTF;
}

class MapResultLayer : public engine::Layer {
public:
    static constexpr int kTitleTag = 10000;
    static constexpr int kTipTag = 10001;
    static constexpr int kConfirmTag = 1;

    static MapResultLayer* create();  // autoreleased

    // Builds the screen for the outcome; called once, after it has been added to its parent.
    void createUI(bool win);
    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    // The confirm button: the screen leaves its parent, then enterNextScenen.
    void handleBack();
    void enterNextScenen();
    void createDetailUI(int y);
    void DrawUI(engine::Size window, engine::Rect frame);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;

    bool isWin() const { return win_; }
    engine::LabelTTF* getTitleLabel() const { return firstLabel_; }
    engine::LabelTTF* getTipLabel() const { return secondLabel_; }
    const TouchRectList& getTouchRects() const { return touchRects_; }

private:
    bool win_ = false;
    engine::Node* fatherNode_ = nullptr;  // not retained
    engine::Node* confirmButton_ = nullptr;
    engine::LabelTTF* firstLabel_ = nullptr;
    engine::LabelTTF* secondLabel_ = nullptr;
    TouchRectList touchRects_;
};
