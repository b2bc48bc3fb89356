// The board's tools: each price, its refusal without money, and its effect.
#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/widgets/confirm_layer.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;

// Each test sets a balance, opens a tool's dialog through the interface and calls the board's
// confirm handler directly, as its button would, so no taps are needed. Prices are tried one unit
// short and then, for most tools, at the exact amount, which must leave 0. Opening a dialog costs
// nothing: payment comes with the confirmation, and a refusal leaves the balance as it was.
// Effects that hold the dice need frames to pass before the turn is free again.
class BoardTools : public BoardTest {
protected:
    // The scene maker set here returns no scene for any request; the base tear-down removes it
    // again.
    void SetUp() override {
        BoardTest::SetUp();
        LoadingLayer::setSceneMaker([](int, RQHero*) -> engine::Scene* { return nullptr; });
    }
    static RQDataBase* data() { return RQDataBase::sharedDataBase(); }
    // Reaches an exact balance through a difference: going from 7 to 4 adds -3.
    static void setDiamonds(int n) { data()->addDiaNum(n - data()->getDiaNum()); }
    // Counts direct children only, so the board and its interface have to be asked separately.
    static int confirmBoxes(engine::Node* node) {
        int count = 0;
        for (engine::Node* child : node->getChildren()) count += dynamic_cast<ConfirmLayer*>(child) != nullptr;
        return count;
    }
};

TEST_F(BoardTools, AControlDiceRollsTheChosenFaceAndTheBadgeCountsDown) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    board->hero->addItem(0, 3);
    // The dice were given to the hero behind the interface's back, so the badge has to be told to
    // read the number again.
    board->boardUI->refreshControlDiceNum();
    board->boardUI->createUseTool_controlDice();
    ASSERT_NE(board->boardUI->getChildByTag(ChessBoardUI::kControlDiceDialogTag), nullptr);
    EXPECT_EQ(board->controlDiceNum, 1) << "the dialog opens on face 1";
    // The face must be set after the dialog opens, because opening puts it back to 1.
    board->setControlDiceNum(4);
    board->chooseControlDice();
    board->handleControlDiceConfirm();
    // The steps are there as soon as the choice is confirmed, with no frame played; one of the
    // three dice is used up, which leaves 2.
    EXPECT_EQ(board->stepCount, 4);
    EXPECT_EQ(board->hero->getItemNum(0), 2);
    EXPECT_EQ(board->boardUI->getChildByTag(ChessBoardUI::kControlDiceDialogTag), nullptr);
    auto* badge = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(board->boardUI, std::string("0,5,11,1"), 0));
    ASSERT_NE(badge, nullptr) << "the count on the badge";
    EXPECT_EQ(badge->getString(), "2");
}

TEST_F(BoardTools, WithoutControlDiceFiveDiamondsBuyTheRollOrTheShopIsOffered) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    setDiamonds(7);
    board->boardUI->createUseTool_controlDice();
    board->setControlDiceNum(3);
    board->handleControlDiceConfirm();
    // Without a control die, confirming only asks. Nothing is paid and no step is given until the
    // spending handler runs, which takes 7 - 5 = 2 and rolls the face chosen earlier.
    EXPECT_EQ(confirmBoxes(board), 1) << "the question";
    EXPECT_EQ(board->stepCount, 0);
    board->handleControlDiceSpendDia();
    EXPECT_EQ(data()->getDiaNum(), 2);
    EXPECT_EQ(board->stepCount, 3);

    // A new board starts without the old question box and without the 3 steps, so both counts
    // below begin at zero.
    board = openLevel(1);
    // One diamond below the price. A single box appears here too, so the untouched balance and the
    // missing steps show that no roll was bought.
    setDiamonds(4);
    board->boardUI->createUseTool_controlDice();
    board->handleControlDiceConfirm();
    EXPECT_EQ(confirmBoxes(board), 1) << "the shop offer";
    EXPECT_EQ(board->stepCount, 0);
    EXPECT_EQ(data()->getDiaNum(), 4);
}

