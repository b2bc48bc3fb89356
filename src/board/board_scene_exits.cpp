#include "src/board/board_scene_exits.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "src/screens/front/loading_layer.h"

namespace BoardSceneExits {

namespace {

engine::Scene* loadingHub(int hubCode) { return LoadingLayer::scene(hubCode, nullptr); }

SceneMaker sceneMaker = &loadingHub;

}  // namespace

void setSceneMaker(SceneMaker maker) { sceneMaker = maker ? maker : &loadingHub; }

bool leaveBoard(int hubCode) {
    engine::Scene* next = sceneMaker(hubCode);
    if (next == nullptr) {
        engine::log("tobrenk board: no scene for loading code %d, the board stays", hubCode);
        return false;
    }
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, next));
    return true;
}

}  // namespace BoardSceneExits
