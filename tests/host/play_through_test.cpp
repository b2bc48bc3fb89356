// The game played as a new player meets it, headless, with a fixed seed and clock and the loopback
// game server: the logo, the main menu, role creation, the main map with the tutorials skipped,
// the first level's board, dice rolls until a fight, the fight to its result screen, and the way
// back to the board. Every scene change goes through the game's own loading hub. Each stage's
// screen is drawn by the software renderer into "play_through/" in the build folder.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "src/battle/battle_layer.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/battle/map_result_layer.h"
#include "src/battle/settlement_layer.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/board/map_data.h"
#include "src/core/game_tools_text.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/widgets/level_up_panel.h"
#include "tests/host/play_through_support.h"

namespace {

using front_test::screenOnStage;
using play_through::centreOf;
using play_through::BoardPlayThrough;

TEST_F(BoardPlayThrough, FromTheLogoThroughANewHeroTheMainMapAndTheFirstBoardToAFightAndBack) {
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
    ChessBoardResultLayer* result = fightToItsResult(battle);
    ASSERT_NE(result, nullptr) << "the fight did not end";
    EXPECT_TRUE(battle->isPlaybackFinished);
    const bool won = battle->bolWin;
    EXPECT_EQ(result->getWin(), won);
    harness->advance(0.5f);  // the pop-in
    screenshot("fight_result");

    // Confirm: back on the board where the fight began (the battle's layer goes with its scene).
    // The fight's experience may raise the new hero's level: each level's panel is confirmed on the
    // way back.
    const int levelUps = confirmFightResult(result);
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

TEST_F(BoardPlayThrough, TheFirstBoardToItsMapResultAndTheTown) {
    harness->runScene(PlayFakeScreen::scene());
    ASSERT_NE(until<MainMenuLayer>(), nullptr);
    harness->advance(0.1f);
    MainMapLayer* hub = createHeroAndSkipTutorials({}, true);
    ASSERT_NE(hub, nullptr);
    ChessBoard* board = enterFirstLevel(hub);
    ASSERT_NE(board, nullptr);

    // Every turn and fight of the first level, to its map result.
    MapResultLayer* end = playToTheMapResult();
    ASSERT_NE(end, nullptr) << "no map result after " << rolls << " rolls and " << fights << " fights";
    EXPECT_GE(fights, 1);
    harness->advance(0.5f);  // the pop-in
    screenshot("map_result");
    ASSERT_NE(end->getTitleLabel(), nullptr);
    const bool won = end->isWin();
    EXPECT_EQ(won, wonFights == fights) << wonFights << " of " << fights << " fights won";
    EXPECT_EQ(end->getChildByTag(MapResultLayer::kTipTag) != nullptr, !won) << "the loss tip";
    engine::Node* confirm = end->getChildByTag(MapResultLayer::kConfirmTag);
    ASSERT_NE(confirm, nullptr);
    harness->tap(centreOf(confirm));

    // Back to the main map, the next level open after a win.
    hub = until<MainMapLayer>(std::chrono::seconds(20));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(screenOnStage<ChessBoard>(), nullptr);
    EXPECT_EQ(ChessBoard::readPlayableMapLevel(), won ? 2 : 1);
    EXPECT_FALSE(ChessBoard::readGaming());
    harness->advance(1.0f);
    screenshot("main_map_after_the_board");
}

}  // namespace
