/*
 * Checks the path from a font name to drawn text: the registry picks a font file, the layout
 * measures and breaks lines, and rendering turns them into an image. Many expected values are
 * measured with the same functions instead of being written down, so box widths follow the
 * installed fonts. The tests need the Liberation and WenQuanYi fonts on the machine. Rendering
 * tests push an autorelease pool for the images they make.
 */
#include "engine/resources/text_layout.h"

#include <gtest/gtest.h>

#include "engine/resources/file_utils.h"
#include "engine/resources/font_registry.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/engine/resources/log_capture.h"

namespace {

using namespace engine;

TEST(FontRegistry, MapsTheGameFontsAndAnyOtherNameToInstalledFiles) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Helvetica", "LiberationSans-Regular.ttf"},
        {"Helvetica-Bold", "LiberationSans-Bold.ttf"},
        {"Georgia-BoldItalic", "LiberationSerif-BoldItalic.ttf"},
        {"Marker Felt", "LiberationSans-Regular.ttf"},
        {"Courier-Oblique", "LiberationMono-Italic.ttf"},
        {"", "LiberationSans-Regular.ttf"},
    };
    // Only the end of the path is compared, since the folder depends on the installation. An
    // unknown or empty name gets the regular sans face.
    for (const auto& c : cases) {
        EXPECT_TRUE(FontRegistry::getInstance().fontFileFor(c.name).ends_with(c.file)) << c.name;
    }
    EXPECT_TRUE(FontRegistry::getInstance().fallbackFontFile().ends_with("wqy-microhei.ttc"));
}

TEST(FontRegistry, AFontFileOfTheAssetsIsUsedAsItStands) {
    const auto root = std::filesystem::temp_directory_path() / "font_registry_assets";
    std::filesystem::create_directories(root / "fonts");
    // A serif face is copied under a new name. If the asset were not loaded, the regular sans
    // would stand in and the widths below would show it.
    std::filesystem::copy_file(FontRegistry::getInstance().fontFileFor("Georgia-BoldItalic"), root / "fonts" / "Title.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    FileUtils::getInstance().setAssetRoot(root.string());
    EXPECT_EQ(FontRegistry::getInstance().fontFileFor("fonts/Title.ttf"), (root / "fonts" / "Title.ttf").string());
    EXPECT_EQ(measureTextWidth("Quest", "fonts/Title.ttf", 20), measureTextWidth("Quest", "Georgia-BoldItalic", 20));
    // With the root cleared the file is no longer found, so the same name gets the default face.
    FileUtils::getInstance().setAssetRoot("");
    EXPECT_TRUE(FontRegistry::getInstance().fontFileFor("fonts/Title.ttf").ends_with("LiberationSans-Regular.ttf"));
    std::filesystem::remove_all(root);
}

// Leaves the font name at its default, which the tests measure as Helvetica. A width or height of
// 0 means no box in that direction.
TextStyle style(float size, float boxWidth = 0, float boxHeight = 0, TextAlignment alignment = TextAlignment::Left) {
    TextStyle s;
    s.fontSize = size;
    s.boxWidth = boxWidth;
    s.boxHeight = boxHeight;
    s.alignment = alignment;
    return s;
}

TEST(TextLayout, MeasuresWithTheRealFont) {
    const float regular = measureTextWidth("Hello world", "Helvetica", 20);
    EXPECT_GT(regular, 60);
    EXPECT_LT(regular, 160);
    EXPECT_GT(measureTextWidth("Hello world", "Helvetica-Bold", 20), regular);
    EXPECT_GT(measureTextWidth("iiii", "Helvetica", 20) * 2, 0);
    EXPECT_LT(measureTextWidth("iiii", "Helvetica", 20), measureTextWidth("MMMM", "Helvetica", 20));  // proportional
    // Twice the size gives about twice the width; the margin allows for glyph widths being rounded
    // at each size.
    EXPECT_NEAR(measureTextWidth("Hello world", "Helvetica", 40), 2 * regular, 4);

    TextLayout one = layoutText("Hello", style(20));
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GE(one.lineHeight, 20);
    EXPECT_LE(one.lineHeight, 26);
    EXPECT_EQ(one.size.height, one.lineHeight);
    // Empty text takes no room at all, not even the height of a line.
    EXPECT_EQ(layoutText("", style(20)).size, Size(0, 0));
}

TEST(TextLayout, WrapsAtSpacesAndGrowsWithItsLines) {
    const float twoWords = measureTextWidth("one two", "Helvetica", 20);
    // The box is one unit wider than "one two", so a third word cannot fit. The space at the break
    // belongs to neither line.
    TextLayout wrapped = layoutText("one two six ten", style(20, twoWords + 1));
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].text, U"one two");
    EXPECT_EQ(wrapped.lines[1].text, U"six ten");
    // With a box the layout reports the box's width, not that of its longest line.
    EXPECT_EQ(wrapped.size.width, twoWords + 1);
    EXPECT_EQ(wrapped.size.height, 2 * wrapped.lineHeight);

    TextLayout fixed = layoutText("one two three four", style(20, twoWords + 1, 24));
    EXPECT_EQ(fixed.size.height, 24);  // a given height is kept, whatever the lines

    TextLayout unboxed = layoutText("one two three four\nfive", style(20));
    ASSERT_EQ(unboxed.lines.size(), 2u);  // no box: only line feeds break
    EXPECT_EQ(unboxed.lines[1].text, U"five");

    // A word wider than the box is split between letters: twelve letters with room for about four
    // give three lines.
    TextLayout longWord = layoutText("abcdefghijkl", style(20, measureTextWidth("abcd", "Helvetica", 20) + 0.5f));
    ASSERT_EQ(longWord.lines.size(), 3u);
    EXPECT_EQ(longWord.lines[0].text, U"abcd");
}

