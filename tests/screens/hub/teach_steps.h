#pragma once

// What a player does with the tutorials' pieces on the stage: the overlay that takes the next
// touch and a tap inside its hole, the confirm button of a level-up panel and of a reward popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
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

// What of the rectangle lies in the window: a player touches nothing beyond.
inline engine::Rect inWindow(const engine::Rect& rect) {
    const engine::Size window = engine::Director::shared()->getWinSize();
    const float left = std::max(rect.getMinX(), 0.0f), bottom = std::max(rect.getMinY(), 0.0f);
    const float right = std::min(rect.getMaxX(), window.width), top = std::min(rect.getMaxY(), window.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// The smallest rectangle around both (an empty one counts for nothing).
inline engine::Rect around(const engine::Rect& a, const engine::Rect& b) {
    if (a.size.width <= 0 || a.size.height <= 0) return b;
    if (b.size.width <= 0 || b.size.height <= 0) return a;
    const float left = std::min(a.getMinX(), b.getMinX()), bottom = std::min(a.getMinY(), b.getMinY());
    return {left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left, std::max(a.getMaxY(), b.getMaxY()) - bottom};
}

// The overlay's hole (its first touch area) holds the target rectangle whole.
inline ::testing::AssertionResult holeHolds(TeachLayer* overlay, const engine::Rect& target) {
    if (overlay == nullptr || overlay->getTouchRects().empty()) return ::testing::AssertionFailure() << "no hole";
    if (target.size.width <= 0 || target.size.height <= 0) return ::testing::AssertionFailure() << "no target";
    const engine::Rect hole = overlay->getTouchRects().front().rect;
    if (hole.containsPoint(target.origin) && hole.containsPoint({target.getMaxX() - 1, target.getMaxY() - 1})) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "hole " << hole.getMinX() << "," << hole.getMinY() << " "
                                         << hole.size.width << "x" << hole.size.height << " misses "
                                         << target.getMinX() << "," << target.getMinY() << " " << target.size.width
                                         << "x" << target.size.height;
}

// The scripts whose holes a table of this test program checks against their nodes; the scan of the
// shipped scripts asks it whether every step with a hole has a row.
inline std::set<std::string>& scriptsWithHoleRows() {
    static std::set<std::string> scripts;
    return scripts;
}

// Declared beside a table's rows (at namespace scope, so it is filled before any test runs).
struct HoleRows {
    template <class Rows>
    explicit HoleRows(const Rows& rows) {
        for (const auto& row : rows) scriptsWithHoleRows().insert(row.script);
    }
};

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