TEST_F(BoardTools, TheBlessingCostsByMapBoostsTheTeamOnceAndIsRefusedWithoutDiamonds) {
    // The pairs 3 and 4, and 8 and 9, sit on either side of the two price changes.
    EXPECT_EQ(ChessBoard::blessingPrice(1), 5);
    EXPECT_EQ(ChessBoard::blessingPrice(3), 5);
    EXPECT_EQ(ChessBoard::blessingPrice(4), 50);
    EXPECT_EQ(ChessBoard::blessingPrice(8), 50);
    EXPECT_EQ(ChessBoard::blessingPrice(9), 100);
    EXPECT_EQ(ChessBoard::blessingPrice(17), 100);

    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    setDiamonds(4);
    board->boardUI->createUseTool_blessing();
    ASSERT_NE(board->boardUI->getChildByTag(ChessBoardUI::kBlessingDialogTag), nullptr);
    board->handleBlessingConfirm();
    EXPECT_FALSE(ChessBoard::isBlessing);
    EXPECT_EQ(data()->getDiaNum(), 4);
    EXPECT_NE(board->boardUI->getChildByTag(ConfirmLayer::kTag), nullptr) << "the diamond warning";
    EXPECT_NE(board->boardUI->getChildByTag(ChessBoardUI::kBlessingDialogTag), nullptr) << "the dialog stays";
    // The refused attempt leaves its warning on the interface, so it is cleared before the paid
    // attempt.
    board->boardUI->removeWarning_DiaNotEnough();

    setDiamonds(5);
    RQHero* player = board->hero;
    // Taken before the blessing, which raises maximum HP and would change the base. Multiplying
    // first keeps the fraction until the end: 128 HP would give 2560 / 100 = 25.
    const int hp = 20 * player->getHp() / 100;
    board->boardUI->createUseTool_blessing();
    board->handleBlessingConfirm();
    EXPECT_TRUE(ChessBoard::isBlessing);
    EXPECT_EQ(data()->getDiaNum(), 0);
    EXPECT_EQ(player->levelAdd[ADD_MAX_HP], hp);
    EXPECT_EQ(player->levelAdd[ADD_DEFEND], 200);
    EXPECT_FALSE(board->getIsCanShake()) << "held until the effect ends";
    harness->advance(2.0f);
    EXPECT_TRUE(board->getIsCanShake());
    EXPECT_EQ(board->turnStage, 101);
    ASSERT_EQ(board->boardUI->getHeroBuffs().size(), 1u);
    EXPECT_EQ(board->boardUI->getHeroBuffs().front().kind, 4);

    // A second blessing shows its warning instead; a second kind-4 buff adds no icon.
    const int boxes = confirmBoxes(board->boardUI);
    board->boardUI->createUseTool_blessing();
    // Compared with the count from just before, so a box already lying on the interface cannot
    // pass for the new warning.
    EXPECT_EQ(confirmBoxes(board->boardUI), boxes + 1);
    EXPECT_EQ(board->boardUI->getChildByTag(ChessBoardUI::kBlessingDialogTag), nullptr);
    board->boardUI->addHeroBuff(4);
    harness->advance(2.0f);
    EXPECT_EQ(board->boardUI->getHeroBuffs().size(), 1u);
}

TEST_F(BoardTools, RecoveryTakes2000GoldAndFillsTheTeam) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    RQHero* player = board->hero;
    // With 1 HP left, a refused recovery and a full one cannot be confused.
    player->setCurrentHp(1);
    data()->setGoldNum(1999);
    board->boardUI->createUseTool_recover();
    board->handleRecoverConfirm();
    EXPECT_EQ(player->getCurrentHp(), 1);
    EXPECT_EQ(data()->getGoldNum(), 1999);
    EXPECT_NE(board->boardUI->getChildByTag(ConfirmLayer::kTag), nullptr) << "the gold warning";
    board->boardUI->removeWarning_DiaNotEnough();

    // Exactly the price: the purchase goes through and leaves no gold.
    data()->setGoldNum(2000);
    board->boardUI->createUseTool_recover();
    board->handleRecoverConfirm();
    EXPECT_EQ(player->getCurrentHp(), player->getHp());
    EXPECT_EQ(player->getCurrentSp(), player->getSp());
    EXPECT_EQ(data()->getGoldNum(), 0);
    EXPECT_EQ(board->boardUI->getChildByTag(ChessBoardUI::kRecoverDialogTag), nullptr);
    harness->advance(2.0f);
    EXPECT_TRUE(board->getIsCanShake()) << "the effect ended once and gave the dice back";
}

TEST_F(BoardTools, TheLastBossDiceNeedTheBossMetOrTheLevelClearedAndJumpBeforeIt) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // The highest playable level is still 1, so level 1 does not count as cleared, and the boss
    // has not been met on this fresh board. Raising it to 2 below is what marks level 1 as
    // cleared.
    ChessBoard::savePlayableMapLevel(1);
    board->boardUI->createUseTool_LastBossDice();
    EXPECT_EQ(board->boardUI->getChildByTag(ChessBoardUI::kLastBossDiceDialogTag), nullptr) << "the warning instead";

    ChessBoard::savePlayableMapLevel(2);  // cleared before
    // One short of the price, yet the dialog still opens: clearing the level decides that, and the
    // diamonds are checked only on confirming.
    setDiamonds(29);
    board->boardUI->createUseTool_LastBossDice();
    ASSERT_NE(board->boardUI->getChildByTag(ChessBoardUI::kLastBossDiceDialogTag), nullptr);
    board->handleLastBossDiceConfirm();
    EXPECT_EQ(board->mapData->curPoint, board_test::kStart) << "refused without 30 diamonds";
    board->boardUI->removeWarning_DiaNotEnough();

    setDiamonds(30);
    // The dialog outlived the refusal, so it is confirmed again without being reopened.
    board->handleLastBossDiceConfirm();
    EXPECT_EQ(board->boardUI->getChildByTag(ChessBoardUI::kLastBossDiceDialogTag), nullptr);
    harness->advance(3.0f);  // departure, jump, arrival, and the event of the square landed on
    ASSERT_TRUE(playUntilTurnEnds(board));
    EXPECT_EQ(board->mapData->curPoint, board->mapData->lastBossPrePoint);
    EXPECT_EQ(data()->getDiaNum(), 0);
    // After the jump the token faces from the square before the boss towards the boss's own
    // square, so the walk continues that way.
    EXPECT_EQ(board->curDir, ChessBoard::getWayDir(board->mapData->lastBossPrePoint, board->mapData->lastBossPoint));
}

}  // namespace
