/*
 * Checks the confirm and information dialogs: which handler a tap or the back key runs, what
 * happens when a handler is missing, and who deletes the handlers. LoggingHandler writes its
 * calls, senders and destruction into a shared HandlerLog, which the tests read afterwards. A
 * dialog takes over the handlers it is given, so tests create them with new and never delete them.
 * A missing handler stands for closing the dialog, whereas a given one decides for itself.
 */
#include <gtest/gtest.h>

#include "engine/director/touch_dispatcher.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/prompt_layer.h"
#include "tests/support/engine_harness.h"
#include "widget_doubles.h"

namespace {

using widgettest::centreOf;

struct HandlerLog {
    std::vector<std::string> calls;
    std::vector<void*> senders;
    // Counts destructor calls, so a handler that was left behind shows up as a number that is too
    // low.
    int destroyed = 0;
};

class LoggingHandler : public IPromptHandler {
public:
    LoggingHandler(HandlerLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~LoggingHandler() override { ++log_.destroyed; }
    int execute(void* sender) override {
        log_.calls.push_back(name_);
        log_.senders.push_back(sender);
        return 1;
    }

private:
    HandlerLog& log_;
    std::string name_;
};

// A dialog of another screen: not tagged 100108, with its own rectangles.
class PlainPrompt : public RQArenaPromptLayer {
public:
    PlainPrompt(IPromptHandler* confirm, IPromptHandler* cancel) : RQArenaPromptLayer(nullptr, confirm, cancel) {
        Layer::init();
        // During construction a virtual call goes to the class being constructed, so this runs the
        // version below. A class derived from this one would not get its own override called here.
        createFrame();
        // Hands the reference from new to the pool, so the test must add the dialog to the screen
        // before the pool is drained.
        autorelease();
    }
    void createFrame() override {
        confirmRect_ = {0, 0, 50, 50};
        cancelRect_ = {100, 0, 50, 50};
    }
};

class PromptDialogs : public ::testing::Test {
protected:
    RQGenralConfirmLayer* addTwoButtons(IPromptHandler* confirm, IPromptHandler* cancel) {
        RQGenralConfirmLayer* dialog = RQGenralConfirmLayer::layerWithHandlers(screen_, confirm, cancel, 550, 300, "Pay?");
        // The factory is told about the screen but doesn't add the dialog to it, so this line has
        // to.
        screen_->addChild(dialog);
        harness_.step(0);
        return dialog;
    }

    rqtest::EngineHarness harness_;
    widgettest::SeamDoubles links_;
    widgettest::SoundLog sounds_;
    widgettest::FixtureAssets assets_;
    engine::Layer* screen_ = widgettest::runScreen(harness_);
    HandlerLog log_;
};

TEST_F(PromptDialogs, TheInformationBoxClosesByDefault) {
    RQGenralConfirmLayer* box = RQGenralConfirmLayer::infolayerWithHandlers(screen_, nullptr, 550, 250, "Lost.");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(sounds_.effects(), (std::vector<std::string>{"condition_no_reach.mp3"}));
    EXPECT_EQ(box->getTag(), RQGenralConfirmLayer::kTag);
    // The place is the centre of a 960 x 640 screen: (960 - 550) / 2 = 205 and (640 - 250) / 2 =
    // 195.
    EXPECT_EQ(box->getPositionInPixels(), (engine::Point{205, 195}));
    EXPECT_EQ(box->getCancelButton(), nullptr);
    screen_->addChild(box);
    harness_.step(0);
    harness_.tap({205, 195});  // the dialog's own origin: the empty cancel area holds nothing
    EXPECT_EQ(box->getParent(), screen_);
    harness_.tap(centreOf(box->getConfirmButton()));
    // The closing takes effect within the tap, with no time advanced in between.
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
    EXPECT_EQ(sounds_.effects().back(), "UI_confirm.wav");
}

TEST_F(PromptDialogs, HandlersGetTheDialogAndAMissingCancelCloses) {
    RQGenralConfirmLayer* dialog = addTwoButtons(new LoggingHandler(log_, "confirm"), nullptr);
    harness_.tap(centreOf(dialog->getConfirmButton()));
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"confirm"}));
    EXPECT_EQ(log_.senders, (std::vector<void*>{dialog}));
    EXPECT_EQ(dialog->getParent(), screen_);  // a given handler decides for itself
    harness_.tap(centreOf(dialog->getCancelButton()));
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
    // Still one call: the cancel button closed the dialog through its own default and didn't fall
    // back on the confirm handler.
    EXPECT_EQ(log_.calls.size(), 1u);
    EXPECT_EQ(sounds_.effects(), (std::vector<std::string>{"UI_confirm.wav", "UI_cancel.wav"}));
}

