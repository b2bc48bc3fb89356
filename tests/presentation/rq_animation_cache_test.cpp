// Frame animations: sheets and grids, frame names and numbering, base names, reversed copies and
// the release of animations only the cache holds.

#include <gtest/gtest.h>

#include "engine/actions/appearance_actions.h"
#include "engine/resources/sprite_frame_cache.h"
#include "src/presentation/rq_animation_cache.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

class FrameAnimations : public rqtest::PresentationTest {
protected:
    RQAnimationCache* cache = RQAnimationCache::sharedAnimationCache();
};

TEST_F(FrameAnimations, SheetsTakeTheNumberedFramesUpToTheirEntryCount) {
    engine::Animation* fire = cache->addAnimationWithFile("images/fire.plist");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getName(), "fire");
    EXPECT_FLOAT_EQ(fire->getDelayPerUnit(), 0.1f);
    auto& frames = engine::SpriteFrameCache::getInstance();
    // Three entries, so fire1 to fire3 are asked for; fire3 is missing and fire4 is left out.
    ASSERT_EQ(fire->getFrameCount(), 2u);
    EXPECT_EQ(fire->getFrames()[0].get(), frames.spriteFrameByName("fire1"));
    EXPECT_EQ(fire->getFrames()[1].get(), frames.spriteFrameByName("fire2"));
    ASSERT_NE(frames.spriteFrameByName("fire4"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("fire2")->getRectInPixels(), engine::Rect(16, 0, 16, 32));

    EXPECT_EQ(cache->addAnimationWithFile("images/other/fire.plist"), fire);  // same base name
    EXPECT_EQ(cache->addAnimationWithFile("images/future.plist"), nullptr);   // format 2
    EXPECT_EQ(cache->addAnimationWithFile("images/missing.plist"), nullptr);
}

TEST_F(FrameAnimations, FramesWithoutASheetTextureUseTheirOwnAndDefaultToItsSize) {
    engine::Animation* loose = cache->addAnimationWithFile("images/loose.plist");
    ASSERT_NE(loose, nullptr);
    ASSERT_EQ(loose->getFrameCount(), 1u);  // loose2's picture cannot be loaded
    const engine::SpriteFrame* frame = loose->getFrames()[0].get();
    EXPECT_EQ(frame->getRectInPixels(), engine::Rect(0, 0, 16, 8));
    EXPECT_EQ(frame->getOffsetInPixels(), engine::Point(2, 0));
    EXPECT_EQ(frame->getOriginalSizeInPixels(), engine::Size(20, 8));
}

TEST_F(FrameAnimations, GridsCutWholeCellsRowByRowFromTheTop) {
    engine::Animation* grid = cache->addAnimationWithFile("images/grid.png", 30, 30);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->getFrameCount(), 6u);  // 100 x 64: three columns (10 pixels unused), two rows
    EXPECT_EQ(grid->getFrames()[4]->getRectInPixels(), engine::Rect(30, 30, 30, 30));
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().spriteFrameByName("grid5"), grid->getFrames()[5].get());
    EXPECT_EQ(cache->addAnimationWithFile("images/grid.png", 10, 10), grid);  // cached by base name

    cache->removeAnimations();
    EXPECT_EQ(cache->addAnimationWithFile("images/grid.png", 0, 30), nullptr);
    EXPECT_EQ(cache->addAnimationWithFile("images/grid.png", 30, -1), nullptr);
    EXPECT_EQ(cache->count(), 0u);
}

TEST_F(FrameAnimations, ReversedCopiesAreNewEachTime) {
    engine::Animation* grid = cache->addAnimationWithFile("images/grid.png", 50, 64);
    engine::Animation* first = cache->reverseAnimationByAni(grid);
    engine::Animation* second = cache->reverseAnimationByName("grid");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getName(), "grid_reverse");
    EXPECT_EQ(first->getFrames()[0], grid->getFrames()[1]);
    EXPECT_EQ(first->getFrames(), second->getFrames());
    EXPECT_EQ(cache->animationByName("grid_reverse"), nullptr);
    EXPECT_EQ(cache->reverseAnimationByName("nothing"), nullptr);
}

TEST_F(FrameAnimations, UnusedAnimationsGoAndHeldOnesStay) {
    engine::Animation* grid = cache->addAnimationWithFile("images/grid.png", 50, 64);
    cache->addAnimationWithFile("images/fire.plist");
    engine::RefPtr<engine::Action> playing(engine::Animate::create(grid));
    harness_.step(0);  // the frame's end hands back the pool's references
    cache->removeUnusedAnimations();
    EXPECT_EQ(cache->animationByName("grid"), grid);
    EXPECT_EQ(cache->animationByName("fire"), nullptr);

    cache->addAnimation(engine::Animation::create(), "grid");  // a taken name keeps its entry
    EXPECT_EQ(cache->animationByName("grid"), grid);
    cache->removeAnimationByName("grid");
    EXPECT_EQ(cache->count(), 0u);
}

// An animation held elsewhere too is given up by the cache without touching its other holders'
// references; one only the cache holds stays.
TEST_F(FrameAnimations, MakingAnimationsSingleReleasesOnlyTheCachesOwnReferences) {
    engine::Animation* grid = cache->addAnimationWithFile("images/grid.png", 50, 64);
    engine::Animation* fire = cache->addAnimationWithFile("images/fire.plist");
    engine::RefPtr<engine::Action> playing(engine::Animate::create(grid));
    harness_.step(0);
    const unsigned heldByOthers = grid->retainCount() - 1;
    ASSERT_GE(heldByOthers, 1u);

    cache->setRQAnimationIsSingle();
    EXPECT_EQ(cache->animationByName("grid"), nullptr);
    EXPECT_EQ(grid->retainCount(), heldByOthers);  // the action still plays it
    EXPECT_EQ(cache->animationByName("fire"), fire);
    EXPECT_EQ(fire->retainCount(), 1u);

    cache->setRQAnimationIsSingle();  // nothing more to give up
    EXPECT_EQ(cache->animationByName("fire"), fire);
    EXPECT_EQ(grid->retainCount(), heldByOthers);
}

}  // namespace
