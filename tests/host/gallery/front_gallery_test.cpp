// The gallery of the front's screens the play-throughs pass without a picture: the loading screen,
// the credits over the main menu, the story pictures, the word-only story screen and the waiting
// layer over the main map.

#include <gtest/gtest.h>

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
    shoot<ShowCGLayer>("story_pictures");

    richHero();
    // Both stories, each before its three seconds are up.
    harness->runScene(WordonlyLayer::scene(0, ""));
    harness->advance(1.0f);
    shoot<WordonlyLayer>("word_only_story_start");
    harness->runScene(WordonlyLayer::scene(1, ""));
    harness->advance(1.0f);
    shoot<WordonlyLayer>("word_only_story_begin");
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
