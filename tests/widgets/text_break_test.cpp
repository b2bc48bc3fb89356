/*
 * Checks how breakText cuts a string into lines and how Utf8Chars finds character borders in
 * bytes. Widths come from a measuring function passed to breakText, here a fixed 10 px per
 * character, so expected breaks can be counted by hand and need no font. A table pins exact lines
 * for each rule. The later tests sweep widths, rules and odd font sizes and check what must hold
 * for every result: the lines join back into the input, and no character is cut in two.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "src/widgets/text_break.h"

namespace {

using widgets::BreakRule;
using widgets::breakText;

// Ten pixels per character, whatever its length in bytes; stray bytes count as characters.
float tenPerCharacter(std::string_view text) {
    // Counts the bytes that begin a character: continuation bytes report length 0 and add nothing,
    // so a three-byte character is 10 px wide, the same as "a".
    const widgets::Utf8Chars chars(text);
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (chars.lengthAt(i) != 0) width += 10;
    }
    return width;
}

// Relies on a lead byte without its continuation bytes reporting length 1. Only ASCII may have
// that length, so length 1 on a byte of 0x80 or more means a character was cut.
bool isValidUtf8(const std::string& text) {
    const widgets::Utf8Chars chars(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (chars.lengthAt(i) == 1 && byte >= 0x80) return false;  // a broken sequence
    }
    return true;
}

// Adds no separator, so equality with the input shows that breaking neither lost, added nor moved
// a byte.
std::string joined(const std::vector<std::string>& lines) {
    return std::accumulate(lines.begin(), lines.end(), std::string());
}

TEST(TextBreak, CharacterLengthsComeFromTheLeadByte) {
    // Byte offsets used below: a at 0, é at 1, 中 at 3, the emoji at 6 to 9, the lone lead byte at
    // 10 and z at 11.
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xE4z";  // a é 中 😀, a lone lead byte, z
    const widgets::Utf8Chars chars(text);
    EXPECT_EQ(chars.lengthAt(0), 1);
    EXPECT_EQ(chars.lengthAt(1), 2);
    EXPECT_EQ(chars.lengthAt(3), 3);
    EXPECT_EQ(chars.lengthAt(6), 4);
    // Byte 8 is inside the emoji, so no character starts there.
    EXPECT_EQ(chars.lengthAt(8), 0);
    EXPECT_EQ(chars.lengthAt(10), 1);  // no continuation bytes follow it
    // From the emoji's last byte the search goes back to its lead byte.
    EXPECT_EQ(chars.startOf(9), 6u);
    EXPECT_TRUE(chars.hasWideFrom(6));
    // Only the lone lead byte and z remain from here, and a broken byte does not count as wide.
    EXPECT_FALSE(chars.hasWideFrom(10));
}

TEST(TextBreak, Cases) {
    struct Case {
        const char* name;
        std::string text;
        // The first line has maxWidth - startX to fill. With x 50 and width 100 that is 50 px: "aa
        // bb" fills it exactly and its trailing space may stand past the edge.
        int startX, maxWidth, font;
        BreakRule rule;
        // True when the text has to leave the line already begun. "something" needs 90 px but x 40
        // leaves 60, so it moves down uncut.
        bool closesLine;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits: one line", "short", 0, 100, 20, BreakRule::Words, false, {"short"}},
        {"words break after the last space, which stays up", "one two three four", 0, 100, 20, BreakRule::Words,
         false, {"one two ", "three four"}},
        {"a word that does not fit after items moves whole", "something", 40, 100, 20, BreakRule::Words, true,
         {"something"}},
        {"the first line starts at x, the others at 0", "aa bb cc dd", 50, 100, 20, BreakRule::Words, false,
         {"aa bb ", "cc dd"}},
        {"one long word is cut where it stops fitting", "abcdefghijklmno", 0, 100, 20, BreakRule::Words, false,
         {"abcdefghij", "klmno"}},
        {"Chinese breaks after any character",
         "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94", 0, 30, 10, BreakRule::Words, false,
         {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89", "\xE5\x9B\x9B\xE4\xBA\x94"}},
        {"one Chinese character makes all of it cut at characters", "ab cd \xE4\xB8\x80", 0, 40, 10, BreakRule::Words,
         false, {"ab c", "d \xE4\xB8\x80"}},
        {"two-byte letters break like words", "\xC3\xA9t\xC3\xA9 \xC3\xA0 Paris", 0, 60, 20, BreakRule::Words, false,
         {"\xC3\xA9t\xC3\xA9 \xC3\xA0 ", "Paris"}},
        {"link text breaks after a space at the position", "ab cd ef", 0, 50, 20, BreakRule::PerPositionLinks, false,
         {"ab cd ", "ef"}},
        {"plain text before a link keeps a short word whole", "abcdefg hi", 0, 90, 20, BreakRule::PerPosition, false,
         {"abcdefg ", "hi"}},
    };
    for (const Case& c : cases) {
        const widgets::BrokenText broken = breakText(c.text, c.startX, c.maxWidth, c.font, c.rule, tenPerCharacter);
        EXPECT_EQ(broken.closeOpenLine, c.closesLine) << c.name;
        EXPECT_EQ(broken.lines, c.lines) << c.name;
    }
}

// The measuring function ignores the font size, so font 7 is set against characters that are
// really 10 px wide, and the sweep tries break positions all over the text.
TEST(TextBreak, NoCharacterIsSplitWhereverTheEstimateLands) {
    const std::string chinese = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD";
    const std::string emoji = "\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82 ok \xF0\x9F\x98\x83";
    for (const std::string& text : {chinese, emoji, std::string("x\xE4\xB8\x80y\xE4\xBA\x8Cz")}) {
        // Starts below the width of one character, where nothing fits, and ends at six characters.
        for (int maxWidth = 5; maxWidth <= 60; maxWidth += 5) {
            for (BreakRule rule : {BreakRule::Words, BreakRule::PerPosition, BreakRule::PerPositionLinks}) {
                const auto broken = breakText(text, 0, maxWidth, 7, rule, tenPerCharacter);
                EXPECT_EQ(joined(broken.lines), text) << maxWidth;
                for (const std::string& line : broken.lines) {
                    EXPECT_TRUE(isValidUtf8(line)) << maxWidth;
                }
            }
        }
    }
}

// A break loop that made no progress at these sizes would hang here instead of failing a check.
TEST(TextBreak, FontSizesBelowTwoStillEndAndKeepEveryLineWithinTheRoom) {
    for (int font : {0, 1, -4}) {
        const auto broken = breakText("alpha beta gamma delta", 0, 50, font, BreakRule::Words, tenPerCharacter);
        EXPECT_EQ(joined(broken.lines), "alpha beta gamma delta");
        // The last line is not measured. Writing i + 1 < size() avoids the unsigned wrap that
        // size() - 1 would have on an empty result.
        for (std::size_t i = 0; i + 1 < broken.lines.size(); ++i) {
            // The space a line breaks after may stand past the edge.
            std::string line = broken.lines[i];
            while (!line.empty() && line.back() == ' ') line.pop_back();
            EXPECT_LE(tenPerCharacter(line), 50.0f) << font;
        }
    }
}

// Each character is 10 px in a 5 px panel. It still has to be placed, or the loop could never move
// on.
TEST(TextBreak, ACharacterWiderThanThePanelTakesALineOfItsOwn) {
    const auto broken = breakText("\xE4\xB8\x80\xE4\xBA\x8C", 0, 5, 20, BreakRule::Words, tenPerCharacter);
    // The rest, empty at the end, is always the last line.
    EXPECT_EQ(broken.lines, (std::vector<std::string>{"\xE4\xB8\x80", "\xE4\xBA\x8C", ""}));
}

}  // namespace
