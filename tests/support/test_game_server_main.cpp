// The loopback game server of the tests as a program of its own, so that a person can watch the
// host play against it: prints "test game server: 127.0.0.1:PORT" once it listens, then serves
// until SIGINT or SIGTERM, or for at most the seconds given (default an hour).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <chrono>
#include <thread>

#include "tests/support/test_game_server.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void requestStop(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
    long seconds = 3600;
    if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) {
        char* end = nullptr;
        seconds = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || seconds <= 0) seconds = 0;
    }
    if (seconds <= 0 || (argc != 1 && argc != 3)) {
        std::fprintf(stderr, "usage: %s [--seconds N]\n", argv[0]);
        return 2;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    rqtest::TestGameServer server;
    std::printf("test game server: 127.0.0.1:%d\n", server.port());
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!g_stop && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::printf("test game server: %zu request(s) answered\n", server.requestCount());
    return 0;
}
