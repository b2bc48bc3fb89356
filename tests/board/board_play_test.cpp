// Whole levels played headless on the first map with a fixed seed: rolls, forks, events and
// fights until the last boss, the map result and the way back to the main map; and a level lost
// in its first fight. The battle scene is not part of this build, so each fight is settled here
// as the loading hub would bring the board back after it: the fight's outcome is set and the
// board is rebuilt with ChessBoard::scene().
#include <gtest/gtest.h>

#include <vector>

#include "src/battle/map_result_layer.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/links/hub_screen_links.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;

std::vector<int> codes;
engine::Scene* emptySceneFor(int code, RQHero*) {
    codes.push_back(code);
    return engine::Scene::create();
}
void dropUnlock(int, int) {}

class BoardPlay : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        codes.clear();
        LoadingLayer::setSceneMaker(&emptySceneFor);
        hubScreenLinks().addUnLockSt = &dropUnlock;
        RQDataBase::sharedDataBase()->setGoldNum(0);
        ChessBoard::savePlayableMapLevel(1);
    }

    struct Outcome {
        int fights = 0;
        bool sawResult = false;
        bool resultWon = false;
        bool sawLastBoss = false;
        int leftWith = -1;  // the main-map code the board left with
    };

    // Plays level 1 until the board leaves for the main map; `win(n)` decides fight n.
    Outcome play(bool (*win)(int fight), float seconds = 900) {
        Outcome outcome;
        ChessBoard* board = openLevel(1);
        EXPECT_NE(board, nullptr);
        std::size_t seenCodes = 0;
        int lotteryFrames = 0;
        for (float t = 0; t < seconds; t += rqtest::EngineHarness::kFrame) {
            harness->step();
            while (seenCodes < codes.size()) {
                const int code = codes[seenCodes++];
                harness->advance(0.6f);  // the fade out of the board
                if (code != BoardSceneExits::kBoardFightCode) {
                    outcome.leftWith = code;
                    return outcome;
                }
                outcome.sawLastBoss = outcome.sawLastBoss || ChessBoard::isLastBoss;
                RQDataBase::sharedDataBase()->setLastFightResult(win(outcome.fights++));
                board = run(ChessBoard::scene());
                if (board == nullptr) return outcome;
            }
            board = boardOf(harness->runningScene());
            if (board == nullptr || board->boardUI == nullptr) continue;
            if (auto* result = dynamic_cast<MapResultLayer*>(board->boardUI->getChildByTag(ChessBoardUI::kMapResultTag))) {
                outcome.sawResult = true;
                outcome.resultWon = result->getWin();
                harness->advance(0.5f);  // the pop-in
                harness->tap(centreOf(board->boardUI->getChildByTag(ChessBoardUI::kMapResultTag)->getChildByTag(MapResultLayer::kConfirmTag)));
                harness->advance(0.5f);
                continue;
            }
            if (board_test::playOpenLottery(board, lotteryFrames++)) continue;
            if (board_test::takeFirstWay(board)) continue;
            if (board_test::dieIsFree(board)) board->shakeDice(0);
        }
        ADD_FAILURE() << "the level did not end";
        return outcome;
    }
};

TEST_F(BoardPlay, ASeededLevelIsPlayedToTheLastBossAndItsMapResult) {
    const Outcome outcome = play([](int) { return true; });
    EXPECT_GE(outcome.fights, 2) << "the boss and the last boss at least";
    EXPECT_TRUE(outcome.sawLastBoss);
    EXPECT_TRUE(outcome.sawResult);
    EXPECT_TRUE(outcome.resultWon);
    EXPECT_EQ(outcome.leftWith, 5) << "back to the main map";
    EXPECT_EQ(ChessBoard::readPlayableMapLevel(), 2);
    EXPECT_FALSE(ChessBoard::readGaming());
    EXPECT_GE(ChessBoard::getBeatBossCount(), 0);
}

TEST_F(BoardPlay, ALevelLostInAFightShowsTheLossAndReturnsToTheMainMap) {
    const Outcome outcome = play([](int) { return false; });
    EXPECT_EQ(outcome.fights, 1);
    EXPECT_TRUE(outcome.sawResult);
    EXPECT_FALSE(outcome.resultWon);
    EXPECT_EQ(outcome.leftWith, 5);
    EXPECT_EQ(ChessBoard::readPlayableMapLevel(), 1) << "a lost level opens nothing";
}

}  // namespace
