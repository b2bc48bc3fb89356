#pragma once

// What the lower layers call of the front screens (src/screens/front/: the splash, the loading hub,
// the main menu). Their installer belongs in that folder; until it exists every slot stands in.
// See links.h for the rule.

#include "src/core/links/stand_in.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class RQHero;

struct FrontScreenLinks {
    // The first scene of the launch (PlayFakeScreen::scene). Default null: no scene is run.
    engine::Scene* (*firstScene)() = StandIn<"FrontScreenLinks.firstScene">{};
    // LoadingLayer::scene: the loading hub on its way to the destination of the scene code (the
    // names are SceneCode in src/screens/front/scene_codes.h); the hero is the arena
    // rival of code 9, else null. Default null: no scene change.
    engine::Scene* (*loadingScene)(int code, RQHero* hero) = StandIn<"FrontScreenLinks.loadingScene">{};
    // A new autoreleased WaitingLayer. Default null: no wait overlay is added.
    engine::Node* (*createWaitingLayer)() = StandIn<"FrontScreenLinks.createWaitingLayer">{};
    // MainMenuLayer::setIsInitData.
    void (*setIsInitData)(bool initialised) = StandIn<"FrontScreenLinks.setIsInitData">{};
};

FrontScreenLinks& frontScreenLinks();
