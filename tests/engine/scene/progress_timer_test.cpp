/*
 * Checks which part of a picture a progress timer shows for its type and percentage. Bars are cut
 * to one quad, while radial types are built from several pieces around the centre. Each check sets
 * a type and percentage, draws into the fixture's recorder and compares corners and texture
 * coordinates. The sheet is 64 x 32, which keeps the bar values exact.
 */
#include "engine/scene/progress_timer.h"

#include <gtest/gtest.h>

#include "engine/resources/texture_cache.h"
#include "tests/engine/scene/draw_recorder.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace engine;

const std::string kFixtures = std::string(RQ_TEST_FIXTURES) + "/engine/resources/";

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override { harness_.setAssetRoot(kFixtures); }
    // Clears the recorder first, so the result holds this draw alone. The reference is to a shared
    // member: a later call replaces what an earlier result shows.
    rqtest::DrawRecorder& draw(ProgressTimer* timer) {
        recorder_.clear();
        timer->draw(recorder_, AffineTransform::identity());
        return recorder_;
    }
    rqtest::EngineHarness harness_;
    rqtest::DrawRecorder recorder_;
};

TEST_F(ProgressTimerTest, BarsShowThePercentageFromTheirStartingEdge) {
    ProgressTimer* bar = ProgressTimer::create("sheet.png");  // 64 x 32
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(64, 32));
    EXPECT_EQ(bar->getPercentage(), 0);
    EXPECT_TRUE(draw(bar).quads.empty());

    // Types 2 to 5 fill from the left, right, bottom and top. Type 3 at 25 shows 64 * 0.25 = 16
    // units, from x 48 to 64, so its texture starts at 48/64 = 0.75. Texture coordinates run
    // downwards: the bottom edge is 1, and the top half shown by type 5 ends at 0.5.
    const struct {
        int kind;
        float percentage;
        Point bottomLeft, topRight;
        Point bottomLeftTex;
    } cases[] = {
        {2, 50, {0, 0}, {32, 32}, {0, 1}},
        {3, 25, {48, 0}, {64, 32}, {0.75f, 1}},
        {4, 50, {0, 0}, {64, 16}, {0, 1}},
        {5, 50, {0, 16}, {64, 32}, {0, 0.5f}},
    };
    for (const auto& c : cases) {
        bar->setType(c.kind);
        bar->setPercentage(c.percentage);
        auto& drawn = draw(bar);
        ASSERT_EQ(drawn.quads.size(), 1u) << c.kind;
        EXPECT_EQ(drawn.quads[0].quad.bottomLeft.position, c.bottomLeft) << c.kind;
        EXPECT_EQ(drawn.quads[0].quad.topRight.position, c.topRight) << c.kind;
        EXPECT_EQ(drawn.quads[0].quad.bottomLeft.texCoord, c.bottomLeftTex) << c.kind;
    }
    // A percentage above the range is cut to 100.
    bar->setPercentage(250);
    EXPECT_EQ(bar->getPercentage(), 100);
    // A number that names no type falls back to the counter-clockwise radial one.
    bar->setType(9);
    EXPECT_EQ(bar->getType(), ProgressTimerType::RadialCCW);
}

TEST_F(ProgressTimerTest, RadialSweepsFromTwelveOClock) {
    Sprite* square = Sprite::create();
    // No texture is needed for the geometry: the rectangle alone gives a 40 x 40 square with its
    // centre at (20, 20).
    square->setTextureRect(Rect(0, 0, 40, 40));
    ProgressTimer* timer = ProgressTimer::create(square);
    timer->setType(ProgressTimerType::RadialCW);
    timer->setPercentage(25);
    auto& quarter = draw(timer);
    ASSERT_EQ(quarter.quads.size(), 2u);  // top middle -> top right corner -> right middle
    // The pieces start at the centre; the first one's bottom right is the top middle, where the
    // sweep begins.
    EXPECT_EQ(quarter.quads[0].quad.bottomLeft.position, Point(20, 20));
    EXPECT_EQ(quarter.quads[0].quad.bottomRight.position, Point(20, 40));
    EXPECT_NEAR(quarter.quads[1].quad.topLeft.position.x, 40, 1e-3);
    EXPECT_NEAR(quarter.quads[1].quad.topLeft.position.y, 20, 1e-3);

    timer->setType(ProgressTimerType::RadialCCW);
    EXPECT_NEAR(draw(timer).quads.back().quad.topLeft.position.x, 0, 1e-3);  // mirrored: towards nine o'clock
    timer->setPercentage(100);
    // A full turn is split at the four corners: half of the top side, three whole sides and the
    // other half make five pieces.
    EXPECT_EQ(draw(timer).quads.size(), 5u);

    ASSERT_NE(TextureCache::getInstance().addImage("rgba_2x2.png"), nullptr);
    timer->setSprite(Sprite::create("rgba_2x2.png"));
    // A new sprite brings its own size and texture along; the timer keeps nothing of the square's.
    EXPECT_EQ(timer->getContentSize(), Size(2, 2));
    EXPECT_EQ(draw(timer).quads.front().texture, TextureCache::getInstance().textureForKey("rgba_2x2.png"));
}

}  // namespace
