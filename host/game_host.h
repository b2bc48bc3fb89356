#pragma once

#include <jni.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "host/host_options.h"
#include "host/script_player.h"
#include "host/sdl_input.h"
#include "host/stage_report.h"

struct SDL_Window;

namespace engine {
class SdlRenderer;
}  // namespace engine

namespace host {

// The desktop stand-in for the phone: brings up the Java side, the surface (a window, or an
// offscreen surface without a display or with --headless) and the game, then runs frames at
// 60 per second, turning window events and the scripted input into the game's touches, keys and
// background changes.
class GameHost {
public:
    explicit GameHost(HostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Everything up to the first frame. False (with a log line) when nothing can be drawn.
    bool start();
    // Runs frames until the game ends, the window closes, the frame count is reached or (headless
    // without a frame count) the script file has been played; writes the screenshots. Returns the
    // process exit code: 1 when a screenshot could not be written or the script failed.
    int run();

    // Feeds one window event (run() does so for every SDL event).
    void handle(const HostEvent& event);

    // What the director's step (update and draw) of one frame took: on the wall clock, and on this
    // thread's CPU clock (which a busy machine's other work does not inflate).
    struct StepTimes {
        std::chrono::nanoseconds wall{0}, cpu{0};
    };
    // Called after each frame of run(); for a benchmark that times frames by what is on the stage.
    using FrameObserver = std::function<void(const StepTimes& step)>;
    void setFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }

    bool isHeadless() const { return !window_; }
    unsigned long long framesRun() const { return frames_; }
    // Run time on the host's clock: frames x 1/60 s when the step is fixed.
    double runSeconds() const { return runSeconds_; }

private:
    void applyGameSettings();
    // The VM and the Java side's start, on a thread of its own that ends when they are done.
    void startJava();
    bool openSurface();
    void startGame();
    bool runsUntilTheScriptEnds() const;
    void drainJavaQueue();
    void syncTextInput();
    void resizeSurface();
    // Writes the captured frame to every file that asked for it; false when one cannot be written.
    bool saveCapture(long frameNumber, const std::vector<std::string>& files);
    bool writeLastScreenshot();

    HostOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    jclass javaMain_ = nullptr;                  // global reference
    jmethodID drainQueue_ = nullptr;
    jmethodID takeTerminateRequest_ = nullptr;
    bool inBackground_ = false;
    bool quit_ = false;
    ScriptPlayer script_;
    StageReporter stage_;
    unsigned long long frames_ = 0;
    double runSeconds_ = 0;
    bool screenshotTaken_ = false;
    FrameObserver frameObserver_;
};

}  // namespace host
