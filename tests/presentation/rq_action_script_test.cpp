// Node scripts: what the dictionary reader takes and how it converts, and what running a script
// makes, changes and leaves alone on each kind of node.

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/presentation/rq_action_script.h"
#include "src/presentation/rq_particle_cache.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

using rqtest::Dict;
using P = RQActionScript::Property;

// Builds node scripts from dictionaries written in the tests, runs them on nodes under the stage
// and compares the nodes' state afterwards. The reading tests stop at the getters and at
// isGiven(), which tells a key that was taken from a default. The running tests call runScriptBy()
// on a parent, where the script looks up the child with its tag or makes it, and then inspect that
// child. Scripts come from read() and stay alive in the fixture, so one script can be run several
// times and on several nodes.
class NodeScript : public rqtest::PresentationTest {
protected:
    RQActionScript* read(const Dict& entries, bool reset = false) {
        auto* script = new RQActionScript(rqtest::makeDictionary(entries), reset);
        // The reference held in kept is what keeps the returned raw pointer valid until the
        // fixture is destroyed.
        kept.emplace_back(script);
        return script;
    }
    // A new parent per call, so the tags of one run cannot meet children left by another.
    engine::Node* base() {
        engine::Node* node = engine::Node::create();
        stage()->addChild(node);
        return node;
    }
    std::vector<engine::RefPtr<RQActionScript>> kept;
};

// Numbers are cut toward zero, and text that is no number gives 0 yet still counts as given.
TEST_F(NodeScript, ReadsValuesLikeTheCLibrary) {
    const RQActionScript* s = read({{"visable", "true"}, {"zOrder", "2.9"}, {"opacity", "300.7"},
                                    {"position", "12.5,-4"}, {"color", "255,128,0"}, {"tag", "7"}});
    EXPECT_FALSE(s->getVisable());  // a bool is an integer: the word true reads as 0
    EXPECT_TRUE(s->isGiven(P::Visible));
    EXPECT_EQ(s->getZOrder(), 2);
    EXPECT_EQ(s->getOpacity(), 44);  // 300, low 8 bits
    EXPECT_EQ(s->getPositionInPixels(), engine::Point(12.5f, -4));
    EXPECT_EQ(s->getColor(), (engine::Color3B{255, 128, 0}));
    EXPECT_EQ(s->getTag(), 7);
    EXPECT_FALSE(s->isGiven(P::Scale));

    EXPECT_TRUE(read({{"visable", "1"}})->getVisable());
    // Cut, not rounded down: -2.9 gives -2, where a floor would give -3.
    EXPECT_EQ(read({{"zOrder", "-2.9"}})->getZOrder(), -2);
    const RQActionScript* timer = read({{"nodeType", "progressTimer"}, {"percentage", "37.5"}, {"progressTimerType", "9"}});
    // The getter returns a float but the value is read as an integer, so the half of 37.5 is lost.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 37);
    // 9 is out of range and falls back to 0, but the property still counts as given and will be
    // applied; 4 below is accepted as it stands.
    EXPECT_EQ(timer->getProgressTimerType(), 0);
    EXPECT_TRUE(timer->isGiven(P::ProgressKind));
    EXPECT_EQ(read({{"nodeType", "progressTimer"}, {"progressTimerType", "4"}})->getProgressTimerType(), 4);
}

// The node type decides which keys are looked at, so a key that belongs to another type is ignored
// even when the dictionary holds it.
TEST_F(NodeScript, ReadsOnlyTheKeysOfItsNodeType) {
    const RQActionScript* label = read({{"nodeType", "labelTTF"}, {"bolFlipX", "1"}, {"texturePath", "images/hit.png"},
                                        {"labelStr", "Hit"}, {"opacity", "10"}});
    EXPECT_FALSE(label->isGiven(P::FlipX));
    EXPECT_FALSE(label->isGiven(P::Texture));
    EXPECT_TRUE(label->isGiven(P::LabelText));
    EXPECT_TRUE(label->isGiven(P::Opacity));

    const RQActionScript* atlas = read({{"nodeType", "labelAtlas"}, {"startCharMap", "0123"}, {"labelWidth", "12"},
                                        {"opacity", "10"}, {"action", "(show:)"}});
    EXPECT_EQ(atlas->getStartCharMap(), '0');
    EXPECT_EQ(atlas->getLabelWidth(), 12u);
    EXPECT_FALSE(atlas->isGiven(P::Opacity));
    EXPECT_NE(atlas->getAction(), nullptr);

    // A type the reader does not know still gets the common keys such as scale and the actions,
    // but not the colour.
    const RQActionScript* other = read({{"nodeType", "button"}, {"scale", "2"}, {"color", "1,2,3"}, {"actionForever", "(show:)"}});
    EXPECT_TRUE(other->isGiven(P::Scale));
    EXPECT_FALSE(other->isGiven(P::Color));
    EXPECT_NE(other->getForeverAction(), nullptr);

    // Without a node type the script is a sprite script. A texture path alone marks the rectangle
    // as given too, although there is no textureRect key.
    const RQActionScript* sprite = read({{"texturePath", "images/hit.png"}});
    EXPECT_TRUE(sprite->isGiven(P::TextureRect));
}

