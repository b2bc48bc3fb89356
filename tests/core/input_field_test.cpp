/*
 * Pins the clock and the asset folder so that the name a new input field proposes can be worked
 * out by hand. Each call of nameAt sets the second the clock reports, builds a field and returns
 * its text. The names come from a plist that a test writes into a temporary folder, or leaves out
 * to see the suffix alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/ref.h"
#include "engine/resources/file_utils.h"
#include "src/core/game_tools_random.h"
#include "src/core/input_field.h"
#include "temp_folder.h"

namespace {

std::time_t fixedSeconds = 0;
GameTools::ClockReading fixedClock() { return {fixedSeconds, 0}; }

class TestNames : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.path());
        GameTools::setClock(fixedClock);
    }
    void TearDown() override {
        // Clock and asset root outlive a single test, so both are put back here for whatever runs
        // next.
        GameTools::setClock(nullptr);
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
        engine::AutoreleasePool::current().drain();
    }
    void writeNames(const std::string& items) {
        assets_.write("word/testNames.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>names</key><array>" +
                                                  items + "</array></dict></plist>");
    }
    std::string nameAt(std::time_t seconds) {
        fixedSeconds = seconds;
        std::unique_ptr<GameTools::InputField> field(GameTools::InputField::buildInputField());
        EXPECT_EQ(field->getState(), GameTools::InputField::kEntered);
        return field->getText();
    }

    TempFolder assets_;
    std::string previousRoot_;
};

TEST_F(TestNames, TheClockPicksTheNameAndTheSuffix) {
    writeNames("<string>Ann</string><string>Bo</string><string>Cy</string>");
    EXPECT_EQ(nameAt(3002), "Cy2");     // 3002 = 3 x 1000 + 2, the third name
    EXPECT_EQ(nameAt(1007), "Cy7");     // 1007 % 3 = 2, suffix of one digit
    EXPECT_EQ(nameAt(3000), "Ann0");    // suffix 0
    // 123457 % 3 = 1 picks the second name, and 123457 % 1000 = 457 is the suffix.
    EXPECT_EQ(nameAt(123457), "Bo457");
}

TEST_F(TestNames, WithoutNamesTheSuffixStandsAlone) {
    EXPECT_EQ(nameAt(42), "42");  // no file
    writeNames("");
    // An empty array acts like a missing file: 1042 % 1000 = 42 with no name before it.
    EXPECT_EQ(nameAt(1042), "42");
    EXPECT_EQ(GameTools::DummyInputField::sNameMetaData, "word/testNames.plist");
}

}  // namespace
