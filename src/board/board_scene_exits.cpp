#include "src/board/board_scene_exits.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"

namespace BoardSceneExits {

namespace {

SceneMaker sceneMaker = nullptr;

}  // namespace

void setSceneMaker(SceneMaker maker) { sceneMaker = maker; }

bool leaveBoard(int hubCode) {
    engine::Scene* next = sceneMaker ? sceneMaker(hubCode) : nullptr;
    if (next == nullptr) {
        engine::log("tobrenk board: no scene for loading code %d, the board stays", hubCode);
        return false;
    }
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, next));
    return true;
}

}  // namespace BoardSceneExits
