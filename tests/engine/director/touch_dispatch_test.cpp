/*
 * Checks how the director's touch dispatcher orders, claims, swallows and ends touches, and how
 * the back key reaches layers. Recorder layers append a line to one shared log for the callbacks
 * they override, so a whole dispatch can be compared as an ordered list. The fixture runs an empty
 * scene, its helpers add layers to it, and the harness then feeds in taps, drags and key presses.
 * The order in which a test adds its layers matters, because among equal priorities the newest is
 * served first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_harness.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A layer that records every touch and key it is given; what it does on began is scripted.
class Recorder : public Layer {
public:
    static Recorder* create(Log* log, std::string name, bool claims) {
        auto* layer = new Recorder();
        layer->autorelease();
        layer->log_ = log;
        layer->name_ = std::move(name);
        layer->claims_ = claims;
        return layer;
    }
    // The log entry comes before the script runs, so it is kept even when the script removes or
    // disables this layer.
    bool ccTouchBegan(Touch* touch) override {
        log_->push_back(name_ + " began");
        last = touch->getLocation();
        if (onBegan) {
            onBegan();
        }
        // A positive limit overrides claims_ and decides finger by finger: with 100, a touch at x
        // 50 is claimed and one at x 500 is not.
        if (claimLeftOf > 0) {
            return touch->getLocation().x < claimLeftOf;
        }
        return claims_;
    }
    void ccTouchMoved(Touch* touch) override {
        log_->push_back(name_ + " moved");
        last = touch->getLocation();
        previous = touch->getPreviousLocation();
    }
    void ccTouchEnded(Touch*) override { log_->push_back(name_ + " ended"); }
    void ccTouchesBegan(const TouchList& touches) override {
        log_->push_back(name_ + " touches began " + std::to_string(touches.size()));
    }
    void ccTouchesEnded(const TouchList&) override { log_->push_back(name_ + " touches ended"); }
    void keyBackClicked() override { log_->push_back(name_ + " back"); }

    // Runs inside the began dispatch, which lets a test change registrations while the dispatcher
    // is still at work.
    std::function<void()> onBegan;
    float claimLeftOf = 0;  // when set, claims only touches left of this x
    Point last;
    Point previous;

private:
    // Not owned; it points at the fixture's log and is used by each callback without a null check.
    Log* log_ = nullptr;
    std::string name_;
    bool claims_ = false;
};

class TouchDispatch : public ::testing::Test {
protected:
    Log log;  // outlives the harness
    // Members are destroyed in reverse order, so the harness goes before the log whose address the
    // recorders hold.
    rqtest::EngineHarness harness;
    Scene* scene = nullptr;

    void SetUp() override {
        scene = Scene::create();
        harness.runScene(scene);
    }

    // Finishes the touch settings before the layer joins its parent, with the scene standing in
    // for a null parent. The layer is autoreleased, so it is the parent's hold that keeps it alive
    // later.
    Recorder* targeted(const std::string& name, int priority, bool claims, bool swallows = true, Node* parent = nullptr) {
        Recorder* layer = Recorder::create(&log, name, claims);
        layer->setTouchMode(Layer::TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        (parent ? parent : scene)->addChild(layer);
        return layer;
    }

    // Leaves the touch mode at its default, which delivers touches as a list. Those callbacks
    // return nothing, so the claim flag passed here has no effect.
    Recorder* standard(const std::string& name) {
        Recorder* layer = Recorder::create(&log, name, false);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        return layer;
    }
};

}  // namespace

// Priorities run from -1000 up to 0, and at 0 popup precedes hud because it was added later.
// Nobody claims, so the targeted layers hear no end, while the standard board still gets both
// phases after them.
TEST_F(TouchDispatch, LowerPriorityFirstAndTheNewestFirstAmongEquals) {
    targeted("hud", 0, false);
    targeted("popup", 0, false);
    targeted("confirm", -200, false);
    targeted("wait", -1000, false);
    targeted("charge", -100, false);
    standard("board");
    harness.tap({100, 100});
    EXPECT_EQ(log, (Log{"wait began", "confirm began", "charge began", "popup began", "hud began",
                        "board touches began 1", "board touches ended"}));
}

// Both have priority 0; the child wins only through joining later.
TEST_F(TouchDispatch, AChildRegisteredAfterItsParentIsServedFirst) {
    Recorder* parent = targeted("parent", 0, false);
    targeted("child", 0, false, true, parent);
    harness.tap({1, 1});
    EXPECT_EQ(log, (Log{"child began", "parent began"}));
}

// Box is served before screen through its lower priority, and its claim then hides the touch from
// targeted and standard handlers alike.
TEST_F(TouchDispatch, AClaimingSwallowerKeepsTheTouchFromEveryoneAfterIt) {
    targeted("screen", 0, true);
    targeted("box", -200, true);
    standard("board");
    harness.drag({10, 10}, {20, 10}, 1);
    EXPECT_EQ(log, (Log{"box began", "box moved", "box ended"}));
}

// Both layers claim and follow the touch through each phase in priority order. Screen does
// swallow, so the board gets nothing.
TEST_F(TouchDispatch, AClaimThatDoesNotSwallowLetsLaterHandlersSeeTheTouch) {
    targeted("list", -3, true, false);
    targeted("screen", -2, true);
    standard("board");
    harness.drag({10, 10}, {20, 10}, 1);
    EXPECT_EQ(log, (Log{"list began", "screen began", "list moved", "screen moved", "list ended", "screen ended"}));
}

TEST_F(TouchDispatch, OnlyAClaimedTouchGetsMovesAndEnds) {
    targeted("passes", -10, false);
    targeted("claims", 0, true);
    // The last argument is the number of moves: two here, so two moved entries.
    harness.drag({10, 10}, {20, 10}, 2);
    EXPECT_EQ(log, (Log{"passes began", "claims began", "claims moved", "claims moved", "claims ended"}));
}

TEST_F(TouchDispatch, LocationsAreGLPointsAndMovesCarryThePreviousLocation) {
    Recorder* layer = targeted("layer", 0, true);
    harness.touchDown({100, 600});
    EXPECT_EQ(layer->last, (Point{100, 600}));
    harness.touchMove({130, 580});
    EXPECT_EQ(layer->last, (Point{130, 580}));
    EXPECT_EQ(layer->previous, (Point{100, 600}));
    harness.touchUp({130, 580});
    // UI points count y down from the top and GL points up from the bottom: 40 and 600 add up to
    // the 640 of the view's height.
    EXPECT_EQ(harness.director()->convertToGL({100, 40}), (Point{100, 600}));
}

TEST_F(TouchDispatch, ChangesDuringADispatchTakeEffectAfterIt) {
    Recorder* opener = targeted("opener", 0, true);
    Recorder* late = nullptr;
    opener->onBegan = [&] {
        // A popup opened from a touch registers at once, in front, but sees only the next touch.
        late = targeted("popup", -100, true);
        opener->setTouchEnabled(false);
    };
    harness.tap({5, 5});
    // The removal took effect once the began dispatch was over: the end goes to nobody.
    EXPECT_EQ(log, (Log{"opener began"}));
    log.clear();
    // The script refers to this test's locals and would add another popup if it ran again.
    opener->onBegan = nullptr;
    harness.tap({5, 5});
    EXPECT_EQ(log, (Log{"popup began", "popup ended"}));
    ASSERT_NE(late, nullptr);
}

// The running script is stored inside the box itself, so freeing the box during the call would
// also destroy the captures it is still using.
TEST_F(TouchDispatch, AHandlerThatRemovesItselfStaysAliveWhileItIsCalled) {
    Recorder* box = targeted("box", -200, true);
    bool ranToTheEnd = false;
    targeted("screen", 0, true);
    box->onBegan = [box, &ranToTheEnd] {
        box->removeFromParent(true);  // drops the scene's hold; its onExit unregisters it
        box->setTag(99);              // and it still runs its own code afterwards
        ranToTheEnd = box->getTag() == 99;
    };
    harness.tap({5, 5});
    // The box still returned its claim, so screen misses the first tap, and being unregistered the
    // box gets no end.
    EXPECT_EQ(log, (Log{"box began"}));
    EXPECT_TRUE(ranToTheEnd);
    log.clear();
    harness.tap({5, 5});
    EXPECT_EQ(log, (Log{"screen began", "screen ended"}));
}

TEST_F(TouchDispatch, EveryKeypadLayerOnTheStageHearsTheBackKey) {
    Recorder* battle = Recorder::create(&log, "battle", false);
    battle->setKeypadEnabled(true);
    Recorder* board = Recorder::create(&log, "board", false);
    board->setKeypadEnabled(true);
    Recorder* silent = Recorder::create(&log, "settlement", false);
    scene->addChild(battle);
    scene->addChild(board);
    scene->addChild(silent);
    harness.pressBack();
    // Sorting leaves the order among keypad layers open; only who hears the key is checked.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"battle back", "board back"}));
    log.clear();
    // The two layers leave by different routes, one off the stage and one by switching its keypad
    // off.
    board->removeFromParent();
    battle->setKeypadEnabled(false);
    harness.pressBack();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatch, StandardHandlersGetOnlyTheFingersNobodySwallowed) {
    Recorder* hud = targeted("hud", 0, false);
    hud->claimLeftOf = 100;
    standard("board");
    // Both fingers wait in the queue and are delivered by the same step. Hud is asked once for
    // each and swallows the one at x 50, so the board's list holds only the one at x 500. The
    // queue takes UI points, hence the conversion.
    harness.director()->queueTouch(TouchPhase::Began, 0, harness.director()->convertToUI({50, 50}));
    harness.director()->queueTouch(TouchPhase::Began, 1, harness.director()->convertToUI({500, 50}));
    harness.step(0);
    EXPECT_EQ(log, (Log{"hud began", "hud began", "board touches began 1"}));
}

// List was already at -3 when forge moved there, yet forge is served first, just as a newly added
// handler would be.
TEST_F(TouchDispatch, ChangingAPriorityMovesTheHandlerInFrontOfItsNewEquals) {
    targeted("list", -3, false);
    Recorder* forge = targeted("forge", 0, false);
    targeted("other", 0, false);
    harness.director()->getTouchDispatcher()->setPriority(-3, static_cast<TargetedTouchDelegate*>(forge));
    harness.touchDown({1, 1});
    EXPECT_EQ(log, (Log{"forge began", "list began", "other began"}));
}
