#pragma once

// The network side of the screens' test beds: a fresh network manager with short time-outs and
// default transport hooks, and the clean-up that waits (boundedly) for a worker still running
// before the loopback game server goes. For test suites that link the network client.

#include <chrono>
#include <memory>
#include <thread>

#include "src/net/curl_net_manager.h"
#include "src/net/net_manager.h"
#include "src/net/net_settings.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_game_server.h"

namespace rqtest {

inline void startFreshNetwork() {
    RQNet::NetManager::delInstance();
    RQNet::CurlNetManager::resetHooks();
    RQNet::netSettings() = RQNet::NetSettings();
    RQNet::netSettings().connectTimeoutSeconds = 2;
    RQNet::netSettings().transferTimeoutSeconds = 2;
}

// A transfer still under way ends by itself within its time-out; waits (4 s at most) for it, so
// that its worker cannot outlive the manager or the globals it reports to.
inline void waitForRequestsInFlight() {
    for (int i = 0; i < 400 && RQNet::NetManager::existingInstance() &&
                    RQNet::NetManager::getInstance()->isRequestInFlight();
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Ends a stalled reply, lets a worker still running finish, then drops the manager and the server
// (which may be null).
inline void endFreshNetwork(std::unique_ptr<TestGameServer>& server) {
    if (server) {
        server->releaseStall();
        waitForRequestsInFlight();
    }
    RQNet::NetManager::delInstance();
    server.reset();
    RQNet::CurlNetManager::resetHooks();
    RQNet::netSettings() = RQNet::NetSettings();
}

// Steps frames (with a short real pause each, for the worker) until the predicate holds; false
// once 8 s have passed.
template <class Predicate>
bool stepUntil(EngineHarness& harness, Predicate done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        harness.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace rqtest
