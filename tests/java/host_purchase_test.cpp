// A purchase on the desktop: the game calls Java's buyItem, and the host's frames bring the
// store's answer back on the GL thread.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "host/game_host.h"
#include "src/core/configuration.h"
#include "tests/java/test_java_vm.h"

namespace {

namespace fs = std::filesystem;

TEST(HostPurchase, TheStoresAnswerArrivesOnTheNextFrame) {
    ASSERT_NE(testEnv(), nullptr);
    nativeCalls() = {};
    const fs::path folder = fs::path(testing::TempDir()) / ("purchase_" + std::to_string(::getpid()));
    {
        host::HostOptions options;
        options.headless = true;
        options.frames = 2;
        options.writableDir = (folder / "writable").string();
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
    engine::Director::shared()->reset();
    resetConfigurationGlobals();
    fs::remove_all(folder);
}

}  // namespace
