#pragma once

// Where the word-only story screen goes when its time is up. The land main map and the battle
// scene live in screens that are not built yet; until they are, each route gives null and the
// story screen stays where it is. Tests and the whole-game wiring replace the routes.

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

// The routes of the process; both start at the stand-ins below.
StoryRoutes& storyRoutes();

// The stand-ins: log once that the screen is missing and give null (the battle one releases the
// heroes).
engine::Scene* landMainMapNotBuilt();
engine::Scene* demonstrationBattleNotBuilt(RQHero* first, RQHero* second);
