/*
 * Checks how command line words become a HostOptions value, and which words stop the host. The
 * tests go through the parse helper, which hands a made-up argument list to
 * host::parseHostOptions, then look at the filled fields or at the error text. Each case starts
 * from a fresh HostOptions and an empty error, so nothing carries over from one parse to the next.
 * The server test also calls host::runHost, to see that a refused value ends a real start with
 * status 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_main.h"
#include "host/host_options.h"

namespace {

using host::HostOptions;
using host::ScriptedInput;

// Puts the program name in front, as in a real argv, so tests list only the options themselves.
// The vector is a copy the helper may change, but it holds bare pointers: the strings behind them
// must outlive the call.
bool parse(std::vector<const char*> args, HostOptions& options, std::string& error) {
    args.insert(args.begin(), "dunevar-host");
    return host::parseHostOptions(int(args.size()), args.data(), options, error);
}

// An empty argument list must parse and leave these values standing, so changing a default means
// changing this test too.
TEST(HostOptions, DefaultsAreTheShippedGame) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 960);
    EXPECT_EQ(o.height, 640);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.clockStart);
    EXPECT_FALSE(o.isTestServer || o.isTestMode || o.isOpenAllLevel || o.isShowTouchRect || o.isWinQuickly ||
                 o.isFixRecordMode);
    EXPECT_TRUE(o.java);
    EXPECT_EQ(o.purchaseAnswer, "succeed");
}

// Mixes the two ways of giving a value, "--frames 90" and "--size=1920x1080", in one command line.
// The ASSERT ends the test when the parse fails, so the field checks below don't run on
// half-filled options.
TEST(HostOptions, EverySettingIsRead) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--frames", "90", "--size=1920x1080", "--assets", "/a", "--writable", "/w",
                       "--tap", "480,320@1.5", "--back", "2", "--tap=10.5,20@0", "--screenshot", "/tmp/s.png",
                       "--screenshot-frame", "30", "--until-scene", "MainMenuLayer", "--seed", "42", "--clock", "1700000000", "--test-server",
                       "--test-mode", "--open-all-levels", "--show-touch-rect", "--win-quickly", "--fix-record-mode",
                       "--server", "game.example:8080/rq", "--test-server-host", "test.example", "--log", "/tmp/l",
                       "--purchase", "fail", "--device-id", "dev-1", "--no-java"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_EQ(o.writableDir, "/w");
    // Both taps and the back key land in one script, in command line order and not sorted by time:
    // the entries are due at 1.5, 2 and 0 seconds. The size is asserted first because the lines
    // below index the script.
    ASSERT_EQ(o.script.size(), 3u);
    EXPECT_EQ(o.script[0].kind, ScriptedInput::Kind::Tap);
    EXPECT_EQ(o.script[0].designPoint, (engine::Point{480, 320}));
    EXPECT_DOUBLE_EQ(o.script[0].atSeconds, 1.5);
    EXPECT_EQ(o.script[1].kind, ScriptedInput::Kind::Back);
    EXPECT_DOUBLE_EQ(o.script[1].atSeconds, 2);
    EXPECT_EQ(o.script[2].designPoint, (engine::Point{10.5f, 20}));
    EXPECT_EQ(o.screenshotPath, "/tmp/s.png");
    EXPECT_EQ(o.screenshotFrame, 30);
    EXPECT_EQ(o.untilScene, "MainMenuLayer");
    EXPECT_EQ(o.seed, 42);
    EXPECT_EQ(o.clockStart, 1700000000);
    // No --fixed-step is among the arguments above; the setting has to follow from --clock.
    EXPECT_TRUE(o.fixedStep) << "a fixed clock moves with fixed steps";
    EXPECT_TRUE(o.isTestServer && o.isTestMode && o.isOpenAllLevel && o.isShowTouchRect && o.isWinQuickly &&
                o.isFixRecordMode);
    EXPECT_EQ(o.serverHost, "game.example:8080/rq");
    EXPECT_EQ(o.testServerHost, "test.example");
    EXPECT_EQ(o.logFile, "/tmp/l");
    EXPECT_EQ(o.purchaseAnswer, "fail");
    EXPECT_EQ(o.deviceId, "dev-1");
    EXPECT_FALSE(o.java);
}

TEST(HostOptions, ValuesAndSwitchesTakeTheEqualsForm) {
    HostOptions o;
    std::string error;
    // Gives switches the spellings 1, true, yes and on for set, 0 and off for unset. --test-server
    // comes twice with opposite values, so its outcome depends on the order here.
    ASSERT_TRUE(parse({"--headless=1", "--frames=10", "--fixed-step=true", "--test-mode=yes", "--win-quickly=on",
                       "--no-java=0", "--test-server=1", "--test-server=off", "--log=/tmp/a=b"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_TRUE(o.fixedStep && o.isTestMode && o.isWinQuickly);
    EXPECT_TRUE(o.java) << "--no-java=0 keeps the Java VM";
    EXPECT_FALSE(o.isTestServer) << "the last one given holds";
    EXPECT_EQ(o.logFile, "/tmp/a=b") << "only the first equals sign divides";
}

TEST(HostOptions, BadInputIsRefusedWithTheReason) {
    struct Case {
        std::vector<const char*> args;
        // Only the start of the expected message; the parser may add details after it.
        const char* reason;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option --fly"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "bad value for --frames"},
        {{"--frames", "-5"}, "bad value for --frames"},
        {{"--size", "960"}, "bad value for --size"},
        {{"--size", "0x640"}, "bad value for --size"},
        {{"--tap", "480@1"}, "bad value for --tap"},
        {{"--tap", "480,320"}, "bad value for --tap"},
        {{"--tap", "480,320@-1"}, "bad value for --tap"},
        {{"--back", "soon"}, "bad value for --back"},
        {{"--purchase", "maybe"}, "bad value for --purchase"},
        {{"--seed", "12x"}, "bad value for --seed"},
        {{"--headless=maybe"}, "bad value for --headless: \"maybe\" (a switch takes no value, or =1 or =0)"},
        {{"--frames="}, "bad value for --frames"},
        {{"--fly=1"}, "unknown option --fly=1"},
    };
    // A missing value and an empty one are told apart: "--frames" at the end needs a value, while
    // "--frames=" has a bad one. For an unknown option the message repeats the whole word, "=1"
    // included.
    for (const Case& c : cases) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // when the error begins with the reason and npos otherwise.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
}

TEST(HostOptions, AServerTheGameCannotReachStopsTheHostAtTheCommandLine) {
    const std::string longHost(300, 'a');
    const std::string nearlyTooLong(250, 'a');  // alone it passes, with the server's script it does not
    // Covers a scheme, blanks, line breaks, an empty host or port, and ports on either side of the
    // valid range: 0 and 99999, where 65535 is the highest.
    const std::string refused[] = {"http://game.example", "",  " ", "game example", "game.example:0",
                                   "game.example:99999", longHost, nearlyTooLong, "game.example\r\n", "game.example\nx",
                                   "game.example:", ":8080"};
    for (const std::string& host : refused) {
        for (const char* option : {"--server", "--test-server-host"}) {
            // The 250 characters are too long only for --server, so this pair would parse and is
            // left out.
            if (host == nearlyTooLong && option == std::string("--test-server-host")) continue;
            HostOptions o;
            std::string error;
            EXPECT_FALSE(parse({option, host.c_str()}, o, error)) << option << " \"" << host << "\"";
            EXPECT_EQ(error.rfind(std::string("bad value for ") + option, 0), 0u) << error;
        }
        // One frame on a throwaway folder should a value get through.
        const std::string folder = testing::TempDir() + "host_options_server";
        // The pointers borrow from host and folder, which both live until runHost has returned.
        const std::vector<const char*> args{"dunevar-host", "--server", host.c_str(), "--headless", "--no-java",
                                            "--frames", "1", "--writable", folder.c_str()};
        EXPECT_EQ(host::runHost(int(args.size()), args.data()), 2) << host;
    }
    // Values that must pass for both options: a port at its upper limit, a path behind the port,
    // and a bare name without a port. The text is kept exactly as given, port and path included.
    for (const char* host : {"127.0.0.1:8080", "game.example:65535/rq/v2", "localhost"}) {
        HostOptions o;
        std::string error;
        EXPECT_TRUE(parse({"--server", host, "--test-server-host", host}, o, error)) << host << ": " << error;
        EXPECT_EQ(o.serverHost, host);
    }
}

}  // namespace
