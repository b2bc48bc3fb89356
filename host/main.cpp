// The desktop host: the game in a window, or headless for tests and screenshots.
#include <cstdio>
#include <string>

#include "host/game_host.h"
#include "host/host_options.h"

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string error;
    if (!host::parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n%s", argv[0], error.c_str(), host::hostUsage(argv[0]).c_str());
        return 2;
    }
    if (options.showHelp) {
        std::printf("%s", host::hostUsage(argv[0]).c_str());
        return 0;
    }
    host::GameHost game(std::move(options));
    if (!game.start()) {
        return 1;
    }
    return game.run();
}