TEST_F(NodeScript, TheResetFlagAppliesEveryPropertyAndQuietsTheChildren) {
    engine::Node* node = base();
    engine::Sprite* target = engine::Sprite::create();
    node->addChild(target, 0, 4);
    // Each property starts away from its default, so one that the reset skipped would show up
    // below.
    target->setPosition(50, 60);
    target->setScale(3);
    target->setRotation(20);
    target->setOpacity(7);
    target->setColor({1, 2, 3});
    target->setFlipX(true);
    target->setVisible(false);
    engine::Sprite* child = engine::Sprite::create();
    target->addChild(child);
    // Lasts 5 seconds, so it cannot have ended by itself when the running actions are counted.
    child->runAction(engine::RotateBy::create(5, 90));

    read({{"tag", "4"}, {"texturePath", "images/hit.png"}}, true)->runScriptBy(node);
    EXPECT_EQ(target->getPosition(), engine::Point(0, 0));
    EXPECT_FLOAT_EQ(target->getScaleX(), 1);
    EXPECT_FLOAT_EQ(target->getRotation(), 0);
    EXPECT_EQ(target->getOpacity(), 255);
    EXPECT_EQ(target->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_FALSE(target->isFlipX());
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->getTextureRect(), engine::Rect(0, 0, 16, 8));  // the whole texture
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(child->numberOfRunningActions(), 0u);

    // Without the flag only what the dictionary holds is applied.
    target->setScale(3);
    // Rotation was reset to 0 above and becomes 15, while the scale of 3 has no key here and must
    // survive.
    read({{"tag", "4"}, {"rotation", "15"}})->runScriptBy(node);
    EXPECT_FLOAT_EQ(target->getScaleX(), 3);
    EXPECT_FLOAT_EQ(target->getRotation(), 15);
}

TEST_F(NodeScript, SpriteScriptsMakeAMissingChildAndUseTheRectangleOnlyWithoutATexture) {
    engine::Node* node = base();
    // Both a texture and a rectangle are given. The texture loads, so its full 16 x 8 area wins
    // over 1,1,4,4.
    read({{"tag", "9"}, {"zOrder", "3"}, {"texturePath", "images/hit.png"}, {"textureRect", "1,1,4,4"}})->runScriptBy(node);
    auto* made = dynamic_cast<engine::Sprite*>(node->getChildByTag(9));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getZOrder(), 3);
    EXPECT_EQ(made->getTextureRect(), engine::Rect(0, 0, 16, 8));

    // The same child is found again by its tag. This picture cannot be loaded, so now the
    // rectangle is applied.
    read({{"tag", "9"}, {"texturePath", "images/missing.png"}, {"textureRect", "1,1,4,4"}})->runScriptBy(node);
    EXPECT_EQ(made->getTextureRect(), engine::Rect(1, 1, 4, 4));

    // A script with tag -1 works on the node it runs on and never makes children.
    engine::Sprite* itself = engine::Sprite::create();
    stage()->addChild(itself);
    // There is no tag key, which leaves the tag at -1 even with the reset flag set.
    read({{"rotation", "30"}, {"zOrder", "5"}}, true)->runScriptBy(itself);
    EXPECT_FLOAT_EQ(itself->getRotation(), 30);
    EXPECT_EQ(itself->getChildrenCount(), 0u);
}

// With a scale factor of 2, pixel values are halved into points: 100,40 becomes 50,20 and the 8 x
// 6 rectangle becomes 4 x 3. The missing picture is needed, since a loaded texture would override
// the rectangle.
TEST_F(NodeScript, PositionsAreDesignPixelsAndRectanglesArePixelsToo) {
    harness_.director()->setContentScaleFactor(2);
    engine::Node* node = base();
    read({{"tag", "1"}, {"position", "100,40"}, {"texturePath", "images/missing.png"}, {"textureRect", "0,0,8,6"}})->runScriptBy(node);
    auto* sprite = static_cast<engine::Sprite*>(node->getChildByTag(1));
    EXPECT_EQ(sprite->getPosition(), engine::Point(50, 20));
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 4, 3));
}

TEST_F(NodeScript, EachRunStopsTheNodesActionsAndStartsFreshCopies) {
    // One script serves two nodes. If its actions were started directly instead of copied, both
    // nodes would share one action's state and could not both finish the move and the turn.
    RQActionScript* script = read({{"tag", "2"}, {"action", "(moveBy:1,100,0)"}, {"actionForever", "(repeatForever:(rotateBy:1,90))"}});
    engine::Node* first = base();
    engine::Node* second = base();
    script->runScriptBy(first);
    script->runScriptBy(second);
    play(1.0f);
    for (engine::Node* node : {first, second}) {
        engine::Node* sprite = node->getChildByTag(2);
        EXPECT_NEAR(sprite->getPosition().x, 100, 1e-3f);
        EXPECT_NEAR(sprite->getRotation(), 90, 1e-2f);
        EXPECT_EQ(sprite->numberOfRunningActions(), 1u);  // the move is over, the turn goes on
    }
    engine::Node* sprite = first->getChildByTag(2);
    sprite->runAction(engine::ScaleTo::create(5, 2));
    // The endless turn and the scale are running at this point. Both are stopped and a new move
    // and a new turn start, which makes 2; without the stop there would be 4.
    script->runScriptBy(first);
    EXPECT_EQ(sprite->numberOfRunningActions(), 2u);  // the foreign scale was stopped
}

