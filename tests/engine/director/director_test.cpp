/*
 * Runs the director inside a test harness and checks scene changes, fades, timers, object
 * lifetimes and the application loop. Scene changes are requested first and take effect in a later
 * frame, which the tests run with harness.step; a step of 0 applies a change without letting time
 * pass. Recording scenes write their lifecycle into a shared log, so a test can compare the exact
 * order of events across scenes, down to the moment a scene is freed. Timer tests count callbacks
 * over frames of known length.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/application.h"
#include "engine/director/director.h"
#include "engine/director/scheduler.h"
#include "engine/director/transition_scene.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_harness.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A scene that records its lifecycle and can count ticks.
class RecordingScene : public Scene {
public:
    // The log and name are set before init, and the log must outlive the scene because the
    // destructor still writes to it.
    static RecordingScene* create(Log* log, std::string name) {
        auto* scene = new RecordingScene();
        scene->log_ = log;
        scene->name_ = std::move(name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    ~RecordingScene() override { log_->push_back(name_ + " freed"); }
    // Each hook logs before it calls the base class, so a scene's own line comes ahead of anything
    // the base call sets off.
    void onEnter() override {
        log_->push_back(name_ + " enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + " shown");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back(name_ + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + " cleanup");
        Scene::cleanup();
    }

private:
    Log* log_ = nullptr;
    std::string name_;
};

// Counts interval callbacks and what they were given.
class Timers : public Node {
public:
    static Timers* create() {
        auto* node = new Timers();
        node->autorelease();
        return node;
    }
    void everySecond(float dt) { seconds.push_back(dt); }
    void everyThreeSeconds(float) { ++threes; }
    void everyTenth(float) { ++tenths; }
    // Unschedules itself from within its own callback, so the scheduler has to cope with a timer
    // that disappears while it is being called.
    void once(float) {
        ++onces;
        unschedule(&Timers::once);
    }
    std::vector<float> seconds;
    int threes = 0;
    int tenths = 0;
    int onces = 0;
};

class DirectorTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the harness goes first and scenes freed with it
    // can still write here.
    Log log;  // outlives the harness
    rqtest::EngineHarness harness;
};

}  // namespace

TEST_F(DirectorTest, WindowMetricsStretchTheDesignToTheSurface) {
    rqtest::EngineHarness wide({1280, 720});
    Director* d = wide.director();
    EXPECT_EQ(d->getWinSize(), (Size{960, 640}));
    EXPECT_EQ(d->getWinSizeInPixels(), (Size{960, 640}));
    EXPECT_FLOAT_EQ(d->getGLView()->getScaleX(), 1280.0f / 960);
    EXPECT_FLOAT_EQ(d->getGLView()->getScaleY(), 720.0f / 640);
    // Each axis is divided by its own scale: 640 / (1280 / 960) = 480 and 360 / (720 / 640) = 320.
    EXPECT_EQ(d->getGLView()->surfaceToView({640, 360}), (Point{480, 320}));
    EXPECT_FALSE(d->enableRetinaDisplay(true));
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 1);
    EXPECT_EQ(d->getProjection(), Director::Projection::TwoD);
    EXPECT_GE(d->getGLDefaultsApplied(), 1u);
}

TEST_F(DirectorTest, ReplacePushAndPopEnterAndExitInOrder) {
    harness.runScene(RecordingScene::create(&log, "a"));
    EXPECT_EQ(log, (Log{"a enter", "a shown"}));

    log.clear();
    harness.director()->pushScene(RecordingScene::create(&log, "b"));
    EXPECT_TRUE(log.empty()) << "changes wait for the frame";
    harness.step(0);
    // A pushed-over scene exits but gets no cleanup and is not freed, since it is due to come
    // back.
    EXPECT_EQ(log, (Log{"a exit", "b enter", "b shown"}));

    log.clear();
    harness.director()->popScene();
    harness.step(0);
    // The popped scene is gone completely before the one beneath enters again.
    EXPECT_EQ(log, (Log{"b exit", "b cleanup", "b freed", "a enter", "a shown"}));

    log.clear();
    harness.director()->replaceScene(RecordingScene::create(&log, "c"));
    harness.step(0);
    EXPECT_EQ(log, (Log{"a exit", "a cleanup", "a freed", "c enter", "c shown"}));

    log.clear();
    harness.director()->end();
    harness.step(0);
    EXPECT_TRUE(harness.director()->isEnded());
    EXPECT_EQ(log, (Log{"c exit", "c cleanup", "c freed"}));
}

TEST_F(DirectorTest, AFadeReplacesTheSceneThroughBlackInHalfASecond) {
    RecordingScene* out = RecordingScene::create(&log, "out");
    harness.runScene(out);
    // Held by the test so that the layer survives its scene and the last check can still ask about
    // its registration.
    const RefPtr<Layer> buttons(Layer::create());
    buttons->setTouchEnabled(true);
    out->addChild(buttons.get());
    log.clear();

    RecordingScene* in = RecordingScene::create(&log, "in");
    harness.director()->replaceScene(TransitionFade::create(0.5f, in));
    harness.step(0);
    EXPECT_EQ(log, (Log{"in enter"})) << "the incoming scene enters as the fade starts";
    // The fade is a scene itself and runs in place of the two it joins.
    auto* fade = dynamic_cast<TransitionFade*>(harness.runningScene());
    ASSERT_NE(fade, nullptr);
    // The outgoing scene exits only when the fade ends, so touches are switched off to keep its
    // buttons from reacting meanwhile.
    EXPECT_TRUE(out->isRunning());
    EXPECT_FALSE(harness.director()->getTouchDispatcher()->isDispatchEvents());

    harness.step(0.125f);
    // The overlay darkens over the first 0.25 s; at 0.125 s it is halfway, 255 / 2 or about 128.
    EXPECT_NEAR(fade->getOverlayOpacity(), 128, 1);
    EXPECT_TRUE(out->isVisible());
    EXPECT_FALSE(in->isVisible());
    harness.step(0.125f);
    // Fully black at 0.25 s, which hides the switch from one scene to the other.
    EXPECT_EQ(fade->getOverlayOpacity(), 255);
    EXPECT_TRUE(in->isVisible());
    harness.step(0.125f);
    EXPECT_NEAR(fade->getOverlayOpacity(), 128, 1);
    harness.step(0.125f);  // the fade ends, and the director shows the new scene in that same frame
    EXPECT_EQ(harness.runningScene(), in);
    // The new scene is reported as shown before the old one is cleaned up and freed.
    EXPECT_EQ(log, (Log{"in enter", "out exit", "in shown", "out cleanup", "out freed"}));
    EXPECT_TRUE(harness.director()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_FALSE(harness.director()->getTouchDispatcher()->isRegistered(static_cast<StandardTouchDelegate*>(buttons.get())));
}

TEST_F(DirectorTest, AReplaceDuringAFadeExitsBothFadingScenesAndEntersTheNewOne) {
    harness.runScene(RecordingScene::create(&log, "a"));
    harness.director()->replaceScene(TransitionFade::create(0.5f, RecordingScene::create(&log, "b")));
    harness.step(0.125f);
    log.clear();
    harness.director()->replaceScene(RecordingScene::create(&log, "c"));
    harness.step(0);
    // Scene b entered with the fade but was never shown, and it still has to exit and be cleaned
    // up like a.
    EXPECT_EQ(log, (Log{"a exit", "b exit", "a cleanup", "b cleanup", "a freed", "b freed", "c enter", "c shown"}));
    // The fade never reached its end, yet touches must come back on, or the new scene would ignore
    // input.
    EXPECT_TRUE(harness.director()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(DirectorTest, IntervalTimersFireOnTheirIntervalWithTheTimeSinceTheLastCall) {
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Timers* timers = Timers::create();
    scene->addChild(timers);
    timers->schedule(&Timers::everySecond, 1.0f);
    timers->schedule(&Timers::everyThreeSeconds, 3.0f);
    timers->schedule(&Timers::everyTenth, 0.1f);
    // Without an interval the callback is due in each frame, so a failed unschedule would give
    // hundreds of calls instead of 1.
    timers->schedule(&Timers::once);
    harness.advance(6.0f);  // 360 frames of 1/60 s
    EXPECT_EQ(timers->seconds.size(), 6u);
    EXPECT_NEAR(timers->seconds.front(), 1.0f, 1e-4);
    EXPECT_EQ(timers->threes, 2);
    EXPECT_EQ(timers->tenths, 60);
    EXPECT_EQ(timers->onces, 1);

    // Scheduling again changes the interval; it never doubles the callback.
    timers->schedule(&Timers::everyThreeSeconds, 3.0f);
    timers->schedule(&Timers::everyThreeSeconds, 0.5f);
    const int before = timers->threes;
    harness.advance(1.0f, 0.25f);
    // Four frames of 0.25 s with an interval of 0.5 s give two calls.
    EXPECT_EQ(timers->threes, before + 2);

    // A long frame calls once with the whole time; it does not catch up.
    timers->seconds.clear();
    harness.step(2.5f);
    ASSERT_EQ(timers->seconds.size(), 1u);
    // At least 2.5, because time left over from earlier frames may be added to this one.
    EXPECT_GE(timers->seconds.front(), 2.5f);
}

TEST_F(DirectorTest, PauseStopsTheSchedulerButNotInput) {
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Timers* timers = Timers::create();
    scene->addChild(timers);
    timers->schedule(&Timers::everyTenth, 0.1f);
    harness.director()->pause();
    // Each frame of 0.125 s is longer than the 0.1 s interval, so a running scheduler would have
    // fired.
    harness.advance(1.0f, 0.125f);
    EXPECT_EQ(timers->tenths, 0);
    harness.director()->resume();
    harness.advance(1.0f, 0.125f);
    EXPECT_GT(timers->tenths, 0);
}

TEST_F(DirectorTest, TheFrameDrainsThePoolSoUnaddedNodesAreFreed) {
    struct Watched : public Node {
        explicit Watched(bool* freed) : freed_(freed) {}
        ~Watched() override { *freed_ = true; }
        bool* freed_;
    };
    harness.runScene(Scene::create());
    bool keptFreed = false;
    bool strayFreed = false;
    auto* kept = new Watched(&keptFreed);
    kept->autorelease();
    harness.runningScene()->addChild(kept);
    (new Watched(&strayFreed))->autorelease();
    harness.step();
    EXPECT_TRUE(strayFreed);
    EXPECT_FALSE(keptFreed);
    // The pool's reference went with the frame, leaving the parent's.
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->removeFromParent();
    EXPECT_TRUE(keptFreed) << "the parent held the last reference";
}

TEST(Application, LaunchesOnlyWhenTheSetUpSucceeded) {
    struct Game : public Application {
        explicit Game(bool setUp) : setUpResult(setUp) {}
        bool setUpInstance() override { return setUpResult; }
        bool launch() override {
            launched = true;
            Director::shared()->runWithScene(Scene::create());
            return true;
        }
        bool setUpResult;
        bool launched = false;
    };
    rqtest::EngineHarness harness;
    Game failing(false);
    EXPECT_FALSE(failing.start());
    EXPECT_FALSE(failing.launched);

    Game game(true);
    // Both games exist here; the one constructed last is the shared one.
    EXPECT_EQ(Application::shared(), &game);
    EXPECT_TRUE(game.start());
    EXPECT_TRUE(game.launched);
    EXPECT_EQ(game.runLoop(3, false), 3u);
    EXPECT_NE(harness.runningScene(), nullptr);
    Director::shared()->end();
    // The frame that carries out the end is counted, so the result is 1 and not 0.
    EXPECT_EQ(game.runLoop(10, false), 1u) << "the loop stops once the director has ended";
}

TEST_F(DirectorTest, ATickThatRemovesItsOwnNodeRunsCleanAndOthersStillTick) {
    // The write after the removal needs the scheduler to keep the node alive until its callback
    // returns.
    struct SelfRemover : public Node {
        void run(float) {
            removeFromParent(true);
            ++ticks;  // still inside its own member after the last outside hold is gone
        }
        int ticks = 0;
    };
    struct Counter : public Node {
        void run(float) { ++(*ticks); }
        int* ticks = nullptr;
    };
    harness.runScene(Scene::create());
    auto* remover = new SelfRemover();
    remover->autorelease();
    harness.runningScene()->addChild(remover);
    remover->schedule(&SelfRemover::run);
    int counted = 0;
    auto* counter = new Counter();
    counter->autorelease();
    counter->ticks = &counted;
    harness.runningScene()->addChild(counter);
    counter->schedule(&Counter::run);
    harness.step();
    harness.step();
    EXPECT_EQ(harness.runningScene()->getChildrenCount(), 1u);
    // Two steps, two ticks: the removal in the first step must not make the scheduler skip the
    // node that follows.
    EXPECT_EQ(counted, 2);
    counter->removeFromParent();  // before `counted` goes out of scope
}

TEST_F(DirectorTest, TheHarnessFindsNodesByTagPath) {
    harness.runScene(Scene::create());
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    harness.runningScene()->addChild(a, 0, 21);
    a->addChild(b, 0, 0);
    b->addChild(c, 0, 57);
    // Each number is a child's tag one level further down, starting below the running scene;
    // commas and slashes both separate.
    EXPECT_EQ(harness.findByTagPath("21,0,57"), c);
    EXPECT_EQ(harness.findByTagPath("21/0"), b);
    // With a start node given, the path begins at its children: b has tag 0 and c has 57.
    EXPECT_EQ(harness.findByTagPath("0/57", a), c);
    EXPECT_EQ(harness.findByTagPath("21,1"), nullptr);
    // An empty part makes the whole path fail instead of being skipped, which would have found b.
    EXPECT_EQ(harness.findByTagPath("21,,0"), nullptr);
    EXPECT_EQ(harness.findByTagPath("x"), nullptr);
}

TEST(EngineHarnessFolders, TheWritableFolderIsFreshAndGoesAwayWithTheHarness) {
    // Declared outside the inner block so that the path can still be checked once the harness is
    // gone.
    std::filesystem::path folder;
    {
        rqtest::EngineHarness harness;
        folder = harness.writableFolder();
        ASSERT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        // Appending an empty name adds a trailing separator, the form in which the writable path
        // is expected.
        EXPECT_EQ(std::filesystem::path(FileUtils::getInstance().getWritablePath()), folder / "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}
