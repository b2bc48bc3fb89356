#pragma once

// GameApplication: the application object the engine's loop drives. It doubles the font sizes on
// wide windows, starts the audio engine, runs the first scene, pauses and resumes with the
// platform, and releases the process-wide singletons when it is destroyed.

#include "engine/director/application.h"

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    // The purge sequence: the game data, the action player, the animation, node-script and
    // sprite-file caches, the word cache, then the shop lists.
    ~GameApplication() override;

    // Selects the 2D projection and sets iPlatfrom to 0 (Android). Always succeeds.
    bool setUpInstance() override;
    // What the launch sets for the director's window before its first scene: the retina mode, the
    // font doubling above 700 points, the frame interval, the audio engine, the video state. Test
    // beds that draw screens call it too, so that they draw what a player gets.
    static void applyWindowSettings();
    // The launch steps; always succeeds. The first scene comes from FrontScreenLinks::firstScene.
    bool launch() override;
    // Pause (resume) the director, then the background music.
    void enterBackground() override;
    void enterForeground() override;
};

// Doubles fontSize, bigFontSize, smallFontSize, custom_font_size and iFontSize, once per process
// (resetConfigurationGlobals allows it again).
void doubleFontSizesOnce();
