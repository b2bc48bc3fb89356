// The shipped script of the new player's road, played by the host headless against the loopback
// game server, as `--script scripts/play_through.taps` plays it in a window: a new hero follows the
// base tutorial to the first board.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/resources/image.h"
#include "host/game_host.h"
#include "host/host_options.h"
#include "src/board/chess_board.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/net/net_manager.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hub/main_map_layer.h"
#include "tests/host/host_log.h"
#include "tests/support/loopback_network.h"
#include "tests/support/test_game_server.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRepository = fs::path(RQ_TEST_FIXTURES).parent_path().parent_path();

class RoadScript : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) / ("road_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        engine::setLogFile("");
        // A request the road left in flight must not outlive the game data it reports to.
        rqtest::waitForRequestsInFlight();
        game.reset();
        engine::Director::shared()->reset();
        RQNet::NetManager::delInstance();
        MainMapLayer::clearUnLockQueue();
        ChessBoard::clearSaveEventData();  // the entered board's process-wide records
        RQDataBase::purgeSharedDataBase();
        RQUserDefault::purgeSharedUserDefault();
        GameTools::clearFixedRandomSeed();
        resetConfigurationGlobals();
        server.reset();
        fs::remove_all(folder);
    }

    fs::path folder;
    std::unique_ptr<rqtest::TestGameServer> server;
    std::unique_ptr<host::GameHost> game;
};

TEST_F(RoadScript, GoesFromTheLogoThroughANewHeroAndTheMainMapToTheFirstBoard) {
    // Each stop of the road, in order: the tutorial's arena lesson and fight come between the two
    // main maps.
    server = std::make_unique<rqtest::TestGameServer>();
    const std::string script = (kRepository / "scripts" / "play_through.taps").string();
    const std::string serverHost = "127.0.0.1:" + std::to_string(server->port());
    const std::string writable = (folder / "writable").string();
    const std::string log = (folder / "host.log").string();
    const std::string shot = (folder / "end.png").string();
    std::vector<const char*> args{"dunevar-host", "--headless", "--no-java", "--script", script.c_str(),
                                  "--server", serverHost.c_str(), "--writable", writable.c_str(), "--log",
                                  log.c_str(), "--screenshot", shot.c_str(), "--seed", "7", "--clock",
                                  "1800000000"};
    host::HostOptions options;
    std::string error;
    ASSERT_TRUE(host::parseHostOptions(int(args.size()), args.data(), options, error)) << error;
    game = std::make_unique<host::GameHost>(options);
    ASSERT_TRUE(game->start());
    EXPECT_EQ(game->run(), 0) << "a wait of the script ran out: see " << log;

    // The log tells the screens in the order they came; the run ended on the board.
    const std::vector<std::string> scenes = host_test::scenesLogged(log);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), "PlayFakeScreen");
    EXPECT_EQ(scenes.back().rfind("ChessBoard", 0), 0u) << scenes.back();
    std::vector<std::string> road;
    for (const std::string& scene : scenes) {
        if (scene != "LoadingLayer") road.push_back(scene.substr(0, scene.find(',')));
    }
    EXPECT_EQ(road, (std::vector<std::string>{"PlayFakeScreen", "MainMenuLayer", "CreateRoleLayer", "MainMapLayer",
                                              "TeachTmpLayer", "BattleLayer", "TeachTmpLayer", "MainMapLayer",
                                              "ChessBoard"}));
    EXPECT_EQ(ChessBoard::readCurMapLevel(), 1);

    // The tutorial ended complete, as the writable folder's files hold it: read afresh, beside the
    // game's own copies. The hero's save of the first slot holds the tutorial record.
    EXPECT_EQ(Record("a_file_android_0_0", true).getIntegerForKey("teach_index"), -1);
    EXPECT_TRUE(Record("a_server_android", true).getBoolForKey("isCompleteBaseTeach"));
    EXPECT_GT(server->requestCount(), 0u) << "the road went by the loopback server";

    engine::RefPtr<engine::Image> picture(engine::Image::create());
    ASSERT_TRUE(picture->initWithImageFile(shot));
    EXPECT_EQ(picture->getWidth(), 960);
    EXPECT_EQ(picture->getHeight(), 640);
}

}  // namespace
