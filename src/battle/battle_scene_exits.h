#pragma once

// Where the battle and its result screens leave for: the loading hub's scene codes (SceneCode).

namespace engine {
class Scene;
}

namespace BattleSceneExits {

// Replaces the running scene by the scene in a 0.5 s fade; nothing for null.
void replaceInFade(engine::Scene* next);
// The hub's scene for the code, in a 0.5 s fade; false (and a log line) when there is none.
bool toLoadingHub(int code);

}  // namespace BattleSceneExits
