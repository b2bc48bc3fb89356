/*
 * Drives ConfirmLayer, a modal question box, with simulated taps in a running scene. The fixture
 * puts a Screen in the scene, opens boxes on it and finds their parts by a path of child tags:
 * "1,1" is confirm, "1,2" cancel, "1,3" the close mark and "1,0" the content. A tap starts a press
 * feedback and the button's action follows later, so a test taps, lets time pass, then reads the
 * Screen's counters and the box's parent. The touch priority is a global that must be set before a
 * box enters the scene.
 */
#include <gtest/gtest.h>

#include "engine/director/touch_dispatcher.h"
#include "src/core/configuration.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/list_widget.h"
#include "tests/support/engine_harness.h"
#include "widget_doubles.h"

namespace {

using widgettest::centreOf;

// A screen that counts its callbacks and can check the box while they run.
class Screen : public engine::Layer {
public:
    // Records whether the box still has a parent at this very moment, which tells a callback that
    // runs before the close from one that runs after it. With no box set the answer is false.
    void confirmed() {
        ++confirms;
        boxStillOpenDuringCallback = box && box->getParent() != nullptr;
    }
    void cancelled() { ++cancels; }
    void withData(engine::Node* node, void* data) {
        dataNode = node;
        dataSeen = data;
    }
    int confirms = 0;
    int cancels = 0;
    bool boxStillOpenDuringCallback = false;
    // Set by the fixture's open() and not retained here. Tests that build a box themselves leave
    // it as it was, so boxStillOpenDuringCallback has no meaning for them.
    ConfirmLayer* box = nullptr;
    engine::Node* dataNode = nullptr;
    void* dataSeen = nullptr;
};

class ConfirmBox : public ::testing::Test {
protected:
    void SetUp() override {
        screen_ = engine::createAutoreleased<Screen>();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen_);
        harness_.runScene(scene);
    }
    // Mode 0 gives two buttons, mode 1 confirm alone. The priority is set before the box is added
    // because the box registers for touches with the value current when it enters the scene.
    // Without a callback, a null target and an empty Callback are passed.
    ConfirmLayer* open(int mode, bool closeMark, bool withCallback = false) {
        ConfirmLayer::setTouchPriority(-200);
        ConfirmLayer* box = withCallback
                                ? ConfirmLayer::layerWithCallFunc("Go on?", 500, 200, mode, screen_, &Screen::confirmed,
                                                                  closeMark, engine::TextAlignment::Left)
                                : ConfirmLayer::layerWithCallFunc("Go on?", 500, 200, mode, nullptr,
                                                                  ConfirmLayer::Callback(), closeMark,
                                                                  engine::TextAlignment::Left);
        screen_->box = box;
        screen_->addChild(box);
        harness_.step(0);
        return box;
    }
    engine::Node* node(ConfirmLayer* box, const char* path) { return Utility::getNodeByTag(box, path, 0); }
    // Taps and lets the press feedback and the actions after it run.
    void tapAndSettle(engine::Point point) {
        harness_.tap(point);
        harness_.advance(0.2f);
    }

    // Declared first, so it is built before the doubles below and destroyed after them.
    rqtest::EngineHarness harness_;
    widgettest::SeamDoubles links_;
    widgettest::SoundLog sounds_;
    widgettest::FixtureAssets assets_;
    Screen* screen_ = nullptr;
};

TEST_F(ConfirmBox, BothButtonsCloseABoxWithoutCallbacks) {
    for (const char* path : {"1,1", "1,2"}) {
        ConfirmLayer* box = open(0, false);
        // Closing detaches the box from its parent, which may hold the last reference. This one
        // keeps the box alive so that getParent() can still be read after the tap.
        engine::RefPtr<ConfirmLayer> keep(box);
        ASSERT_EQ(box->getTag(), ConfirmLayer::kTag);
        ASSERT_EQ(box->getTouchAreas().size(), 2u);
        tapAndSettle(centreOf(node(box, path)));
        EXPECT_EQ(box->getParent(), nullptr) << path;
    }
    // The loop closes one box by confirm and the next by cancel, hence this order. The exact match
    // also shows that opening a two-button box plays no sound.
    EXPECT_EQ(sounds_.effects(), (std::vector<std::string>{"UI_confirm.wav", "UI_cancel.wav"}));
}

