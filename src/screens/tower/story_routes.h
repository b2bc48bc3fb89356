#pragma once

// Where the word-only story screen goes when its time is up: the battle scene's demonstration
// fight, and the land main map, which is not built yet (its route gives null and the story screen
// stays where it is). Tests replace the routes.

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

// The routes of the process; the land map starts at its stand-in below.
StoryRoutes& storyRoutes();

// The stand-ins: log once that the screen is missing and give null (the battle one, kept for
// tests, releases the heroes).
engine::Scene* landMainMapNotBuilt();
engine::Scene* demonstrationBattleNotBuilt(RQHero* first, RQHero* second);
