// The board scene around the walk: the storage warning, a level without its map file, the idle
// animation, spending, and the screens the board opens.
#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/hub/task_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;

// Each test opens a real board in the headless engine, changes the shared game data, the board's
// static state or its fields, lets frames pass and then reads the node tree or the balances. Where
// a node hangs matters throughout: the storage warning and the skill screen are children of the
// board itself, while the money warnings and the other screens are children of its interface. Game
// data and static state outlast a single board, so a test can carry them from one board to the
// next, and the order of changing and opening is part of what is checked.
class BoardScene : public BoardTest {
protected:
    // The shared role screen goes first, while the engine and the game data still exist; the base
    // tear-down destroys the harness and then releases that data.
    void TearDown() override {
        RoleInfoLayer::purgeSharedRoleInfoLayer();
        BoardTest::TearDown();
    }
    // Adds to whatever the storage already holds, so calls accumulate. Each piece is built from
    // equipment row "0", and the release gives up the reference that new created once the piece is
    // handed over.
    void fillStorage(int count) {
        RQDataBase* data = RQDataBase::sharedDataBase();
        engine::Dictionary* row = data->equipmentTable->dictionaryForKey("0");
        ASSERT_NE(row, nullptr);
        for (int i = 0; i < count; ++i) {
            auto* piece = new RQEquipment(row, 0, 0, 0);
            data->getHero()->addEquipToStorage(piece, -1);
            piece->release();
        }
    }
    // Looks only at the board's direct children, so a money warning, which lies on the interface,
    // does not count here.
    static bool hasWarning(ChessBoard* board) { return board->getChildByTag(ConfirmLayer::kTag) != nullptr; }
};

TEST_F(BoardScene, MoreThanFortyStoredPiecesWarnOnAFreshStartOnly) {
    fillStorage(40);
    EXPECT_FALSE(hasWarning(openLevel(1))) << "40 pieces";
    // The storage survives the change of board: 40 + 1 = 41 pieces, the first count over the
    // limit.
    fillStorage(1);
    EXPECT_TRUE(hasWarning(openLevel(1))) << "41 pieces";
    // Still 41 pieces, so only the way in differs: the board is rebuilt by scene() instead of
    // sceneWithLevel().
    EXPECT_FALSE(hasWarning(returnToBoard())) << "back from a fight";
}

// A level number without a map name (a playable level of 47 after the last level is cleared)
// opens an empty board that still hands the turn back.
TEST_F(BoardScene, ALevelWithoutItsMapFileOpensAnEmptyBoard) {
    for (int level : {47, 0}) {
        ChessBoard* board = openLevel(level);
        ASSERT_NE(board, nullptr) << level;
        EXPECT_EQ(board->mapData->wayPointCount(), 0u) << level;
        // With no way points there is nowhere to walk, so the four steps must be dropped rather
        // than left to block the next roll.
        board->shakeDice(4);
        ASSERT_TRUE(playUntilTurnEnds(board)) << level;
        EXPECT_EQ(board->stepCount, 0) << level;
    }
}

// Sea maps (map numbers 14 to 16) get a glow in the window's top-right corner that pulses
// between opacity 128 and 255 every 4 s; other maps get nothing.
TEST_F(BoardScene, SeaMapsPulseAGlowInTheTopRightCorner) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // The effect is measured by the number of children it adds, so the count is taken just before
    // the first call.
    const std::size_t children = board->getChildrenCount();
    board->setSceneAniEffect();
    EXPECT_EQ(board->getChildrenCount(), children) << "the first map has no scenery";
    // The level is switched under the open board, without loading map 15; the call goes by the
    // static level at that moment.
    ChessBoard::curLevel = 40;  // a level of map 15
    board->setSceneAniEffect();
    ASSERT_EQ(board->getChildrenCount(), children + 1);
    engine::Sprite* sprite = nullptr;
    for (engine::Node* child : board->getChildren()) {
        if (auto* s = dynamic_cast<engine::Sprite*>(child)) sprite = s;
    }
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getZOrder(), 1);
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Point(1, 1));
    // With its anchor at its own top-right corner, the sprite touches the corner of the 960 x 640
    // window exactly.
    EXPECT_EQ(sprite->getPositionInPixels(), engine::Point(960, 640));
    // Half a period at a time: 128 after 2 s, 255 after 4 s, 128 again after 6 s. The last reading
    // shows that the pulse repeats, and the tolerance of 2 allows for whole frames not ending
    // exactly on the turning point.
    harness->advance(2.0f);
    EXPECT_NEAR(sprite->getOpacity(), 128, 2);
    harness->advance(2.0f);
    EXPECT_NEAR(sprite->getOpacity(), 255, 2);
    harness->advance(2.0f);
    EXPECT_NEAR(sprite->getOpacity(), 128, 2);
    // The level is static and would outlast this board, so it goes back to the one that was
    // opened.
    ChessBoard::curLevel = 1;
}

TEST_F(BoardScene, AClosedMapResultEndsOneTickBeforeTheWalkGoesOn) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // Two steps left and the die locked stand for a walk interrupted by the map result. The flag
    // set below tells the board that the result has closed; the first tick only clears it, and the
    // second starts the move.
    board->stepCount = 2;
    board->isCanShake = false;
    ChessBoard::setIsRemoveSettleMentLayer(true);
    harness->step();
    EXPECT_FALSE(ChessBoard::isRemoveSettleMentLayer);
    EXPECT_FALSE(board->isChessMoving) << "the tick ended there";
    harness->step();
    EXPECT_TRUE(board->isChessMoving);
}