TEST_F(ConfirmBox, TheCallbackRunsAfterThePressFeedbackAndBeforeTheBoxCloses) {
    ConfirmLayer* box = open(0, false, true);
    engine::RefPtr<ConfirmLayer> keep(box);
    harness_.tap(centreOf(node(box, "1,1")));
    EXPECT_EQ(screen_->confirms, 0);
    // The feedback is still running at 0.05 s. The next advance brings the total to 0.2 s, by
    // which time the callback has run and the box has closed.
    harness_.advance(0.05f);
    EXPECT_EQ(screen_->confirms, 0);
    harness_.advance(0.15f);
    EXPECT_EQ(screen_->confirms, 1);
    EXPECT_TRUE(screen_->boxStillOpenDuringCallback);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(ConfirmBox, ASecondTapDuringTheFeedbackIsRefused) {
    ConfirmLayer* box = open(0, false, true);
    // Measured once, before the first tap, so that both taps land on the same point whatever the
    // feedback does to the button.
    const engine::Point confirm = centreOf(node(box, "1,1"));
    harness_.tap(confirm);
    harness_.tap(confirm);
    harness_.advance(0.3f);
    EXPECT_EQ(screen_->confirms, 1);
    EXPECT_EQ(links_.presses().refused, 1);
}

TEST_F(ConfirmBox, OneButtonModeWarnsAndOnlyConfirmReacts) {
    ConfirmLayer* box = open(1, false, true);
    EXPECT_EQ(sounds_.effects(), (std::vector<std::string>{"condition_no_reach.mp3"}));
    ASSERT_EQ(box->getTouchAreas().size(), 1u);
    EXPECT_EQ(box->getTouchAreas()[0].tag, 0);
    tapAndSettle({5, 5});  // outside every area: the box stays
    EXPECT_NE(box->getParent(), nullptr);
    tapAndSettle(centreOf(node(box, "1,1")));
    EXPECT_EQ(screen_->confirms, 1);
}

TEST_F(ConfirmBox, TheCloseMarkClosesWithoutTheCancelCallback) {
    ConfirmLayer* box = open(0, true);
    engine::RefPtr<ConfirmLayer> keep(box);
    // A cancel callback is installed on purpose: the count of 0 below then shows that the close
    // mark bypasses it, and not that there was nothing to call.
    box->setCancelCallBack(screen_, &Screen::cancelled);
    tapAndSettle(centreOf(node(box, "1,3")));
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(screen_->cancels, 0);
    EXPECT_EQ(links_.presses().effectFiles, (std::vector<std::string>{"ChessBoardRes/actions/btnEffect.plist"}));
}

TEST_F(ConfirmBox, TheCancelCallbackRunsThenTheBoxCloses) {
    ConfirmLayer* box = open(0, false);
    engine::RefPtr<ConfirmLayer> keep(box);
    box->setCancelCallBack(screen_, &Screen::cancelled);
    tapAndSettle(centreOf(node(box, "1,2")));
    EXPECT_EQ(screen_->cancels, 1);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(ConfirmBox, TheDataCallbackGetsTheBoxAndTheData) {
    // A local is enough here, since the callback runs inside tapAndSettle() and the test compares
    // the address without reading through it.
    int payload = 7;
    ConfirmLayer* box = ConfirmLayer::layerWithCallFuncND("Sell?", 500, 200, 0, screen_, &Screen::withData, &payload,
                                                          false, engine::TextAlignment::Center);
    engine::RefPtr<ConfirmLayer> keep(box);
    screen_->addChild(box);
    harness_.step(0);
    tapAndSettle(centreOf(node(box, "1,1")));
    EXPECT_EQ(screen_->dataNode, box);
    EXPECT_EQ(screen_->dataSeen, &payload);
}

TEST_F(ConfirmBox, DuringATutorialOnlyConfirmWorksAndTheBackKeyIsIgnored) {
    // Set before open() so that the box is built under the tutorial flag: mode 0 then yields one
    // touch area instead of two.
    isTeachStatus = true;
    ConfirmLayer* box = open(0, false, true);
    engine::Node* confirm = node(box, "1,1");
    EXPECT_EQ(confirm->getChildrenCount(), 2u);  // the caption and the pointing hand
    ASSERT_EQ(box->getTouchAreas().size(), 1u);
    tapAndSettle(centreOf(node(box, "1,2")));
    box->keyBackClicked();
    // One check covers both attempts above, the tap on cancel and the back key.
    EXPECT_NE(box->getParent(), nullptr);
    tapAndSettle(centreOf(confirm));
    EXPECT_EQ(screen_->confirms, 1);
}

TEST_F(ConfirmBox, TheBackKeyClosesWithoutCallbacks) {
    ConfirmLayer* box = open(0, false, true);
    engine::RefPtr<ConfirmLayer> keep(box);
    box->keyBackClicked();
    harness_.advance(0.2f);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(screen_->confirms, 0);
}

TEST_F(ConfirmBox, ContentAndCaptions) {
    ConfirmLayer* box = open(0, false);
    // Copied before setContent(), which takes the old label out of the box.
    const engine::Point labelAt = node(box, "1,0")->getPositionInPixels();
    engine::Sprite* replacement = engine::Sprite::create();
    // The position {-1, -1} means "keep the old content's place", as the comparison with labelAt
    // shows. A null node removes the content, and the position passed with it then has no effect.
    box->setContent(replacement, {-1, -1});
    EXPECT_EQ(node(box, "1,0"), replacement);
    EXPECT_EQ(replacement->getPositionInPixels(), labelAt);
    box->setContent(nullptr, {3, 4});
    EXPECT_EQ(node(box, "1,0"), nullptr);

    box->setRightButtonString("No");
    // Index 2 matches neither button, so the call changes nothing: cancel keeps "No" and confirm
    // keeps its default caption.
    box->setButtonString(2, "ignored");
    EXPECT_EQ(static_cast<engine::LabelTTF*>(node(box, "1,2,0"))->getString(), "No");
    EXPECT_EQ(static_cast<engine::LabelTTF*>(node(box, "1,1,0"))->getString(), "confirm");
}

TEST_F(ConfirmBox, WithoutABodyBuilderThereIsNoBox) {
    // The box gets its body from this replaceable function. When that returns null the factory
    // returns null as well, so no half-built box reaches the caller.
    widgetSeams().createConfirmAgainFrame = [](int, int, const std::string&, int, bool, engine::TextAlignment) -> engine::Node* { return nullptr; };
    EXPECT_EQ(ConfirmLayer::layerWithCallFunc("x", 500, 200, 0, nullptr, {}, false, engine::TextAlignment::Left),
              nullptr);
}

// Claims every touch it is offered and counts them.
class Probe : public engine::TargetedTouchDelegate {
public:
    bool ccTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

TEST_F(ConfirmBox, ItRegistersAtThePriorityGivenBeforeItEnters) {
    Probe probe;
    // A lower number is served earlier. The last argument makes the probe swallow what it claims,
    // so at -150 it keeps touches from a box at -100 but not from one at -200.
    harness_.director()->getTouchDispatcher()->addTargetedDelegate(&probe, -150, true);
    touch_priority_confirm = -100;  // as at start, before any caller set it
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc("x", 500, 200, 1, nullptr, {}, false,
                                                        engine::TextAlignment::Left);
    screen_->addChild(box);
    harness_.step(0);
    harness_.tap({10, 10});
    EXPECT_EQ(probe.began, 1);  // -150 goes before the box's -100
    // The first box has to go before the second opens, or two boxes would compete for the next
    // tap.
    box->removeFromParent();
    harness_.step(0);

    open(1, false);
    harness_.tap({10, 10});
    EXPECT_EQ(probe.began, 1);  // the box at -200 goes first and swallows
    // The dispatcher holds a plain pointer to a local object, so the probe must be taken out
    // before the test returns.
    harness_.director()->getTouchDispatcher()->removeDelegate(&probe);
}

// A cell that counts taps.
class CountingCell : public RQListItem {
public:
    CountingCell() : RQListItem(0, 0, 100, 50) {}
    void touchEndedCallBack(engine::Point) override { ++taps; }
    int taps = 0;
};

TEST_F(ConfirmBox, OverAListItTakesEveryTouchUntilItCloses) {
    RQListWidget* list = RQListWidget::listWidgetWithWidthHeight(300, 200, 100, 50, false, -3);
    auto* cell = new CountingCell();
    list->addItem(cell);
    list->setPosition(10, 400);
    screen_->addChild(list);
    harness_.step(0);
    // The middle of the first cell: the list spans y 400 to 600 and fills from the top, so a
    // 50-high cell covers 550 to 600 with its centre at 575, and x is 10 + 100 / 2 = 60.
    const engine::Point onCell{60, 575};
    harness_.tap(onCell);
    // Proves that the point reaches the cell while no box is open. Without this, the unchanged
    // count under the box would show nothing.
    ASSERT_EQ(cell->taps, 1);

    ConfirmLayer* box = open(0, false);
    harness_.tap(onCell);
    harness_.drag(onCell, {60, 500});
    EXPECT_EQ(cell->taps, 1);
    tapAndSettle(centreOf(node(box, "1,2")));
    harness_.tap(onCell);
    EXPECT_EQ(cell->taps, 2);
}

// Removes the whole screen, the box's parent, from inside the confirm callback.
class ClosingScreen : public engine::Layer {
public:
    void confirmed() { removeFromParent(true); }
};

TEST_F(ConfirmBox, ACallbackMayRemoveTheScreenThatHoldsTheBox) {
    // Neither this screen nor its box is held by a RefPtr, unlike in the tests above, so the
    // callback can really destroy both while the box is still handling its press. Nothing may read
    // these two pointers after the tap.
    auto* closing = engine::createAutoreleased<ClosingScreen>();
    screen_->addChild(closing);
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc("x", 500, 200, 0, closing, &ClosingScreen::confirmed, false,
                                                        engine::TextAlignment::Left);
    closing->addChild(box);
    harness_.step(0);
    tapAndSettle(centreOf(node(box, "1,1")));
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
}

}  // namespace
