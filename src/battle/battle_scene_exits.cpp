#include "src/battle/battle_scene_exits.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "src/screens/front/loading_layer.h"

namespace BattleSceneExits {

namespace {

engine::Scene* loadingHub(int hubCode) { return LoadingLayer::scene(hubCode, nullptr); }

SceneMaker sceneMaker = &loadingHub;

}  // namespace

void setSceneMaker(SceneMaker maker) { sceneMaker = maker ? maker : &loadingHub; }

void replaceInFade(engine::Scene* next) {
    if (!next) return;
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, next));
}

bool toLoadingHub(int code) {
    engine::Scene* next = sceneMaker(code);
    if (!next) {
        engine::log("battle: no scene for loading code %d, the battle stays", code);
        return false;
    }
    replaceInFade(next);
    return true;
}

}  // namespace BattleSceneExits