// The scale of such a script is read, as the reading test shows, but running it applies nothing.
// The count of 1 means the sprite's own turn was neither stopped nor joined by another action.
TEST_F(NodeScript, UnknownNodeTypesDoNothingAtAll) {
    engine::Sprite* sprite = engine::Sprite::create();
    stage()->addChild(sprite);
    sprite->runAction(engine::RotateBy::create(5, 90));
    read({{"nodeType", "button"}, {"scale", "2"}, {"action", "(hide:)"}})->runScriptBy(sprite);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
}

TEST_F(NodeScript, LabelScriptsMakeLabelsAndSetTheirTextLast) {
    engine::Node* node = base();
    read({{"nodeType", "labelTTF"}, {"tag", "5"}, {"labelStr", "-120"}, {"color", "255,0,0"}})->runScriptBy(node);
    auto* label = dynamic_cast<engine::LabelTTF*>(node->getChildByTag(5));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "-120");
    // No font keys are given, so the default font and the size at index 48 of the size table are
    // used.
    EXPECT_EQ(label->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(label->getFontSize(), static_cast<float>(iFontSize[48]));
    EXPECT_EQ(label->getColor(), (engine::Color3B{255, 0, 0}));

    // A later script on the same tag keeps the label and changes its text.
    read({{"nodeType", "labelTTF"}, {"tag", "5"}, {"labelStr", "+8"}}, true)->runScriptBy(node);
    EXPECT_EQ(node->getChildByTag(5), label);
    EXPECT_EQ(label->getString(), "+8");
    EXPECT_FALSE(label->isFlipX());

    // Number labels are made anew on every run, their cells converted from pixels.
    const Dict atlas = {{"nodeType", "labelAtlas"}, {"tag", "6"}, {"labelStr", "123"}, {"texturePath", "images/grid.png"},
                        {"labelWidth", "10"}, {"labelHeight", "32"}, {"startCharMap", "0"}};
    read(atlas)->runScriptBy(node);
    engine::Node* firstAtlas = node->getChildByTag(6);
    read(atlas)->runScriptBy(node);
    auto* secondAtlas = dynamic_cast<engine::LabelAtlas*>(node->getChildByTag(6));
    ASSERT_NE(secondAtlas, nullptr);
    EXPECT_NE(secondAtlas, firstAtlas);
    EXPECT_EQ(secondAtlas->getString(), "123");
    EXPECT_EQ(secondAtlas->getItemWidth(), 10);
    // The text label with tag 5 and one number label with tag 6. A first number label left in
    // place would make 3.
    EXPECT_EQ(node->getChildrenCount(), 2u);
}

TEST_F(NodeScript, ProgressTimerScriptsFillTheirTimer) {
    engine::Node* node = base();
    read({{"nodeType", "progressTimer"}, {"tag", "3"}, {"texturePath", "images/hit.png"}, {"progressTimerType", "2"},
          {"percentage", "40"}})
        ->runScriptBy(node);
    auto* timer = dynamic_cast<engine::ProgressTimer*>(node->getChildByTag(3));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getType(), engine::ProgressTimerType::HorizontalBarLR);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
    // Kept to compare with after the second run, which must reuse the timer but give it a new
    // sprite for the new texture.
    engine::Sprite* picture = timer->getSprite();
    read({{"nodeType", "progressTimer"}, {"tag", "3"}, {"texturePath", "images/grid.png"}})->runScriptBy(node);
    EXPECT_EQ(node->getChildByTag(3), timer);
    EXPECT_NE(timer->getSprite(), picture);
}

TEST_F(NodeScript, ReadingPinsSpriteTexturesOnlyWhileTheParticleCacheIsOpen) {
    read({{"texturePath", "images/hit.png"}});
    // With the cache closed, reading a script does not even load its texture.
    EXPECT_EQ(engine::TextureCache::getInstance().textureForKey("images/hit.png"), nullptr);
    RQParticleCache::enableCache(true);
    RQParticleCache::startCache();
    read({{"texturePath", "images/hit.png"}});
    // The purge drops textures that nothing but the texture cache holds, so surviving it proves
    // that reading took an extra reference.
    engine::TextureCache::getInstance().removeUnusedTextures();
    EXPECT_NE(engine::TextureCache::getInstance().textureForKey("images/hit.png"), nullptr);
}

}  // namespace
