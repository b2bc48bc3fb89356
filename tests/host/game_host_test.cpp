// The host run headless, as tests and screenshots use it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/keypad_dispatcher.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_field.h"
#include "host/game_host.h"
#include "host/tap_script.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/native_entry.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/front/play_fake_screen.h"

namespace {

namespace fs = std::filesystem;

// Sees every touch first (and lets it through) and every key.
struct InputRecorder : engine::TargetedTouchDelegate, engine::KeypadDelegate {
    // Records presses alone: a tap leaves one entry in touches, however long the finger is held.
    struct Seen {
        engine::Point location;  // GL points
        // The director's count at the moment of delivery, which already includes the frame in
        // progress: an event in the 7th frame reads 7.
        unsigned long long frame;
    };
    std::vector<Seen> touches;
    std::vector<unsigned long long> backs;

    // Returning false leaves the touch unclaimed, so the dispatcher sends this recorder neither
    // its moves nor its release, and the screens below still get the press.
    bool ccTouchBegan(engine::Touch* touch) override {
        touches.push_back({touch->getLocation(), engine::Director::shared()->getFrameCount()});
        return false;
    }
    void keyBackClicked() override { backs.push_back(engine::Director::shared()->getFrameCount()); }
};

// An input recorder registered with the director for the run, ahead of every other handler.
struct RecordedInput : InputRecorder {
    RecordedInput() {
        // Lower priorities are asked first, hence the very low number; the last argument turns
        // swallowing off, so that recording does not change what the game receives.
        engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, -100000, false);
        engine::Director::shared()->getKeypadDispatcher()->addDelegate(this);
    }
    // The recorder is a local of the test body, so it unregisters when the body ends, before
    // TearDown resets the director. Without this the dispatchers would be left with a delegate
    // that is gone.
    ~RecordedInput() {
        engine::Director::shared()->getTouchDispatcher()->removeDelegate(this);
        engine::Director::shared()->getKeypadDispatcher()->removeDelegate(this);
    }
};

// Whether a T, or a class derived from it, is a direct child of the running scene. A layer nested
// deeper is not found, and with no scene running the answer is false.
template <class T>
bool onStage() {
    engine::Scene* running = engine::Director::shared()->getRunningScene();
    if (running == nullptr) return false;
    for (engine::Node* child : running->getChildren()) {
        if (dynamic_cast<T*>(child) != nullptr) return true;
    }
    return false;
}

// Claims every touch (letting it through) and sees its whole way: press, moves and release.
struct FingerRecorder : engine::TargetedTouchDelegate {
    struct Seen {
        char phase;  // 'b'egan, 'm'oved, 'e'nded
        engine::Point location;
        unsigned long long frame;
    };
    // All phases share one list in order of arrival, so a test can check by index that, say, a
    // release comes before the next press.
    std::vector<Seen> seen;

    // Swallowing is off here too: the recorder claims the touch and yet the game's own handlers
    // see it.
    FingerRecorder() { engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, -100000, false); }
    ~FingerRecorder() { engine::Director::shared()->getTouchDispatcher()->removeDelegate(this); }
    void note(char phase, engine::Touch* touch) {
        seen.push_back({phase, touch->getLocation(), engine::Director::shared()->getFrameCount()});
    }
    // Claiming the touch is what makes the dispatcher deliver its moves and its end to this
    // delegate.
    bool ccTouchBegan(engine::Touch* touch) override {
        note('b', touch);
        return true;
    }
    void ccTouchMoved(engine::Touch* touch) override { note('m', touch); }
    void ccTouchEnded(engine::Touch* touch) override { note('e', touch); }
};

