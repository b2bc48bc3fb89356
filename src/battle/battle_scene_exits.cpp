/*
 * Both exits hand straight over to LoadingLayer, keeping callers free of its header.
 */
#include "src/battle/battle_scene_exits.h"

#include "src/screens/front/loading_layer.h"

namespace BattleSceneExits {

void replaceInFade(engine::Scene* next) { LoadingLayer::fadeTo(next); }

bool toLoadingHub(int code) { return LoadingLayer::goTo(code); }

}  // namespace BattleSceneExits
