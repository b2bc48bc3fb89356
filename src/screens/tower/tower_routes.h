#pragma once

// Where the tower's scenes lead and how the loading hub reaches them. The tower goes through the
// hub for every scene change (codes 5, 12, 13, 14); the hub in turn builds the tower's
// destinations with towerLoadingDestination, which holds what each tower code builds.

namespace engine {
class Scene;
}

namespace tower {

// Replaces the running scene, in a 0.5 s fade, by the loading hub's scene of the code; nothing
// while the hub gives no scene.
void replaceThroughLoading(int code);


// The tower's destinations of the loading hub: 12 and 15 the tower scene (the saved frame when a
// run is open, else the start), 13 the next floor's fight, 14 the replay of the last fast fight;
// null for any other code.
engine::Scene* towerLoadingDestination(int code);

// The fight of floor "tower_cur_floor" + 1, simulated and applied to the save at once, then shown.
// A floor the tower table lacks is the top of the tower: the tower scene opens its top-reached
// frame instead, so the run ends with its reward.
engine::Scene* towerFloorBattleScene();
// The stored fast-fight battle, played from its video; the save does not change. Null when the
// replay slot is empty.
engine::Scene* towerReplayBattleScene();

}  // namespace tower