// Fixture for one headless run or several in a row. A test fills in options, calls startHost,
// registers its recorders and then calls run, which plays frames until the frame count, the
// awaited scene or the script ends it.
class HeadlessHost : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files;
        // within one process TearDown removes the folder before the next test makes it again.
        folder = fs::path(testing::TempDir()) / ("host_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        options.headless = true;
        options.java = false;
        options.writableDir = (folder / "writable").string();
    }
    // The host goes first, while the director it works with is still set up. The globals are
    // restored because a test may have switched flags such as isWinQuickly, and the folder goes
    // last, when no host is left to write into it.
    void TearDown() override {
        game.reset();
        engine::Director::shared()->reset();
        resetConfigurationGlobals();
        fs::remove_all(folder);
    }

    // Builds the host from the options as they stand now. A failed start is noted but does not
    // stop the test, since a function that returns a value cannot use ASSERT. The assignment would
    // construct a new host before destroying the old one, so a test that starts twice must reset
    // game and the director first.
    host::GameHost& startHost() {
        game = std::make_unique<host::GameHost>(options);
        EXPECT_TRUE(game->start());
        return *game;
    }

    fs::path folder;
    host::HostOptions options;
    std::unique_ptr<host::GameHost> game;
};

TEST_F(HeadlessHost, RunsTheFramesAndWritesAScreenshotOfTheLast) {
    options.frames = 12;
    options.width = 240;
    options.height = 160;
    options.screenshotPath = (folder / "last.png").string();
    host::GameHost& host = startHost();
    EXPECT_TRUE(host.isHeadless());
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(host.framesRun(), 12u);
    // The run's time is counted in frames of 1/60 s, not by the wall clock: 12 frames are 0.2 s on
    // any machine.
    EXPECT_DOUBLE_EQ(host.runSeconds(), 12.0 / 60.0);

    engine::RefPtr<engine::Image> shot(engine::Image::create());
    ASSERT_TRUE(shot->initWithImageFile(options.screenshotPath));
    EXPECT_EQ(shot->getWidth(), 240);
    EXPECT_EQ(shot->getHeight(), 160);
    // Something was drawn: not every pixel is the black of the clear.
    bool drawn = false;
    for (std::size_t i = 0; i < shot->getDataLen() && !drawn; ++i) drawn = shot->getData()[i] > 16;
    EXPECT_TRUE(drawn);
}

TEST_F(HeadlessHost, WithoutAFrameCountHeadlessStopsAtItsDefault) {
    host::GameHost& host = startHost();
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(host.framesRun(), static_cast<unsigned long long>(host::kDefaultHeadlessFrames));
}

TEST_F(HeadlessHost, ScriptedTapsLandAtTheirDesignPointAndTime) {
    options.frames = 20;
    options.width = 480;  // half the design size: design points still come out as given
    options.height = 320;
    using Step = host::ScriptedInput;
    // The last two steps share the time 0.2 s, so both are due in the same frame.
    options.script = {Step::tap(0.1, {300, 500}), Step::back(0.2), Step::tap(0.2, {20, 30})};
    host::GameHost& host = startHost();
    RecordedInput recorder;
    EXPECT_EQ(host.run(), 0);

    ASSERT_EQ(recorder.touches.size(), 2u);
    EXPECT_NEAR(recorder.touches[0].location.x, 300, 0.01);
    EXPECT_NEAR(recorder.touches[0].location.y, 500, 0.01);
    EXPECT_NEAR(recorder.touches[1].location.x, 20, 0.01);
    EXPECT_NEAR(recorder.touches[1].location.y, 30, 0.01);
    // 0.1 s is reached after 6 frames of 1/60 s: the tap arrives in the 7th frame.
    EXPECT_EQ(recorder.touches[0].frame, 7u);
    // 0.2 s is 12 frames, so the tap and the back key both arrive in the 13th.
    EXPECT_EQ(recorder.touches[1].frame, 13u);
    ASSERT_EQ(recorder.backs.size(), 1u);
    EXPECT_EQ(recorder.backs[0], 13u);
}

