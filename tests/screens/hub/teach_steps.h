#pragma once

// What a player does with the tutorials' pieces on the stage: the overlay that takes the next
// touch and a tap inside its hole, the confirm button of a level-up panel and of a reward popup.

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "src/core/touch_rect.h"
#include "src/core/utility_nodes.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/level_up_panel.h"
#include "tests/support/engine_harness.h"

namespace teach_steps {

// The first node of type T under root in tree order, or the last one when `last`.
template <class T>
T* findUnder(engine::Node* root, bool last = false) {
    if (root == nullptr) return nullptr;
    T* found = nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (T* here = dynamic_cast<T*>(child)) {
            if (!last) return here;
            found = here;
        }
        if (T* deeper = findUnder<T>(child, last)) {
            if (!last) return deeper;
            found = deeper;
        }
    }
    return found;
}

inline engine::Node* stage() { return engine::Director::shared()->getRunningScene(); }

// The overlay the next touch reaches first: among equal priorities the one that entered last.
inline TeachLayer* overlayOnStage() { return findUnder<TeachLayer>(stage(), true); }

inline engine::Point middleOf(const engine::Rect& rect) { return {rect.getMidX(), rect.getMidY()}; }

// The middle of the overlay's first touch area: where the hand points.
inline engine::Point holeOf(TeachLayer* overlay) {
    if (overlay == nullptr || overlay->getTouchRects().empty()) {
        ADD_FAILURE() << "no tutorial hole to tap";
        return {};
    }
    return middleOf(overlay->getTouchRects().front().rect);
}

// Taps the hole and lets the press feedback call the step's end.
inline void tapHole(rqtest::EngineHarness& harness, TeachLayer* overlay) {
    harness.tap(holeOf(overlay));
    harness.advance(0.3f);
}

// The level-up panel on the stage, chained or first.
inline RQLevelUpPanel* levelUpPanelOnStage() { return findUnder<RQLevelUpPanel>(stage()); }

// Confirms every level-up panel of a chain; the number confirmed.
inline int confirmLevelUps(rqtest::EngineHarness& harness) {
    int confirmed = 0;
    for (RQLevelUpPanel* panel = levelUpPanelOnStage(); panel != nullptr && confirmed < 20;
         panel = levelUpPanelOnStage()) {
        harness.advance(1.0f);  // the pop-in
        harness.tap(middleOf(Utility::getNodeTouchRect(panel->getConfirmButton())));
        harness.advance(0.5f);
        ++confirmed;
    }
    return confirmed;
}

inline PrizeLayer* prizeOnStage() { return findUnder<PrizeLayer>(stage()); }

// Taps the popup's confirm button.
inline void confirmPrize(rqtest::EngineHarness& harness, PrizeLayer* popup) {
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->getTouchRects().empty());
    harness.advance(0.5f);
    harness.tap(middleOf(popup->getTouchRects().front().rect));
    harness.advance(0.5f);
}

}  // namespace teach_steps
