#include "src/screens/arena/arena_result_layer.h"

#include "src/battle/battle_scene_exits.h"
#include "src/screens/front/loading_scene_code.h"

ArenaResultLayer* ArenaResultLayer::create() {
    auto* screen = new ArenaResultLayer();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

void ArenaResultLayer::enterNextScenen() { BattleSceneExits::toLoadingHub(static_cast<int>(LoadingSceneCode::Arena)); }
