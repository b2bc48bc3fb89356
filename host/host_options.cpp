/*
 * Turns argv into a HostOptions. The parser walks the arguments once, looks each name up in a
 * table of switches or a table of options that take a value, and runs the function stored there,
 * which writes into the caller's options. The small parse helpers report only success or failure;
 * the loop chooses the message, and the first bad argument ends the parse. The usage text is kept
 * by hand, apart from the tables.
 */
#include "host/host_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "host/tap_script.h"
#include "src/screens/front/server_list_reply.h"

namespace host {

namespace {

// Accepts a decimal number only if the whole text is used up and it lies in min to max, both
// included. On failure out keeps its old value, so callers can pass an option's field directly.
bool parseLong(const std::string& text, long& out, long min, long max) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < min || value > max) return false;
    out = value;
    return true;
}

// Like parseLong, for a number from 0 to 1e9. The test is written as !(value >= 0) because strtod
// also reads "nan", for which each comparison is false; value < 0 would let it through. "inf"
// fails the upper limit.
bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !(value >= 0) || value > 1e9) return false;
    out = value;
    return true;
}

// "X,Y@SECONDS"
bool parseTap(const std::string& text, ScriptedInput& tap) {
    const auto comma = text.find(',');
    const auto at = text.find('@');
    // With the @ before the comma, the length at - comma - 1 below would wrap around to a huge
    // unsigned number.
    if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
    double x = 0, y = 0, t = 0;
    if (!parseDouble(text.substr(0, comma), x) || !parseDouble(text.substr(comma + 1, at - comma - 1), y) ||
        !parseDouble(text.substr(at + 1), t)) {
        return false;
    }
    tap.kind = ScriptedInput::Kind::Tap;
    tap.designPoint = {float(x), float(y)};
    tap.atSeconds = t;
    return true;
}

// "WIDTHxHEIGHT"
bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "960x640" gives 960 and 640, while "960x640x2" fails because "640x2"
    // is not wholly a number. Width and height are stored only once both are good.
    const auto x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseLong(text.substr(0, x), w, 1, 16384) ||
        !parseLong(text.substr(x + 1), h, 1, 16384)) {
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

// A switch's "=VALUE": the usual spellings of on and off.
std::optional<bool> parseSwitch(const std::string& text) {
    // The comparison is exact, so "TRUE" or an empty value matches neither list and ends as
    // nullopt, which the caller reports as a bad value rather than taking it for off.
    for (const char* on : {"1", "true", "yes", "on"}) {
        if (text == on) return true;
    }
    for (const char* off : {"0", "false", "no", "off"}) {
        if (text == off) return false;
    }
    return std::nullopt;
}

// The menu refuses a server whose address fails its check, so a host that passes alone but not
// with the script's path after it would leave the menu without a server.
bool isServerHost(const std::string& host) {
    return server_list::isAcceptableHost(host) && server_list::isAcceptableHost(host + kServerScript);
}

}  // namespace

