#pragma once

// The play-through's bed: a new player's road with a fixed clock, the board played by frames as a
// player would, and each stage's screen drawn by the software renderer into "play_through/" in the
// build folder.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_layer.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/battle/map_result_layer.h"
#include "src/battle/settlement_layer.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/board/map_data.h"
#include "src/core/game_application.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/touch_rect.h"
#include "src/core/utility_nodes.h"
#include "src/presentation/rq_action_manage.h"
#include "src/net/net_manager.h"
#include "src/screens/front/front_destinations.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "src/widgets/damaged_data_box.h"
#include "src/widgets/level_up_panel.h"
#include "tests/board/board_test_support.h"
#include "tests/host/screen_layout_check.h"
#include "tests/screens/hub/new_player_road.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fresh_account.h"
#include "tests/support/loopback_network.h"
#include "tests/support/test_game_server.h"

namespace play_through {

using front_test::screenOnStage;

// A fixed moment, so that timers, stamina and daily counters come out the same on every run.
inline GameTools::ClockReading fixedClock() { return {1800000000, 0}; }

inline engine::Point centreOf(const engine::Node* node) {
    const engine::Rect rect = Utility::getNodeTouchRect(node);
    return {rect.getMidX(), rect.getMidY()};
}

class PlayThroughTest : public hub_road::NewPlayerRoad {
protected:
    void SetUp() override {
        NewPlayerRoad::SetUp();
        GameTools::setClock(&fixedClock);
        shots = engine::SdlRenderer::createOffscreen(960, 640);
        ASSERT_NE(shots, nullptr);
        shotFolder = std::filesystem::path(RQ_ASSET_BUILD_DIR).parent_path() / "play_through" / shotSubfolder();
        // Shared by every play-through test, which may run at once: each stage's picture is
        // overwritten, never the folder cleared.
        std::filesystem::create_directories(shotFolder);
    }
    void TearDown() override {
        BattleLayer::initStaticData();
        RQActionManage::purgeActionManage();
        NewPlayerRoad::TearDown();  // puts the system clock back
    }

    // The board's turn, played by frames as a player would: roll when the die is free, take the
    // first way at a fork, the first card of a lottery. Stops when a fight's scene is up.
    BattleLayer* rollUntilAFight(int maxFrames = 60 * 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            harness->step();
            if (BattleLayer* battle = screenOnStage<BattleLayer>()) return battle;
            ChessBoard* board = screenOnStage<ChessBoard>();
            if (board == nullptr || board->boardUI == nullptr) continue;
            if (board_test::playOpenLottery(board, frame)) continue;
            if (board_test::takeFirstWay(board)) continue;
            if (board_test::dieIsFree(board)) {
                ++rolls;
                board->shakeDice(0);
            }
        }
        return nullptr;
    }

    // The stage as it is now, drawn once by the software renderer in place of the harness's.
    void screenshot(const std::string& name) {
        drawStage(name);
        failOnDamagedDataBox(name);
        const std::string folder = shotSubfolder().empty() ? "play_through/" : "play_through/" + shotSubfolder() + "/";
        for (const std::string& line : screen_layout::findingsOnStage(folder + name, shots.get(), {960, 640}))
            ADD_FAILURE() << "layout of " << folder + name << ": " << line;
    }
    // A player who meets the damaged-data box can only reinstall, so no stage may bring one. The box
    // stays until confirmed: told once, at the first stage it reaches.
    void failOnDamagedDataBox(const std::string& name) {
        if (!DamagedDataBox::isWanted() || damagedDataTold) return;
        damagedDataTold = true;
        ADD_FAILURE() << name << ": the damaged-data box is up or on its way (the log names the file)";
    }
    // The stage drawn into the shot folder as "name.png", without the layout check.
    void drawStage(const std::string& name) {
        engine::Director* director = engine::Director::shared();
        director->setRenderer(shots.get());
        shots->requestCapture();
        director->step(0);
        director->setRenderer(&harness->renderer());
        engine::RefPtr<engine::Image> frame = shots->takeCapture();
        ASSERT_TRUE(frame) << name;
        const std::filesystem::path file = shotFolder / (name + ".png");
        EXPECT_TRUE(frame->saveToPNG(file.string())) << file;
    }