TEST_F(BoardScene, TheTokenIdlesEveryThreeSecondsUntilTheDieIsRolled) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // Just short of the 3 s interval; the next 0.2 s bring the total to 3.1 s and cross it.
    harness->advance(2.9f);
    EXPECT_EQ(board->chessSprite->numberOfRunningActions(), 0u);
    harness->advance(0.2f);
    EXPECT_EQ(board->chessSprite->numberOfRunningActions(), 1u) << "the wait animation plays";
    board->shakeDice(2);
    // Checked with no frame in between: the roll itself stops the wait animation instead of
    // letting it run out.
    EXPECT_EQ(board->chessSprite->numberOfRunningActions(), 0u);
    harness->advance(1.0f);
    EXPECT_EQ(board->chessSprite->numberOfRunningActions(), 0u) << "no idle while the die rolls";
}

TEST_F(BoardScene, SpendingRefusesWhatTheBalanceCannotPay) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->setGoldNum(100);
    // One more than the balance is refused and takes nothing, while the exact balance further down
    // is accepted and leaves 0.
    EXPECT_FALSE(board->spendGold(101));
    EXPECT_EQ(data->getGoldNum(), 100);
    auto* warning = dynamic_cast<ConfirmLayer*>(board->boardUI->getChildByTag(ConfirmLayer::kTag));
    ASSERT_NE(warning, nullptr) << "the warning lies on the interface";
    // Inside the warning, tag path "1,2" is the cancel button and "1,1" the confirm button.
    harness->tap(centreOf(harness->findByTagPath("1,2", warning)));
    harness->advance(0.5f);
    EXPECT_EQ(board->boardUI->getChildByTag(ConfirmLayer::kTag), nullptr) << "cancel closes the warning";
    EXPECT_EQ(board->boardUI->getChildByTag(ChessBoard::kScreenTag), nullptr) << "and opens no shop";
    EXPECT_TRUE(board->spendGold(100));
    EXPECT_EQ(data->getGoldNum(), 0);
    // Diamonds are changed by a difference here, so adding 5 minus the present number leaves
    // exactly 5, whatever was there.
    data->addDiaNum(5 - data->getDiaNum());
    EXPECT_FALSE(board->spendDiamond(6));
    EXPECT_TRUE(board->spendDiamond(5));
    EXPECT_EQ(data->getDiaNum(), 0);
}

// Short of diamonds or gold, the player is asked over every dialog of the board and can go to the
// diamond shop from there.
TEST_F(BoardScene, TheMoneyWarningsConfirmOpensTheDiamondShop) {
    for (const char* word : {"no_gold", "no_dia"}) {
        SCOPED_TRACE(word);
        // Each word gets a fresh board, since the first round ends with the shop still open on the
        // old interface.
        ChessBoard* board = openLevel(1);
        ASSERT_NE(board, nullptr);
        // The argument picks the text: 1 warns about gold, 0 about diamonds. Confirming leads to
        // the same shop either way.
        board->boardUI->createWarning_DiaNotEnough(std::string(word) == "no_gold" ? 1 : 0);
        auto* warning = dynamic_cast<ConfirmLayer*>(board->boardUI->getChildByTag(ConfirmLayer::kTag));
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->getZOrder(), 10000);
        auto* text = dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("1,0", warning));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), Utility::getWordWithFile("customWord.plist", word));
        ASSERT_NE(harness->findByTagPath("1,2", warning), nullptr) << "a cancel button";
        harness->tap(centreOf(harness->findByTagPath("1,1", warning)));
        harness->advance(0.5f);
        EXPECT_EQ(board->boardUI->getChildByTag(ConfirmLayer::kTag), nullptr);
        EXPECT_NE(dynamic_cast<ChargeLayer*>(board->boardUI->getChildByTag(ChessBoard::kScreenTag)), nullptr);
    }
}

TEST_F(BoardScene, TheScreensOpenOverTheBoardAndCloseWithATap) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    engine::Node* ui = board->boardUI;
    board->handleRoleHead();
    EXPECT_EQ(ui->getChildByTag(ChessBoard::kScreenTag), RoleInfoLayer::sharedRoleInfoLayer());
    EXPECT_EQ(RoleInfoLayer::getEnterScene(), 0);
    EXPECT_EQ(RoleInfoLayer::sharedRoleInfoLayer()->getFatherNode(), ui);
    harness->tap(centreOf(Utility::getNodeByTag(RoleInfoLayer::sharedRoleInfoLayer(), "0,0,80", 0)));
    harness->advance(0.3f);
    // The place under this tag must be empty again, because the task screen opened next is looked
    // up by the same tag.
    EXPECT_EQ(ui->getChildByTag(ChessBoard::kScreenTag), nullptr);

    board->handleTask();
    auto* tasks = dynamic_cast<TaskLayer*>(ui->getChildByTag(ChessBoard::kScreenTag));
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->getChessBoardLayer(), board);
    harness->tap({480, 320});

    board->handleRoleSkill();
    // Unlike the two screens before, this one is a child of the board under a tag of its own,
    // although its father node is the interface.
    auto* skills = dynamic_cast<RoleSkillLayer*>(board->getChildByTag(ChessBoard::kSkillScreenTag));
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skills->getFatherNode(), ui);
    const int steps = board->stepCount;
    // The token lies beneath the open screen. An unchanged step count shows that the tap did not
    // reach the board and start a roll.
    harness->tap(centreOf(board->chessSprite));
    EXPECT_EQ(board->stepCount, steps) << "the open screen took the tap";
    skills->handleBack();
    EXPECT_EQ(board->getChildByTag(ChessBoard::kSkillScreenTag), nullptr);
}

}  // namespace
