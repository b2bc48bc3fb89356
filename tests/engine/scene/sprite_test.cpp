/*
 * Checks what a sprite hands to the renderer and how its size, texture rectangle and frame change
 * together. The drawing tests send a node to a recorder and read back the quad or rectangle; the
 * animation tests put the sprite on a running scene and move the harness clock. Textures and
 * frames come from shared caches, so the sheet must be loaded before a frame is looked up by name.
 */
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include "engine/actions/appearance_actions.h"
#include "engine/resources/animation.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "tests/engine/scene/draw_recorder.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace engine;

const std::string kFixtures = std::string(RQ_TEST_FIXTURES) + "/engine/resources/";

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { harness_.setAssetRoot(kFixtures); }
    // Draws the node alone, with its content space as the surface.
    rqtest::DrawRecorder& draw(Node* node) {
        // The one recorder is reused, so each call wipes the previous drawing; a reference taken
        // from an earlier result must not be read after the next draw.
        recorder_.clear();
        node->draw(recorder_, AffineTransform::identity());
        return recorder_;
    }

    rqtest::EngineHarness harness_;
    rqtest::DrawRecorder recorder_;
};

TEST_F(SpriteTest, FromFileShowsTheWholeTextureCentredOnItsAnchor) {
    Sprite* sprite = Sprite::create("sheet.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance().textureForKey("sheet.png"));
    auto& drawn = draw(sprite);
    ASSERT_EQ(drawn.quads.size(), 1u);
    const Quad& quad = drawn.quads[0].quad;
    EXPECT_EQ(quad.topRight.position, Point(64, 32));
    EXPECT_EQ(quad.bottomLeft.texCoord, Point(0, 1));  // v = 0 is the texture's top row
    EXPECT_EQ(quad.topRight.texCoord, Point(1, 0));
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
}

TEST_F(SpriteTest, SubRectangleFlipsAndTint) {
    Sprite* sprite = Sprite::create("sheet.png", Rect(32, 0, 32, 16));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    sprite->setFlipX(true);
    sprite->setColor({128, 128, 128});
    sprite->setOpacity(100);
    const Quad& quad = draw(sprite).quads.at(0).quad;
    // The rectangle spans u from 32/64 = 0.5 to 64/64 = 1 and v from 0 to 16/32 = 0.5. Flipping
    // swaps the two u values and leaves v alone.
    EXPECT_EQ(quad.bottomLeft.texCoord, Point(1, 0.5f));  // mirrored: the left corner samples the right edge
    EXPECT_EQ(quad.bottomRight.texCoord, Point(0.5f, 0.5f));
    EXPECT_EQ(quad.topLeft.color, (Color4B{128, 128, 128, 100}));
    sprite->setOpacity(0);
    EXPECT_TRUE(draw(sprite).quads.empty());
}

TEST_F(SpriteTest, WithoutTextureDrawsASolidRectangleOfItsColour) {
    Sprite* container = Sprite::create();
    EXPECT_EQ(container->getContentSize(), Size(0, 0));
    EXPECT_TRUE(draw(container).rects.empty());

    Sprite* rule = Sprite::create();
    rule->setTextureRect(Rect(0, 0, 650, 1));
    rule->setColor({66, 45, 0});
    auto& drawn = draw(rule);
    ASSERT_EQ(drawn.rects.size(), 1u);
    EXPECT_EQ(drawn.rects[0].corners[3], Point(650, 1));
    EXPECT_EQ(drawn.rects[0].color, (Color4B{66, 45, 0, 255}));
    EXPECT_EQ(rule->getContentSize(), Size(650, 1));
}

TEST_F(SpriteTest, FramesAndTextureSwaps) {
    // The load reports failure for the bad frame yet keeps good ones: "blue" and "red" are found
    // below.
    ASSERT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));  // one bad frame
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope"), nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrameName("blue");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureRect(), Rect(32, 0, 30, 28));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));  // the untrimmed size
    const Quad& quad = draw(sprite).quads.at(0).quad;
    // The trimmed 30 x 28 picture leaves margins of (32 - 30) / 2 = 1 and (32 - 28) / 2 = 2; the
    // offset makes them 1 + 1 = 2 and 2 - 2 = 0.
    EXPECT_EQ(quad.bottomLeft.position, Point(2, 0));  // centred in 32 x 32 and moved by (1, -2)
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance().spriteFrameByName("blue")));

    SpriteFrame* red = SpriteFrameCache::getInstance().spriteFrameByName("red");
    sprite->setDisplayFrame(red);
    EXPECT_TRUE(sprite->isFrameDisplayed(red));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_EQ(sprite->displayFrame()->getRectInPixels(), Rect(0, 0, 32, 32));

    Texture2D* other = TextureCache::getInstance().addImage("rgba_2x2.png");
    sprite->setTexture(other);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 32, 32));  // the rectangle stays until set
    sprite->setTextureRect(Rect(Point(), sprite->getTextureSize()));
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    // The filter setting lands on the texture, not on the sprite, so it reaches whatever else
    // draws with this cached texture.
    sprite->setAliasTexParameters();
    EXPECT_FALSE(other->isAntiAlias());
}