TEST_F(HeadlessHost, TheGameStartsWithTheSplashAndReachesTheMainMenu) {
    // Half a second, short enough that the splash is still up; the 400 frames of the second run
    // are about 6.7 s and start from the splash again.
    options.frames = 30;
    host::GameHost& host = startHost();
    EXPECT_EQ(host.run(), 0);
    EXPECT_TRUE(onStage<PlayFakeScreen>());
    // No game server answers at the default address: the menu opens offline.
    options.frames = 400;
    // The director is shared and still holds the first run's scene, so it is reset between the two
    // hosts. From here on the first host reference is dead, which is why the second has a name of
    // its own.
    game.reset();
    engine::Director::shared()->reset();
    host::GameHost& again = startHost();
    EXPECT_EQ(again.run(), 0);
    EXPECT_TRUE(onStage<MainMenuLayer>());
}

TEST_F(HeadlessHost, UntilASceneEndsTheRunAtTheFrameThatShowsItAndFailsWhenNoneCame) {
    options.frames = 100;
    options.untilScene = "PlayFakeScreen";
    host::GameHost& host = startHost();
    EXPECT_EQ(host.run(), 0);
    EXPECT_TRUE(onStage<PlayFakeScreen>());
    // The run may take 100 frames, so a count below 5 shows that the scene ended it and not the
    // limit.
    EXPECT_LT(host.framesRun(), 5u) << "the splash is the first screen";

    options.frames = 20;
    options.untilScene = "NoSuchLayer";
    game.reset();
    engine::Director::shared()->reset();
    host::GameHost& again = startHost();
    // With no such screen, all 20 frames are played and the run then reports failure through its
    // result.
    EXPECT_EQ(again.run(), 1);
    EXPECT_EQ(again.framesRun(), 20u);
}

TEST_F(HeadlessHost, TheCommandLineSettingsReachTheGame) {
    options.frames = 30;
    options.seed = 1234;
    options.clockStart = 1700000000;
    options.isTestServer = options.isOpenAllLevel = options.isWinQuickly = true;
    options.serverHost = "game.example";
    options.testServerHost = "test.example";
    host::GameHost& host = startHost();
    EXPECT_TRUE(isTestServer);
    EXPECT_TRUE(isOpenAllLevel);
    EXPECT_TRUE(isWinQuickly);
    // The one flag the options did not switch on: the three others must not spill over into it.
    EXPECT_FALSE(isTestMode);
    // The script's path is appended to the server host, while the test server's host is kept bare.
    EXPECT_EQ(sCurServerUrl, "game.example/Rivenquest.php");
    EXPECT_EQ(sTestServerHost, "test.example");

    // No frame has run yet, so the game's clock stands exactly at clockStart.
    EXPECT_EQ(GameTools::secondsNow(), 1700000000);
    EXPECT_EQ(host.run(), 0);
    GameTools::ClockReading now = GameTools::clockNow();
    EXPECT_EQ(now.seconds, 1700000000) << "30 frames are half a second";
    // The clock moves with the frames: 30/60 s is 500000 microseconds. The tolerance of one leaves
    // room for rounding.
    EXPECT_NEAR(double(now.microseconds), 500000.0, 1.0);

    // The fixed seed makes every reseed repeat the same draws.
    GameTools::resetRandomSeed();
    const long first = lrand48();
    GameTools::resetRandomSeed();
    EXPECT_EQ(lrand48(), first);
    // The seed is a setting of the whole process, so it is cleared for the tests that run later.
    GameTools::clearFixedRandomSeed();
}

TEST_F(HeadlessHost, FocusLossAndReturnAreTheBackgroundAndForegroundCallbacks) {
    host::GameHost& host = startHost();
    engine::Director* director = engine::Director::shared();
    using Kind = host::HostEvent::Kind;
    host.handle({Kind::EnterForeground, {}});  // the window's first focus is no return
    EXPECT_FALSE(director->isPaused());
    host.handle({Kind::EnterBackground, {}});
    EXPECT_TRUE(director->isPaused());
    // A second loss of focus while already paused must not count twice: the single return below is
    // enough to resume.
    host.handle({Kind::EnterBackground, {}});
    host.handle({Kind::EnterForeground, {}});
    EXPECT_FALSE(director->isPaused());
}

