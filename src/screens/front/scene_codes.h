#pragma once

// The loading hub's destinations: LoadingLayer::scene(code, hero) builds the screen of the code.
// Layers below the game library pass the number through FrontScreenLinks::loadingScene. A value
// outside the enum (and 7) has no destination; the loading screen then stays up.

enum class SceneCode : int {
    StoryPictures = 0,       // ShowCGLayer::scene(); no screen asks for it
    Arena = 1,               // the arena, refreshing the player's profile first while offline
    RoleCreation = 2,        // CreateRoleLayer::scene()
    BoardFreshStart = 3,     // a fresh start of the board level chosen on the main map
    BoardResume = 4,         // back to the saved dice board
    LandMainMap = 5,         // the land main map, refreshing the profile first after a (re)connection
    BoardFight = 6,          // a fight on the dice board
    NoDestination = 7,
    TutorialArenaFight = 8,
    ArenaFight = 9,          // against the rival passed as the hero
    StartUp = 10,            // migration and repair of the saves, then the server list
    MainMenu = 11,           // MainMenuLayer::scene()
    TowerEntry = 12,
    TowerNextFloor = 13,
    TowerReplay = 14,
    TowerReturn = 15,
    SeaMainMap = 16,
};

inline constexpr int code(SceneCode sceneCode) { return static_cast<int>(sceneCode); }
