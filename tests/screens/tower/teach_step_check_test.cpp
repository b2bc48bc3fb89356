// The check every hole table runs on its steps (teach_steps::stepShows), on one shipped button step
// over a small stand-in button: it passes when the step shows the button, and fails for a box over
// the hole, a hand pointing outside it and a hole beside the button's drawn picture. The overlay's
// own placing of its box is checked beside it: off the hole when its own place is not clear.
#include <string>

#include "engine/scene/sprite.h"
#include "src/core/utility_nodes.h"
#include "src/screens/tower/teach_layer.h"
#include "tests/screens/hub/teach_steps.h"
#include "tests/screens/tower/tutorial_test_support.h"

namespace tutorial_test {
namespace {

constexpr char kButtonStep[] = "cast/teach_enter_cast_1.plist";

class TeachStepCheckTest : public TutorialTest {
protected:
    // A button whose touch area is its own box at `at`; its picture (a child) stands `pictureOffset`
    // points to the right of it.
    engine::Node* addButtonAt(engine::Rect at, float pictureOffset = 0) {
        engine::Node* button = engine::Node::create();
        button->setContentSize(at.size);
        button->setPosition(at.origin);
        engine::Sprite* picture = engine::Sprite::create();
        picture->setTextureRect({0, 0, at.size.width, at.size.height});
        picture->setAnchorPoint({0, 0});
        picture->setPosition({pictureOffset, 0});
        button->addChild(picture);
        screen->addChild(button);
        return button;
    }
    TeachLayer* openOver(engine::Node* button) {
        TeachLayer* overlay = TeachLayer::layerWithScript(screen, kButtonStep);
        EXPECT_NE(overlay, nullptr);
        if (overlay == nullptr) return nullptr;
        overlay->setHoleFinder([button](const std::string&) { return Utility::getNodeTouchRect(button); });
        screen->addChild(overlay, TeachLayer::kZOrder, TeachLayer::kTag);
        harness->step(0);
        return overlay;
    }
    static engine::Node* part(TeachLayer* overlay, const char* path) { return Utility::getNodeByTag(overlay, path, 0); }
    static std::string failureOf(const ::testing::AssertionResult& result) { return result ? "" : result.message(); }
};

TEST_F(TeachStepCheckTest, AStepThatShowsItsButtonPasses) {
    engine::Node* button = addButtonAt({600, 400, 120, 50});
    TeachLayer* overlay = openOver(button);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(teach_steps::stepShows(overlay, button));
}

TEST_F(TeachStepCheckTest, ABoxOverTheHoleFails) {
    engine::Node* button = addButtonAt({600, 400, 120, 50});
    TeachLayer* overlay = openOver(button);
    ASSERT_NE(overlay, nullptr);
    engine::Node* box = part(overlay, "2,0");
    ASSERT_NE(box, nullptr);
    box->setPosition({660, 425});
    EXPECT_NE(failureOf(teach_steps::stepShows(overlay, button)).find("the box"), std::string::npos);
    // The words alone over the hole fail too.
    box->setPosition({480, 150});
    part(overlay, "2,3")->setPosition({660, 425});
    EXPECT_NE(failureOf(teach_steps::stepShows(overlay, button)).find("the words"), std::string::npos);
}

TEST_F(TeachStepCheckTest, AHandPointingOutsideTheHoleFails) {
    engine::Node* button = addButtonAt({600, 400, 120, 50});
    TeachLayer* overlay = openOver(button);
    ASSERT_NE(overlay, nullptr);
    engine::Node* hand = part(overlay, "2,6");
    ASSERT_NE(hand, nullptr);
    hand->stopAllActions();
    hand->setPosition({560, 380});  // just below and left of the button
    EXPECT_NE(failureOf(teach_steps::stepShows(overlay, button)).find("the hand"), std::string::npos);
}

TEST_F(TeachStepCheckTest, AHoleOverTheTouchAreaButBesideTheDrawnButtonFails) {
    // The picture stands 90 points right of the touch area the hole is put over.
    engine::Node* button = addButtonAt({500, 400, 120, 50}, 90);
    TeachLayer* overlay = openOver(button);
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(failureOf(teach_steps::stepShows(overlay, button)).find("drawn picture"), std::string::npos);
}

TEST_F(TeachStepCheckTest, TheOverlayMovesItsBoxOffAHoleThatLandsOnItAndKeepsItsOwnPlaceOtherwise) {
    struct Case {
        const char* what;
        engine::Rect button;
        bool moves;
    };
    const Case cases[] = {
        {"the hole far from the box", {600, 500, 120, 50}, false},
        {"the hole where the box stands", {420, 280, 120, 50}, true},
        {"the hole beside the box's middle, by the hand", {330, 230, 80, 60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* button = addButtonAt(c.button);
        TeachLayer* plain = TeachLayer::layerWithScript(screen, kButtonStep);
        ASSERT_NE(plain, nullptr);
        const engine::Point ownPlace = part(plain, "2,0")->getPosition();
        TeachLayer* overlay = openOver(button);
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(teach_steps::stepShows(overlay, button));
        const engine::Point now = part(overlay, "2,0")->getPosition();
        EXPECT_EQ(now.x != ownPlace.x || now.y != ownPlace.y, c.moves);
        const engine::Rect box = teach_steps::boxOnWindow(part(overlay, "2,0"));
        EXPECT_TRUE(teach_steps::holds({0, 0, 960, 640}, box)) << "the box left the window";
        overlay->removeFromParent(true);
        button->removeFromParent(true);
    }
}

}  // namespace
}  // namespace tutorial_test
