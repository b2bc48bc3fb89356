/*
 * Writes two entries of the shared lateLinks() table, so that lower layers can open these screens
 * through it.
 */
#include "src/screens/front/front_screen_links.h"

#include "src/core/late_links.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/front/waiting_layer.h"

void installFrontScreenLinks() {
    LateLinks& links = lateLinks();
    links.firstScene = PlayFakeScreen::scene;
    links.createWaitingLayer = [] { return static_cast<engine::Node*>(WaitingLayer::create()); };
}
