#pragma once

// The arena tests' bed: the network tests' bed against the loopback game server, with a player
// "Tester" the server knows (saved "user_id", cached user object), and helpers that open the
// arena screen and wait for its entry upload and its page.

#include <string>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/utility_json.h"
#include "src/model/hero.h"
#include "src/net/json_factory.h"
#include "src/net/net_agent.h"
#include "src/net/net_cache.h"
#include "src/net/net_manager.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/arena/arena_tab.h"
#include "src/screens/tower/teach_tmp_layer.h"
#include "tests/net/net_test_support.h"

namespace arena_test {

class ArenaTest : public net_test::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        g_iPlayVideoState = 0;  // what the launch sets, so the loading hub goes on to the fight
        isTeachStatus = false;
        isFinishFight = false;
        isLotteryOver = false;
        hero = makeHero(12);
        RQNet::NetCache::getInstance()->reload();
        data()->saveDiaNum(0);
        data()->saveGoldNum(0);
    }
    void TearDown() override {
        harness->runScene(engine::Scene::create());
        harness->step();
        isTeachStatus = false;
        isFinishFight = false;
        isLotteryOver = false;
        ServerTest::TearDown();
    }

    static RQDataBase* data() { return RQDataBase::sharedDataBase(); }

    // A hero profile as the server keeps it for a player.
    json::Object profileOf(int level, int profession = 1) {
        RQHero other(0, "Other", profession, level);
        return RQNet::JsonFactory::getInstance()->createJsonObjectForUpdate(other);
    }

    // "Tester" registered on the server at that grade and point, known to the game.
    int registerTester(int grade = 3, int point = 700) {
        const int id = server->addPlayer("Tester", profileOf(hero->getLevel(), hero->getProfession()), grade, point);
        RQUserDefault::setIntegerForKey("user_id", id);
        json::Object user;
        user["_id"] = std::to_string(id);
        user["name"] = "Tester";
        user["grade"] = std::to_string(grade);
        user["point"] = std::to_string(point);
        user["rank"] = "1";
        user["winning"] = "0";
        manager()->setUser(user);
        return id;
    }

    void setBattleMode(const std::string& mode) { manager()->getArenaParams()["BattleMode"] = mode; }

    // Opens the arena screen and waits until its entry upload has been answered and a page shown.
    ArenaLayer* enterArena() {
        engine::Scene* scene = ArenaLayer::scene();
        harness->runScene(scene);
        arena = dynamic_cast<ArenaLayer*>(scene->getChildren().empty() ? nullptr : scene->getChildren().front());
        EXPECT_NE(arena, nullptr);
        if (!arena) return nullptr;
        EXPECT_TRUE(stepUntil([this] { return arena->getCurrentTab() != nullptr; })) << "no page was shown";
        return arena;
    }

    // Steps until no request is in flight, then the frames an agent takes to run its handlers.
    bool settle() {
        if (!stepUntil([] { return !isConneting; })) return false;
        for (int i = 0; i < 12; ++i) harness->step();
        return true;
    }

    // The commands the server got, in order ("Combine" requests as "Combine:AddChan+update").
    std::vector<std::string> commands() const {
        std::vector<std::string> names;
        for (const rqtest::ReceivedRequest& request : server->requests()) {
            std::string name = request.command;
            if (name == "Combine") {
                auto inner = request.envelope.find("d");
                std::string parts;
                if (inner != request.envelope.end() && inner->element.is<json::Array>())
                    for (const json::UnknownElement& sub : inner->element.as<json::Array>())
                        if (sub.is<json::Object>()) parts += (parts.empty() ? "" : "+") + textOf(sub.as<json::Object>(), "c");
                name += ":" + parts;
            }
            names.push_back(name);
        }
        return names;
    }
    static std::string textOf(const json::Object& object, const char* key) {
        auto found = object.find(key);
        return found != object.end() && found->element.is<json::String>() ? found->element.as<json::String>().value() : "";
    }
    static int userInt(const char* key) {
        const json::Object& user = RQNet::NetManager::getInstance()->getUser();
        auto found = user.find(key);
        return found == user.end() ? 0 : Utility::getIntFromJsonString(found->element);
    }

    RQHero* hero = nullptr;
    ArenaLayer* arena = nullptr;
};

}  // namespace arena_test
