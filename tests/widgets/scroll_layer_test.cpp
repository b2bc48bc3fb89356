/*
 * Exercises a vertical scrolling stack with harness touches as well as direct calls. The fixture
 * fills a view with equal panels and wires both of its callbacks to one event log; the tests then
 * drag, tap, insert, remove and scroll, and compare pixel positions and logged events. A panel of
 * 100 takes 105 of the stack, and the content's y runs from 300, the view's height, up to the
 * length of the stack.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/sprite.h"
#include "src/widgets/scroll_layer.h"
#include "tests/support/engine_harness.h"
#include "widget_doubles.h"

namespace {

engine::Sprite* panel(float height) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect({0, 0, 200, height});
    return sprite;
}

// Both callbacks write to one list, so the tests can check their order as well as their number.
class Chooser : public engine::Layer {
public:
    void chosen() { events.push_back("chosen"); }
    void touched(engine::Node* node, void*) { events.push_back("touch " + std::to_string(node->getTag())); }
    std::vector<std::string> events;
};

// A 200 x 300 view at (100, 100): the stack hangs from (100, 400).
class Scroll : public ::testing::Test {
protected:
    ScrollLayer* make(int panels, float height = 100) {
        layer_ = ScrollLayer::layerWithWidthAndHeight(200, 300);
        for (int i = 0; i < panels; ++i) layer_->addSubNode(panel(height));
        layer_->setPosition(100, 100);
        chooser_ = engine::createAutoreleased<Chooser>();
        // The chooser is autoreleased, so being a child of the screen is what keeps it alive while
        // the scroll layer calls it.
        screen_->addChild(chooser_);
        layer_->setChoosedCallBack(chooser_, &Chooser::chosen);
        layer_->setChooesdTouchCallBack(chooser_, [this](engine::Node* node, void* t) { chooser_->touched(node, t); });
        screen_->addChild(layer_);
        harness_.step(0);
        return layer_;
    }
    // 300 is the resting position with the top of the stack in view; larger values have pushed the
    // content up.
    float contentY() { return layer_->getScrollLayer()->getPositionInPixels().y; }

    rqtest::EngineHarness harness_;
    engine::Layer* screen_ = widgettest::runScreen(harness_);
    ScrollLayer* layer_ = nullptr;
    Chooser* chooser_ = nullptr;
};

TEST_F(Scroll, SubNodesStackFromTheTopWithTheirGap) {
    make(3);
    EXPECT_EQ(layer_->getSubNodeByIndex(0)->getPositionInPixels(), (engine::Point{0, -100}));
    EXPECT_EQ(layer_->getSubNodeByIndex(2)->getPositionInPixels(), (engine::Point{0, -310}));
    EXPECT_EQ(layer_->getTotalHeight(), 315);
    engine::Node* bar = layer_->getScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The bar's share of the view equals the view's share of the stack: 300 / 315 x 300 is about
    // 285.7, which leaves its lower end at about 14.3 while the top is shown.
    const double barHeight = 300.0 / 315 * 300;
    EXPECT_NEAR(bar->getContentSizeInPixels().height, barHeight, 0.01);
    EXPECT_NEAR(bar->getPositionInPixels().y, 300 - barHeight, 0.01);
}

TEST_F(Scroll, AShortStackNeverScrolls) {
    make(2);
    EXPECT_FALSE(layer_->getScrollBar()->isVisible());
    harness_.drag({150, 250}, {150, 390});
    EXPECT_EQ(contentY(), 300);
    layer_->setScrollLayerPos({0, 900});
    EXPECT_EQ(contentY(), 300);
}

TEST_F(Scroll, DragsPastAnEndAreRefusedNotShortened) {
    make(5);  // -next y = 525
    harness_.touchDown({150, 200});
    harness_.touchMove({150, 300});
    EXPECT_EQ(contentY(), 400);
    harness_.touchMove({150, 500});  // would reach 600: refused
    EXPECT_EQ(contentY(), 400);
    // A refused move still becomes the start of the next one: 625 - 500 = 125, and 400 + 125 =
    // 525. Measured from the last accepted touch at 300 it would be 725 and refused again.
    harness_.touchMove({150, 625});
    EXPECT_EQ(contentY(), 525);  // exactly the end
    harness_.touchMove({150, 300});  // back past the top: refused
    EXPECT_EQ(contentY(), 525);
    harness_.touchUp({150, 300});
    EXPECT_EQ(layer_->getChoosedSubNodeIndex(), -1);  // a drag, not a tap
}

TEST_F(Scroll, TheContentMayMoveTenPixelsBeforeATapIsLost) {
    struct Case {
        float move;
        bool taps;
    } cases[] = {{10, true}, {11, false}};
    for (const Case& c : cases) {
        screen_->removeAllChildren();
        make(5);
        harness_.touchDown({150, 350});
        // The shift is judged on a move, before that move is applied. After 10 the content stands
        // at 310 and the second move keeps the tap; after 11 it stands at 311 and the tap is lost.
        // The final 10.5 is not judged again on release.
        harness_.touchMove({150, 350 + c.move});
        harness_.touchMove({150, 350 + c.move + 0.5f});  // the check looks at where the content is now
        harness_.touchUp({150, 350 + c.move + 0.5f});
        EXPECT_EQ(layer_->getChoosedSubNodeIndex() == 0, c.taps) << c.move;
    }
}

TEST_F(Scroll, TapsChooseAndCallBack) {
    make(2);
    harness_.tap({150, 350});
    EXPECT_EQ(layer_->getChoosedSubNodeIndex(), 0);
    EXPECT_EQ(chooser_->events, (std::vector<std::string>{"chosen"}));
    harness_.tap({150, 350});  // the chosen one: its touch callback first
    EXPECT_EQ(chooser_->events, (std::vector<std::string>{"chosen", "touch 0", "chosen"}));
    chooser_->events.clear();
    // The two panels end at y 195, so this tap hits neither. The chosen node still gets its touch
    // callback, but nothing is chosen anew.
    harness_.tap({150, 120});  // below the last sub-node
    EXPECT_EQ(chooser_->events, (std::vector<std::string>{"touch 0"}));
    EXPECT_EQ(layer_->getChoosedSubNodeIndex(), 0);
    EXPECT_EQ(layer_->getPreChoosedSubNodeIndex(), 0);
}

TEST_F(Scroll, RemovingRenumbersAndMovesUp) {
    make(3);
    engine::Node* second = layer_->getSubNodeByIndex(1);
    engine::Node* third = layer_->getSubNodeByIndex(2);
    layer_->removeSubNodeByIndex(0);
    EXPECT_EQ(layer_->getSubNodeByIndex(0), second);
    EXPECT_EQ(layer_->getSubNodeByIndex(1), third);
    // The rest moves up by the panel's height without its gap, from -205 to -105, while the total
    // drops by the full 105.
    EXPECT_EQ(second->getPositionInPixels(), (engine::Point{0, -105}));
    EXPECT_EQ(layer_->getTotalHeight(), 210);
    layer_->removeSubNodeByIndex(0);
    layer_->removeSubNodeByIndex(0);
    EXPECT_EQ(layer_->getTotalHeight(), 0);
    EXPECT_FALSE(layer_->getScrollBar()->isVisible());
    // With an empty stack the bar's formula would divide by a total height of zero.
    EXPECT_FALSE(std::isnan(layer_->getScrollBar()->getPositionInPixels().y));
}

TEST_F(Scroll, InsertingAtTheTopMovesTheOthersDown) {
    make(0);
    layer_->addSubNode(panel(100));
    // The index names the sub-node to go above. The new one is numbered last and the older ones
    // keep their indices, so the highest index ends up on top.
    layer_->insertSubNode(panel(100), 0);
    layer_->insertSubNode(panel(100), 1);
    // The newest on top, the others one panel lower each, touching without a gap.
    EXPECT_EQ(layer_->getSubNodeByIndex(2)->getPositionInPixels(), (engine::Point{0, -100}));
    EXPECT_EQ(layer_->getSubNodeByIndex(1)->getPositionInPixels(), (engine::Point{0, -200}));
    EXPECT_EQ(layer_->getSubNodeByIndex(0)->getPositionInPixels(), (engine::Point{0, -300}));
    layer_->insertSubNode(panel(10), 42);  // a missing index appends
    // Each of the three panels used up 105, so the next one starts at -315, and its own height of
    // 10 puts it at -325.
    EXPECT_EQ(layer_->getSubNodeByIndex(3)->getPositionInPixels(), (engine::Point{0, -325}));
}

TEST_F(Scroll, ScrollingByIndexStaysWithinTheStack) {
    make(6);  // -next y = 630
    layer_->setScrollLayerPosByIndex(0);  // (6 - 1) x 125 = 625
    EXPECT_EQ(contentY(), 625);
    layer_->setScrollLayerPosByIndex(5);
    // The same formula gives (6 - 1 - 5) x 125 = 0, which is raised to the lower limit of 300.
    EXPECT_EQ(contentY(), 300);
    layer_->setScrollLayerPos({0, 5000});
    EXPECT_EQ(contentY(), 630);
    layer_->setScrollLayerPosByIndex(17);
    // There is no sub-node 17, and the content stays where the previous call left it.
    EXPECT_EQ(contentY(), 630);
}

}  // namespace
