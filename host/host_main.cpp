/*
 * Takes the host from its command line to an exit status: parsing, then help, then the path
 * checks, then the game, with an early return from whichever stage settles the outcome.
 */
#include "host/host_main.h"

#include <cstdio>
#include <string>
#include <utility>

#include "host/game_host.h"
#include "host/host_options.h"
#include "host/host_paths.h"

namespace host {

namespace {

constexpr int kBadCommandLine = 2;

}  // namespace

int runHost(int argc, const char* const* argv) {
    const char* program = argc > 0 ? argv[0] : "dunevar-host";
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), hostUsage(program).c_str());
        return kBadCommandLine;
    }
    if (options.showHelp) {
        std::printf("%s", hostUsage(program).c_str());
        return 0;
    }
    // Runs after the help branch because it can create the writable folder and adds a line to the
    // log file.
    if (!checkHostPaths(options, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return kBadCommandLine;
    }
    GameHost game(std::move(options));
    if (!game.start()) {
        return 1;
    }
    return game.run();
}

}  // namespace host
