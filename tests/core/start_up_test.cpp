/*
 * Drives the application from its native entry points through launch, background and foreground
 * changes, and destruction, without a device. Link slots and the log sink are replaced by
 * functions that append to shared lists, so both the calls and their order can be compared. The
 * fixture starts each start-up test with a reset director, reset globals and a scene factory that
 * counts its calls. The JNI tests at the end stand outside that fixture and use a hand-made
 * environment instead.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/game_application.h"
#include "src/core/links/links.h"
#include "src/core/native_entry.h"
#include "src/core/word_cache.h"

extern "C" {
// Declared by hand, as the Java side finds these functions by name. With C linkage the linker
// doesn't compare parameter lists, so a signature changed in the implementation has to be changed
// here as well.
jint JNI_OnLoad(JavaVM* vm, void* reserved);
void Java_com_zandrikos_dunevar_Main_nativeBuyFailed(JNIEnv*, jclass);
void Java_com_zandrikos_dunevar_Main_nativeBuySucceed(JNIEnv*, jclass, jint, jint);
void Java_com_zandrikos_dunevar_vostrelundAdr_nativeSetDeviceInfo(JNIEnv*, jclass, jstring, jstring);
}

namespace {

// Kept at namespace scope because the recording lambdas capture nothing and so can't reach a
// fixture member.
std::vector<std::string> events;
int scenesMade = 0;

engine::Scene* firstScene() {
    ++scenesMade;
    return engine::Scene::create();
}

// The order in TearDown matters. The sink goes first, so clean-up messages are not recorded, and
// the application is destroyed while the links are still filled, because its destruction calls the
// purge slots. The autorelease pool is drained last, after the director has been reset.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared()->reset();
        resetConfigurationGlobals();
        events.clear();
        scenesMade = 0;
        clearLinks();
        frontScreenLinks().firstScene = firstScene;
        engine::setLogSink([](const std::string& line, void*) { events.push_back("log " + line); }, nullptr);
    }
    void TearDown() override {
        engine::setLogSink(nullptr, nullptr);
        destroyGameApplication();
        clearLinks();
        engine::Director::shared()->reset();
        resetConfigurationGlobals();
        engine::AutoreleasePool::current().drain();
    }
};

TEST_F(StartUp, TheFirstCallMeasuresTheSurfaceAndLaunches) {
    nativeInit(1920, 1080);
    EXPECT_EQ(devWidth, 1920);
    EXPECT_EQ(devHeight, 1080);
    // Each scale is the surface size divided by the 960 x 640 design size: 1920 / 960 = 2 and 1080
    // / 640 = 1.6875. devScale takes the smaller of the two, so content scaled by it fits both
    // ways.
    EXPECT_EQ(devScaleX, 2.0f);
    EXPECT_EQ(devScaleY, 1.6875f);
    EXPECT_EQ(devScale, 1.6875f);
    EXPECT_EQ(events, (std::vector<std::string>{"log tobrenk Width:1920 Height:1080"}));

    engine::Director* director = engine::Director::shared();
    ASSERT_NE(director->getGLView(), nullptr);
    // Layout works in design points, so the window size stays 960 x 640 whatever the surface
    // measures.
    EXPECT_EQ(director->getWinSize(), (engine::Size{960, 640}));
    ASSERT_NE(sharedGameApplication(), nullptr);
    EXPECT_TRUE(sharedGameApplication()->isLaunched());
    EXPECT_EQ(iPlatfrom, 0);
    EXPECT_EQ(g_iPlayVideoState, 0);
    EXPECT_EQ(fontSize, 28);  // 960 points is a wide window
    // The font tables double along with the single sizes: the start value 23 becomes 46, and 25
    // becomes 50.
    EXPECT_EQ(custom_font_size[7], 46);
    EXPECT_EQ(iFontSize[50], 50);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(scenesMade, 1);
    // The running scene is looked at after one step of the director, while the factory had already
    // been called during launch.
    director->step(0);
    EXPECT_NE(director->getRunningScene(), nullptr);
}

TEST_F(StartUp, ALaterCallOnlyRestoresTheGraphicsState) {
    nativeInit(960, 640);
    EXPECT_EQ(devScaleX, 1.0f);
    EXPECT_EQ(devScaleY, 1.0f);
    EXPECT_EQ(devScale, 1.0f);
    GameApplication* first = sharedGameApplication();
    const unsigned defaults = engine::Director::shared()->getGLDefaultsApplied();
    // Drops the size message of the first call, so that the empty list below speaks for the second
    // call alone.
    events.clear();

    // Measuring again would give a width of 1920 and a scale of 2. The old values staying in place
    // shows that a later call leaves the layout as it was, and the counter below shows that it
    // applies the graphics defaults one more time.
    nativeInit(1920, 1280);
    EXPECT_EQ(sharedGameApplication(), first);
    EXPECT_EQ(scenesMade, 1);
    EXPECT_EQ(devWidth, 960);
    EXPECT_EQ(devScaleX, 1.0f);
    EXPECT_EQ(fontSize, 28);  // doubled once only
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(engine::Director::shared()->getGLDefaultsApplied(), defaults + 1);
}

TEST_F(StartUp, FontsDoubleOnlyAboveSevenHundredPoints) {
    // Tries both sides of the limit: 700 keeps the normal sizes and 701 doubles them. Globals and
    // director are reset in each pass, otherwise sizes doubled in one pass would carry over to the
    // next.
    for (float width : {700.0f, 701.0f}) {
        resetConfigurationGlobals();
        engine::Director::shared()->reset();
        // The view has to exist before start(), because the window width decides whether the fonts
        // double.
        engine::Director::shared()->setGLView(std::make_unique<engine::GLView>(engine::Size{width, 640}, engine::Size{width, 640}));
        GameApplication application;
        ASSERT_TRUE(application.start());
        EXPECT_EQ(fontSize, width > 700 ? 28 : 14) << width;
        EXPECT_EQ(bigFontSize, width > 700 ? 34 : 17) << width;
        EXPECT_EQ(smallFontSize, width > 700 ? 24 : 12) << width;
        // Doubling works on the stored, already rounded entry: index 3 holds 1 and becomes 2, not
        // 3.
        EXPECT_EQ(iFontSize[3], width > 700 ? 2 : 1) << width;
        application.launch();  // a second launch does not double again
        EXPECT_EQ(fontSize, width > 700 ? 28 : 14) << width;
    }
}

TEST_F(StartUp, BackgroundPausesTheDirectorAndTheMusic) {
    // The audio engine takes ownership through the unique_ptr below, and the plain pointer is kept
    // just to query the backend. It must not be used after setBackend(nullptr) at the end of the
    // test.
    auto* backend = new engine::RecordingAudioBackend();
    engine::AudioEngine::getInstance().setBackend(std::unique_ptr<engine::AudioBackend>(backend));
    nativeInit(960, 640);
    engine::AudioEngine::getInstance().playBackgroundMusic("sound/background/map.mp3", true);
    sharedGameApplication()->enterBackground();
    EXPECT_TRUE(engine::Director::shared()->isPaused());
    EXPECT_FALSE(backend->isMusicPlaying());
    sharedGameApplication()->enterForeground();
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    EXPECT_TRUE(backend->isMusicPlaying());
    engine::AudioEngine::getInstance().setBackend(nullptr);
}

TEST_F(StartUp, DestructionPurgesTheSingletonsInOrder) {
    // Each slot records its own name, so the list compared below gives the order of destruction.
    // Moving a purge step in the application means changing that list too.
    saveLinks().purgeSharedDataBase = [] { events.push_back("RQDataBase"); };
    presentationLinks().purgeActionManage = [] { events.push_back("RQActionManage"); };
    presentationLinks().purgeSharedActionAniCache = [] { events.push_back("RQActionAniCache"); };
    presentationLinks().purgeSharedActionScriptCache = [] { events.push_back("RQActionScriptCache"); };
    presentationLinks().purgesharedRQSpriteCache = [] {
        events.push_back("RQSpriteCache");
        // The word cache still holds its lists at this point.
        if (WordCache::sharedWordCache()->WordByName("marker")) events.push_back("words kept");
    };
    townLinks().deleteShopLists = [] { events.push_back("MapShopLayer"); };
    boardLinks().clearSaveEventData = [] { events.push_back("ChessBoard records"); };
    nativeInit(960, 640);
    engine::RefPtr<engine::Dictionary> words(engine::Dictionary::create());
    // Puts in a marker that can be looked up both during and after destruction, to show when the
    // word cache is emptied.
    WordCache::sharedWordCache()->addWord(words.get(), "marker");
    // Removes what the launch logged, so the exact comparison sees just the destruction.
    events.clear();
    destroyGameApplication();
    EXPECT_EQ(events, (std::vector<std::string>{"RQDataBase", "RQActionManage", "RQActionAniCache", "RQActionScriptCache",
                                                "RQSpriteCache", "words kept", "MapShopLayer", "ChessBoard records"}));
    EXPECT_EQ(sharedGameApplication(), nullptr);
    // The marker was still there while the sprite cache was being purged and is gone now, so the
    // words are dropped later than that step. TearDown destroys the application a second time,
    // which therefore has to be harmless when none exists.
    EXPECT_EQ(WordCache::sharedWordCache()->WordByName("marker"), nullptr);
}

// A JNI environment that only knows the two string calls the device-information entry makes;
// its "Java strings" are the C texts themselves.
std::vector<std::string> releasedTexts;
const char* JNICALL fakeGetStringUTFChars(JNIEnv*, jstring text, jboolean*) { return reinterpret_cast<const char*>(text); }
// Writes down each released text, so the test can check that every string obtained from the
// environment is given back.
void JNICALL fakeReleaseStringUTFChars(JNIEnv*, jstring, const char* chars) { releasedTexts.emplace_back(chars); }

TEST(JniEntries, LoadHookHandsOverTheVirtualMachine) {
    // An invented address that doesn't point to a machine. It works as long as the load hook
    // merely stores the pointer, and it is taken out again below so that no later code calls
    // through it.
    JavaVM* vm = reinterpret_cast<JavaVM*>(0x1234);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(engine::jni::getJavaVM(), vm);
    engine::jni::setJavaVM(nullptr);
}

std::vector<std::string> bridgeCalls;

TEST(JniEntries, PurchaseResultsAndDeviceDetailsGoToTheBridge) {
    bridgeCalls.clear();
    townLinks().buyFailed = [] { bridgeCalls.push_back("failed"); };
    townLinks().buySucceed = [](int tag, int diamonds) {
        bridgeCalls.push_back("succeed " + std::to_string(tag) + " " + std::to_string(diamonds));
    };
    townLinks().setDeviceInfo = [](const char* id, const char* mac) { bridgeCalls.push_back(std::string(id) + "|" + mac); };
    // Both purchase entries get a null environment, so they have to pass on their numbers without
    // making any JNI call.
    Java_com_zandrikos_dunevar_Main_nativeBuySucceed(nullptr, nullptr, 3, 300);
    Java_com_zandrikos_dunevar_Main_nativeBuyFailed(nullptr, nullptr);

    // The table starts zeroed and gets two functions. If the entry began to use another JNI call,
    // it would jump through a null pointer here, and the table would need that function as well.
    JNINativeInterface_ table{};
    table.GetStringUTFChars = fakeGetStringUTFChars;
    table.ReleaseStringUTFChars = fakeReleaseStringUTFChars;
    JNIEnv fakeEnv{};
    fakeEnv.functions = &table;
    JNIEnv* env = &fakeEnv;
    releasedTexts.clear();
    char id[] = "device-7";
    char mac[] = "aa:bb";
    Java_com_zandrikos_dunevar_vostrelundAdr_nativeSetDeviceInfo(env, nullptr, reinterpret_cast<jstring>(id), reinterpret_cast<jstring>(mac));
    EXPECT_EQ(bridgeCalls, (std::vector<std::string>{"succeed 3 300", "failed", "device-7|aa:bb"}));
    EXPECT_EQ(releasedTexts, (std::vector<std::string>{"device-7", "aa:bb"}));

    // Without a bridge linked in, the texts are still released.
    clearLinks();
    // Emptied after the first round, so the count of two belongs to the call without a bridge.
    // Releasing must not depend on whether somebody took the texts.
    releasedTexts.clear();
    Java_com_zandrikos_dunevar_vostrelundAdr_nativeSetDeviceInfo(env, nullptr, reinterpret_cast<jstring>(id), reinterpret_cast<jstring>(mac));
    EXPECT_EQ(releasedTexts.size(), 2u);
}

}  // namespace
