/*
 * Checks how sprite sheets become named frames, and how the frame, animation and texture caches
 * hold on to one another's objects. Fixture sheets load through an asset root set for each test. A
 * frame keeps its texture alive and an animation keeps its frames, so what counts as unused
 * depends on the order of purging and on draining the autorelease pool first.
 */
#include "engine/resources/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include "engine/resources/animation_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/texture_cache.h"
#include "tests/engine/resources/log_capture.h"

namespace {

using namespace engine;

const std::string kFixtures = std::string(RQ_TEST_FIXTURES) + "/engine/resources/";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        AutoreleasePool::push();
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        FileUtils::getInstance().setAssetRoot(kFixtures);
    }
    // The caches outlive a test, so they are emptied to keep its names from the next one. The pool
    // is popped last and drops the remaining temporary holds.
    void TearDown() override {
        SpriteFrameCache::purge();
        AnimationCache::purge();
        TextureCache::purge();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
        AutoreleasePool::pop();
    }
    static SpriteFrameCache& frames() { return SpriteFrameCache::getInstance(); }
    std::string previousRoot_;
};

TEST_F(SpriteFrameCacheTest, ReadsSheetRectanglesOffsetsAndDefaults) {
    testing_support::LogCapture log;
    // False reports the one bad frame, but the sheet's other frames are registered all the same.
    EXPECT_FALSE(frames().addSpriteFramesWithFile("sheet.plist"));  // one frame lies outside
    EXPECT_TRUE(log.contains("outside"));
    EXPECT_EQ(frames().spriteFrameByName("outside"), nullptr);

    SpriteFrame* red = frames().spriteFrameByName("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getRectInPixels(), Rect(0, 0, 32, 32));
    // The frame shares the very texture object cached under the sheet's image name.
    EXPECT_EQ(red->getTexture(), TextureCache::getInstance().textureForKey("sheet.png"));

    SpriteFrame* blue = frames().spriteFrameByName("blue");
    ASSERT_NE(blue, nullptr);
    // This frame was trimmed: 30 by 28 pixels are stored of an original 32 by 32, and the offset
    // says where they sit within it.
    EXPECT_EQ(blue->getRectInPixels(), Rect(32, 0, 30, 28));
    EXPECT_EQ(blue->getOffsetInPixels(), Point(1, -2));
    EXPECT_EQ(blue->getOriginalSizeInPixels(), Size(32, 32));
    EXPECT_FALSE(blue->isRotated());

    SpriteFrame* whole = frames().spriteFrameByName("whole");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getRectInPixels(), Rect(0, 0, 64, 32));
}

TEST_F(SpriteFrameCacheTest, FirstFrameRegisteredUnderANameKeepsIt) {
    // The result is ignored, because this sheet's bad frame makes it false.
    frames().addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* red = frames().spriteFrameByName("red");
    // No metadata: the texture is the sheet's name with ".png".
    EXPECT_TRUE(frames().addSpriteFramesWithFile("sheet_again.plist"));
    // The second sheet also has a "red". The call still succeeds, but pointers handed out earlier
    // stay valid because the old frame is kept.
    EXPECT_EQ(frames().spriteFrameByName("red"), red);
    ASSERT_NE(frames().spriteFrameByName("tiny"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName("tiny")->getTexture(), TextureCache::getInstance().textureForKey("sheet_again.png"));
    // Adding a single frame under a taken name reports false, unlike loading a whole sheet.
    EXPECT_FALSE(frames().addSpriteFrame(frames().spriteFrameByName("tiny"), "red"));
}

TEST_F(SpriteFrameCacheTest, RefusesUnreadableSheets) {
    EXPECT_FALSE(frames().addSpriteFramesWithFile("missing.plist"));
    // This file parses, but its root is an array where a sheet needs a dictionary.
    EXPECT_FALSE(frames().addSpriteFramesWithFile("names_array.plist"));
    Dictionary* future = Dictionary::create();
    Dictionary* metadata = Dictionary::create();
    // An unsupported format refuses the dictionary even though its frame list is present.
    metadata->setObject("format", String::create("3"));
    future->setObject("metadata", metadata);
    future->setObject("frames", Dictionary::create());
    EXPECT_FALSE(frames().addSpriteFramesWithDictionary(future, "sheet.png", "future"));
    // None of the refused sheets left a frame behind.
    EXPECT_EQ(frames().count(), 0u);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesAnimationsAndTexturesCanBePurgedInTurn) {
    frames().addSpriteFramesWithFile("sheet_again.plist");
    // Drops the temporary holds, so that only the caches and the pointer below keep the objects.
    AutoreleasePool::current().drain();
    RefPtr<SpriteFrame> held(frames().spriteFrameByName("tiny"));

    // The null frame is skipped, which leaves two of three; at 0.25 each the duration is 0.5.
    Animation* walk = Animation::createWithSpriteFrames({frames().spriteFrameByName("red"), nullptr, held.get()}, 0.1f);
    EXPECT_EQ(walk->getFrameCount(), 2u);
    walk->setDelayPerUnit(0.25f);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.5f);
    AnimationCache::getInstance().addAnimation(walk, "walk");
    EXPECT_EQ(AnimationCache::getInstance().animationByName("walk")->getName(), "walk");
    AutoreleasePool::current().drain();

    // Animations must go first: while walk lives it holds "red", which would then still count as
    // used. Once it is gone, "red" is dropped and "tiny" stays through the held pointer.
    AnimationCache::getInstance().removeUnusedAnimations();
    EXPECT_EQ(AnimationCache::getInstance().animationByName("walk"), nullptr);
    frames().removeUnusedSpriteFrames();
    EXPECT_EQ(frames().spriteFrameByName("red"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName("tiny"), held.get());
    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_NE(TextureCache::getInstance().textureForKey("sheet_again.png"), nullptr);  // the held frame keeps it
}

// For animations the newest entry under a name wins, the opposite of sprite frames.
TEST_F(SpriteFrameCacheTest, AnimationCacheReplacesAndAnimationsTakeImageFiles) {
    Animation* first = Animation::create();
    ASSERT_TRUE(first->addSpriteFrameWithFileName("rgba_2x2.png"));
    EXPECT_FALSE(first->addSpriteFrameWithFileName("missing.png"));
    // A frame made from an image file covers the whole picture, here 2 by 2.
    EXPECT_EQ(first->getFrames().front()->getRect(), Rect(0, 0, 2, 2));
    Animation* second = Animation::create();
    AnimationCache::getInstance().addAnimation(first, "spark");
    AnimationCache::getInstance().addAnimation(second, "spark");
    EXPECT_EQ(AnimationCache::getInstance().animationByName("spark"), second);
    // A null animation is ignored; it neither replaces nor removes the entry.
    AnimationCache::getInstance().addAnimation(nullptr, "spark");
    EXPECT_EQ(AnimationCache::getInstance().count(), 1u);
}

}  // namespace
