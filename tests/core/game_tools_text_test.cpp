/*
 * Pins the exact results of the text helpers with tables of small inputs: splitting, cutting out
 * substrings, counting, replacing, and converting between text, numbers and points. The helpers
 * need no engine set-up, so each test stands alone. The splitters look alike but differ on empty
 * pieces, separators and brackets, and the tables fix those differences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/game_tools_text.h"

namespace {

using Pieces = std::vector<std::string>;

// Empty pieces survive at the front and in the middle, but a trailing separator adds none:
// "a,b,,c," gives four pieces, not five, and empty text gives no piece at all.
TEST(GameToolsSplit, SplitStringCutsAtTheSeparatorsFirstCharacter) {
    struct Case {
        const char* text;
        const char* separator;
        Pieces pieces;
    } cases[] = {
        {"a,b,,c,", ",", {"a", "b", "", "c"}},
        {",a", ",", {"", "a"}},
        {"", ",", {}},
        {"a;b,c", ";,", {"a", "b,c"}},  // only the first character counts
        {"3,0", ",", {"3", "0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameTools::splitString(c.text, c.separator), c.pieces) << c.text;
}

// Unlike splitString, a trailing separator yields a last empty piece and empty text yields one
// empty piece.
TEST(GameToolsSplit, SplitArgStringKeepsBraceGroups) {
    struct Case {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"1,{2,3},4", {"1", "{2,3}", "4"}},
        {"a,", {"a", ""}},
        {"", {""}},
        {"{1,2},{3,4}", {"{1,2}", "{3,4}"}},
        {"x,{1,2", {"x", "{1,2"}},  // an unclosed brace runs to the end
        {"1,{2,3", {"1", "{2,3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameTools::splitArgString(c.text, ","), c.pieces) << c.text;
    // Here the whole separator counts, so "::" is cut as a unit and leaves no empty piece between
    // the colons.
    EXPECT_EQ(GameTools::splitArgString("a::b", "::"), (Pieces{"a", "b"}));
}

// A semicolon inside parentheses does not cut. One that directly follows a cut stays with the next
// piece, so "a;;b" gives "a" and ";b".
TEST(GameToolsSplit, SplitStringSpecialHonoursParentheses) {
    struct Case {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"a;;b", {"a", ";b"}},
        {"MoveTo(1;2);Show()", {"MoveTo(1;2)", "Show()"}},
        {"a;b;", {"a", "b", ""}},
        {"", {""}},
        {"(;", {"(;"}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameTools::splitStringSpecial(c.text), c.pieces) << c.text;
}

TEST(GameToolsSplit, SplitStringByLengthCarriesTheColourCode) {
    const std::string code = "FF0000";
    // The 244 body bytes split as 100 + 100 + 44, and the six-byte colour code is repeated in
    // front of each chunk without counting towards the 100.
    const std::string piece = code + std::string(244, 'x');
    const Pieces chunks = GameTools::splitStringByLength(piece, "#");
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0], code + std::string(100, 'x'));
    EXPECT_EQ(chunks[1], code + std::string(100, 'x'));
    EXPECT_EQ(chunks[2], code + std::string(44, 'x'));

    // A short piece stays whole; a "$" in the first ten bytes makes the prefix nine bytes long.
    EXPECT_EQ(GameTools::splitStringByLength("abc#def", "#"), (Pieces{"abc", "def"}));
    // The nine-byte prefix "FF0000$20" is repeated whole, so 150 body bytes leave 50 for the
    // second chunk.
    const Pieces sized = GameTools::splitStringByLength("FF0000$20" + std::string(150, 'y'), "#");
    ASSERT_EQ(sized.size(), 2u);
    EXPECT_EQ(sized[1], "FF0000$20" + std::string(50, 'y'));
}

TEST(GameToolsSplit, SplitStringByLengthNeverCutsACharacter) {
    // 98 ASCII bytes then three-byte characters: the first chunk runs past 100 bytes to the
    // character boundary.
    std::string piece = "EDD488" + std::string(98, 'a');
    for (int i = 0; i < 40; ++i) piece += "\xE4\xB8\xAD";
    const Pieces chunks = GameTools::splitStringByLength(piece, "#");
    ASSERT_GE(chunks.size(), 2u);
    // After 98 ASCII bytes a cut at 100 would fall inside the first three-byte character, so the
    // chunk takes all of it: 98 + 3 = 101 body bytes after the prefix.
    EXPECT_EQ(chunks[0].size(), 6u + 98 + 3);
    std::string joined;
    for (const std::string& chunk : chunks) {
        EXPECT_EQ(chunk.substr(0, 6), "EDD488");
        const unsigned char first = static_cast<unsigned char>(chunk[6]);
        // UTF-8 continuation bytes have the form 10xxxxxx, so a chunk body starting with one would
        // mean a split character.
        EXPECT_NE(first & 0xC0, 0x80);
        joined += chunk.substr(6);
    }
    EXPECT_EQ("EDD488" + joined, piece);
}

TEST(GameToolsSubStr, Cases) {
    EXPECT_EQ(GameTools::getSubStr("x{1,2}y", "{", "}"), "1,2");
    EXPECT_EQ(GameTools::getSubStr("a}b{c", "{", "}"), "c");  // closing before opening
    EXPECT_EQ(GameTools::getSubStr("abc", "{", "}"), "");
    EXPECT_EQ(GameTools::getSubStr("{", "{", "}"), "");
    // This overload strips the outer braces first and then splits on commas, keeping the inner
    // group whole.
    EXPECT_EQ(GameTools::splitString("{3,{1,2},4}", "{", "}"), (Pieces{"3", "{1,2}", "4"}));

    // The flag picks the separator: false cuts after the first one, true after the last.
    EXPECT_EQ(GameTools::getSubStr("a/b/c", "/", false), "b/c");
    EXPECT_EQ(GameTools::getSubStr("a/b/c", "/", true), "c");
    EXPECT_EQ(GameTools::getSubStr("abc", "/", true), "");
    EXPECT_EQ(GameTools::getSubStr("abc/", "/", true), "");
    EXPECT_EQ(GameTools::getSubStr_endStr("name.png", ".", 0), "name");
    EXPECT_EQ(GameTools::getSubStr_endStr("name", ".", 0), "");
}

TEST(GameToolsText, CountAndReplace) {
    // Matches may overlap: "aa" is found in "aaa" at positions 0 and 1.
    EXPECT_EQ(GameTools::find_count_of("aaa", "aa"), 2);
    EXPECT_EQ(GameTools::find_count_of("(a(b))", "("), 2);
    EXPECT_EQ(GameTools::find_count_of("abc", ""), 0);
    EXPECT_EQ(GameTools::replaceString("@ and @", "@", "x"), "x and @");
    EXPECT_EQ(GameTools::replaceString("abc", "@", "x"), "abc");
}

TEST(GameToolsText, Conversions) {
    // Coordinates are truncated towards zero, so -3.9 becomes -3 and not -4.
    EXPECT_EQ(GameTools::pointToString({12.7f, -3.9f}), "{12,-3}");
    EXPECT_EQ(GameTools::pointFromString("{12.5,30}"), (engine::Point{12.5f, 30}));
    EXPECT_EQ(GameTools::pointFromString("10,20"), (engine::Point{0, 20}));  // first character dropped
    EXPECT_EQ(GameTools::pointFromString(""), (engine::Point{}));
    EXPECT_EQ(GameTools::pointFromString("{7}"), (engine::Point{7, 0}));
    // Each text is read up to its first non-digit after optional blanks and sign; text without a
    // number gives 0 and still keeps its place.
    EXPECT_EQ(GameTools::transToIntVector(Pieces{"3", "x", "12abc", " -4"}), (std::vector<int>{3, 0, 12, -4}));
    const int values[] = {5, 6, 7};
    EXPECT_EQ(GameTools::transToIntVector(values, 2), (std::vector<int>{5, 6}));
    EXPECT_TRUE(GameTools::transToIntVector(values, 0).empty());
    EXPECT_TRUE(GameTools::transToIntVector(values, -1).empty());
    EXPECT_EQ(GameTools::intToString(-42), "-42");
    EXPECT_EQ(GameTools::ConvertToString(true), "1");
    EXPECT_EQ(GameTools::ConvertToString(1.0f / 3), "0.333333");
    EXPECT_EQ(GameTools::ConvertToString(4000000000u), "4000000000");
    EXPECT_EQ(GameTools::getWord("clip", 5), "clip5");
    EXPECT_EQ(GameTools::getWord<const char*>("a", "b"), "ab");
    // A number too large for an int is clamped to the largest int instead of wrapping.
    EXPECT_EQ(GameTools::leadingInt("99999999999"), 2147483647);
}

}  // namespace
