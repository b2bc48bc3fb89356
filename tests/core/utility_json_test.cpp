/*
 * Covers the JSON files that stand beside a save: where they are placed, how they are written,
 * emptied and read back, and what damaged input gives. The fixture points the engine's file paths
 * at two temporary folders, one writable and one for assets, and collects log lines so that tests
 * can tell a reported failure from a silent one. The tests at the end need no files and check
 * value conversion, debug output and a built-in description.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"
#include "src/core/links/links.h"
#include "src/core/utility_json.h"
#include "temp_folder.h"

namespace {

// Binary mode keeps every byte as it is on disk. A file that cannot be opened also gives an empty
// string, so tests that need to tell missing from empty ask for existence as well.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class JsonSideFiles : public ::testing::Test {
protected:
    // The file paths belong to a singleton, so the old ones are kept here and put back in
    // TearDown.
    void SetUp() override {
        previousWritable_ = engine::FileUtils::getInstance().getWritablePath();
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setWritablePath(writable_.path());
        engine::FileUtils::getInstance().setAssetRoot(assets_.path());
        sCurRecordFile = "a_file_android_0_1";
        // The save store is not linked in here; its stand-in's notice is no failure notice.
        engine::setLogSink(
            [](const std::string& line, void* lines) {
                // The sink gets log_ as an untyped pointer and casts it back. rfind with position
                // 0 matches only at the start of the line, which makes this a prefix test.
                if (line.rfind("link stand-in:", 0) != 0) static_cast<std::vector<std::string>*>(lines)->push_back(line);
            },
            &log_);
    }
    void TearDown() override {
        // The sink is removed first because it writes to log_, which dies with the fixture.
        engine::setLogSink(nullptr, nullptr);
        sCurRecordFile.clear();
        // A freshly made SaveLinks supplies the default for this link, undoing what a test has put
        // there.
        saveLinks().saveStoreWorkFilePath = SaveLinks{}.saveStoreWorkFilePath;
        engine::FileUtils::getInstance().setWritablePath(previousWritable_);
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }
    // The name is appended directly to the work file's path, without a separator: "ComMisc.json"
    // becomes "a_file_android_0_1_tmpComMisc.json".
    std::string besideSave(const std::string& name) const { return writable_.file("a_file_android_0_1_tmp" + name); }

    TempFolder writable_;
    TempFolder assets_;
    std::string previousWritable_;
    std::string previousRoot_;
    std::vector<std::string> log_;
};

TEST_F(JsonSideFiles, WritesBesideTheCurrentSave) {
    json::Object object;
    object["update"] = json::Boolean(true);
    Utility::writeJsonToFile(object, "ComMisc.json");
    EXPECT_EQ(readFile(besideSave("ComMisc.json")), "{\"update\" : true}");
    // The flag true reads beside the save; false reads from the assets.
    const json::Object back = Utility::getJsonObject("ComMisc.json", true);
    EXPECT_EQ(back, object);
}

TEST_F(JsonSideFiles, TheSaveStoreDecidesThePathWhenLinked) {
    // The link supplies the whole prefix, so it wins over sCurRecordFile: "other_tmp" plus
    // "Comchan.json".
    saveLinks().saveStoreWorkFilePath = [] { return engine::FileUtils::getInstance().getWritablePath() + "other_tmp"; };
    Utility::removeFileContent("Comchan.json");
    EXPECT_TRUE(std::filesystem::exists(writable_.file("other_tmpComchan.json")));
}

TEST_F(JsonSideFiles, WithNoSaveOpenNothingIsWrittenIntoTheCurrentFolder) {
    // An empty prefix would leave just the bare file name, which the system resolves against the
    // current folder. The test therefore moves into a folder of its own and puts a file there as
    // bait.
    saveLinks().saveStoreWorkFilePath = [] { return std::string(); };
    TempFolder current;
    current.write("ComMisc.json", "{\"update\" : true}");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(current.path());
    json::Object object;
    object["update"] = json::Boolean(false);
    Utility::writeJsonToFile(object, "npcDefeated.json");
    Utility::removeFileContent("ComMisc.json");
    const json::Object read = Utility::getJsonObject("ComMisc.json", true);
    // The current folder belongs to the whole process, so it is restored before any check can end
    // the test and before the temporary folder is removed.
    std::filesystem::current_path(before);

    EXPECT_FALSE(std::filesystem::exists(current.file("npcDefeated.json")));
    EXPECT_EQ(readFile(current.file("ComMisc.json")), "{\"update\" : true}") << "a stray file is neither emptied";
    EXPECT_TRUE(read.empty()) << "nor read as the save's";
    EXPECT_TRUE(std::filesystem::is_empty(writable_.path()));
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_NE(log_[0].find("npcDefeated.json"), std::string::npos) << log_[0];
}

TEST_F(JsonSideFiles, RemoveFileContentLeavesAnEmptyFile) {
    // The old content must be gone afterwards, while the file itself stays.
    writable_.write("a_file_android_0_1_tmpComPlay.json", "{\"a\" : \"1\"}");
    Utility::removeFileContent("ComPlay.json");
    Utility::removeFileContent("npcDefeated.json");  // missing: created empty
    EXPECT_EQ(readFile(besideSave("ComPlay.json")), "");
    EXPECT_TRUE(std::filesystem::exists(besideSave("npcDefeated.json")));
    EXPECT_EQ(readFile(besideSave("npcDefeated.json")), "");
}

TEST_F(JsonSideFiles, UnreadableFilesGiveWhatCouldBeRead) {
    writable_.write("a_file_android_0_1_tmpempty.json", "");
    writable_.write("a_file_android_0_1_tmpbroken.json", "{\"a\" : \"1\", \"b\" : [1,");
    writable_.write("a_file_android_0_1_tmptrailing.json", "{\"a\" : \"1\"} trailing");
    writable_.write("a_file_android_0_1_tmparray.json", "[1, 2]");

    EXPECT_EQ(Utility::getJsonObject("missing.json", true).size(), 0u);
    EXPECT_EQ(Utility::getJsonObject("empty.json", true).size(), 0u);
    EXPECT_EQ(Utility::getJsonObject("array.json", true).size(), 0u);
    // Reading stops at the unfinished array, so "a", which was complete by then, is kept and "b"
    // is not.
    const json::Object broken = Utility::getJsonObject("broken.json", true);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken["a"].as<json::String>().value(), "1");
    // Text after the closing brace does not spoil the object before it.
    const json::Object trailing = Utility::getJsonObject("trailing.json", true);
    ASSERT_EQ(trailing.size(), 1u);
    EXPECT_EQ(trailing["a"].as<json::String>().value(), "1");
    // The engine's failure notice stays off for these probes, and is on again afterwards.
    EXPECT_TRUE(log_.empty()) << log_.front();
    EXPECT_TRUE(engine::FileUtils::getInstance().isPopupNotify());
}

TEST_F(JsonSideFiles, AssetsAreReadByTheirPath) {
    assets_.write("UI/uiScript/arena.json", "{\"rank\" : \"7\"}");
    const json::Object object = Utility::getJsonObject("UI/uiScript/arena.json", false);
    EXPECT_EQ(Utility::getIntFromJsonString(object["rank"]), 7);
}

// A number element gives 0 even when it holds 42, since only strings are converted. "12abc" gives
// its leading digits, 12, and an empty string gives 0.
TEST(JsonValues, OnlyStringsReadAsNumbers) {
    struct Case {
        json::UnknownElement element;
        int value;
    } cases[] = {
        {json::String("42"), 42}, {json::Number(42), 0},   {json::String("12abc"), 12},
        {json::String(""), 0},    {json::Boolean(true), 0}, {json::Null(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::getIntFromJsonString(c.element), c.value);
}

TEST(JsonValues, DebugPrintGoesToStandardOutput) {
    json::Object object;
    object["k"] = "v";
    ::testing::internal::CaptureStdout();
    Utility::printdebugJson(object);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "{\"k\" : \"v\"}\n");
}

}  // namespace

#include "src/core/utility_keys.h"

namespace {

// Ties the text to the key constants: the object under "null" must hold sMode with the value
// sMode_adjoin, so changing one of them alone fails here.
TEST(JsonValues, ThePlaceholderDescriptionParses) {
    json::Object descriptions;
    json::Reader::read(descriptions, Utility::sNULLObjectStr);
    ASSERT_EQ(descriptions.size(), 1u);
    const json::Object& placeholder = descriptions["null"].as<json::Object>();
    ASSERT_EQ(placeholder.size(), 1u);
    EXPECT_EQ(placeholder[Utility::sMode].as<json::String>().value(), Utility::sMode_adjoin);
}

}  // namespace
