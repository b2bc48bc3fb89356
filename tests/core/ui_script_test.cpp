/*
 * Builds node trees from scripts and checks type, order, parent, position and look of the result.
 * The tests work below a bare root node that the fixture retains, without a running scene. One
 * large plist covers the whole path from file to nodes, and the later tests call the single steps
 * with dictionaries made in code, where script values are strings. Expected positions are in
 * pixels unless getPosition is used, which gives points, half as large here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/ui_script.h"
#include "src/core/word_cache.h"
#include "tests/support/engine_harness.h"

namespace {

// A content scale factor of 2 separates the script's pixels from the engine's points.
class UiScript : public ::testing::Test {
protected:
    // The root hangs below no parent, so the extra reference keeps it alive through the test;
    // TearDown gives it back.
    void SetUp() override {
        resetConfigurationGlobals();
        harness_.setAssetRoot(RQ_TEST_FIXTURES "/core");
        root_ = engine::Node::create();
        root_->retain();
    }
    void TearDown() override {
        root_->release();
        // The word cache is shared, so it is dropped to let the next test start without the words
        // loaded here.
        WordCache::purgesharedWordCache();
    }
    std::vector<int> childTags(engine::Node* node) const {
        std::vector<int> tags;
        for (engine::Node* child : node->getChildren()) tags.push_back(child->getTag());
        return tags;
    }
    // Searches depth first, the start node included, and returns the first match. Tags that should
    // be absent are looked up this way because a wrongly built node could sit at any level.
    static engine::Node* findTag(engine::Node* node, int tag) {
        if (node->getTag() == tag) return node;
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = findTag(child, tag)) return found;
        }
        return nullptr;
    }

    rqtest::EngineHarness harness_{{1920, 1280}, 2.0f};
    engine::Node* root_ = nullptr;
};

TEST_F(UiScript, EveryNodeTypeBuildsInKeyOrderAndPasses) {
    Utility::addChildFromScript(root_, "UI/uiScript/every_node.plist");

    // The layer comes first (first pass, z -1); among z 0 the keys build in byte order, "B_sprite"
    // before "a_label"; the colour layer's z 1 puts it last. Unknown types, entries without a
    // picture, "isChild" entries and a father that does not exist add nothing.
    EXPECT_EQ(childTags(root_), (std::vector<int>{6, 1, 2, 8, 11, 5}));
    for (int missing : {4, 12, 13, 14}) EXPECT_EQ(findTag(root_, missing), nullptr) << missing;

    auto* sprite = dynamic_cast<engine::Sprite*>(root_->getChildByTag(1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPositionInPixels(), (engine::Point{100, 50}));
    EXPECT_EQ(sprite->getPosition(), (engine::Point{50, 25}));
    EXPECT_EQ(sprite->getAnchorPoint(), (engine::Point{0, 0}));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 3.0f);  // "scale" first, then "scaleX"
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 2.0f);
    // Opacity keeps the low 8 bits: 300 - 256 = 44.
    EXPECT_EQ(sprite->getOpacity(), 44);  // 300 in 8 bits; "initExistNode" cannot change opacity
    EXPECT_EQ(sprite->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(sprite->getRotation(), 45.0f);  // from the "initExistNode" entry
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);

    auto* child = dynamic_cast<engine::Sprite*>(sprite->getChildByTag(3));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getTextureRect().size, (engine::Size{10, 5}));
    EXPECT_TRUE(child->isFlipX());
    // This node ends up below the sprite rather than the root, with the z order and position of
    // its new parent's space.
    engine::Node* reparented = sprite->getChildByTag(10);
    ASSERT_NE(reparented, nullptr);
    EXPECT_EQ(reparented->getZOrder(), 3);
    EXPECT_EQ(reparented->getPositionInPixels(), (engine::Point{5, 6}));

    auto* title = dynamic_cast<engine::LabelTTF*>(root_->getChildByTag(2));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Fire ");
    EXPECT_EQ(title->getFontName(), "Georgia-BoldItalic");
    // The size comes from the table of custom sizes and not from a number in the script, so the
    // test compares with the table entry.
    EXPECT_FLOAT_EQ(title->getFontSize(), static_cast<float>(custom_font_size[0]));
    EXPECT_EQ(title->getColor(), (engine::Color3B{0, 0, 0}));

    auto* boxed = dynamic_cast<engine::LabelTTF*>(root_->getChildByTag(8));
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getString(), "Hello");  // set by "initExistTTF" from the word list
    // A negative size is an index into the custom sizes only down to -13; -14 is past that and
    // stays as it is.
    EXPECT_FLOAT_EQ(boxed->getFontSize(), -14.0f);
    EXPECT_EQ(boxed->getDimensions(), (engine::Size{100, 0}));
    EXPECT_EQ(boxed->getHorizontalAlignment(), engine::TextAlignment::Left);
    EXPECT_EQ(boxed->getColor(), (engine::Color3B{10, 20, 30}));

    auto* colour = dynamic_cast<engine::LayerColor*>(root_->getChildByTag(5));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getContentSize(), (engine::Size{100, 50}));
    EXPECT_EQ(colour->getColor(), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(colour->getOpacity(), 4);
    EXPECT_EQ(colour->getZOrder(), 1);

    engine::Node* layer = root_->getChildByTag(6);
    ASSERT_NE(layer, nullptr);
    // Half of what is left beside a 960 x 640 design: (1920 - 960) / 2 = 480 and (1280 - 640) / 2
    // = 320.
    EXPECT_EQ(layer->getPositionInPixels(), (engine::Point{480, 320}));  // the design centred in 1920 x 1280
    EXPECT_EQ(childTags(layer), (std::vector<int>{7, 9}));
    EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(layer->getChildByTag(9)), nullptr);
    EXPECT_EQ(layer->getChildByTag(9)->getZOrder(), 3);

    // Without "z" the node stays under the root at the target's lower-left corner: the layer's
    // 480, 320 plus the sprite's 40, 20 less half its 40 x 20 pixels, plus the offset 1, 1.
    EXPECT_EQ(root_->getChildByTag(11)->getPositionInPixels(), (engine::Point{501, 331}));
}

TEST_F(UiScript, FontSizesAndLabelColours) {
    // A value of its own in the last entry that can be reached shows that -13 reads index 13. Zero
    // reads index 0, and positive sizes pass through unchanged. The next SetUp resets the globals.
    custom_font_size[13] = 31;
    EXPECT_EQ(Utility::scriptFontSize(0), custom_font_size[0]);
    EXPECT_EQ(Utility::scriptFontSize(-13), 31);
    EXPECT_EQ(Utility::scriptFontSize(-14), -14);
    EXPECT_EQ(Utility::scriptFontSize(22), 22);
    // An empty name gives the default font, "btn" and "title" are short names for fonts, and any
    // other name is used as written.
    EXPECT_EQ(Utility::scriptFontName(""), "Helvetica");
    EXPECT_EQ(Utility::scriptFontName("btn"), "Helvetica-Bold");
    EXPECT_EQ(Utility::scriptFontName("title"), "Georgia-BoldItalic");
    EXPECT_EQ(Utility::scriptFontName("Courier"), "Courier");
    EXPECT_EQ(Utility::labelTableColor(1), (engine::Color3B{241, 200, 58}));
    EXPECT_EQ(Utility::labelTableColor(9), (engine::Color3B{237, 212, 136}));
    EXPECT_EQ(Utility::labelTableColor(18), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(Utility::labelTableColor(19), (engine::Color3B{255, 255, 255}));
    // Each part is cut to a whole number and then to 8 bits: 256 gives 0, -1 gives 255, 300.9
    // becomes 300 and then 44, and 1e30 gives 0.
    EXPECT_EQ(ScriptValues::colorFromText("{256,-1,300.9,1e30}"), (engine::Color4B{0, 255, 44, 0}));
    // A missing closing brace does no harm, and parts that are not given are 0.
    EXPECT_EQ(ScriptValues::colorFromText("{7"), (engine::Color4B{7, 0, 0, 0}));
}

TEST_F(UiScript, LayersSitInTheCentreUnlessPlaced) {
    engine::Dictionary* entry = engine::Dictionary::create();
    // The entry has no "initProperty" yet, so the layer takes the centred place.
    engine::Layer* centred = Utility::createLayerWithScript(entry);
    EXPECT_EQ(centred->getPositionInPixels(), (engine::Point{480, 320}));
    engine::Dictionary* properties = engine::Dictionary::create();
    properties->setObject("pos", engine::String::create("{10,20}"));
    // The same entry now has a "pos", which replaces the centred place instead of being added to
    // it.
    entry->setObject("initProperty", properties);
    EXPECT_EQ(Utility::createLayerWithScript(entry)->getPositionInPixels(), (engine::Point{10, 20}));
}

TEST_F(UiScript, TheLayerSetIgnoresSpriteOnlyKeys) {
    engine::Sprite* sprite = engine::Sprite::create();
    engine::Dictionary* properties = engine::Dictionary::create();
    properties->setObject("flipY", engine::String::create("1"));
    properties->setObject("tag", engine::String::create("42"));
    properties->setObject("visible", engine::String::create("true"));  // atoi: false
    // The common properties, tag and visibility, are applied to the sprite, but "flipY" is passed
    // over.
    Utility::initLayerProperty(sprite, properties);
    EXPECT_EQ(sprite->getTag(), 42);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(sprite->isFlipY());
    // The same dictionary through the sprite function does flip, so the key itself was readable.
    Utility::initSpriteProperty(sprite, properties);
    EXPECT_TRUE(sprite->isFlipY());
}

TEST_F(UiScript, SpecialPlacementThroughAMapLayer) {
    // root -> map (tag 3) -> layer (tag 4) -> target (tag 5).
    engine::Node* map = engine::Node::create();
    engine::Node* layer = engine::Node::create();
    engine::Node* target = engine::Node::create();
    // Each level uses its own power of ten, so the digits of a sum show which ancestors were
    // counted.
    root_->setPositionInPixels({1, 2});
    map->setPositionInPixels({10, 20});
    layer->setPositionInPixels({100, 200});
    target->setPositionInPixels({1000, 2000});
    root_->addChild(map, 0, 3);
    map->addChild(layer, 0, 4);
    layer->addChild(target, 0, 5);
    engine::Dictionary* option = engine::Dictionary::create();
    option->setObject("desMapTag", engine::String::create("3"));
    option->setObject("desLayerTag", engine::String::create("4"));
    option->setObject("desTag", engine::String::create("5"));
    option->setObject("offsetPos", engine::String::create("{3,4}"));

    engine::Node* positioned = engine::Node::create();
    // Without "z" the node gets no parent, and every level counts: 1 + 10 + 100 + 1000 + 3 = 1114
    // and 2 + 20 + 200 + 2000 + 4 = 2226.
    Utility::initSpeOption(root_, positioned, option);
    EXPECT_EQ(positioned->getParent(), nullptr);
    EXPECT_EQ(positioned->getPositionInPixels(), (engine::Point{1114, 2226}));

    option->setObject("z", engine::String::create("7"));
    engine::Node* moved = engine::Node::create();
    // With "z" the node goes below the map, so the offsets of the map and the root drop out: 100 +
    // 1000 + 3 = 1103 and 200 + 2000 + 4 = 2204.
    Utility::initSpeOption(root_, moved, option);
    EXPECT_EQ(moved->getParent(), map);
    EXPECT_EQ(moved->getZOrder(), 7);
    EXPECT_EQ(moved->getPositionInPixels(), (engine::Point{1103, 2204}));

    option->setObject("desTag", engine::String::create("6"));  // missing target: nothing happens
    engine::Node* untouched = engine::Node::create();
    untouched->setPosition(9, 9);
    // "z" is still set from the step before, yet the node gets neither a parent nor a new
    // position, because the target is looked up first.
    Utility::initSpeOption(root_, untouched, option);
    EXPECT_EQ(untouched->getPosition(), (engine::Point{9, 9}));
    EXPECT_EQ(untouched->getParent(), nullptr);
}

TEST_F(UiScript, AScriptThatCannotBeReadBuildsNothing) {
    // The return value reports the failure, and the root is left without children.
    EXPECT_FALSE(Utility::addChildFromScript(root_, "UI/uiScript/missing.plist"));
    EXPECT_EQ(root_->getChildrenCount(), 0u);
}

}  // namespace
