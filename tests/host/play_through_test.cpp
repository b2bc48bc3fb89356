// The game played as a new player meets it, headless, with a fixed seed and clock and the loopback
// game server: the logo, the main menu, role creation, the main map with the tutorials skipped,
// the first level's board, dice rolls until a fight, the fight to its result screen, and the way
// back to the board. Every scene change goes through the game's own loading hub. Each stage's
// screen is drawn by the software renderer into "play_through/" in the build folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_layer.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/battle/settlement_layer.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/board/map_data.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/utility_nodes.h"
#include "src/presentation/rq_action_manage.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/widgets/level_up_panel.h"
#include "tests/board/board_test_support.h"
#include "tests/screens/hub/new_player_road.h"

namespace {

using front_test::screenOnStage;

// A fixed moment, so that timers, stamina and daily counters come out the same on every run.
GameTools::ClockReading fixedClock() { return {1800000000, 0}; }

engine::Point centreOf(const engine::Node* node) {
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
        shotFolder = std::filesystem::path(RQ_ASSET_BUILD_DIR).parent_path() / "play_through";
        std::error_code ignored;
        std::filesystem::remove_all(shotFolder, ignored);  // only this run's stages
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

    int rolls = 0;
    std::unique_ptr<engine::SdlRenderer> shots;
    std::filesystem::path shotFolder;
};

TEST_F(PlayThroughTest, FromTheLogoThroughANewHeroTheMainMapAndTheFirstBoardToAFightAndBack) {
    // The logo splash, then the main menu.
    harness->runScene(PlayFakeScreen::scene());
    harness->step();
    ASSERT_NE(screenOnStage<PlayFakeScreen>(), nullptr);
    screenshot("logo");
    MainMenuLayer* menu = until<MainMenuLayer>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->getChildren().empty());
    harness->advance(0.1f);
    screenshot("main_menu");

    // A new game: role creation, a hero of the first profession, and the main map, where the base
    // tutorial completed on this device has the tutorials skipped; the skip's level-up is confirmed.
    MainMapLayer* hub = createHeroAndSkipTutorials([this](const char* stage) { screenshot(stage); }, true);
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(RQDataBase::sharedDataBase()->getHero(), nullptr);
    EXPECT_EQ(RQDataBase::sharedDataBase()->getHero()->getLevel(), 3) << "the skip's 15 experience: two levels";
    EXPECT_EQ(RQDataBase::sharedDataBase()->getHero()->getProfession(), 0);
    ASSERT_NE(hub->getMapSprite(), nullptr);

    // The first level's flag, its prompt frame, and the board.
    ChessBoard* board = enterFirstLevel(hub);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(MainMapLayer::getEnterLevel(), 1);
    ASSERT_NE(board->boardUI, nullptr);
    ASSERT_NE(board->mapLayer, nullptr);
    harness->advance(0.5f);
    screenshot("board");
    ASSERT_NE(board->mapData, nullptr);
    const std::string start = GameTools::pointToString(board->mapData->curPoint);

    // Dice until the way meets an enemy: the loading hub brings up the fight.
    BattleLayer* battle = rollUntilAFight();
    ASSERT_NE(battle, nullptr) << "no fight after " << rolls << " rolls";
    EXPECT_GE(rolls, 1);
    ASSERT_NE(battle->getRootNode(), nullptr);
    ASSERT_NE(battle->getHeroRole(), nullptr);
    ASSERT_NE(battle->getEnemyRole(), nullptr);
    const std::string foughtAt = RQUserDefault::getStringForKey("curPos");
    const int levelBefore = RQDataBase::sharedDataBase()->getHero()->getLevel();
    const int goldBefore = RQDataBase::sharedDataBase()->getGoldNum();
    EXPECT_NE(foughtAt, start) << "the token moved on before it met the enemy";

    // The fight plays to its result screen.
    ChessBoardResultLayer* result = nullptr;
    for (int f = 0; f < 60 * 600 && result == nullptr; ++f) {
        harness->step();
        for (engine::Node* child : battle->getChildren()) {
            if ((result = dynamic_cast<ChessBoardResultLayer*>(child)) != nullptr) break;
        }
    }
    ASSERT_NE(result, nullptr) << "the fight did not end";
    EXPECT_TRUE(battle->isPlaybackFinished);
    const bool won = battle->bolWin;
    EXPECT_EQ(result->getWin(), won);
    harness->advance(0.5f);  // the pop-in
    screenshot("fight_result");

    // Confirm: back on the board where the fight began (the battle's layer goes with its scene).
    engine::Node* confirm = result->getChildByTag(SettlementLayer::kConfirmButtonTag);
    ASSERT_NE(confirm, nullptr);
    harness->tap(centreOf(confirm));
    // The fight's experience may raise the new hero's level: each level's panel is confirmed on the
    // way back.
    int levelUps = 0;
    stepUntil([&] {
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
    EXPECT_EQ(RQDataBase::sharedDataBase()->getHero()->getLevel(), levelBefore + levelUps) << "a panel a level";
    if (won) {
        EXPECT_GT(RQDataBase::sharedDataBase()->getGoldNum(), goldBefore) << "the won fight's gold";
    } else {
        EXPECT_EQ(RQDataBase::sharedDataBase()->getGoldNum(), goldBefore);
    }
    ChessBoard* again = until<ChessBoard>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(screenOnStage<BattleLayer>(), nullptr);
    ASSERT_NE(again->boardUI, nullptr);
    EXPECT_EQ(ChessBoard::readCurMapLevel(), 1);
    screenshot("board_after_the_fight");
    ASSERT_NE(again->mapData, nullptr);
    EXPECT_EQ(GameTools::pointToString(again->mapData->curPoint), foughtAt) << "the board goes on where the fight was";
}

}  // namespace
