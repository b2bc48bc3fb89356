// Desktop stand-in for the phone. Until the renderer and the game's start-up exist it only
// reads its options and runs the requested number of empty frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/log.h"
#include "engine/base/ref.h"

int main(int argc, char** argv) {
    bool headless = false;
    long frames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: %s [--headless] [--frames N]\n", argv[0]);
            return 2;
        }
    }
    engine::log("host: %s, %ld frame(s); no screen is built yet", headless ? "headless" : "windowed", frames);
    for (long frame = 0; frame < frames; ++frame) {
        engine::AutoreleasePool::current().drain();
    }
    return 0;
}