TEST_F(PromptDialogs, ATouchThatLeavesTheButtonDoesNothing) {
    RQGenralConfirmLayer* dialog = addTwoButtons(new LoggingHandler(log_, "confirm"), new LoggingHandler(log_, "cancel"));
    harness_.touchDown(centreOf(dialog->getConfirmButton()));
    // The finger goes down on the button but lifts elsewhere, and both places count, so neither
    // handler runs.
    harness_.touchUp({20, 20});
    EXPECT_TRUE(log_.calls.empty());
}

TEST_F(PromptDialogs, ItSwallowsEveryTouchAtPriorityMinus99) {
    struct Probe : engine::TargetedTouchDelegate {
        // The comma counts the touch first and then returns true, which claims it.
        bool ccTouchBegan(engine::Touch*) override { return ++began, true; }
        int began = 0;
    } below, above;
    auto* touches = harness_.director()->getTouchDispatcher();
    touches->addTargetedDelegate(&below, -98, true);
    touches->addTargetedDelegate(&above, -100, true);
    addTwoButtons(nullptr, nullptr);
    harness_.tap({20, 20});
    EXPECT_EQ(below.began, 0);
    EXPECT_EQ(above.began, 1);
    // Both probes are local variables, so the dispatcher has to forget them before the test
    // returns.
    touches->removeDelegate(&below);
    touches->removeDelegate(&above);
}

TEST_F(PromptDialogs, TheBackKeyFollowsWhatTheParentHolds) {
    // A general dialog finds itself (tag 100108) and confirms.
    RQGenralConfirmLayer* dialog = addTwoButtons(new LoggingHandler(log_, "confirm"), new LoggingHandler(log_, "cancel"));
    dialog->keyBackClicked();
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"confirm"}));
    // The back key looks at what the parent holds, so the general dialog must be gone before the
    // plain one is tried.
    dialog->removeFromParent();

    auto* plain = new PlainPrompt(new LoggingHandler(log_, "plain confirm"), new LoggingHandler(log_, "plain cancel"));
    screen_->addChild(plain);
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc("x", 500, 200, 1, nullptr, {}, false, engine::TextAlignment::Left);
    screen_->addChild(box);
    plain->keyBackClicked();  // a confirm box is open: nothing
    // The log still has the single entry from the general dialog, so neither of the plain dialog's
    // handlers ran.
    EXPECT_EQ(log_.calls.size(), 1u);
    box->removeFromParent();
    plain->keyBackClicked();
    // With no tagged dialog and no confirm box left on the screen, the back key means cancel here,
    // whereas the general dialog took it as confirm.
    EXPECT_EQ(log_.calls.back(), "plain cancel");
}

TEST_F(PromptDialogs, DestroyingADialogDeletesBothHandlersOnce) {
    {
        // The block ends this reference early. The pool may still hold the dialog then, so the
        // handlers are counted only after the step that drains it.
        engine::RefPtr<RQGenralConfirmLayer> dialog(RQGenralConfirmLayer::layerWithHandlers(
            screen_, new LoggingHandler(log_, "a"), new LoggingHandler(log_, "b"), 550, 300, "x"));
    }
    harness_.step(0);  // drains the pool
    EXPECT_EQ(log_.destroyed, 2);
    // The closing handlers made for missing ones go too (the sanitizer sees a leak or a double delete).
    engine::RefPtr<RQGenralConfirmLayer> info(RQGenralConfirmLayer::infolayerWithHandlers(screen_, nullptr, 550, 250, "x"));
    info.reset();
    harness_.step(0);
}

TEST_F(PromptDialogs, WithoutTheFrameBuildersThereIsNoDialog) {
    HandlerLog log;
    // Without a bottom frame the factory can't build the dialog and returns null.
    widgetSeams().createGeneralBottomFrame = [](int, int, bool, bool) -> engine::Layer* { return nullptr; };
    EXPECT_EQ(RQGenralConfirmLayer::infolayerWithHandlers(screen_, new LoggingHandler(log, "a"), 550, 250, "x"), nullptr);
    // The handler was handed over in the call, so the factory has to delete it even when it fails;
    // the caller has no pointer left to do so.
    EXPECT_EQ(log.destroyed, 1);
}

TEST(PromptFunHandler, CallsTheBoundMemberWithTheSender) {
    struct Screen {
        int onReply(void* sender) {
            seen = sender;
            // An unusual result, so the check below shows that the handler passes on the member's
            // own return value.
            return 3;
        }
        void* seen = nullptr;
    } screen;
    int sender = 0;
    // Held through the interface, so both the call and the deletion go through IPromptHandler, as
    // they do in a dialog.
    std::unique_ptr<IPromptHandler> handler(new PromptFunHandler<Screen>(&screen, &Screen::onReply));
    EXPECT_EQ(handler->execute(&sender), 3);
    EXPECT_EQ(screen.seen, &sender);
}

}  // namespace