    // Below "play_through/"; empty for the folder itself.
    virtual std::string shotSubfolder() const { return {}; }

    int rolls = 0;
    bool damagedDataTold = false;
    std::unique_ptr<engine::SdlRenderer> shots;
    std::filesystem::path shotFolder;
};

// The centre of the first touch rectangle of the list with that tag; the list's screen acts on a
// tap there as on a tap of the node the rectangle stands for. A failure and (-1, -1) without one.
inline engine::Point centreOfRect(const TouchRectList& rects, int tag) {
    for (const TouchRect& rect : rects) {
        if (rect.tag == tag) return {rect.rect.getMidX(), rect.rect.getMidY()};
    }
    ADD_FAILURE() << "no touch rectangle tagged " << tag;
    return {-1, -1};
}

// The host's process ends and starts again on the same writable folder: the stage and the engine's
// caches go, the application's purge sequence drops the game data (every change is on disk
// already: the saves are written as they change), and every process-wide record starts as a new
// process's does, with the game-server host and the fixed clock set again as the host's command
// line sets them. The caller runs the first scene.
inline void restartTheHost(rqtest::EngineHarness& harness, const rqtest::TestGameServer& server) {
    harness.restartEngine();
    { GameApplication ending; }
    FrontDestinations& reset = frontDestinations();
    reset.purgeSharedRoleInfoLayer();
    reset.resetShopStatics();
    reset.resetBoardLog();
    reset.initBattleStatics();
    RoleInfoLayer::setEnterScene(-1);
    MainMapLayer::clearUnLockQueue();
    ChessBoard::clearSaveEventData();
    MainMenuLayer::setIsInitData(false);
    // The old process's worker must not outlive the manager it reports to.
    rqtest::waitForRequestsInFlight();
    RQNet::NetManager::delInstance();
    rqtest::startFreshAccount();  // the first start's seed again
    g_iPlayVideoState = 0;        // what the launch sets
    GameTools::setClock(&fixedClock);
    server.useAsGameServer();
}


// A board played on as a player would: each fight watched to its result screen and confirmed with
// the level-up panels its experience brings, each lottery played, until the level's map result.
class BoardPlayThrough : public PlayThroughTest {
protected:
    // The fight on the stage played to its result screen; null when it did not end.
    ChessBoardResultLayer* fightToItsResult(BattleLayer* battle) {
        for (int f = 0; f < 60 * 600; ++f) {
            harness->step();
            for (engine::Node* child : battle->getChildren()) {
                if (auto* result = dynamic_cast<ChessBoardResultLayer*>(child)) return result;
            }
        }
        return nullptr;
    }

    // The result's confirm tapped, and every level-up panel on the way back to the board
    // confirmed; the number of panels. A failure is added when the board does not come back.
    int confirmFightResult(ChessBoardResultLayer* result) {
        engine::Node* confirm = result->getChildByTag(SettlementLayer::kConfirmButtonTag);
        if (confirm == nullptr) {
            ADD_FAILURE() << "no confirm button on the fight's result";
            return 0;
        }
        harness->tap(centreOf(confirm));
        int levelUps = 0;
        const bool back = stepUntil([&] {
            BattleLayer* still = screenOnStage<BattleLayer>();
            if (still == nullptr) return screenOnStage<ChessBoard>() != nullptr;
            engine::Node* panel = still->getChildByTag(RQLevelUpPanel::kChainedTag);
            if (panel == nullptr) panel = still->getChildByTag(RQLevelUpPanel::kTag);
            if (panel != nullptr && levelUps < 20) {
                ++levelUps;
                harness->advance(1.0f);
                harness->tap(centreOf(static_cast<RQLevelUpPanel*>(panel)->getConfirmButton()));
                harness->advance(0.5f);
            }
            return false;
        });
        EXPECT_TRUE(back) << "the board did not come back after the fight";
        return levelUps;
    }

