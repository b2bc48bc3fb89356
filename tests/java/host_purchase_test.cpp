// The host with the Java side: a purchase the game starts is answered on the host's frames (on
// the GL thread), and the game's request to end the process ends the host's run.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "engine/jni/platform_calls.h"
#include "host/game_host.h"
#include "src/core/configuration.h"
#include "tests/java/test_java_vm.h"

namespace {

namespace fs = std::filesystem;

class HostWithJava : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testEnv(), nullptr);
        nativeCalls() = {};
        folder = fs::path(testing::TempDir()) / ("host_java_" + std::to_string(::getpid()));
        options.headless = true;
        options.writableDir = (folder / "writable").string();
    }
    void TearDown() override {
        engine::Director::shared()->reset();
        resetConfigurationGlobals();
        fs::remove_all(folder);
    }

    fs::path folder;
    host::HostOptions options;
};

TEST_F(HostWithJava, TheStoresAnswerArrivesOnTheNextFrame) {
    options.frames = 2;
    {
        host::GameHost game(options);  // shares the test's VM: a process has only one
        ASSERT_TRUE(game.start());

        setJavaProperty("dunevar.purchase", "succeed");
        ASSERT_TRUE(engine::jni::callStaticVoidMethod("com/zandrikos/dunevar/vostrelundAdr", "buyItem",
                                                      "(IIILjava/lang/String;)V", 7, 1000, 3, "Aldric"));
        EXPECT_TRUE(nativeCalls().buySucceeded.empty()) << "not while the game's call is still running";
        EXPECT_EQ(game.run(), 0);
        ASSERT_EQ(nativeCalls().buySucceeded.size(), 1u);
        EXPECT_EQ(nativeCalls().buySucceeded[0], std::make_pair(7, 1000));
    }
}

TEST_F(HostWithJava, TheGamesRequestToEndTheProcessEndsTheRun) {
    options.frames = 100;
    host::GameHost game(options);
    ASSERT_TRUE(game.start());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(engine::jni::terminateProcess());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Main.terminateProcess"), std::string::npos);
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(game.framesRun(), 1u);
}

}  // namespace
