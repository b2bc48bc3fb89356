// Small scenes drawn by the SDL2 renderer through the director, compared with expected pictures
// (tests/fixtures/host/*.png; RQ_UPDATE_SCREENSHOTS=1 rewrites them, look at them before keeping).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "tests/host/render/offscreen_director.h"
#include "tests/host/render/pixels.h"

namespace {

using engine::Color4B;
using pixels::at;
using pixels::near;

const std::string kExpected = std::string(RQ_TEST_FIXTURES) + "/host/";

// The 960 x 640 design drawn on a 240 x 160 surface: one surface pixel is four design pixels.
class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = pixels::startOffscreenDirector(240, 160);
        ASSERT_NE(renderer, nullptr);
        engine::Director* director = engine::Director::shared();
        scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create({30, 40, 70, 255}, 960, 640), -1, 0);
        director->runWithScene(scene);
        // What the game's start-up sets for this surface; the clipping layer reads it.
        devWidth = 240;
        devHeight = 160;
        devScaleX = devScaleY = devScale = 0.25f;
    }
    void TearDown() override {
        resetConfigurationGlobals();
        engine::Director::shared()->reset();
        renderer.reset();
        engine::AutoreleasePool::current().drain();
    }

    engine::RefPtr<engine::Image> draw() {
        renderer->requestCapture();
        engine::Director::shared()->step(0);
        return renderer->takeCapture();
    }

    // 4 x 4 cells: red top left, green top right, blue bottom left, yellow bottom right, and one
    // white cell in the red corner so that any flip or turn shows.
    static engine::Texture2D* quadrants() {
        engine::Texture2D* texture = pixels::makeTexture(16, 16, [](int x, int y) -> Color4B {
            if (x < 4 && y < 4) return {255, 255, 255, 255};
            if (y < 8) return x < 8 ? Color4B{220, 40, 40, 255} : Color4B{40, 200, 60, 255};
            return x < 8 ? Color4B{50, 80, 230, 255} : Color4B{240, 220, 40, 255};
        });
        texture->setAliasTexParameters();
        return texture;
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Scene* scene = nullptr;
};

TEST_F(Screenshot, ARotatedSkewedAndFlippedSprite) {
    engine::Texture2D* texture = quadrants();
    auto* upright = engine::Sprite::createWithTexture(texture);
    upright->setScale(10);  // 160 x 160 design pixels
    upright->setPosition({160, 320});
    scene->addChild(upright, 0, 1);

    auto* turned = engine::Sprite::createWithTexture(texture);
    turned->setScale(10);
    turned->setRotation(30);  // clockwise on screen
    turned->setSkewX(20);
    turned->setPosition({480, 320});
    scene->addChild(turned, 0, 2);

    auto* flipped = engine::Sprite::createWithTexture(texture);
    flipped->setScaleX(8);
    flipped->setScaleY(12);
    flipped->setFlipX(true);
    flipped->setAnchorPoint({0, 0});
    flipped->setColor({255, 160, 160});
    flipped->setOpacity(200);
    flipped->setPosition({700, 200});
    scene->addChild(flipped, 0, 3);

    auto frame = draw();
    ASSERT_TRUE(frame);
    // The upright sprite's white cell is at its top left, the flipped one's at its top right.
    EXPECT_TRUE(near(at(*frame, 22, 62), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(*frame, 22, 98), {50, 80, 230, 255}));
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "sprite_transforms.png", 12, 0.01));
}

TEST_F(Screenshot, AClippedLayerShowsOnlyItsWindow) {
    ClipLayer* clip = ClipLayer::layerWithClipWidthHeight(400, 240);
    ASSERT_NE(clip, nullptr);
    clip->setPosition({280, 200});
    scene->addChild(clip, 0, 1);
    clip->addChild(engine::LayerColor::create({200, 60, 60, 255}, 960, 640), 0, 1);
    auto* sprite = engine::Sprite::createWithTexture(quadrants());
    sprite->setScale(20);  // 320 x 320, centred on the right edge of the window
    sprite->setPosition({400, 120});  // the clipping layer is the parent: its window is (0,0)-(400,240)
    clip->addChild(sprite, 1, 2);
    // Outside the clipping layer: drawn whole.
    auto* after = engine::LayerColor::create({60, 200, 90, 255}, 120, 80);
    after->setPosition({40, 40});
    scene->addChild(after, 1, 2);

    auto frame = draw();
    ASSERT_TRUE(frame);
    // Design (300, 300) is inside the window, (100, 300) and (800, 300) outside it.
    EXPECT_TRUE(near(at(*frame, 75, 85), {200, 60, 60, 255}));
    EXPECT_TRUE(near(at(*frame, 25, 85), {30, 40, 70, 255}));
    EXPECT_TRUE(near(at(*frame, 200, 85), {30, 40, 70, 255}));
    EXPECT_TRUE(near(at(*frame, 20, 140), {60, 200, 90, 255}));
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "clipped_layer.png", 12, 0.01));
}

