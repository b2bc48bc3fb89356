/*
 * Draws nodes into an off-screen picture and checks the resulting pixels, first in memory and then
 * after a trip through a PNG file. Drawing happens between beginWithClear and end, and the image
 * is read after end. The harness supplies the engine and points the asset root at the fixture
 * folder, so picture names are relative to it.
 */
#include "engine/scene/render_texture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene/draw_recorder.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace engine;

const std::string kFixtures = std::string(RQ_TEST_FIXTURES) + "/engine/resources/";

Color4B pixelAt(const Image& image, int x, int rowFromTop) {
    // Four bytes per pixel, rows from the top: in an image 20 pixels wide, (12, 2) starts at byte
    // (2 * 20 + 12) * 4 = 208. Nothing checks the range, so callers must stay inside the image.
    const unsigned char* p = image.getData() + (std::size_t(rowFromTop) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override { harness_.setAssetRoot(kFixtures); }
    rqtest::EngineHarness harness_;
};

TEST_F(RenderTextureTest, DrawsSpritesAndSolidRectanglesIntoItsPicture) {
    RenderTexture* canvas = RenderTexture::create(20, 10);
    ASSERT_NE(canvas, nullptr);
    canvas->beginWithClear({0, 0, 0, 1});

    Sprite* bar = Sprite::create();  // untextured: a solid rectangle
    bar->setTextureRect(Rect(0, 0, 10, 10));
    bar->setColor({0, 255, 0});
    bar->setAnchorPoint({0, 0});
    canvas->drawNode(bar);

    Sprite* picture = Sprite::create("rgba_2x2.png");  // red, green / blue, half-white
    picture->setAnchorPoint({0, 0});
    picture->setPosition(10, 0);
    // The 2 x 2 picture grows to 10 x 10 and fills x 10 to 19, each texel covering 5 x 5 pixels;
    // (17, 7) therefore falls in the bottom-right texel.
    picture->setScale(5);
    canvas->drawNode(picture);
    canvas->end();

    const Image& image = *canvas->getImage();
    EXPECT_EQ(pixelAt(image, 5, 5), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(image, 12, 2), (Color4B{255, 0, 0, 255}));  // the picture's top-left texel, upright
    EXPECT_EQ(pixelAt(image, 12, 7), (Color4B{0, 0, 255, 255}));
    const Color4B halfWhite = pixelAt(image, 17, 7);  // white at alpha 128 over black
    EXPECT_NEAR(halfWhite.r, 128, 2);
    EXPECT_EQ(halfWhite.a, 255);
    EXPECT_EQ(canvas->getTexture()->getImage()->getData()[0], image.getData()[0]);

    rqtest::DrawRecorder recorder;
    canvas->draw(recorder, AffineTransform::identity());
    ASSERT_EQ(recorder.quads.size(), 1u);
    EXPECT_EQ(recorder.quads[0].texture, canvas->getTexture());
}

TEST_F(RenderTextureTest, SavesWhatWasDrawnAsPng) {
    RenderTexture* canvas = RenderTexture::create(120, 40);
    canvas->beginWithClear({0.1f, 0.1f, 0.2f, 1});
    LabelTTF* label = LabelTTF::create("Dunes 确定", "Helvetica-Bold", 20);
    label->setPosition(60, 20);
    canvas->drawNode(label);
    canvas->end();
    const auto path = std::filesystem::temp_directory_path() / "render_texture_test.png";
    ASSERT_TRUE(canvas->saveToFile(path.string()));
    Image* back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(path.string()));
    EXPECT_EQ(back->getWidth(), 120);
    int lit = 0;
    // The cleared background has a red of about 26, so a value over 200 comes from the label.
    for (int x = 0; x < 120; ++x) lit += pixelAt(*back, x, 20).r > 200 ? 1 : 0;
    EXPECT_GT(lit, 5);  // the text crosses the middle row
    std::filesystem::remove(path);
    EXPECT_EQ(RenderTexture::create(0, 5), nullptr);
}

}  // namespace
