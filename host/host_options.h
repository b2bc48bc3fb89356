#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace host {

// One step of the host's input script: a tap (perhaps only while a popup is shown), a drag or a
// back press, typed text, a pause, a wait for a screen or for a tutorial record, or a screenshot.
// Steps are played in order; each waits for the one before it and for its own time.
struct ScriptedInput {
    enum class Kind { Tap, TapIfShown, Drag, Back, Type, Wait, WaitForScene, WaitForTeach, Screenshot };
    Kind kind = Kind::Tap;
    double atSeconds = 0;  // not before this run time: frames x 1/60 s on the fixed clock
    engine::Point designPoint;  // taps, a drag's start: design pixels of the 960 x 640 layout, origin
                                // bottom left
    engine::Point dragTo;       // Drag: where the finger is lifted
    double seconds = 0;         // Wait: how long; Drag: how long the finger moves; WaitFor*: how long
                                // at most
    int record = 0;             // WaitForTeach: the tutorial record waited for (-1: none runs)
    std::string text;           // WaitForScene, TapIfShown: a node's class; Screenshot: the PNG file;
                                // Type: the UTF-8 text typed
    int line = 0;               // the script file's line, for messages (0: the command line)

    static ScriptedInput tap(double atSeconds, engine::Point designPoint) {
        ScriptedInput step;
        step.atSeconds = atSeconds;
        step.designPoint = designPoint;
        return step;
    }
    static ScriptedInput back(double atSeconds) {
        ScriptedInput step;
        step.kind = Kind::Back;
        step.atSeconds = atSeconds;
        return step;
    }
};

// Everything the command line can set. Defaults are the shipped game's.
struct HostOptions {
    bool headless = false;
    // 0: until the game ends (windowed); headless: to the end of the --script file, or
    // kDefaultHeadlessFrames without one
    long frames = 0;
    int width = 960;  // surface pixels
    int height = 640;

    std::string assetDir;     // empty: the asset tree the build wrote
    std::string writableDir;  // empty: a folder below the user's home

    std::vector<ScriptedInput> script;  // --tap, --back and --script steps in the order given
    std::string scriptFile;             // the last --script file read
    std::string screenshotPath;         // a PNG of one frame
    long screenshotFrame = 0;           // 0: the last frame
    std::string untilScene;             // a node's class: the run ends at the first frame that shows one

    std::optional<long> seed;            // a fixed seed for every srand48 of the game
    std::optional<std::time_t> clockStart;  // a fixed clock: starts here, moves with the frames
    bool fixedStep = false;              // frames advance exactly 1/60 s (always so when headless)

    // The game's debug switches and server settings.
    bool isTestServer = false;
    bool isTestMode = false;
    bool isOpenAllLevel = false;
    bool isShowTouchRect = false;
    bool isWinQuickly = false;
    bool isFixRecordMode = false;
    std::string serverHost;      // empty: the built-in default
    std::string testServerHost;  // empty: the built-in default

    std::string logFile;

    // The Java side.
    bool java = true;
    std::string classPath;                // empty: the jar the build made
    std::string purchaseAnswer = "succeed";  // succeed, fail or none
    std::string deviceId;                 // empty: the Java side's desktop id

    bool showHelp = false;
};

inline constexpr long kDefaultHeadlessFrames = 120;
// What the game puts after the --server host to reach its server.
inline constexpr char kServerScript[] = "/Rivenquest.php";

// Reads argv into options. False with a message in `error` for an unknown option or a bad value.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);

// The options and what they do, for --help and for errors.
std::string hostUsage(const char* program);

}  // namespace host
