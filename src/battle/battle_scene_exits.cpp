#include "src/battle/battle_scene_exits.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "src/core/links/front_screen_links.h"

namespace BattleSceneExits {

void replaceInFade(engine::Scene* next) {
    if (!next) return;
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, next));
}

bool toLoadingHub(int code) {
    engine::Scene* next = frontScreenLinks().loadingScene(code, nullptr);
    if (!next) {
        engine::log("battle: no scene for loading code %d, the battle stays", code);
        return false;
    }
    replaceInFade(next);
    return true;
}

}  // namespace BattleSceneExits
