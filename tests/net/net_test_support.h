#pragma once

// The network tests' bed: the headless engine on the content pack, a fresh game data and save
// folder, a fresh network manager with short time-outs, the whole game's links, default hooks,
// and helpers that wait (boundedly) for the real transport.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/ref.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/json/reader.h"
#include "src/core/json/writer.h"
#include "src/core/links/links.h"
#include "src/link_whole_game.h"
#include "src/model/hero.h"
#include "src/net/curl_net_manager.h"
#include "src/net/net_manager.h"
#include "src/net/net_settings.h"
#include "src/net/response.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fresh_account.h"
#include "tests/support/loopback_network.h"
#include "tests/support/test_game_server.h"

namespace net_test {

inline json::Object parseObject(const std::string& text) {
    json::Object object;
    json::Reader::read(object, text);
    return object;
}

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<rqtest::EngineHarness>();
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        rqtest::startFreshAccount();
        RQNet::NetManager::delInstance();
        clearLinks();
        linkWholeGame();
        RQNet::CurlNetManager::resetHooks();
        RQNet::netSettings() = RQNet::NetSettings();
        RQNet::netSettings().connectTimeoutSeconds = 2;
        RQNet::netSettings().transferTimeoutSeconds = 2;
    }

    void TearDown() override {
        RQNet::NetManager::delInstance();
        clearLinks();
        RQNet::CurlNetManager::resetHooks();
        RQNet::netSettings() = RQNet::NetSettings();
        harness.reset();
        GameTools::setClock(nullptr);
        rqtest::endFreshAccount();
    }

    RQNet::NetManager* manager() { return RQNet::NetManager::getInstance(); }

    // A new hero as the player's hero (the game data owns it).
    RQHero* makeHero(int level, int profession = 0, int sex = 0) {
        RQDataBase* game = RQDataBase::sharedDataBase();
        game->deleteHero();
        game->mainHero = new RQHero(sex, "Tester", profession, level);
        return game->mainHero;
    }

    // Polls the manager until the latest request has its response; false after `limit`.
    bool waitForResponse(std::chrono::milliseconds limit = std::chrono::seconds(8)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!manager()->hasResponse()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Steps frames (with a short real pause each) until the predicate holds or `limit` passes.
    template <class Predicate>
    bool stepUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(8)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            harness->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::unique_ptr<rqtest::EngineHarness> harness;
};

// NetTest with the loopback game server as the game server.
class ServerTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        server = std::make_unique<rqtest::TestGameServer>();
        server->useAsGameServer();
    }
    void TearDown() override {
        if (server) server->releaseStall();
        rqtest::waitForRequestsInFlight();
        server.reset();
        NetTest::TearDown();
    }

    std::unique_ptr<rqtest::TestGameServer> server;
};

}  // namespace net_test
