#pragma once

// The loading hub's scene codes: what a screen asks LoadingLayer::scene for. A value outside the
// enum (and 7) has no destination; the loading screen then stays up.

enum class SceneCode : int {
    StoryPictures = 0,
    Arena = 1,
    RoleCreation = 2,
    BoardFreshStart = 3,
    BoardResume = 4,
    LandMainMap = 5,
    BoardFight = 6,
    NoDestination = 7,
    TutorialArenaFight = 8,
    ArenaFight = 9,
    StartUp = 10,
    MainMenu = 11,
    TowerEntry = 12,
    TowerNextFloor = 13,
    TowerReplay = 14,
    TowerReturn = 15,
    SeaMainMap = 16,
};

inline constexpr int code(SceneCode sceneCode) { return static_cast<int>(sceneCode); }
