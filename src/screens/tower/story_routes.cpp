#include "src/screens/tower/story_routes.h"

#include "engine/base/log.h"
#include "src/model/hero.h"

StoryRoutes& storyRoutes() {
    static StoryRoutes routes{&landMainMapNotBuilt, &demonstrationBattleNotBuilt};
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
