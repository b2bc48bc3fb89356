#pragma once

// Where the word-only story screen goes when its time is up: the land main map, or the battle
// scene's demonstration fight. Tests replace the routes.

class RQHero;

namespace engine {
class Scene;
}

struct StoryRoutes {
    // MainMapLayer::scene(0).
    engine::Scene* (*landMainMap)() = nullptr;
    // BattleLayer::sceneWithRole (first, second, no result screen, role value 10, layer flag off,
    // record on). Takes over the two heroes (one reference each) whatever it returns.
    engine::Scene* (*demonstrationBattle)(RQHero* first, RQHero* second) = nullptr;
};

// The routes of the process.
StoryRoutes& storyRoutes();