TEST_F(HeadlessHost, TypedTextAndBackspaceReachTheFieldOnTheKeyboard) {
    host::GameHost& host = startHost();
    using Kind = host::HostEvent::Kind;
    engine::TextField* field = engine::TextField::create("_", "Helvetica", 20);
    ASSERT_NE(field, nullptr);
    // The field is in no scene, so this reference is what keeps it alive for the test.
    const engine::RefPtr<engine::TextField> keep(field);
    // Text with no listener is dropped, not kept for later: the string checked below holds nothing
    // of it.
    host.handle({Kind::TextInput, {}, "lost"});  // no field listens yet
    ASSERT_TRUE(field->attachWithIME());
    host.handle({Kind::TextInput, {}, "Ren"});
    host.handle({Kind::TextInput, {}, "é"});
    // The é is two bytes in UTF-8 and one backspace must take both; removing a single byte would
    // leave "Ren" with a broken character behind it.
    host.handle({Kind::DeleteBackward});
    EXPECT_EQ(field->getString(), "Ren");
    // Enter arrives as a newline and finishes the field, which lets go of the keyboard.
    host.handle({Kind::TextInput, {}, "\n"});
    EXPECT_FALSE(field->isAttachedWithIME());
}

TEST_F(HeadlessHost, AGraphicsResetRestartsNothingButTheTextures) {
    options.frames = 4;
    options.screenshotPath = (folder / "after_reset.png").string();
    host::GameHost& host = startHost();
    GameApplication* application = sharedGameApplication();
    ASSERT_NE(application, nullptr);
    const int width = devWidth;
    // Sent before the first frame, so the four frames and the screenshot that follow are drawn
    // with the textures restored. The same application pointer and the same devWidth show that the
    // game was not started anew.
    host.handle({host::HostEvent::Kind::GraphicsReset, {}});
    EXPECT_EQ(sharedGameApplication(), application);
    EXPECT_EQ(devWidth, width);
    EXPECT_EQ(host.run(), 0);
    EXPECT_TRUE(fs::exists(options.screenshotPath));
}

TEST_F(HeadlessHost, AScreenshotThatCannotBeWrittenFailsTheRun) {
    options.frames = 3;
    // Nothing creates the inner folder, so the frames run but the file cannot be opened, and that
    // alone must make the result nonzero.
    options.screenshotPath = (folder / "no-such-folder" / "shot.png").string();
    host::GameHost& host = startHost();
    EXPECT_NE(host.run(), 0);
}

// A script file's steps, as --script reads them; the run then ends with the script.
void useScript(host::HostOptions& options, const std::string& text) {
    std::string error;
    // A failed ASSERT in a helper leaves the helper, not the test: the test is marked failed but
    // goes on with whatever was parsed.
    ASSERT_TRUE(host::parseTapScript(text, options.script, error)) << error;
    // No file of this name is read, as the steps are already in options.script; the name marks the
    // run as one driven by a script file.
    options.scriptFile = "inline.taps";
}

