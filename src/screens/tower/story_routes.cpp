#include "src/screens/tower/story_routes.h"

#include "src/battle/battle_layer.h"
#include "src/model/hero.h"
#include "src/screens/hub/main_map_layer.h"

namespace {

engine::Scene* landMainMap() { return MainMapLayer::scene(0); }

// No result screen, role value 10, layer flag off, recording on. The battle takes over the
// rival; the first hero's reference is given back here.
engine::Scene* demonstrationBattle(RQHero* first, RQHero* second) {
    engine::Scene* scene = BattleLayer::sceneWithRole(first, second, false, 10, false, true);
    if (first) first->release();
    return scene;
}

}  // namespace

StoryRoutes& storyRoutes() {
    static StoryRoutes routes{&landMainMap, &demonstrationBattle};
    return routes;
}
