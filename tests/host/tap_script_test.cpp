// The host's input script files: what each line reads as, and what is refused with its line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "host/host_options.h"
#include "host/tap_script.h"

namespace {

using host::ScriptedInput;
using Kind = ScriptedInput::Kind;

// One script holds the awkward forms together: indentation, a CRLF ending, comments after a step,
// blanks inside a file name and a wait-for with and without its time.
TEST(TapScript, ReadsEveryStepSkippingCommentsAndBlankLines) {
    const std::string text =
        "# the road\n"
        "\n"
        "wait-for MainMenuLayer 12.5\n"
        "  tap 480 130   # start\r\n"
        "wait 0.25\n"
        "back\n"
        "wait-for engine::Layer\n"
        "screenshot shots/the menu.png\n"
        "tap-if RQNoticePanel 480 50\n"
        "type  Sir Ren  é # the name\n";
    std::vector<ScriptedInput> steps{ScriptedInput::back(1)};  // what was there stays first
    std::string error;
    ASSERT_TRUE(host::parseTapScript(text, steps, error)) << error;
    // Eight steps are read and appended to the one already there, which makes nine.
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[1].kind, Kind::WaitForScene);
    EXPECT_EQ(steps[1].text, "MainMenuLayer");
    EXPECT_DOUBLE_EQ(steps[1].seconds, 12.5);
    // Lines count from 1, and comment and blank lines count too: the first step stands on the
    // third line.
    EXPECT_EQ(steps[1].line, 3);
    EXPECT_EQ(steps[2].kind, Kind::Tap);
    EXPECT_EQ(steps[2].designPoint, (engine::Point{480, 130}));
    EXPECT_EQ(steps[2].line, 4);
    EXPECT_EQ(steps[3].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(steps[3].seconds, 0.25);
    EXPECT_EQ(steps[4].kind, Kind::Back);
    EXPECT_EQ(steps[5].text, "engine::Layer");
    // This wait-for gives no time, so the default time-out applies.
    EXPECT_DOUBLE_EQ(steps[5].seconds, host::kDefaultSceneWaitSeconds);
    EXPECT_EQ(steps[6].kind, Kind::Screenshot);
    EXPECT_EQ(steps[6].text, "shots/the menu.png");
    EXPECT_EQ(steps[7].kind, Kind::TapIfShown);
    EXPECT_EQ(steps[7].text, "RQNoticePanel");
    EXPECT_EQ(steps[7].designPoint, (engine::Point{480, 50}));
    EXPECT_EQ(steps[8].kind, Kind::Type);
    // The blanks after `type` and those before the `#` are cut, while the two between "Ren" and
    // the last letter stay.
    EXPECT_EQ(steps[8].text, "Sir Ren  é") << "the rest of the line, blanks inside kept";
    for (const ScriptedInput& step : steps) EXPECT_DOUBLE_EQ(step.atSeconds, step.line ? 0 : 1) << step.line;
}

TEST(TapScript, ReadsDragsAndTutorialWaitsWithTheirDefaults) {
    struct Case {
        const char* line;
        Kind kind;
        engine::Point from, to;
        int record;
        double seconds;
    };
    // Fields a step does not use stay at zero: a drag has record 0, a tutorial wait has both
    // points at the origin. The texts have no line feed at the end, so the last line must be read
    // without one. Record -1 is accepted here, while -2 is refused in the next test.
    const Case cases[] = {
        {"drag 690 616 600 410", Kind::Drag, {690, 616}, {600, 410}, 0, host::kDefaultDragSeconds},
        {"drag 0 0 959.5 639 1.5  # slow", Kind::Drag, {0, 0}, {959.5f, 639}, 0, 1.5},
        {"wait-tutorial 5", Kind::WaitForTeach, {}, {}, 5, host::kDefaultSceneWaitSeconds},
        {"wait-tutorial -1 12", Kind::WaitForTeach, {}, {}, -1, 12},
    };
    for (const Case& c : cases) {
        std::vector<ScriptedInput> steps;
        std::string error;
        ASSERT_TRUE(host::parseTapScript(c.line, steps, error)) << c.line << ": " << error;
        ASSERT_EQ(steps.size(), 1u) << c.line;
        EXPECT_EQ(steps[0].kind, c.kind) << c.line;
        EXPECT_EQ(steps[0].designPoint, c.from) << c.line;
        EXPECT_EQ(steps[0].dragTo, c.to) << c.line;
        EXPECT_EQ(steps[0].record, c.record) << c.line;
        EXPECT_DOUBLE_EQ(steps[0].seconds, c.seconds) << c.line;
    }
}

TEST(TapScript, RefusesABadLineNamingItAndKeepsTheStepsUnchanged) {
    struct Case {
        const char* text;
        const char* errorHas;
    };
    // Each case holds the start of the message, so the line number and the reason are checked but
    // not the whole wording. Some inputs sit on an edge: 1e999 overflows a double, 99999999999
    // does not fit a 32-bit int, and the `#` of `type #name` starts a comment, which leaves no
    // text.
    const Case cases[] = {
        {"tap 1 2\ntapp 1 2\n", "line 2: unknown step \"tapp\""},
        {"tap 480\n", "line 1: \"tap\" takes a design point"},
        {"tap 480 130 5\n", "line 1: \"tap\" takes a design point"},
        {"tap -1 130\n", "line 1: a tap's point"},
        {"tap 1e999 130\n", "line 1: a tap's point"},
        {"tap x 130\n", "line 1: a tap's point"},
        {"tap-if 480 130\n", "line 1: \"tap-if\" takes a class and a design point"},
        {"tap-if 4x 480 130\n", "line 1: \"4x\" is no class name"},
        {"back now\n", "line 1: \"back\" takes nothing"},
        {"wait\n", "line 1: \"wait\" takes a time"},
        {"wait nan\n", "line 1: a wait is"},
        {"wait-for\n", "line 1: \"wait-for\" takes a class"},
        {"wait-for Main-Menu\n", "line 1: \"Main-Menu\" is no class name"},
        {"wait-for MainMenuLayer 0\n", "line 1: a wait-for's time-out"},
        {"wait-for MainMenuLayer 5 6\n", "line 1: \"wait-for\" takes a class"},
        {"\n\nscreenshot   # no file\n", "line 3: \"screenshot\" takes a file"},
        {"type   \n", "line 1: \"type\" takes a text"},
        {"type #name\n", "line 1: \"type\" takes a text"},
        {"drag 1 2 3\n", "line 1: \"drag\" takes two design points"},
        {"drag 1 2 3 4 5 6\n", "line 1: \"drag\" takes two design points"},
        {"drag 1 2 -3 4\n", "line 1: a drag's points"},
        {"drag 1 2 3 4 0\n", "line 1: a drag's time"},
        {"drag 1 2 3 4 soon\n", "line 1: a drag's time"},
        {"wait-tutorial\n", "line 1: \"wait-tutorial\" takes a tutorial record"},
        {"wait-tutorial 1 2 3\n", "line 1: \"wait-tutorial\" takes a tutorial record"},
        {"wait-tutorial -2\n", "line 1: a tutorial record is"},
        {"wait-tutorial 1.5\n", "line 1: a tutorial record is"},
        {"wait-tutorial 99999999999\n", "line 1: a tutorial record is"},
        {"wait-tutorial 3 0\n", "line 1: a wait-tutorial's time-out"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptedInput> steps{ScriptedInput::back(1)};
        std::string error;
        EXPECT_FALSE(host::parseTapScript(c.text, steps, error)) << c.text;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.text << " gave: " << error;
        // The first case matters most here: its good first line must not stay behind when the
        // second is refused, so the count remains 1 rather than 2.
        EXPECT_EQ(steps.size(), 1u) << c.text;
    }
}

TEST(TapScript, TheCommandLineReadsTheFileInItsPlaceAmongTheTaps) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "host_tap_script.taps";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the parser opens it.
    std::ofstream(file) << "wait-for MainMenuLayer\ntap 10 20\n";
    const std::string path = file.string();
    host::HostOptions options;
    std::string error;
    // The list holds bare pointers, so `path` has to outlive the parse.
    std::vector<const char*> args{"dunevar-host", "--tap", "1,2@3", "--script", path.c_str(), "--back", "9"};
    ASSERT_TRUE(host::parseHostOptions(int(args.size()), args.data(), options, error)) << error;
    // One tap from `--tap`, two steps from the file and one from `--back` make four, in the order
    // of the arguments.
    ASSERT_EQ(options.script.size(), 4u);
    EXPECT_EQ(options.script[0].designPoint, (engine::Point{1, 2}));
    EXPECT_EQ(options.script[1].kind, Kind::WaitForScene);
    EXPECT_EQ(options.script[2].designPoint, (engine::Point{10, 20}));
    EXPECT_EQ(options.script[3].kind, Kind::Back);
    EXPECT_EQ(options.scriptFile, path);

    // A missing file, a folder and a bad line stop the command line with the reason.
    std::ofstream(file) << "wait-for MainMenuLayer\nwiat 1\n";
    const std::string folder = testing::TempDir();
    const struct {
        std::string path;
        const char* errorHas;
    } refused[] = {{path + ".missing", "cannot be read"}, {folder, "cannot be read"}, {path, ", line 2: unknown step"}};
    for (const auto& r : refused) {
        host::HostOptions o;
        std::vector<const char*> bad{"dunevar-host", "--script", r.path.c_str()};
        EXPECT_FALSE(host::parseHostOptions(int(bad.size()), bad.data(), o, error)) << r.path;
        EXPECT_NE(error.find(r.errorHas), std::string::npos) << error;
        // The message must name the path as well as the reason, so a player of scripts can tell
        // which argument failed.
        EXPECT_NE(error.find(r.path), std::string::npos) << error;
    }
    std::filesystem::remove(file);
}

TEST(TapScript, AFifoOrADeviceAsTheScriptIsRefusedWithoutWaiting) {
    const std::filesystem::path fifo = std::filesystem::path(testing::TempDir()) / "host_tap_script.fifo";
    // A FIFO left by a run that was cut short would make mkfifo fail, since the name would already
    // exist.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The two hang in different ways: a plain open of a FIFO for reading waits for a writer, and
    // /dev/zero opens at once but never reaches an end.
    for (const std::string& path : {fifo.string(), std::string("/dev/zero")}) {
        std::promise<std::pair<bool, std::string>> done;
        std::future<std::pair<bool, std::string>> result = done.get_future();
        // Parsing runs on its own thread so that a hang shows up as a failed check instead of
        // stopping the whole test run. The thread uses the loop's locals by reference, so it must
        // be joined before the round ends.
        std::thread reader([&] {
            host::HostOptions o;
            std::string error;
            std::vector<const char*> args{"dunevar-host", "--script", path.c_str()};
            const bool parsed = host::parseHostOptions(int(args.size()), args.data(), o, error);
            done.set_value({parsed, error});
        });
        // Ten seconds is only the upper limit; the wait returns as soon as the parser has
        // answered.
        const bool answered = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!answered) {
            // A writer that comes and goes lets a blocked open return, so the thread can end.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody is reading it,
            // so there may be no descriptor to close.
            if (writer >= 0) ::close(writer);
        }
        // The join comes before any check that could leave the round: destroying a thread that is
        // still joinable ends the program.
        reader.join();
        EXPECT_TRUE(answered) << path << " held the command line";
        const auto [parsed, error] = result.get();
        EXPECT_FALSE(parsed) << path;
        EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    }
    std::filesystem::remove(fifo);
}

}  // namespace
