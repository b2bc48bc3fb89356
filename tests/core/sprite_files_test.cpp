/*
 * Checks how sprites, composite sprites and frame animations are made from description files,
 * using small fixture assets in place of the shipped ones. The first fixture sets the asset root
 * and installs the display doubles, which count how often a sprite file is loaded. The second
 * builds on it and registers two known frames, so that animations can be compared frame by frame.
 * Missing files and unknown names are tried along with the good cases, because the functions
 * answer them in different ways.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/animation.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/frame_animations.h"
#include "src/core/sprite_files.h"
#include "tests/core/display_doubles.h"
#include "tests/support/engine_harness.h"

namespace {

class SpriteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        resetConfigurationGlobals();
        harness_.setAssetRoot(RQ_TEST_FIXTURES "/core");
        doubles_.install();
    }
    // Lists the tags in the order in which the parent holds its children, so one comparison covers
    // both which parts were made and how they are ordered.
    static std::vector<int> childTags(const engine::Node* node) {
        std::vector<int> tags;
        for (const engine::Node* child : node->getChildren()) tags.push_back(child->getTag());
        return tags;
    }

    // Members are destroyed in reverse order, so the doubles go before the harness.
    rqtest::EngineHarness harness_;
    coretest::DisplayDoubles doubles_;
};

TEST_F(SpriteFiles, DescriptionFilesBuildCompositeSprites) {
    engine::Sprite* composite = Utility::createSpriteWithFile("descriptions/parts.plist");
    EXPECT_EQ(childTags(composite), (std::vector<int>{2, 1}));  // b (z 1) draws below a (z 2)

    engine::Sprite* parent = Utility::createParentSpriteWithFile("descriptions/parent.plist");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->getTag(), 9);  // father_body
    EXPECT_EQ(childTags(parent), (std::vector<int>{1, 2}));  // arm, leg

    ASSERT_NE(Utility::createSpriteWithSpriteName("descriptions/parts.plist", "b"), nullptr);
    // A name that the file doesn't contain gives null, as opposed to an empty sprite.
    EXPECT_EQ(Utility::createSpriteWithSpriteName("descriptions/parts.plist", "c"), nullptr);
    EXPECT_EQ(Utility::createParentSpriteWithFile("descriptions/missing.plist"), nullptr);
    // Unlike the parent form above, this one returns a sprite without children for a missing file,
    // so a caller can't detect the failure by testing for null.
    EXPECT_EQ(Utility::createSpriteWithFile("descriptions/missing.plist")->getChildrenCount(), 0u);
}

TEST_F(SpriteFiles, ASpriteFileIsLoadedOnce) {
    EXPECT_NE(Utility::spriteWithSpriteFile("gongyong1.sprite", "clip5"), nullptr);
    EXPECT_NE(Utility::spriteWithSpriteFile("gongyong1.sprite", "clip6"), nullptr);
    // Two clips came from the same file, yet it was loaded once. The count is read before the
    // missing file is requested, so that attempt can't affect it.
    EXPECT_EQ(doubles_.loads, 1);
    EXPECT_EQ(Utility::spriteWithSpriteFile("gongyong1.sprite", "nothing"), nullptr);
    EXPECT_EQ(Utility::spriteWithSpriteFile("missing.sprite", "clip0"), nullptr);
    clearLinks();
    // The same clip was found a moment ago, so the null comes from the cleared link and not from
    // the file.
    EXPECT_EQ(Utility::spriteWithSpriteFile("gongyong1.sprite", "clip5"), nullptr);  // no cache linked
}

TEST_F(SpriteFiles, HeadPictures) {
    EXPECT_EQ(Utility::getHeadWithFrameByPro(2, 1), "UIImages/head/headIcon6.png");
    // Without a second argument the icon number is the first argument plus one: 0 gives headIcon1
    // and 6 gives headIcon7. At 7 the range has ended and the result is an empty string.
    EXPECT_EQ(Utility::getHeadWithFrameByPro(0), "UIImages/head/headIcon1.png");
    EXPECT_EQ(Utility::getHeadWithFrameByPro(6), "UIImages/head/headIcon7.png");
    EXPECT_EQ(Utility::getHeadWithFrameByPro(7), "");
}

class FrameAnimations : public SpriteFiles {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the picture below is found through the asset
        // root it sets.
        SpriteFiles::SetUp();
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("UIImages/box.png");
        ASSERT_NE(texture, nullptr);
        // Two neighbouring 20 x 20 cells of one texture, the second starting at x 20. The tests
        // compare frames by pointer, so it matters that they are separate objects and not what
        // they show.
        a_ = engine::SpriteFrame::createWithTexture(texture, {0, 0, 20, 20});
        b_ = engine::SpriteFrame::createWithTexture(texture, {20, 0, 20, 20});
        engine::SpriteFrameCache::getInstance().addSpriteFrame(a_, "a.png");
        engine::SpriteFrameCache::getInstance().addSpriteFrame(b_, "b.png");
    }
    std::vector<engine::SpriteFrame*> frames(const engine::Animation* animation) const {
        std::vector<engine::SpriteFrame*> list;
        for (const auto& frame : animation->getFrames()) list.push_back(frame.get());
        return list;
    }
    engine::SpriteFrame* a_ = nullptr;
    engine::SpriteFrame* b_ = nullptr;
};

TEST_F(FrameAnimations, EveryKeyIsRegistered) {
    Utility::createAniWithFile("animations/anim.plist");
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    ASSERT_NE(cache.animationByName("glow"), nullptr);
    EXPECT_EQ(frames(cache.animationByName("glow")), (std::vector<engine::SpriteFrame*>{a_, b_}));
    EXPECT_FLOAT_EQ(cache.animationByName("glow")->getDelayPerUnit(), 0.1f);
    ASSERT_NE(cache.animationByName("empty"), nullptr);
    // An animation without frames is still registered, so finding the name in the cache doesn't
    // mean there is something to play.
    EXPECT_EQ(cache.animationByName("empty")->getFrameCount(), 0u);
    EXPECT_EQ(frames(cache.animationByName("gap")), (std::vector<engine::SpriteFrame*>{a_, b_}));
}

TEST_F(FrameAnimations, TheDirectFormTakesItsDelay) {
    // The direct form reports an unusable entry with null, where the registering form above may
    // leave an animation with no frames.
    EXPECT_EQ(Utility::createAniWithFile("animations/direct.plist", "none", 0.2f), nullptr);
    engine::Animation* pair = Utility::createAniWithFile("animations/direct.plist", "pair", 0.2f);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(frames(pair), (std::vector<engine::SpriteFrame*>{a_, b_}));
    EXPECT_FLOAT_EQ(pair->getDelayPerUnit(), 0.2f);
    // The direct form hands its animation to the caller and leaves the shared cache alone, so a
    // later lookup by name won't find it.
    EXPECT_EQ(engine::AnimationCache::getInstance().animationByName("pair"), nullptr);
}

}  // namespace
