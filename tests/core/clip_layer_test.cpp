/*
 * Checks the clip box a ClipLayer sends to the renderer, by visiting a small scene tree with a
 * RecordingRenderer and comparing its text log. The surface size and scale are globals, so
 * surface() has to run before draw(), and TearDown resets them for the next test. The order of the
 * log matters: it shows when clipping is switched on and off around the children.
 */
#include <gtest/gtest.h>

#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "recording_renderer.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "tests/support/engine_harness.h"

namespace {

using Calls = std::vector<std::string>;

class Clipping : public ::testing::Test {
protected:
    void TearDown() override { resetConfigurationGlobals(); }
    void surface(int width, int height) {
        devWidth = width;
        devHeight = height;
        // The scale is relative to a 960 x 640 design size, so a 1920 x 1280 surface gives 2 on
        // both axes.
        devScaleX = static_cast<float>(width * (1.0 / 960));
        devScaleY = static_cast<float>(height * (1.0 / 640));
    }
    Calls draw(engine::Node* root) {
        RecordingRenderer renderer;
        root->visit(renderer, engine::AffineTransform::identity());
        return renderer.calls;
    }
    rqtest::EngineHarness harness_;
};

TEST_F(Clipping, TheBoxFollowsTheSurfaceScale) {
    struct Case {
        int width, height;
        const char* box;
    } cases[] = {
        {1920, 1280, "box 200,100,600,400"},
        {960, 640, "box 100,50,300,200"},
        {1920, 1080, "box 200,84,600,337"},  // 1.6875 per design pixel upwards, truncated
    };
    for (const Case& c : cases) {
        surface(c.width, c.height);
        engine::RefPtr<ClipLayer> clip(ClipLayer::layerWithClipWidthHeight(300, 200));
        clip->setPosition(100, 50);
        EXPECT_EQ(draw(clip.get()), (Calls{"enable", c.box, "disable"})) << c.width;
    }
}

TEST_F(Clipping, ThePositionOfEveryAncestorCountsButNotTheirScale) {
    surface(960, 640);
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Node* parent = engine::Node::create();
    parent->setPosition(10, 20);
    parent->setScale(0.5f);
    root->addChild(parent);
    ClipLayer* clip = ClipLayer::layerWithClipWidthHeight(50, 40);
    clip->setPosition(5, 5);
    parent->addChild(clip);
    // x is 10 + 5 and y is 20 + 5; the parent's scale of 0.5 changes neither the offset nor the 50
    // x 40 size.
    EXPECT_EQ(clip->getRect(), (engine::Rect{15, 25, 50, 40}));
    EXPECT_EQ(draw(root.get()), (Calls{"enable", "box 15,25,50,40", "disable"}));
    clip->setClipWidthHeight(0, 0);
    EXPECT_EQ(clip->getWidth(), 0);
    EXPECT_EQ(draw(root.get()), (Calls{"enable", "box 15,25,0,0", "disable"}));
}

TEST_F(Clipping, ClipWindowsDoNotNest) {
    surface(960, 640);
    engine::RefPtr<ClipLayer> outer(ClipLayer::layerWithClipWidthHeight(400, 300));
    ClipLayer* inner = ClipLayer::layerWithClipWidthHeight(100, 100);
    inner->setPosition(10, 10);
    inner->addChild(engine::LayerColor::create({1, 0, 0, 255}, 5, 5));
    outer->addChild(inner, 0);
    outer->addChild(engine::LayerColor::create({2, 0, 0, 255}, 5, 5), 1);
    // The inner box replaces the outer one instead of being cut by it, and its disable ends
    // clipping altogether, so the second rect is drawn with no window. The red values 1 and 2 tell
    // the two layers apart in the log.
    EXPECT_EQ(draw(outer.get()), (Calls{"enable", "box 0,0,400,300", "enable", "box 10,10,100,100", "rect 1",
                                        "disable", "rect 2", "disable"}));
}

}  // namespace
