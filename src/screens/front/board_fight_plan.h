#pragma once

// How the loading hub composes a board fight: the battle background of a board map and the
// monster kinds that stand against the hero at a flat board level.

#include <vector>

// "battleSceneImage/di" + n + ".jpg" for board map 1..18; 1 outside the table.
int boardFightBackground(int boardMap);
inline constexpr int kArenaFightBackground = 10;
inline constexpr int kTowerFightBackground = 11;

// The monster kinds of the enemy list in battle order; the last is the fight's own kind (the main
// enemy). kind: 0 ordinary, 1 random-event monster, 2 boss, 3 last boss.
std::vector<int> boardFightEnemyKinds(int flatLevel, int kind);
