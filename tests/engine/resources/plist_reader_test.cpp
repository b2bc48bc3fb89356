/*
 * Checks the plist reader on fixture files and on XML held in memory. Good input becomes nested
 * dictionaries and arrays whose leaves are texts, converted to numbers only on request. Bad input
 * has to give a null result and a log line naming its source. An autorelease pool around each test
 * takes the objects made in it.
 */
#include "engine/resources/plist_reader.h"

#include <gtest/gtest.h>

#include "engine/base/string_object.h"
#include "engine/resources/file_utils.h"
#include "tests/engine/resources/log_capture.h"

namespace {

using namespace engine;

const std::string kFixtures = std::string(RQ_TEST_FIXTURES) + "/engine/resources/";

class PlistReaderTest : public ::testing::Test {
protected:
    void SetUp() override { AutoreleasePool::push(); }
    void TearDown() override { AutoreleasePool::pop(); }
};

TEST_F(PlistReaderTest, LeavesAreTextsAndKeysComeInByteOrder) {
    Dictionary* root = plist::dictionaryWithContentsOfFile(kFixtures + "ui_script.plist");
    ASSERT_NE(root, nullptr);
    // Keys sort as bytes, not as numbers: "10" comes before "2" because its first character is
    // smaller.
    EXPECT_EQ(root->allKeys(), (std::vector<std::string>{"1", "10", "2"}));
    EXPECT_EQ(root->textForKey("1"), "a<b");

    Dictionary* sprite = root->dictionaryForKey("2");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->textForKey("fileName"), "UIImages/a b.png");
    EXPECT_EQ(sprite->textForKey("x"), "120");
    // The final zero survives because the leaf is kept as written and not parsed as a number.
    EXPECT_EQ(sprite->textForKey("scale"), "0.50");
    EXPECT_EQ(sprite->textForKey("visible"), "1");
    EXPECT_EQ(sprite->textForKey("flipX"), "0");

    Array* list = root->objectAs<Array>("10");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4u);
    EXPECT_EQ(list->objectAs<String>(0)->getString(), "确定");
    // An empty leaf still takes its place in the array, so later indexes do not shift.
    EXPECT_EQ(list->objectAs<String>(1)->getString(), "");
    // Spaces at both ends are kept and escaped characters are decoded.
    EXPECT_EQ(list->objectAs<String>(2)->getString(), "  spaced & <kept>  ");
    Array* nested = list->objectAs<Array>(3);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->objectAs<String>(0)->intValue(), -3);
}

TEST_F(PlistReaderTest, RootArrayAndRepeatedKeys) {
    Array* names = plist::arrayWithContentsOfFile(kFixtures + "names_array.plist");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->count(), 2u);
    // Asking for the wrong kind of root gives null, not an empty dictionary.
    EXPECT_EQ(plist::dictionaryWithContentsOfFile(kFixtures + "names_array.plist"), nullptr);

    // A bare dict is accepted without the plist element around it, and the later value of a
    // repeated key replaces the earlier one.
    Dictionary* repeated = plist::dictionaryWithData("<dict><key>k</key><string>a</string><key>k</key><string>b</string></dict>");
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->textForKey("k"), "b");
}

TEST_F(PlistReaderTest, RelativePathsResolveBelowTheAssetRoot) {
    FileUtils& files = FileUtils::getInstance();
    // The root belongs to a shared instance, so it is saved here and put back for the tests that
    // follow.
    const std::string previous = files.getAssetRoot();
    files.setAssetRoot(kFixtures);
    EXPECT_NE(plist::dictionaryWithContentsOfFile("ui_script.plist"), nullptr);
    files.setAssetRoot(previous);
}

TEST_F(PlistReaderTest, RefusesBadFilesWithALogLine) {
    const struct {
        const char* what;
        const char* file;
    } files[] = {
        {"missing file", "no_such.plist"},
        {"truncated", "truncated.plist"},
        {"entity expansion", "entity_bomb.plist"},
        {"external entity", "external_entity.plist"},
    };
    // Documents that rely on entity expansion or an external entity are refused outright, just
    // like missing or truncated ones.
    for (const auto& c : files) {
        testing_support::LogCapture log;
        EXPECT_EQ(plist::dictionaryWithContentsOfFile(kFixtures + c.file), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.file)) << c.what;
    }
}

// A fault anywhere refuses the whole document: in the nested case the inner dict lacks a value,
// yet the outer one is not returned in part.
TEST_F(PlistReaderTest, RefusesMalformedStructure) {
    const struct {
        const char* what;
        const char* xml;
    } cases[] = {
        {"empty text", ""},
        {"not XML", "just words"},
        {"value without key", "<dict><string>a</string></dict>"},
        {"key without value", "<dict><key>a</key></dict>"},
        {"unknown element", "<dict><key>a</key><banana/></dict>"},
        {"element inside a leaf", "<dict><key>a</key><string><b/></string></dict>"},
        {"two root values", "<plist><dict/><dict/></plist>"},
        {"stray text in dict", "<dict>words<key>a</key><string/></dict>"},
        {"nested error", "<dict><key>a</key><array><dict><key>b</key></dict></array></dict>"},
        {"undeclared entity", "<dict><key>a</key><string>&nope;</string></dict>"},
    };
    for (const auto& c : cases) {
        testing_support::LogCapture log;
        // The description doubles as the source name, so the log check shows that the line belongs
        // to this very case.
        EXPECT_EQ(plist::dictionaryWithData(c.xml, c.what), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.what)) << c.what;
    }
}

}  // namespace
