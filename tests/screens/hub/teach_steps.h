#pragma once

// What a player does with the tutorials' pieces on the stage: the overlay that takes the next
// touch and a tap inside its hole, the confirm button of a level-up panel and of a reward popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>
#include <string>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/colorable.h"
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

// A node's own box on the window, every transform above it applied.
inline engine::Rect boxOnWindow(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Point low = node->convertToWorldSpace({0, 0});
    const engine::Point high = node->convertToWorldSpace({size.width, size.height});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
}

// What a player sees of a node: its own box and its visible children's, as drawn.
inline engine::Rect drawnPicture(const engine::Node* node) {
    if (node == nullptr || !node->isVisible()) return {};
    // Pictures, words and colour layers draw; a plain node or layer (a list cell) does not.
    const bool draws = dynamic_cast<const engine::Colorable*>(node) != nullptr;
    engine::Rect drawn = draws ? boxOnWindow(node) : engine::Rect{};
    for (const engine::Node* child : node->getChildren()) drawn = around(drawn, drawnPicture(child));
    return drawn;
}

// The layer every script of the overlay puts its nodes in, null without one.
inline engine::Node* shownScriptLayer(TeachLayer* overlay) { return overlay->getChildByTag(TeachLayer::kScriptLayerTag); }

// The hole as drawn: the opening the four dimmer bands of the shown script leave. Empty without.
inline engine::Rect drawnHole(TeachLayer* overlay) {
    engine::Node* layer = overlay ? shownScriptLayer(overlay) : nullptr;
    engine::Node* bands[4] = {};
    for (int i = 0; i < 4 && layer; ++i) bands[i] = layer->getChildByTag(7 + i);
    if (!bands[0] || !bands[1] || !bands[2] || !bands[3]) return {};
    const engine::Rect below = boxOnWindow(bands[0]), above = boxOnWindow(bands[1]);
    const engine::Rect leftBand = boxOnWindow(bands[2]), rightBand = boxOnWindow(bands[3]);
    return {leftBand.getMaxX(), below.getMaxY(), rightBand.getMinX() - leftBand.getMaxX(), above.getMinY() - below.getMaxY()};
}

inline bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    constexpr float kSlack = 1;  // rounding of the pixel layouts
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMinY() >= outer.getMinY() - kSlack &&
           inner.getMaxX() <= outer.getMaxX() + kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

inline bool meet(const engine::Rect& a, const engine::Rect& b) {
    if (a.size.width <= 0 || a.size.height <= 0 || b.size.width <= 0 || b.size.height <= 0) return false;
    return a.getMinX() < b.getMaxX() - 1 && b.getMinX() < a.getMaxX() - 1 && a.getMinY() < b.getMaxY() - 1 &&
           b.getMinY() < a.getMaxY() - 1;
}

inline std::string text(const engine::Rect& r) {
    return std::to_string(int(r.getMinX())) + "," + std::to_string(int(r.getMinY())) + " " +
           std::to_string(int(r.size.width)) + "x" + std::to_string(int(r.size.height));
}

inline ::testing::AssertionResult stepLayout(TeachLayer* overlay);

// What every step with a hole must show a player: the drawn hole holds both the touch area of what
// the step names and its drawn picture (as much of each as lies in the window), and the overlay's
// touch area lets a tap on all of it through; the text box, its words and its hint lie off the
// hole; the hand points inside the hole (a drag's hand starts there, and is on its way).
inline ::testing::AssertionResult stepShows(TeachLayer* overlay, const engine::Rect& touchArea, const engine::Rect& picture) {
    if (overlay == nullptr || overlay->getTouchRects().empty()) return ::testing::AssertionFailure() << "no hole";
    const engine::Rect hole = drawnHole(overlay);
    if (hole.size.width <= 0 || hole.size.height <= 0) return ::testing::AssertionFailure() << "no hole drawn";
    const engine::Rect area = inWindow(touchArea), drawn = inWindow(picture);
    if (area.size.width <= 0 || drawn.size.width <= 0) return ::testing::AssertionFailure() << "no target";
    if (!holds(hole, area)) {
        return ::testing::AssertionFailure() << "hole " << text(hole) << " misses the touch area " << text(area);
    }
    if (!holds(hole, drawn)) {
        return ::testing::AssertionFailure() << "hole " << text(hole) << " misses the drawn picture " << text(drawn);
    }
    const engine::Rect taps = overlay->getTouchRects().front().rect;
    if (!holds(taps, area)) {
        return ::testing::AssertionFailure() << "the overlay's touch area " << text(taps) << " misses " << text(area);
    }
    return stepLayout(overlay);
}