    // The board's turns, fights included, until its map result is up (null when it does not come).
    // `fights` and `wonFights` count what was met on the way.
    MapResultLayer* playToTheMapResult(int maxFrames = 60 * 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (BattleLayer* battle = screenOnStage<BattleLayer>()) {
                ChessBoardResultLayer* result = fightToItsResult(battle);
                if (result == nullptr) {
                    ADD_FAILURE() << "fight " << fights << " did not end";
                    return nullptr;
                }
                harness->advance(0.5f);
                ++fights;
                if (result->getWin()) ++wonFights;
                confirmFightResult(result);
                continue;
            }
            ChessBoard* board = screenOnStage<ChessBoard>();
            if (board != nullptr && board->boardUI != nullptr) {
                if (auto* end = dynamic_cast<MapResultLayer*>(board->boardUI->getChildByTag(ChessBoardUI::kMapResultTag))) {
                    return end;
                }
            }
            if (board == nullptr || board->boardUI == nullptr) {
                harness->step();
                continue;
            }
            if (auto* lottery = dynamic_cast<LotterySysLayer*>(board->boardUI->getChildByTag(LotterySysLayer::kTag))) {
                playLottery(lottery);
                continue;
            }
            if (!board_test::takeFirstWay(board) && board_test::dieIsFree(board)) {
                ++rolls;
                board->shakeDice(0);
            }
            harness->step();
        }
        return nullptr;
    }

    // The board after its map result was confirmed: a won level's box lottery is played on the
    // way; the main map it leaves for, null when it does not come.
    MainMapLayer* leaveTheBoard() {
        MainMapLayer* hub = nullptr;
        stepUntil(
            [&] {
                if ((hub = screenOnStage<MainMapLayer>()) != nullptr) return true;
                ChessBoard* board = screenOnStage<ChessBoard>();
                if (board != nullptr && board->boardUI != nullptr) {
                    if (auto* lottery = dynamic_cast<LotterySysLayer*>(board->boardUI->getChildByTag(LotterySysLayer::kTag))) {
                        playLottery(lottery);
                    }
                }
                return false;
            },
            std::chrono::seconds(20));
        return hub;
    }

    // A lottery the board opened: the first card tapped once the cards have dropped, which turns
    // them all over, then tapped again to take its prize. The first lottery met is drawn.
    void playLottery(LotterySysLayer* lottery) {
        const engine::RefPtr<LotterySysLayer> hold(lottery);
        openAndTakeFirstCard(lottery);
        EXPECT_EQ(lottery->getParent(), nullptr) << "the taken prize ends the lottery";
    }
    // The cards dropped, the first one opened (which turns them all over) and taken.
    void openAndTakeFirstCard(LotterySysLayer* lottery) {
        harness->advance(1.0f);
        const std::string name = "lottery_" + std::to_string(lotteries);
        screenshot(name);
        ASSERT_TRUE(tapRect(lottery->getTouchRects(), LotterySysLayer::kFirstCardTouchTag));
        harness->advance(1.0f);
        EXPECT_EQ(lottery->getChosenCard(), 0);
        screenshot(name + "_opened");
        ++lotteries;
        ASSERT_TRUE(tapRect(lottery->getTouchRects(), LotterySysLayer::kFirstCardTouchTag));
        harness->advance(0.5f);
    }
    // Taps the centre of the rectangle with that tag; false without one.
    bool tapRect(const TouchRectList& rects, int tag, engine::Point offset = {}) {
        for (const TouchRect& rect : rects) {
            if (rect.tag != tag) continue;
            harness->tap({rect.rect.getMidX() + offset.x, rect.rect.getMidY() + offset.y});
            harness->advance(0.5f);
            return true;
        }
        ADD_FAILURE() << "no touch rectangle " << tag;
        return false;
    }

    int fights = 0;
    int wonFights = 0;
    int lotteries = 0;
};

}  // namespace play_through