TEST_F(SpriteTest, AnimateStepsThroughFramesAndMayRestoreTheFirst) {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* red = SpriteFrameCache::getInstance().spriteFrameByName("red");
    SpriteFrame* blue = SpriteFrameCache::getInstance().spriteFrameByName("blue");
    Sprite* sprite = Sprite::create("rgba_2x2.png");
    // The sprite was made from a file, not a named frame, so the frame it returns describes its
    // current texture and rectangle; a sprite without a texture returns null.
    SpriteFrame* original = sprite->getDisplayFrame();
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->getRectInPixels(), Rect(0, 0, 2, 2));
    EXPECT_EQ(Sprite::create()->getDisplayFrame(), nullptr);

    Scene* scene = Scene::create();
    scene->addChild(sprite);
    harness_.runScene(scene);
    // Two frames of 0.1 s last 0.2 s. The checks fall at 0.05 (red), 0.15 (blue) and 0.25, past
    // the end, where the true argument has brought back the earlier picture.
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames({red, blue}, 0.1f), true));
    harness_.advance(0.05f);
    EXPECT_TRUE(sprite->isFrameDisplayed(red));
    harness_.advance(0.1f);
    EXPECT_TRUE(sprite->isFrameDisplayed(blue));
    harness_.advance(0.1f);
    EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance().textureForKey("rgba_2x2.png"));  // restored
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 2, 2));

    sprite->runAction(Animate::create(Animation::createWithSpriteFrames({red, blue}, 0.1f)));
    harness_.advance(0.3f);
    EXPECT_TRUE(sprite->isFrameDisplayed(blue));  // stays on its last frame
}

// The sprite's own destructor stops the action; restoring then would write into a dead sprite.
TEST_F(SpriteTest, ARestoringAnimateLeavesASpriteBeingDestroyedAlone) {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* red = SpriteFrameCache::getInstance().spriteFrameByName("red");
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create("rgba_2x2.png");
    scene->addChild(sprite);
    harness_.runScene(scene);
    Animate* animate = Animate::create(Animation::createWithSpriteFrames({red, red}, 0.1f), true);
    // Holds the action past the sprite's end so that its target can still be read below.
    const RefPtr<Animate> keepAction(animate);
    sprite->runAction(animate);
    harness_.advance(0.05f);
    ASSERT_TRUE(sprite->isFrameDisplayed(red));
    // False leaves the action in place on removal, so it is the destructor that stops it, halfway
    // through the first frame.
    sprite->removeFromParent(false);  // the last hold: the sprite goes now
    EXPECT_EQ(animate->getTarget(), nullptr);
}

TEST(SpriteScale, PointSizesFollowTheContentScaleFactor) {
    // Built here rather than in the fixture because it needs its own scale: at 2 pixels per point
    // the 64 x 32 sheet measures 32 x 16 points.
    rqtest::EngineHarness harness({1920, 1280}, 2.0f);
    FileUtils::getInstance().setAssetRoot(kFixtures);
    Sprite* sprite = Sprite::create("sheet.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    EXPECT_EQ(sprite->getContentSizeInPixels(), Size(64, 32));
    Sprite* half = Sprite::create("sheet.png", Rect(16, 0, 16, 16));
    rqtest::DrawRecorder recorder;
    half->draw(recorder, AffineTransform::identity());
    // The rectangle was given in points: its left edge 16 is pixel 32, so u = 32/64 = 0.5, and its
    // lower edge 16 is pixel 32, so v = 32/32 = 1.
    EXPECT_EQ(recorder.quads.at(0).quad.bottomLeft.texCoord, Point(0.5f, 1));
    // The texture cache and the asset root are shared, so both are cleared here to keep them from
    // the next test.
    TextureCache::purge();
    FileUtils::getInstance().setAssetRoot("");
}

}  // namespace