TEST_F(HeadlessHost, AScriptWaitsForItsScreenAndEachStepForTheOneBefore) {
    const std::string shot = (folder / "step.png").string();
    useScript(options, "wait-for PlayFakeScreen 5\ntap-if NoSuchLayer 1 1\ntap 100 200\ntap-if PlayFakeScreen 300 400\n"
                       "wait 0.5\nback\nscreenshot " + shot);
    host::GameHost& host = startHost();
    RecordedInput recorder;
    EXPECT_EQ(host.run(), 0);

    ASSERT_EQ(recorder.touches.size(), 2u) << "a tap-if without its popup is no tap";
    EXPECT_NEAR(recorder.touches[1].location.x, 300, 0.01);
    EXPECT_EQ(recorder.touches[1].frame, recorder.touches[0].frame + 2) << "a tap is held for two frames";
    ASSERT_EQ(recorder.backs.size(), 1u);
    // With the first press in frame 3, the second comes in frame 5 and is released in 7; 0.5 s is
    // 30 frames, so the back key arrives in 37.
    EXPECT_EQ(recorder.backs[0], recorder.touches[1].frame + 2 + 30) << "the wait starts at the release";
    // The screenshot step after the back key costs no further frame.
    EXPECT_EQ(host.framesRun(), recorder.backs[0]) << "headless, the run ends with the script";
    engine::RefPtr<engine::Image> picture(engine::Image::create());
    EXPECT_TRUE(picture->initWithImageFile(shot));
}

TEST_F(HeadlessHost, AScreenThatNeverComesStopsTheScriptAndFailsTheRun) {
    useScript(options, "wait-for NoSuchLayer 0.5\ntap 1 1\n");
    host::GameHost& host = startHost();
    RecordedInput recorder;
    EXPECT_EQ(host.run(), 1);
    EXPECT_TRUE(recorder.touches.empty()) << "nothing after the failed wait is played";
    EXPECT_EQ(host.framesRun(), 31u) << "half a second of waiting, then the frame that gave up";
}

TEST_F(HeadlessHost, ADragPressesMovesTheFingerEachFrameAndReleasesAtItsEnd) {
    useScript(options, "wait-for PlayFakeScreen 5\ndrag 100 100 400 250 0.1\ntap 7 8\n");
    host::GameHost& host = startHost();
    FingerRecorder finger;
    EXPECT_EQ(host.run(), 0);

    // Checked before front() and the indexing below, which need the entries to exist.
    ASSERT_GE(finger.seen.size(), 5u);
    const auto& press = finger.seen.front();
    EXPECT_EQ(press.phase, 'b');
    EXPECT_NEAR(press.location.x, 100, 0.01);
    EXPECT_NEAR(press.location.y, 100, 0.01);
    // Six frames of 1/60 s: a move in each, along the line, the last at the end point.
    std::size_t i = 1;
    float lastX = press.location.x;
    // Stops at the first entry that is not a move, so i ends as the index of the release: the
    // press is at 0, the moves are at 1 to 6 and the release is at 7.
    for (; i < finger.seen.size() && finger.seen[i].phase == 'm'; ++i) {
        const auto& move = finger.seen[i];
        EXPECT_EQ(move.frame, press.frame + i) << i;
        EXPECT_GT(move.location.x, lastX) << i;
        // The line climbs 150 while it runs 300, hence the slope of 0.5: at x 200 the finger must
        // be at y 150.
        EXPECT_NEAR(move.location.y, 100 + (move.location.x - 100) * 0.5f, 0.01) << i;
        lastX = move.location.x;
    }
    EXPECT_EQ(i, 7u) << "moves in frames 1 to 6 after the press";
    // 7 + 3 makes ten entries, the tap's press at index 8 and its release at 9.
    ASSERT_EQ(finger.seen.size(), i + 3) << "the release, then the tap's press and release";
    EXPECT_NEAR(lastX, 400, 0.01);
    EXPECT_EQ(finger.seen[i].phase, 'e');
    EXPECT_NEAR(finger.seen[i].location.x, 400, 0.01);
    EXPECT_NEAR(finger.seen[i].location.y, 250, 0.01);
    // The release shares its frame with the last move, and the following tap's press falls in that
    // frame as well.
    EXPECT_EQ(finger.seen[i].frame, press.frame + 6);
    EXPECT_EQ(finger.seen[i + 1].phase, 'b') << "the next step waits for the release";
    EXPECT_NEAR(finger.seen[i + 1].location.x, 7, 0.01);
    EXPECT_EQ(finger.seen[i + 1].frame, press.frame + 6);
}