TEST_F(Screenshot, ALabelWithCjkText) {
    auto* title = engine::LabelTTF::create("购买成功", "Helvetica", 120);
    ASSERT_NE(title, nullptr);
    title->setPosition({480, 420});
    title->setColor({237, 212, 136});
    scene->addChild(title, 0, 1);
    auto* amount = engine::LabelTTF::create("100 钻石", "Helvetica-Bold", 96);
    amount->setPosition({480, 220});
    scene->addChild(amount, 0, 2);

    auto frame = draw();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "cjk_label.png", 24, 0.02));
}

// Text can be drawn again, so a label keeps no picture of its own once the renderer has it; after a
// lost context it is drawn anew, the same.
TEST_F(Screenshot, ALabelsPictureGoesOnceUploadedAndIsDrawnAnewAfterALostContext) {
    auto* label = engine::LabelTTF::create("Gold 120", "Helvetica-Bold", 96);
    ASSERT_NE(label, nullptr);
    label->setPosition({480, 320});
    scene->addChild(label, 0, 1);

    auto before = draw();
    ASSERT_TRUE(before);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getImage(), nullptr) << "the renderer's copy is the only one";

    renderer->deviceReset();
    auto after = draw();
    ASSERT_TRUE(after);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(after->getData()), after->getDataLen()),
              std::string(reinterpret_cast<const char*>(before->getData()), before->getDataLen()));
    int textPixels = 0;
    for (int x = 0; x < before->getWidth(); ++x) textPixels += near(at(*before, x, 80), {255, 255, 255, 255}) ? 1 : 0;
    EXPECT_GT(textPixels, 0) << "the text was drawn at all";
}

TEST_F(Screenshot, ProgressTimersAndARenderTexture) {
    auto* radial = engine::ProgressTimer::create(engine::Sprite::createWithTexture(quadrants()));
    ASSERT_NE(radial, nullptr);
    radial->setType(engine::ProgressTimerType::RadialCW);
    radial->setPercentage(30);  // from twelve o'clock to a little past three
    radial->setScale(12);
    radial->setPosition({200, 320});
    scene->addChild(radial, 0, 1);

    auto* bar = engine::ProgressTimer::create(engine::Sprite::createWithTexture(quadrants()));
    bar->setType(engine::ProgressTimerType::HorizontalBarLR);
    bar->setPercentage(75);
    bar->setScaleX(20);
    bar->setScaleY(4);
    bar->setPosition({480, 120});
    scene->addChild(bar, 0, 2);

    auto* canvas = engine::RenderTexture::create(160, 160);
    ASSERT_NE(canvas, nullptr);
    canvas->beginWithClear({0.9f, 0.9f, 0.9f, 1});
    auto* inner = engine::LayerColor::create({200, 40, 40, 255}, 80, 80);
    inner->setPosition({40, 40});
    canvas->drawNode(inner);
    canvas->end();
    canvas->setPosition({740, 360});
    canvas->setRotation(45);
    scene->addChild(canvas, 0, 3);

    auto frame = draw();
    ASSERT_TRUE(frame);
    // The radial timer: the quarter from twelve to three o'clock shows, nine to twelve does not.
    EXPECT_TRUE(near(at(*frame, 55, 75), {40, 200, 60, 255}));
    EXPECT_TRUE(near(at(*frame, 45, 75), {30, 40, 70, 255}));
    // The render texture's centre is its red square.
    EXPECT_TRUE(near(at(*frame, 185, 70), {200, 40, 40, 255}));
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "progress_and_canvas.png", 12, 0.01));
}

}  // namespace
