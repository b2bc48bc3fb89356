// The links' stand-ins: a slot nobody filled does its documented fallback and, in debug builds,
// says so once; clearLinks() brings every stand-in back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"
#include "src/core/links/links.h"

namespace {

// Clears the links and captures the log around each test, so a slot filled by one test can't leak
// into the next. The sink is a lambda without captures, so log_ reaches it through the untyped
// second argument. TearDown takes the sink away first, because a line logged after the fixture is
// gone would be pushed into a destroyed vector.
class StandIns : public ::testing::Test {
protected:
    void SetUp() override {
        clearLinks();
        engine::setLogSink([](const std::string& line, void* lines) { static_cast<std::vector<std::string>*>(lines)->push_back(line); },
                           &log_);
    }
    void TearDown() override {
        engine::setLogSink(nullptr, nullptr);
        clearLinks();
    }
    std::vector<std::string> log_;
};

TEST_F(StandIns, GiveThePlainFallbacks) {
    EXPECT_EQ(saveLinks().goldNum(), 0);
    EXPECT_EQ(saveLinks().jsonParse("word/a.json"), nullptr);
    EXPECT_EQ(saveLinks().currentHero(), nullptr);
    EXPECT_EQ(widgetLinks().createLabelPanel(100, 4), nullptr);
    EXPECT_EQ(frontScreenLinks().loadingScene(5, nullptr), nullptr);
    bool ran = false;
    saveLinks().runInSaveBatch([&ran] { ran = true; });
    EXPECT_TRUE(ran) << "without a game data the work runs at once";
    sCurRecordFile = "a_file_android_0_1";
    EXPECT_EQ(saveLinks().saveStoreWorkFilePath(),
              engine::FileUtils::getInstance().getWritablePath() + "a_file_android_0_1_tmp");
    sCurRecordFile.clear();
}

TEST_F(StandIns, SayOnceThatTheyStoodIn) {
    // Slots that nothing else of the core calls: the notice is once per process.
    hubScreenLinks().addUnLockSt(1, 7);
    // A repeat of the same slot adds no line, which is why three calls leave two entries in the
    // expected list.
    hubScreenLinks().addUnLockSt(1, 7);
    towerLinks().setTeachFinishFight(true);
#ifndef NDEBUG
    EXPECT_EQ(log_, (std::vector<std::string>{"link stand-in: HubScreenLinks.addUnLockSt has no provider",
                                              "link stand-in: TowerLinks.setTeachFinishFight has no provider"}));
#else
    EXPECT_TRUE(log_.empty());
#endif
}

TEST_F(StandIns, ClearingBringsThemBack) {
    saveLinks().goldNum = [] { return 7; };
    EXPECT_EQ(saveLinks().goldNum(), 7);
    clearLinks();
    EXPECT_EQ(saveLinks().goldNum(), 0);
    // Compares the slot itself with that of a newly made SaveLinks, so a different function that
    // happens to return 0 would not pass.
    EXPECT_EQ(saveLinks().goldNum, SaveLinks{}.goldNum);
}

}  // namespace
