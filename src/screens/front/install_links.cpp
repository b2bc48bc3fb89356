/*
 * Stores four functions in the shared frontScreenLinks() table for callers to use later; none of
 * them runs during the installation.
 */
#include "src/screens/front/install_links.h"

#include "src/core/links/front_screen_links.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/front/waiting_layer.h"

void installFrontScreenLinks() {
    FrontScreenLinks& links = frontScreenLinks();
    links.firstScene = &PlayFakeScreen::scene;
    links.loadingScene = &LoadingLayer::scene;
    // The cast makes the lambda return the base type engine::Node* instead of WaitingLayer*.
    links.createWaitingLayer = [] { return static_cast<engine::Node*>(WaitingLayer::create()); };
    links.setIsInitData = &MainMenuLayer::setIsInitData;
}
