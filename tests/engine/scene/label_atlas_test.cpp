/*
 * Checks how a label made from a grid of equal cells picks a cell for each character, sizes itself
 * and refuses bad input. The fixture points the harness at the asset root before each test, so the
 * sheet and its description file load by bare name. Drawing goes to a recorder, which lets the
 * test read back positions, texture coordinates and colours.
 */
#include "engine/scene/label_atlas.h"

#include <gtest/gtest.h>

#include "engine/resources/texture_cache.h"
#include "tests/engine/scene/draw_recorder.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace engine;

const std::string kFixtures = std::string(RQ_TEST_FIXTURES) + "/engine/resources/";

class LabelAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { harness_.setAssetRoot(kFixtures); }
    rqtest::EngineHarness harness_;
};

TEST_F(LabelAtlasTest, EachCharacterShowsItsCellRowByRowFromTheTop) {
    // sheet.png is 64 x 32: cells of 16 x 16 make 4 columns and 2 rows, '0' to '7'.
    LabelAtlas* label = LabelAtlas::create("05x", "sheet.png", 16, 16, '0');
    ASSERT_NE(label, nullptr);
    // Three characters of 16 make 48: the 'x' without a cell still takes up its width.
    EXPECT_EQ(label->getContentSize(), Size(48, 16));
    EXPECT_EQ(label->getAnchorPoint(), Point(0, 0));
    label->setColor({10, 20, 30});
    rqtest::DrawRecorder recorder;
    label->draw(recorder, AffineTransform::identity());
    ASSERT_EQ(recorder.quads.size(), 2u);  // 'x' has no cell and leaves a gap
    EXPECT_EQ(recorder.quads[0].quad.topLeft.texCoord, Point(0, 0));
    // Index 5 in 4 columns is column 1, row 1, so the corner lies at 16/64 = 0.25 across and 16/32
    // = 0.5 down from the top.
    EXPECT_EQ(recorder.quads[1].quad.topLeft.texCoord, Point(0.25f, 0.5f));  // '5': second row, second column
    EXPECT_EQ(recorder.quads[1].quad.bottomLeft.position, Point(16, 0));
    EXPECT_EQ(recorder.quads[1].quad.topRight.color, (Color4B{10, 20, 30, 255}));

    label->setString("7777");
    EXPECT_EQ(label->getContentSize().width, 64);
}

TEST_F(LabelAtlasTest, DescriptionFileAndFailures) {
    LabelAtlas* label = LabelAtlas::create("12", "digits.plist");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemWidth(), 16);
    // The description names the sheet, which is loaded through the shared cache.
    EXPECT_EQ(label->getTexture(), TextureCache::getInstance().textureForKey("sheet.png"));
    EXPECT_EQ(LabelAtlas::create("1", "missing.png", 16, 16, '0'), nullptr);
    // A cell width of zero is refused even though the sheet exists.
    EXPECT_EQ(LabelAtlas::create("1", "sheet.png", 0, 16, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", "missing.plist"), nullptr);
}

}  // namespace
