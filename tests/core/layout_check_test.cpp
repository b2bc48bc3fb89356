#include "tests/support/layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/transform_actions.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/clip_layer.h"
#include "tests/support/engine_harness.h"

namespace {

using layout_check::Kind;

class LayoutCheck : public ::testing::Test {
public:  // the case table builds through these
    void SetUp() override {
        scene = engine::Scene::create();
        panel = engine::Layer::create();
        scene->addChild(panel);
        harness.runScene(scene);
    }

    // A solid picture of that size, its centre at the point.
    engine::Sprite* picture(engine::Node* parent, engine::Point centre, engine::Size size) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setTextureRect(engine::Rect({0, 0}, size));
        sprite->setPosition(centre);
        parent->addChild(sprite);
        return sprite;
    }
    engine::LabelTTF* label(engine::Node* parent, const std::string& text, engine::Point at, float size = 24) {
        engine::LabelTTF* l = engine::LabelTTF::create(text, "Helvetica", size);
        l->setPosition(at);
        parent->addChild(l);
        return l;
    }
    std::vector<Kind> kinds(const layout_check::Options& options = {}) {
        std::vector<Kind> found;
        for (const layout_check::Finding& f : layout_check::check(*scene, options)) found.push_back(f.kind);
        return found;
    }

    rqtest::EngineHarness harness;
    engine::Scene* scene = nullptr;
    engine::Layer* panel = nullptr;
};

TEST_F(LayoutCheck, ASettledScreenWhoseTextFitsHasNoFinding) {
    engine::Sprite* button = picture(panel, {480, 320}, {200, 60});
    label(button, "Confirm", {100, 30});
    label(panel, "Level:", {100, 600});
    label(panel, "12", {200, 600});
    EXPECT_TRUE(kinds().empty());
}

TEST_F(LayoutCheck, EachFaultIsNamedWithItsKind) {
    struct Case {
        const char* shows;
        std::function<void(LayoutCheck&)> build;
        Kind expected;
    } cases[] = {
        {"a caption wider than its button",
         [](LayoutCheck& t) { t.label(t.picture(t.panel, {480, 320}, {80, 40}), "Complete now", {40, 20}); },
         Kind::TextOutsideHolder},
        {"a value written over its row's caption",
         [](LayoutCheck& t) {
             t.label(t.panel, "Break Defence:", {300, 300});
             t.label(t.panel, "10", {330, 300});
         },
         Kind::LabelsOverlap},
        {"a picture cut by the right edge", [](LayoutCheck& t) { t.picture(t.panel, {950, 320}, {80, 80}); },
         Kind::OutsideWindow},
        {"a list window past the top edge",
         [](LayoutCheck& t) {
             ClipLayer* list = ClipLayer::layerWithClipWidthHeight(300, 200);
             list->setPosition({100, 500});
             t.panel->addChild(list);
         },
         Kind::OutsideWindow},
        {"a label under a mirrored parent",
         [](LayoutCheck& t) {
             engine::Sprite* card = t.picture(t.panel, {300, 300}, {200, 100});
             card->setScaleX(-1);
             t.label(card, "Warrior", {100, 50});
         },
         Kind::MirroredLabel},
    };
    for (Case& c : cases) {
        panel->removeAllChildren();
        c.build(*this);
        const std::vector<Kind> found = kinds();
        EXPECT_NE(std::find(found.begin(), found.end(), c.expected), found.end()) << c.shows;
    }
}

TEST_F(LayoutCheck, APopupsLabelsMustLieOnWhatItsPicturesCover) {
    layout_check::Options options;
    options.isPopup = [this](const engine::Node& node) { return &node == panel; };
    picture(panel, {400, 320}, {200, 300});  // a frame drawn as two halves
    picture(panel, {600, 320}, {200, 300});
    label(panel, "Across both halves", {500, 320});
    EXPECT_TRUE(kinds(options).empty());

    label(panel, "Below the frame", {500, 120});
    EXPECT_EQ(kinds(options), std::vector<Kind>{Kind::PopupFrame});
}

TEST_F(LayoutCheck, LabelsCoveredByABoxOpenedOverThemAreNotJudged) {
    label(panel, "Break Defence:", {300, 300});
    label(panel, "10", {330, 300});
    engine::Sprite* box = picture(panel, {320, 300}, {400, 200});  // drawn after both labels
    label(box, "Buy the pack?", {200, 100});
    EXPECT_TRUE(kinds().empty());
}

TEST_F(LayoutCheck, MovingNodesScrolledListsAndSkippedSubtreesAreNotJudged) {
    engine::Sprite* flying = picture(panel, {950, 320}, {80, 80});
    flying->runAction(engine::MoveBy::create(1, {-100, 0}));

    ClipLayer* list = ClipLayer::layerWithClipWidthHeight(300, 200);
    list->setPosition({100, 100});
    panel->addChild(list);
    label(list, "Scrolled half out of the list", {150, 110});  // cut by the list's window

    engine::Layer* map = engine::Layer::create();
    panel->addChild(map);
    picture(map, {-100, 320}, {400, 400});
    layout_check::Options options;
    options.skipSubtree = [map](const engine::Node& node) { return &node == map; };
    EXPECT_TRUE(kinds(options).empty());
}

}  // namespace
