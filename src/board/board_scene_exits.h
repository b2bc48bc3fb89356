#pragma once

// Where the board leaves its scene: for a board fight, and for the main map. Both go through the
// loading hub (codes 6, and 5 or 16); tests watch the codes through LoadingLayer::setSceneMaker.
//
// The way back from a board fight is ChessBoard::scene(), which the hub's code 4 builds: the
// statics that survive the fight (ChessBoard::curLevel, isReadRecord, isReturnOfFight,
// isLastBoss, intEnemyType, vSaveEventData) and the save keys carry the board across.

namespace BoardSceneExits {

// Replaces the running scene by the hub's scene for the code in a 0.5 s fade; false (nothing
// changes) when no scene can be made.
bool leaveBoard(int hubCode);

inline constexpr int kBoardFightCode = 6;
inline constexpr int kReturnToBoardCode = 4;

}  // namespace BoardSceneExits
