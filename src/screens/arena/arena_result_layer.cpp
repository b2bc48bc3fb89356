#include "src/screens/arena/arena_result_layer.h"

#include "src/battle/battle_scene_exits.h"
#include "src/screens/front/scene_codes.h"

void ArenaResultLayer::enterNextScenen() { BattleSceneExits::toLoadingHub(static_cast<int>(SceneCode::Arena)); }
