/*
 * Checks that a text label measures, wraps and draws its text. Expected sizes come from the
 * engine's own text measuring or from a one-line label, so few numbers depend on the font. The
 * fixture gives each of its tests a harness; the scale test makes its own two, one after the
 * other, because the factor is set when a harness is built.
 */
#include "engine/scene/label_ttf.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/draw_recorder.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace engine;

class LabelTTFTest : public ::testing::Test {
protected:
    rqtest::EngineHarness harness_;
};

TEST_F(LabelTTFTest, MeasuresItsTextWithTheRealFont) {
    LabelTTF* label = LabelTTF::create("Hello world", "Helvetica", 20);
    ASSERT_NE(label, nullptr);
    // The label's width is the measured width rounded up to a whole number.
    EXPECT_FLOAT_EQ(label->getContentSize().width, std::ceil(measureTextWidth("Hello world", "Helvetica", 20)));
    EXPECT_GE(label->getContentSize().height, 20);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
    // Kept to compare with the two-line text below, which must be exactly twice as high.
    const float oneLine = label->getContentSize().height;

    label->setString("Hello");
    EXPECT_LT(label->getContentSize().width, 60);
    label->setFontName("Helvetica-Bold");
    EXPECT_FLOAT_EQ(label->getContentSize().width, std::ceil(measureTextWidth("Hello", "Helvetica-Bold", 20)));
    label->setString("two\nlines");
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * oneLine);
}

TEST_F(LabelTTFTest, BoxWrapsAtItsWidthAndGrowsWhenItsHeightIsZero) {
    const std::string text = "A knight rides through the desert at dawn";
    LabelTTF* label = LabelTTF::create(text, "Helvetica", 20, Size(150, 0), TextAlignment::Left);
    ASSERT_NE(label, nullptr);
    // The width stays that of the box, not of the longest wrapped line; only the height follows
    // the text.
    EXPECT_EQ(label->getContentSize().width, 150);
    EXPECT_GE(label->getLineCount(), 2u);
    // A single letter in the same font and size gives the height of one line.
    const float perLine = LabelTTF::create("A", "Helvetica", 20)->getContentSize().height;
    EXPECT_FLOAT_EQ(label->getContentSize().height, perLine * float(label->getLineCount()));

    LabelTTF* fixed = LabelTTF::create(text, "Helvetica", 20, Size(150, 24), TextAlignment::Center);
    // With a height given, the box keeps it, however many lines the text wraps to.
    EXPECT_EQ(fixed->getContentSize(), Size(150, 24));
    LabelTTF* wide = LabelTTF::create(text, "Helvetica", 20, Size(2000, 0), TextAlignment::Right);
    EXPECT_EQ(wide->getLineCount(), 1u);
}

TEST_F(LabelTTFTest, CjkTextMeasuresAndDraws) {
    LabelTTF* label = LabelTTF::create("确定", "Helvetica-Bold", 24);
    ASSERT_NE(label, nullptr);
    // Each of the two characters is about as wide as the point size, 2 * 24 = 48; the tolerance
    // leaves room for the font.
    EXPECT_NEAR(label->getContentSize().width, 48, 4);
    rqtest::DrawRecorder recorder;
    label->draw(recorder, AffineTransform::identity());
    ASSERT_EQ(recorder.quads.size(), 1u);
    ASSERT_NE(recorder.quads[0].texture, nullptr);
    // With the default scale factor one point is one pixel, so the texture is as wide as the
    // label.
    EXPECT_EQ(recorder.quads[0].texture->getPixelsWide(), int(label->getContentSize().width));
}

TEST_F(LabelTTFTest, EmptyLabelDrawsNothing) {
    LabelTTF* label = LabelTTF::create("", "Georgia-BoldItalic", 20);
    rqtest::DrawRecorder recorder;
    label->draw(recorder, AffineTransform::identity());
    EXPECT_TRUE(recorder.quads.empty());
    EXPECT_TRUE(recorder.rects.empty());
    EXPECT_EQ(label->getContentSize().width, 0);
}

TEST(LabelTTFScale, PointSizeStaysAndPixelsFollowTheScaleFactor) {
    float widthAtOne = 0;
    {
        // The inner block ends this harness before the next one starts; only a plain number is
        // carried out of it.
        rqtest::EngineHarness harness;
        widthAtOne = LabelTTF::create("Hello world", "Helvetica", 20)->getContentSize().width;
    }
    rqtest::EngineHarness harness({1920, 1280}, 2.0f);
    LabelTTF* label = LabelTTF::create("Hello world", "Helvetica", 20);
    EXPECT_NEAR(label->getContentSize().width, widthAtOne, 2);
    // Twice the scale gives twice the pixels for the same size in points. Widths are rounded, so
    // both checks allow a small difference.
    EXPECT_NEAR(label->getContentSizeInPixels().width, 2 * widthAtOne, 4);
}

}  // namespace
