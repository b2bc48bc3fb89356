// Animation files and their caches: the two file forms, entry order, "param", base names shared
// across folders, the script cache, unreadable files and the "script" keyword.

#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_script.h"
#include "src/presentation/rq_particle_cache.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

using P = RQActionScript::Property;

class AnimationFiles : public rqtest::PresentationTest {
protected:
    RQActionAniCache* cache = RQActionAniCache::sharedActionAniCache();
    RQActionScriptCache* scripts = RQActionScriptCache::sharedActionScriptCache();

    static std::vector<int> tagsOf(const RQActionAni* animation) {
        std::vector<int> tags;
        for (const auto& script : *animation->getScripts()) tags.push_back(static_cast<RQActionScript*>(script.get())->getTag());
        return tags;
    }
};

TEST_F(AnimationFiles, JsonFilesUnderAnimationScriptRunTheirEntriesInKeyOrder) {
    rqtest::LogCapture log;
    RQActionAni* animation = RQParticleCache::getActionAni("animationScript/hit.plist");
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(log.contains("tobrenk animation use json animationScript/hit.plist"));
    EXPECT_TRUE(log.contains("RQActionAniCache:: name = hit"));
    EXPECT_EQ(animation->getName(), "hit");
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
    EXPECT_EQ(tagsOf(animation), (std::vector<int>{100, 101, 102}));  // entries a, b, c

    // "bolResetData" 0: the scripts apply only what they hold.
    const RQActionScript* hit = scripts->getActionScriptByName("hit_b");
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->isGiven(P::Position));
    EXPECT_FALSE(hit->isGiven(P::Scale));
    EXPECT_EQ(scripts->getActionScriptTagByName("hit_c"), 102);
    EXPECT_EQ(scripts->getActionScriptTagByName("hit_z"), 0);

    engine::Node* node = engine::Node::create();
    stage()->addChild(node);
    animation->runAnimationBy(node);
    EXPECT_NE(dynamic_cast<engine::LabelTTF*>(node->getChildByTag(100)), nullptr);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(node->getChildByTag(101)), nullptr);
    EXPECT_FLOAT_EQ(node->getChildByTag(102)->getScaleX(), 2);

    EXPECT_EQ(cache->addActionAniWithFile("animationScript/hit.plist"), animation);  // read once
    EXPECT_NE(cache->addActionAniWithFile("animationScript/buff/fire_buff_appear.plist"), nullptr);
}

TEST_F(AnimationFiles, PropertyListFilesWithoutResetFlagApplyEverything) {
    RQActionAni* box = cache->addActionAniWithFile("ChessBoardRes/animation/box.act");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getDuration(), 1.5f);
    EXPECT_EQ(tagsOf(box), (std::vector<int>{3, 4}));  // keys "10" before "2"
    EXPECT_TRUE(scripts->getActionScriptByName("box_2")->isGiven(P::Scale));  // no "bolResetData": all given

    // The base name is the key: the same name in another folder is the file read first.
    EXPECT_EQ(cache->addActionAniWithFile("other/box.act"), box);
}

TEST_F(AnimationFiles, UnreadableFilesGiveEmptyAnimations) {
    RQActionAni* broken = cache->addActionAniWithFile("ChessBoardRes/animation/broken.act");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getScripts()->count(), 0u);
    EXPECT_FLOAT_EQ(broken->getDuration(), 0);
    RQActionAni* missing = cache->addActionAniWithFile("animationScript/missing.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getScripts()->count(), 0u);
    EXPECT_EQ(cache->getActionAniByName("missing"), missing);
    EXPECT_EQ(cache->addActionAniWithFile(""), nullptr);
    missing->runAnimationBy(stage());  // runs nothing, and safely
}

TEST_F(AnimationFiles, ReloadingAfterRemoveAllKeepsTheFirstScripts) {
    RQActionAni* first = cache->addActionAniWithFile("ChessBoardRes/animation/box.act");
    engine::RefPtr<RQActionScript> firstScript(scripts->getActionScriptByName("box_10"));
    cache->removeAll();
    EXPECT_EQ(cache->getActionAniByName("box"), nullptr);
    RQActionAni* second = cache->addActionAniWithFile("ChessBoardRes/animation/box.act");
    EXPECT_NE(second, first);
    EXPECT_EQ(scripts->getActionScriptByName("box_10"), firstScript.get());
    EXPECT_NE(second->getScripts()->objectAtIndex(0), firstScript.get());

    // A taken name keeps its entry, yet the new animation is returned.
    RQActionAni* other = cache->addActionAniWithDictionary(rqtest::makeDictionary({}), "box");
    EXPECT_NE(other, second);
    EXPECT_EQ(cache->getActionAniByName("box"), second);
    cache->removeActionAniByName("box");
    EXPECT_EQ(cache->getActionAniByName("box"), nullptr);
}

TEST_F(AnimationFiles, OneScriptAnimationsAreNameless) {
    auto* script = new RQActionScript();
    script->setRotation(12);
    RQActionAni* animation = new RQActionAni(script, 0.4f);
    EXPECT_EQ(animation->getName(), "");
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    animation->runAnimationBy(stage());
    EXPECT_FLOAT_EQ(stage()->getRotation(), 12);
    EXPECT_EQ((new RQActionAni(nullptr, 1))->getScripts()->count(), 0u);
}

// The "script" keyword loads its file when parsed and runs it when the action runs; a file that
// starts itself neither recurses while it is read nor fails when it runs.
TEST_F(AnimationFiles, TheScriptKeywordStartsAnotherFile) {
    engine::RefPtr<RQActionScript> script(new RQActionScript());
    script->setActionWith("(script:ChessBoardRes/animation/box.act)");
    ASSERT_NE(script->getAction(), nullptr);
    EXPECT_NE(cache->getActionAniByName("box"), nullptr);  // loaded at parse time
    EXPECT_EQ(script->getCallbackDataCount(), 1u);
    EXPECT_EQ(script->creatAction("(script:)"), nullptr);

    engine::Node* node = engine::Node::create();
    stage()->addChild(node);
    script->runScriptBy(node);
    play(0.05f);
    ASSERT_NE(node->getChildByTag(3), nullptr);
    EXPECT_FLOAT_EQ(node->getChildByTag(3)->getRotation(), 30);

    RQActionAni* echo = cache->addActionAniWithFile("ChessBoardRes/animation/echo.act");
    ASSERT_NE(echo, nullptr);
    engine::Sprite* sprite = engine::Sprite::create();
    stage()->addChild(sprite);
    echo->runAnimationBy(sprite);
    play(0.5f);
    EXPECT_GT(sprite->getRotation(), 10);  // it keeps starting itself, one round per frame or so
}

}  // namespace