// Options take effect in the order given: a repeated one overwrites the earlier value, while
// script steps add up. On false, whatever was read before the bad argument stays in o, so the
// caller should not go on to use it.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& o, std::string& error) {
    using Flag = std::function<void(bool)>;
    using Valued = std::function<bool(const std::string&)>;
    std::string scriptError;  // why a --script file was refused
    // The functions hold references to o and scriptError, so the tables must not outlive this
    // call. Each is given the state asked for, not just the fact that it was named: --no-java=0
    // sets java to true.
    const std::map<std::string, Flag> flags = {
        {"--headless", [&](bool on) { o.headless = on; }},
        {"--fixed-step", [&](bool on) { o.fixedStep = on; }},
        {"--test-server", [&](bool on) { o.isTestServer = on; }},
        {"--test-mode", [&](bool on) { o.isTestMode = on; }},
        {"--open-all-levels", [&](bool on) { o.isOpenAllLevel = on; }},
        {"--show-touch-rect", [&](bool on) { o.isShowTouchRect = on; }},
        {"--win-quickly", [&](bool on) { o.isWinQuickly = on; }},
        {"--fix-record-mode", [&](bool on) { o.isFixRecordMode = on; }},
        {"--no-java", [&](bool on) { o.java = !on; }},
        {"--help", [&](bool on) { o.showHelp = on; }},
        {"-h", [&](bool on) { o.showHelp = on; }},
    };
    // Each function returns whether the value is acceptable. Several store the text first and test
    // it afterwards, so a refused value can remain in o.
    const std::map<std::string, Valued> valued = {
        {"--frames", [&](const std::string& v) { return parseLong(v, o.frames, 0, 100000000); }},
        {"--size", [&](const std::string& v) { return parseSize(v, o.width, o.height); }},
        {"--assets", [&](const std::string& v) { o.assetDir = v; return !v.empty(); }},
        {"--writable", [&](const std::string& v) { o.writableDir = v; return !v.empty(); }},
        {"--tap",
         [&](const std::string& v) {
             // Parsed into a local step, so a malformed tap adds nothing to the script.
             ScriptedInput tap;
             if (!parseTap(v, tap)) return false;
             o.script.push_back(tap);
             return true;
         }},
        {"--back",
         [&](const std::string& v) {
             ScriptedInput back;
             // Must be set, since a new step is a Tap by default.
             back.kind = ScriptedInput::Kind::Back;
             if (!parseDouble(v, back.atSeconds)) return false;
             o.script.push_back(back);
             return true;
         }},
        {"--script",
         [&](const std::string& v) {
             // Steps go into the same list as those of --tap and --back. The file name is recorded
             // only after the file has been accepted.
             if (!readTapScript(v, o.script, scriptError)) return false;
             o.scriptFile = v;
             return true;
         }},
        {"--screenshot", [&](const std::string& v) { o.screenshotPath = v; return !v.empty(); }},
        {"--screenshot-frame", [&](const std::string& v) { return parseLong(v, o.screenshotFrame, 1, 100000000); }},
        {"--until-scene", [&](const std::string& v) { o.untilScene = v; return !v.empty(); }},
        {"--seed",
         [&](const std::string& v) {
             // Goes through a plain long because o.seed is optional: it stays unset unless a good
             // value arrives, and a given 0 still counts as a seed.
             long seed = 0;
             if (!parseLong(v, seed, 0, 0x7fffffffL)) return false;
             o.seed = seed;
             return true;
         }},
        {"--clock",
         [&](const std::string& v) {
             long start = 0;
             if (!parseLong(v, start, 0, 0x7fffffffffffL)) return false;
             o.clockStart = std::time_t(start);
             // A fixed clock also turns on the fixed step. As options apply in order, a later
             // --fixed-step=0 switches the step back off and leaves the clock start set.
             o.fixedStep = true;
             return true;
         }},
        {"--server", [&](const std::string& v) { o.serverHost = v; return isServerHost(v); }},
        {"--test-server-host",
         [&](const std::string& v) { o.testServerHost = v; return server_list::isAcceptableHost(v); }},
        {"--log", [&](const std::string& v) { o.logFile = v; return !v.empty(); }},
        {"--class-path", [&](const std::string& v) { o.classPath = v; return !v.empty(); }},
        {"--purchase",
         [&](const std::string& v) {
             o.purchaseAnswer = v;
             return v == "succeed" || v == "fail" || v == "none";
         }},
        {"--device-id", [&](const std::string& v) { o.deviceId = v; return !v.empty(); }},
    };

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        // Only names that begin with two dashes are split, and at the first equals sign:
        // "--writable=/tmp/a=b" gives the value "/tmp/a=b". "-h=1" stays whole and is then an
        // unknown option.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value is cut out before arg is shortened, because eq is a position in the full
            // argument.
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        // A switch never consumes the argument after it: in "--headless 0" the 0 is looked up as
        // an option of its own and refused. Only "--headless=0" turns it off.
        if (auto flag = flags.find(arg); flag != flags.end()) {
            const std::optional<bool> on = hasInlineValue ? parseSwitch(value) : true;
            // Tests whether there is an answer, not what it is: an "off" holds false yet passes
            // here and reaches the function below.
            if (!on) {
                error = "bad value for " + arg + ": \"" + value + "\" (a switch takes no value, or =1 or =0)";
                return false;
            }
            flag->second(*on);
            continue;
        }
        auto option = valued.find(arg);
        if (option == valued.end()) {
            // Quotes argv[i] rather than arg, so the message shows the argument as typed, with any
            // =VALUE.
            error = "unknown option " + std::string(argv[i]);
            return false;
        }
        if (!hasInlineValue) {
            // An inline value that is empty, as in "--log=", does not come here; the option's own
            // function decides on it.
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Moves i past the value so the loop does not read it as an option. It is taken as it
            // stands, even when it starts with dashes.
            value = argv[++i];
        }
        if (!option->second(value)) {
            // scriptError can be filled only by --script, and the first failure returns, so a
            // non-empty text belongs to this very option. Otherwise the general message is built,
            // such as: bad value for --frames: "-1".
            error = scriptError.empty() ? "bad value for " + arg + ": \"" + value + "\"" : scriptError;
            return false;
        }
    }
    // Also reached with no arguments at all, leaving the defaults. --help does not cut the loop
    // short, so a bad argument after it still fails the parse.
    return true;
}

