// The folders and the log file the command line names, checked before the host starts anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/host_main.h"
#include "host/host_paths.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a small folder tree with one usable asset folder, one empty folder and one plain
// file. The process id in its name keeps test processes running side by side out of each other's
// files.
class HostPaths : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) / ("host_paths_" + std::to_string(::getpid()));
        fs::create_directories(folder / "assets");
        // One file is enough to make this folder count as filled, in contrast to "empty" below.
        std::ofstream(folder / "assets" / "tables.json") << "{}";
        fs::create_directories(folder / "empty");
        std::ofstream(folder / "plain.txt") << "not a folder";
    }
    // Every test in the process uses the same path, so what one test makes has to go before the
    // next SetUp.
    void TearDown() override { fs::remove_all(folder); }

    // Only builds the path and creates nothing, so at("missing") names something that isn't there.
    std::string at(const char* name) const { return (folder / name).string(); }

    fs::path folder;
};

TEST_F(HostPaths, EachUnusablePathStopsTheHostWithItsReasonAndStatus2) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // Looked for anywhere in the output, since some cases give only the middle or the end of
        // the message.
        std::string reason;
    };
    // /proc is a folder that takes no new files, even from root. /dev/full opens normally and
    // fails only when data is written, so a check that merely opened the log file would miss it.
    const Case cases[] = {
        {"a missing asset folder", {"--assets", at("missing")}, "--assets \"" + at("missing") + "\": no such folder"},
        {"an empty asset folder", {"--assets=" + at("empty")}, "--assets \"" + at("empty") + "\": the folder is empty"},
        {"a file as the asset folder", {"--assets", at("plain.txt")}, "is not a folder"},
        {"a file as the writable folder", {"--writable", at("plain.txt")}, "is not a folder"},
        {"a writable folder below a file", {"--writable", at("plain.txt") + "/saves"},
         "the folder cannot be made (Not a directory)"},
        {"a writable folder that refuses files", {"--writable", "/proc"}, "\"/proc\": the folder cannot be written"},
        {"a folder as the log file", {"--log", at("empty")}, "the file cannot be written (Is a directory)"},
        {"a log file in a missing folder", {"--log", at("missing") + "/host.log"},
         "the file cannot be written (No such file or directory)"},
        {"a log file that opens and takes nothing", {"--log", "/dev/full"},
         "--log \"/dev/full\": the file cannot be written (No space left on device)"},
    };
    for (const Case& c : cases) {
        // Should a path get through, the run stays short: no window, no Java VM, a single frame.
        std::vector<const char*> argv = {"dunevar-host", "--headless", "--no-java", "--frames", "1"};
        for (const std::string& arg : c.args) argv.push_back(arg.c_str());
        // Capturing starts anew for each case and ends right after the run, so said holds the
        // output of this case alone.
        testing::internal::CaptureStderr();
        const int status = host::runHost(int(argv.size()), argv.data());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.what;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(said.rfind("dunevar-host: ", 0), 0u) << c.what << ": " << said;
    }
    // Two cases name this path, as the asset folder and as the log file's parent; neither may
    // create it.
    EXPECT_FALSE(fs::exists(folder / "missing")) << "nothing was made for the log file";
}

TEST_F(HostPaths, UsablePathsPassAndAMissingWritableFolderIsMade) {
    host::HostOptions options;
    options.assetDir = at("assets");
    // Two levels are missing here, "saves" and "deeper", so the check has to make the parent as
    // well.
    options.writableDir = at("saves") + "/deeper";
    options.logFile = at("host.log");
    std::string error;
    EXPECT_TRUE(host::checkHostPaths(options, error)) << error;
    EXPECT_TRUE(fs::is_directory(options.writableDir));
    EXPECT_TRUE(fs::is_empty(options.writableDir)) << "the write check leaves nothing behind";
    std::ifstream log(options.logFile);
    std::string first;
    EXPECT_TRUE(std::getline(log, first)) << "the check writes the run's first line";

    host::HostOptions defaults;
    EXPECT_TRUE(host::checkHostPaths(defaults, error)) << "nothing given, nothing to check";
}

}  // namespace
