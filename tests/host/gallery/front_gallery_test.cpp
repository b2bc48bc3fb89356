// The gallery of the front's screens the play-throughs pass without a picture: the loading screen,
// the credits over the main menu, the story pictures, the word-only story screen and the waiting
// layer over the main map.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <utility>

#include "engine/scene/label_ttf.h"

#include "src/core/utility_nodes.h"
#include "src/screens/front/credits_layer.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/front/show_cg_layer.h"
#include "src/screens/front/waiting_layer.h"
#include "src/screens/tower/wordonly_layer.h"
#include "tests/host/gallery/gallery_bed.h"

namespace {

using gallery::GalleryTest;

TEST_F(GalleryTest, TheLoadingScreenOnItsWayToTheMainMap) {
    richHero();
    harness->runScene(LoadingLayer::scene(code(SceneCode::LandMainMap), nullptr));
    harness->step();
    shoot<LoadingLayer>("loading");
    // The "Loading..." plate sits in the window's corner: its corners on the window's edges are
    // square, the plate's colour reaching the last pixel.
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    const engine::RefPtr<engine::Image> drawn = screen_layout::drawStage(*shots, *scene, {960, 640});
    const int bpp = drawn->bytesPerPixel();
    for (const auto& [x, y] : {std::pair{959, 639}, std::pair{959, 521}, std::pair{641, 639}}) {
        const unsigned char* at = drawn->getData() + (std::size_t(y) * 960 + x) * bpp;
        EXPECT_GT(at[0] + at[1] + at[2], 3 * 16) << "the screen's black shows at the plate's corner (" << x << ", " << y << ")";
    }
}

TEST_F(GalleryTest, TheCreditsOverTheMainMenu) {
    harness->runScene(MainMenuLayer::scene());
    harness->advance(0.5f);
    auto* menu = front_test::screenOnStage<MainMenuLayer>();
    ASSERT_NE(menu, nullptr);
    menu->GameAbout();
    harness->advance(0.5f);
    shoot<CreditsLayer>("credits");
}

TEST_F(GalleryTest, TheStoryPicturesAndTheWordOnlyStory) {
    harness->runScene(ShowCGLayer::scene());
    harness->advance(1.5f);
    auto* story = shoot<ShowCGLayer>("story_pictures");
    ASSERT_NE(story, nullptr);
    // The first picture fills the window, edge to edge.
    engine::Node* picture = nullptr;
    const std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        if (node->getTag() == 700) picture = node;
        for (engine::Node* child : node->getChildren()) find(child);
    };
    find(story);
    ASSERT_NE(picture, nullptr);
    const engine::Rect shown = worldRectOf(*picture);
    EXPECT_TRUE(std::abs(shown.getMinX()) <= 1 && std::abs(shown.getMinY()) <= 1 && std::abs(shown.getMaxX() - 960) <= 1 &&
                std::abs(shown.getMaxY() - 640) <= 1)
        << "the story picture covers x " << shown.getMinX() << " to " << shown.getMaxX() << ", y " << shown.getMinY() << " to "
        << shown.getMaxY();

    richHero();
    // Both stories, each before its three seconds are up, every line whole inside the window.
    const auto expectLinesInWindow = [](WordonlyLayer* story, std::size_t lines) {
        ASSERT_NE(story, nullptr);
        std::size_t seen = 0;
        for (engine::Node* child : story->getChildren()) {
            auto* line = dynamic_cast<engine::LabelTTF*>(child);
            if (line == nullptr) continue;
            ++seen;
            const engine::Rect r = worldRectOf(*line);
            EXPECT_TRUE(r.getMinX() >= 10 && r.getMaxX() <= 950) << "\"" << line->getString() << "\" runs from x " << r.getMinX() << " to " << r.getMaxX();
        }
        EXPECT_EQ(seen, lines);
    };
    harness->runScene(WordonlyLayer::scene(0, ""));
    harness->advance(1.0f);
    expectLinesInWindow(shoot<WordonlyLayer>("word_only_story_start"), 4);
    harness->runScene(WordonlyLayer::scene(1, ""));
    harness->advance(1.0f);
    expectLinesInWindow(shoot<WordonlyLayer>("word_only_story_begin"), 2);
}

TEST_F(GalleryTest, TheWaitingLayerOverTheMainMap) {
    richHero();
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    Utility::addWaitLayer(hub);
    harness->step();
    shoot<WaitingLayer>("waiting");
}

}  // namespace
