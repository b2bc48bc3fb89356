// The scrolling text window: the text rises through the window in the given time, then starts at
// the bottom again, without end.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene.h"
#include "src/battle/scorll_text_layer.h"
#include "src/core/configuration.h"
#include "tests/support/engine_harness.h"

namespace {

TEST(ScorllTextLayer, TheTextRisesThroughTheWindowInTheDurationAndStartsAgain) {
    rqtest::EngineHarness harness;
    harness.setAssetRoot(RQ_ASSET_BUILD_DIR);
    resetConfigurationGlobals();
    engine::AutoreleasePool::push();
    {
        ClipLayer* window = ScorllTextLayer::makeScorllDiffColorTextLayer("#EDD488Forge news: a blade was reforged",
                                                                          255, 120, 95, 15.0f, {10, 20}, 18);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getWidth(), 255);
        EXPECT_EQ(window->getHeight(), 95);
        EXPECT_EQ(window->getPositionInPixels(), (engine::Point{10, 20}));
        ASSERT_EQ(window->getChildren().size(), 1u);
        engine::Node* text = window->getChildren().front();
        EXPECT_EQ(text->getZOrder(), 100);
        const float travel = 95 + text->getContentSizeInPixels().height;

        engine::Scene* scene = engine::Scene::create();
        scene->addChild(window);
        harness.runScene(scene);
        harness.advance(7.5f);
        EXPECT_NEAR(text->getPositionInPixels().y, travel / 2, 1.0f);
        harness.advance(7.4f);
        EXPECT_NEAR(text->getPositionInPixels().y, travel * 14.9f / 15, 1.5f);
        // No pause at the top: a moment later it is back near the bottom, rising again.
        harness.advance(0.2f);
        EXPECT_LT(text->getPositionInPixels().y, travel * 0.05f);
    }
    engine::AutoreleasePool::pop();
}

}  // namespace