// Notes each piece of text a field is given, with its frame.
struct TypedRecorder : engine::TextFieldDelegate {
    std::vector<std::pair<std::string, unsigned long long>> pieces;
    // Returning false lets the field insert the text itself, so the recorder watches without
    // changing what is typed.
    bool onTextFieldInsertText(engine::TextField*, const char* text, int length) override {
        pieces.emplace_back(std::string(text, std::size_t(length)), engine::Director::shared()->getFrameCount());
        return false;
    }
};

TEST_F(HeadlessHost, ATypeStepTypesIntoTheListeningFieldAsTheKeyboardDoes) {
    useScript(options, "wait-for PlayFakeScreen 5\ntype Sir \u00e9\ntype Z\n");
    host::GameHost& host = startHost();
    engine::TextField* field = engine::TextField::create("_", "Helvetica", 20);
    ASSERT_NE(field, nullptr);
    const engine::RefPtr<engine::TextField> keep(field);
    TypedRecorder recorder;
    field->setDelegate(&recorder);
    // The field listens before the run begins, because the script types as soon as the splash is
    // up.
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_EQ(host.run(), 0);
    // The recorder is destroyed before keep lets go of the field, so the field must not be left
    // pointing at it.
    field->setDelegate(nullptr);
    EXPECT_EQ(field->getString(), "Sir \u00e9Z");
    EXPECT_TRUE(field->isAttachedWithIME()) << "typed text alone does not finish the field";
    // A key a frame, a character of two bytes as one key.
    const std::vector<std::string> keys{"S", "i", "r", " ", "\u00e9", "Z"};
    ASSERT_EQ(recorder.pieces.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(recorder.pieces[i].first, keys[i]) << i;
        // This holds across the two type steps as well: the Z comes one frame after the é, with no
        // gap between the steps.
        if (i > 0) {
            EXPECT_EQ(recorder.pieces[i].second, recorder.pieces[i - 1].second + 1) << i;
        }
    }
}

TEST_F(HeadlessHost, ATypeStepWithNoFieldListeningStopsTheScriptAtOnce) {
    // Ten thousand keys would take ten thousand frames if each were given to nobody.
    useScript(options, "wait-for PlayFakeScreen 5\ntype " + std::string(10000, 'x') + "\ntap 1 1\n");
    host::GameHost& host = startHost();
    RecordedInput recorder;
    EXPECT_EQ(host.run(), 1);
    EXPECT_TRUE(recorder.touches.empty()) << "nothing after the failed type is played";
    // The script gives up at the first key, so the run takes little more than the frames the
    // splash needs to appear.
    EXPECT_LT(host.framesRun(), 10u);
}

TEST_F(HeadlessHost, AFieldThatStopsListeningMidwayStopsTheScript) {
    useScript(options, "wait-for PlayFakeScreen 5\ntype abcdefgh\ntap 1 1\n");
    host::GameHost& host = startHost();
    engine::TextField* field = engine::TextField::create("_", "Helvetica", 20);
    ASSERT_NE(field, nullptr);
    const engine::RefPtr<engine::TextField> keep(field);
    // The field goes away (its dialog closed) after the third key.
    struct Closer : engine::TextFieldDelegate {
        engine::TextField* field = nullptr;
        int keys = 0;
        bool onTextFieldInsertText(engine::TextField*, const char*, int) override {
            // Detaching inside the callback does not undo the key in hand: false is still
            // returned, so the "c" is inserted, and it is the fourth key that finds nobody
            // listening.
            if (++keys == 3) field->detachWithIME();
            return false;
        }
    } closer;
    closer.field = field;
    field->setDelegate(&closer);
    ASSERT_TRUE(field->attachWithIME());
    RecordedInput recorder;
    EXPECT_EQ(host.run(), 1);
    field->setDelegate(nullptr);
    // Three keys arrived and the other five were not delivered; the tap after them is not played
    // either.
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_TRUE(recorder.touches.empty());
}

}  // namespace
