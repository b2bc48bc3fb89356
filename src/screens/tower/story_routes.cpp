#include "src/screens/tower/story_routes.h"

#include "engine/base/log.h"
#include "src/battle/battle_layer.h"
#include "src/model/hero.h"

namespace {

// No result screen, role value 10, layer flag off, recording on. The battle takes over the
// rival; the first hero's reference is given back here.
engine::Scene* demonstrationBattle(RQHero* first, RQHero* second) {
    engine::Scene* scene = BattleLayer::sceneWithRole(first, second, false, 10, false, true);
    if (first) first->release();
    return scene;
}

}  // namespace

StoryRoutes& storyRoutes() {
    static StoryRoutes routes{&landMainMapNotBuilt, &demonstrationBattle};
    return routes;
}

engine::Scene* landMainMapNotBuilt() {
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::log("story screen: no land main map to go to yet");
    }
    return nullptr;
}

engine::Scene* demonstrationBattleNotBuilt(RQHero* first, RQHero* second) {
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::log("story screen: no battle scene to open yet");
    }
    if (first) first->release();
    if (second) second->release();
    return nullptr;
}