// The raw string is printed exactly as laid out here and ends with a line break, so callers add
// none. Nothing ties it to the code: a new table entry needs its own line, and the defaults
// quoted, such as 120 frames and 960x640, must follow kDefaultHeadlessFrames and HostOptions when
// those change.
std::string hostUsage(const char* program) {
    std::string text = "usage: ";
    text += program;
    text += R"( [options]
  --headless                 no window: draw offscreen (also without a display)
  --frames N                 stop after N frames (headless default 120)
  --size WxH                 surface size in pixels (default 960x640)
  --assets DIR               the asset folder (default: the one the build wrote)
  --writable DIR             the writable folder for saves (default: ~/.local/share/dunevar)
  --tap X,Y@SECONDS          tap at design point X,Y (960 x 640, origin bottom left) at that time
  --back SECONDS             press the back key at that time
  --script FILE              play the steps of FILE, one a line, each after the one before:
                               tap X Y          a tap at a design point
                               tap-if CLASS X Y a tap only while a node of CLASS is on the stage
                               drag X1 Y1 X2 Y2 [SECONDS]  press at X1 Y1, move to X2 Y2 over the
                                                frames of SECONDS (default 0.25), release there
                               back             the back key
                               type TEXT        type TEXT (the rest of the line, up to a #) into
                                                the text field that listens, a character a
                                                frame as the keyboard does: the arena's
                                                register name, a hero's new name; with no
                                                field listening the script stops, status 1
                               wait SECONDS     a pause
                               wait-for CLASS [SECONDS]  until a node of CLASS is on the stage (a
                                                screen, or a popup on one); at most 30 s unless
                                                given, then the script stops and the status is 1
                               wait-tutorial RECORD [SECONDS]  as wait-for, until the tutorial
                                                record is RECORD (-1: no tutorial runs)
                               screenshot FILE  a PNG of the next frame
                               # comment
                             Headless without --frames the run ends with the script. The host logs
                             "host: scene CLASS[, CLASS...]" whenever the stage's screens change.
                             scripts/play_through.taps goes from the logo through a new hero's
                             base tutorial to the first board on a fresh writable folder, offline
                             or, with play.sh's --test-game-server,
                             against the tests' loopback game server:
                             scripts/play.sh [--test-game-server] --script scripts/play_through.taps
                                 --writable /tmp/dunevar-road
  --screenshot FILE          write a PNG of the last frame (or of --screenshot-frame N)
  --screenshot-frame N       the frame the screenshot shows
  --until-scene CLASS        end the run at the first frame that shows a node of CLASS (within
                             --frames, headless 120 by default; status 1 if none came): a
                             start-up timed to its menu
  --seed N                   a fixed random seed
  --clock EPOCH_SECONDS      a fixed clock that starts there and moves 1/60 s a frame
  --fixed-step               frames advance exactly 1/60 s (always so headless)
  --test-server --test-mode --open-all-levels --show-touch-rect --win-quickly --fix-record-mode
                             the game's debug switches
  --server HOST              the game server: a host name or address, an optional port (1 to 65535)
                             and path, no scheme, blanks or control characters
                             (game.example:8080/rq); anything else stops the host with status 2
  --test-server-host HOST    the game server used with --test-server, written the same way
  --log FILE                 copy the log to FILE
  --purchase succeed|fail|none  how the desktop store answers a purchase (default succeed)
  --device-id TEXT           the device id the Java side reports
  --class-path PATH          where the Java classes are (default: the jar the build made)
  --no-java                  start no Java VM (every Java call then fails)
Values may also follow an equals sign (--frames=10); a switch then takes 1 or 0 (true or false,
yes or no, on or off). A wrong folder or an unwritable log file stops the host with status 2.
)";
    return text;
}

}  // namespace host