// What every step with a hole shows, whatever it names: the box, its words and its hint off the
// hole, the hand pointing inside it (a drag's hand starts there, and is on its way).
inline ::testing::AssertionResult stepLayout(TeachLayer* overlay) {
    const engine::Rect hole = drawnHole(overlay);
    if (hole.size.width <= 0 || hole.size.height <= 0) return ::testing::AssertionFailure() << "no hole drawn";
    engine::Node* layer = shownScriptLayer(overlay);
    for (int tag : {TeachLayer::kBoxTag, TeachLayer::kTextTag, TeachLayer::kHintTag}) {
        engine::Node* part = layer->getChildByTag(tag);
        if (part && part->isVisible() && meet(boxOnWindow(part), hole)) {
            return ::testing::AssertionFailure() << (tag == TeachLayer::kBoxTag ? "the box " : "the words ")
                                                 << text(boxOnWindow(part)) << " cover the hole " << text(hole);
        }
    }
    engine::Node* hand = layer->getChildByTag(TeachLayer::kHandTag);
    if (hand == nullptr || !hand->isVisible()) return ::testing::AssertionFailure() << "no hand";
    const engine::Point tip = hand->getParent()->convertToWorldSpace(hand->getPosition());
    const TeachLayer::Gesture& gesture = overlay->getGesture();
    const engine::Point start = gesture.drag ? gesture.from : tip;
    if (!hole.containsPoint(start)) {
        return ::testing::AssertionFailure() << "the hand points at " << start.x << "," << start.y
                                             << " outside the hole " << text(hole);
    }
    if (gesture.drag) {
        // On the way from the source to the target.
        const engine::Rect way = around({gesture.from.x - 1, gesture.from.y - 1, 2, 2}, {gesture.to.x - 1, gesture.to.y - 1, 2, 2});
        if (!way.containsPoint(tip)) return ::testing::AssertionFailure() << "the dragging hand is off its way";
    }
    return ::testing::AssertionSuccess();
}

// The same for a node: its touch rectangle and its drawn picture.
inline ::testing::AssertionResult stepShows(TeachLayer* overlay, const engine::Node* node) {
    if (node == nullptr) return ::testing::AssertionFailure() << "no node";
    return stepShows(overlay, Utility::getNodeTouchRect(node), drawnPicture(node));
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

// Whether the node and every parent above it are visible.
inline bool shownOnStage(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// The tutorial text boxes a player sees on the stage now.
inline int boxesOnStage() {
    int boxes = 0;
    std::vector<TeachLayer*> overlays;
    const std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* overlay = dynamic_cast<TeachLayer*>(child)) overlays.push_back(overlay);
            walk(child);
        }
    };
    if (stage()) walk(stage());
    for (TeachLayer* overlay : overlays) {
        for (engine::Node* layer : overlay->getChildren()) {
            if (layer->getTag() != TeachLayer::kScriptLayerTag) continue;
            for (engine::Node* box : layer->getChildren()) {
                if (box->getTag() == TeachLayer::kBoxTag && shownOnStage(box)) ++boxes;
            }
        }
    }
    return boxes;
}

// What a player does on the step: a tap where the hand points, a drag from where it starts to
// where it ends; a step without a hole is tapped on its box. A hand outside the drawn hole is a
// failure, and nothing is done then.
inline void followHand(rqtest::EngineHarness& harness, TeachLayer* overlay) {
    ASSERT_NE(overlay, nullptr);
    const engine::Rect hole = drawnHole(overlay);
    const TeachLayer::Gesture& hand = overlay->getGesture();
    if (hole.size.width <= 0 || hole.size.height <= 0) {
        engine::Node* layer = shownScriptLayer(overlay);
        engine::Node* box = layer ? layer->getChildByTag(TeachLayer::kBoxTag) : nullptr;
        harness.tap(box ? middleOf(boxOnWindow(box)) : engine::Point{480, 320});
        harness.advance(0.3f);
        return;
    }
    ASSERT_TRUE(hand.shown) << overlay->getScriptName() << ": a hole without a hand";
    ASSERT_TRUE(hole.containsPoint(hand.from)) << overlay->getScriptName() << ": the hand points outside the hole";
    if (hand.drag) {
        harness.drag(hand.from, hand.to, 6);
    } else {
        harness.tap(hand.from);
    }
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
