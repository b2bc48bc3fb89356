#pragma once

// The native side of the application's start: what the platform's renderer calls once its
// surface exists, and again after the graphics context was lost and recreated.

class GameApplication;

// Surface size in pixels. The first call measures the device (devWidth, devHeight, devScaleX,
// devScaleY, devScale), hands the director a view with the 960 x 640 design, creates the only
// GameApplication and starts it (set-up, then launch); the platform then runs the frames. A later
// call, when the director already has its view, only reloads every texture and the GL defaults.
void nativeInit(int width, int height);

// The application object nativeInit created, or null.
GameApplication* sharedGameApplication();
// Destroys it, which runs its purge sequence. For the host's shutdown and tests; on the phone the
// object lives until the process ends.
void destroyGameApplication();