TEST(TextLayout, CjkTextMeasuresAndBreaksBetweenCharacters) {
    const float width = measureTextWidth("确定", "Helvetica", 20);
    // Two full-width characters at size 20 take about 40.
    EXPECT_NEAR(width, 40, 3);  // full-width characters from the fallback font
    TextLayout wrapped = layoutText("确定确定", style(20, width + 1));
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].text, U"确定");
    // The box has room for "OK确" only, so the last character moves down although there is no space
    // to break at.
    TextLayout mixed = layoutText("OK确定", style(20, measureTextWidth("OK确", "Helvetica", 20) + 1));
    ASSERT_EQ(mixed.lines.size(), 2u);
    EXPECT_EQ(mixed.lines[1].text, U"定");
}

TEST(TextLayout, DamagedUtf8IsReplacedNotOverread) {
    // E7 opens a three-byte character, but the text ends after its second byte. Each of the two
    // stray bytes becomes one replacement character, and nothing beyond the given length is read.
    TextLayout layout = layoutText(std::string("a\xE7\xA1", 3), style(20));
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].text, U"a\uFFFD\uFFFD");
}

// Column range where any pixel is inked.
std::pair<int, int> inkColumns(const Image& image) {
    // Starting values for an empty range: an image without ink returns its width and -1, so first
    // exceeds last and the callers' checks fail.
    int first = image.getWidth(), last = -1;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            // Reads the alpha byte, the fourth of each pixel, so the image must have four bytes a
            // pixel; for x 1 in row 0 that is index 7.
            if (image.getData()[(y * image.getWidth() + x) * 4 + 3] > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST(TextRendering, DrawsInkWhereTheAlignmentPutsTheLine) {
    AutoreleasePool::push();
    const float word = measureTextWidth("Hi", "Helvetica", 20);
    const struct {
        TextAlignment alignment;
        float expectedCentre;
    } cases[] = {{TextAlignment::Left, word / 2}, {TextAlignment::Center, 100}, {TextAlignment::Right, 200 - word / 2}};
    for (const auto& c : cases) {
        Image* image = renderText(layoutText("Hi", style(20, 200, 0, c.alignment)));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getWidth(), 200);
        auto [first, last] = inkColumns(*image);
        ASSERT_LE(first, last);
        // The middle of the ink should lie at half the word's width, at 100, or at 200 less that
        // half. The margin of 4 covers the blank space around the glyphs.
        EXPECT_NEAR((first + last) / 2.0, c.expectedCentre, 4) << int(c.alignment);
    }
    Image* cjk = renderText(layoutText("确定", style(20)));
    ASSERT_NE(cjk, nullptr);
    EXPECT_LT(inkColumns(*cjk).first, inkColumns(*cjk).second);
    // Empty text has no size to draw on, so the result is null and callers must check for it.
    EXPECT_EQ(renderText(layoutText("", style(20))), nullptr);
    AutoreleasePool::pop();
}

// Registers copies of the bold font cut at several lengths. The whole copy is the control and must
// keep the bold measure without a log line; the cut ones must measure as the regular face, still
// draw ink, and be named in the log.
TEST(TextRendering, AFontFileCutShortGivesWayToTheDefaultFace) {
    AutoreleasePool::push();
    const std::string bold = FontRegistry::getInstance().fontFileFor("Helvetica-Bold");
    std::ifstream in(bold, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Makes sure that the font was really read and that even the 12 byte case is a true cut.
    ASSERT_GT(whole.size(), 1000u);
    const auto folder = std::filesystem::temp_directory_path() / "text_layout_cut_fonts";
    std::filesystem::create_directories(folder);
    const struct {
        const char* file;
        std::size_t keep;
        const char* standsIn;  // the font whose measure the label takes
    } cases[] = {
        {"whole.ttf", whole.size(), "Helvetica-Bold"},
        {"half.ttf", whole.size() / 2, "Helvetica"},
        {"nine_tenths.ttf", whole.size() / 10 * 9, "Helvetica"},
        {"header_only.ttf", 12, "Helvetica"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.file).string();
        std::ofstream(path, std::ios::binary) << whole.substr(0, c.keep);
        const std::string name = std::string("Cut ") + c.file;
        FontRegistry::getInstance().registerFont(name, path);
        // The capture has to exist before the name is first measured, because that is when the
        // font file gets opened.
        testing_support::LogCapture log;
        TextStyle confirm = style(20);
        confirm.fontName = name;
        const float width = measureTextWidth("Confirm", name, 20);
        EXPECT_EQ(width, measureTextWidth("Confirm", c.standsIn, 20)) << c.file;
        Image* image = renderText(layoutText("Confirm", confirm));
        // A damaged font must still give a label, so null is a failure here.
        ASSERT_NE(image, nullptr) << c.file;
        auto [first, last] = inkColumns(*image);
        EXPECT_LT(first, last) << c.file << " draws a blank label";
        // Both checks compare with whether the file was cut, so a complaint about the whole copy
        // fails as well.
        EXPECT_EQ(log.contains("fonts: "), c.keep != whole.size()) << c.file;
        EXPECT_EQ(log.contains(path), c.keep != whole.size()) << c.file;
    }
    std::filesystem::remove_all(folder);
    AutoreleasePool::pop();
}

}  // namespace
