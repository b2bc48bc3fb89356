// A board on the first map: it opens headless, a roll moves the token that many squares, forks
// ask and remember the side road, bosses stop the walk, and the walk speed follows the frame rate.
#include <gtest/gtest.h>

#include "engine/scene/layer_color.h"
#include "src/board/chess_board.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;
using board_test::kFork;
using board_test::kStart;
using engine::Point;

class BoardWalk : public BoardTest {};

TEST_F(BoardWalk, ABoardOpensOnTheFirstMapWithTheTokenOnTheStart) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    EXPECT_NE(dynamic_cast<engine::LayerColor*>(board->getChildByTag(ChessBoard::kBackgroundTag)), nullptr);
    ASSERT_EQ(board->getChildByTag(ChessBoard::kMapLayerTag), board->mapLayer);
    EXPECT_NE(board->getChildByTag(ChessBoard::kInterfaceTag), nullptr);
    EXPECT_EQ(board->mapData->name, "Greenfield Road");
    EXPECT_EQ(board->mapData->wayPointCount(), 29u);
    EXPECT_EQ(board->mapData->bossCount, 2);
    EXPECT_EQ(board->mapData->boxCount, 2);
    EXPECT_EQ(board->mapData->curPoint, kStart);
    // Rows are counted downwards, so the square before the last boss, (14, 5), lies just below it
    // and the boss is entered moving up.
    EXPECT_EQ(board->mapData->lastBossPoint, Point(14, 4));
    EXPECT_EQ(board->mapData->lastBossPrePoint, Point(14, 5));
    // Direction 4 is right, the way the road leaves the start.
    EXPECT_EQ(board->curDir, 4);
    // The token stands on the way-point layer at the start square, one above its square.
    engine::Node* wayLayer = board->mapLayer->getChildByTag(ChessBoard::kWayPointLayerTag);
    ASSERT_EQ(board->chessSprite->getParent(), wayLayer);
    EXPECT_EQ(board->chessSprite->getZOrder(), 2);
    EXPECT_EQ(tokenPixels(board), board->mapData->getPositionInMap(kStart));
    EXPECT_TRUE(board->getIsCanShake());
    EXPECT_TRUE(played("playMusic", "sound/background/level_forest.mp3", true));
}

TEST_F(BoardWalk, AScriptedRollMovesTheTokenThatManySquares) {
    // Entry face - 1 is where a roll of that face ends. Face 4 comes to rest exactly on the fork
    // with no steps left, so no arrows are asked for; faces 5 and 6 would need a choice and are
    // left to the fork test.
    const Point along[] = {{3, 12}, {4, 12}, {5, 12}, kFork};
    for (int face = 1; face <= 4; ++face) {
        // A new board for each face puts the token back on the start, so the squares count from
        // there and not from the last roll's end.
        ChessBoard* board = openLevel(1);
        ASSERT_NE(board, nullptr);
        board->shakeDice(face);
        EXPECT_EQ(board->stepCount, face);
        ASSERT_TRUE(playUntilTurnEnds(board)) << face;
        EXPECT_EQ(board->mapData->curPoint, along[face - 1]) << face;
        // The record's point and the sprite's place are separate state and can differ, as they do
        // before a boss, so both are checked.
        EXPECT_EQ(tokenPixels(board), board->mapData->getPositionInMap(along[face - 1])) << face;
        EXPECT_EQ(board->curDir, 4);
    }
}

// One branch of the fork: direction is the number getWayDir gives for it, 1 for up or 4 for right.
// The arrival belongs to a roll of 6, which spends four steps to reach (6, 12) and has two left,
// giving (6, 10) or (8, 12).
struct ForkCase {
    int direction;
    Point arrival;  // two squares past the fork
    const char* what;
};

class BoardFork : public BoardTest, public ::testing::WithParamInterface<ForkCase> {};

TEST_P(BoardFork, ATapOnAnArrowTakesThatBranchAndMakesTheForkTheSideRoad) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    board->shakeDice(6);
    ASSERT_TRUE(playUntilFork(board));
    EXPECT_EQ(board->mapData->curPoint, kFork);
    EXPECT_EQ(board->stepCount, 2);
    // An arrow's tag is 10 plus its direction, so 11 is up and 14 is right. 12 and 13 must be
    // missing: left is the square the token came from, and down is no branch here.
    engine::Node* up = board->mapLayer->getChildByTag(11);
    engine::Node* right = board->mapLayer->getChildByTag(14);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(board->mapLayer->getChildByTag(12), nullptr);
    EXPECT_EQ(board->mapLayer->getChildByTag(13), nullptr);
    EXPECT_EQ(up->getPositionInPixels(), tokenPixels(board) + Point(0, 100));
    // Touches wait until the camera has recentred.
    for (int i = 0; i < 120 && board->isAutoMoveCamara; ++i) harness->step();
    EXPECT_FALSE(board->isAutoMoveCamara);

    const ForkCase& c = GetParam();
    harness->tap(centreOf(c.direction == 1 ? up : right));
    EXPECT_FALSE(board->isChooseDir);
    EXPECT_EQ(board->mapLayer->getChildByTag(11), nullptr);
    EXPECT_EQ(board->mapLayer->getChildByTag(14), nullptr);
    ASSERT_TRUE(playUntilTurnEnds(board)) << c.what;
    EXPECT_EQ(board->mapData->curPoint, c.arrival) << c.what;
    EXPECT_EQ(board->curDir, c.direction) << c.what;
    // The fork is kept twice, in the map record and as text in the user defaults, and the two must
    // name the same square.
    EXPECT_EQ(board->mapData->sideRoadPoint, kFork);
    EXPECT_EQ(RQUserDefault::getStringForKey("sideroadPos"), "{6,12}");
}

INSTANTIATE_TEST_SUITE_P(Branches, BoardFork,
                         ::testing::Values(ForkCase{1, {6, 10}, "up"}, ForkCase{4, {8, 12}, "right"}));

TEST_F(BoardWalk, ABossAheadStopsTheTokenOnTheSquareBeforeIt) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // Of the 6 steps, the first reaches (11, 7) and the second meets the boss on (12, 7). The
    // record moves on to the boss with (11, 7) as its previous point, while the sprite stays
    // behind. The 4 steps left over are dropped, hence the step count of 0.
    placeToken(board, {10, 7}, 4);
    board->shakeDice(6);
    ASSERT_TRUE(playUntilTurnEnds(board));
    // The data stands on the boss; the token stays on (11, 7).
    EXPECT_EQ(board->mapData->curPoint, Point(12, 7));
    EXPECT_EQ(board->mapData->prePoint, Point(11, 7));
    EXPECT_EQ(tokenPixels(board), board->mapData->getPositionInMap({11, 7}));
    EXPECT_EQ(board->stepCount, 0);
    EXPECT_EQ(board->eventType, 2);
    EXPECT_EQ(board->turnStage, 3) << "the boss's event was dispatched";
}

// Without the boss's sprite nothing would end the walk: the turn goes on at once.
TEST_F(BoardWalk, AMissingBossSpriteEndsTheWalkAtOnce) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    engine::Node* wayLayer = board->mapLayer->getChildByTag(ChessBoard::kWayPointLayerTag);
    // A way point's tag is also the tag of its sprite on the way-point layer, which is how the
    // boss's sprite is found and taken away while its way point stays in the record.
    wayLayer->removeChildByTag(board->mapData->getWayPoint({12, 7})->tag, true);
    placeToken(board, {11, 7}, 4);
    // Setting the steps by hand starts the walk without the die script, so a single tick is enough
    // to reach the boss next to the token.
    board->stepCount = 3;
    board->isCanShake = false;
    harness->step();
    EXPECT_EQ(board->mapData->curPoint, Point(12, 7));
    EXPECT_EQ(board->eventType, 2);
    EXPECT_EQ(board->turnStage, 2) << "the walk ended in the same tick and the boss's effect plays";
}

// Both changes are made to (4, 12), the second square after the start. A roll of 5 would otherwise
// run past the fork, so stopping on (4, 12) shows that the three remaining steps were given up.
TEST_F(BoardWalk, AStartSquareOrAWayOnlyBackEndsTheWalkEarly) {
    struct Case {
        const char* what;
        void (*change)(MapWalkWayObject*);
    } cases[] = {{"a start square", [](MapWalkWayObject* way) { way->eventId = 1; }},
                 {"only the way back", [](MapWalkWayObject* way) { way->nextPoints = {{3, 12}}; }}};
    for (const Case& c : cases) {
        ChessBoard* board = openLevel(1);
        ASSERT_NE(board, nullptr);
        // The way point belongs to the board just opened, so it is changed after opening and
        // before the roll that walks over it.
        c.change(board->mapData->getWayPoint({4, 12}));
        board->shakeDice(5);
        ASSERT_TRUE(playUntilTurnEnds(board)) << c.what;
        EXPECT_EQ(board->mapData->curPoint, Point(4, 12)) << c.what;
    }
}

TEST_F(BoardWalk, TheWalkSpeedAndFrameStepFollowTheFrameRate) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    struct Case {
        double interval;
        int frameCount;
        int speed;
        bool advances;
    } cases[] = {{1.0 / 60, 3, 5, true},  {1.0 / 60, 4, 5, false}, {1.0 / 30, 4, 6, true},
                 {1.0 / 30, 5, 6, false}, {1.0 / 15, 5, 7, true}};
    for (const Case& c : cases) {
        harness->director()->setAnimationInterval(c.interval);
        board->frameCount = c.frameCount;
        // 7 is the last picture of the walk, so an advance shows as a wrap to 0 and no advance
        // leaves 7.
        board->walkFrame = 7;
        board->playWalkAni();
        EXPECT_EQ(board->walkSpeed, c.speed) << c.interval;
        EXPECT_EQ(board->walkFrame, c.advances ? 0 : 7) << c.interval << " " << c.frameCount;
    }
    // The interval belongs to the director and not to the board. The loop uses no assertion that
    // returns early, so this line is reached even when a case fails.
    harness->director()->setAnimationInterval(1.0 / 60);
}

// A candidate that is not a neighbour ends the arrows: it and the candidates after it get none.
TEST_F(BoardWalk, ForkArrowsStopAtACandidateThatIsNoNeighbour) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    placeToken(board, kFork, 4);
    // From (6, 12), the point (6, 11) is up and gets tag 11. (9, 9) gives direction 0 and ends the
    // loop, so (7, 12), which would be right with tag 14, is not reached.
    board->createWayDirToUI({{6, 11}, {9, 9}, {7, 12}});
    EXPECT_NE(board->mapLayer->getChildByTag(11), nullptr);
    EXPECT_EQ(board->mapLayer->getChildByTag(14), nullptr);
    EXPECT_TRUE(board->isAutoMoveCamara) << "the camera recentres first";
    EXPECT_FALSE(board->handleTouchSpritePool(centreOf(board->boardUI->getChildByTag(21)))) << "touches wait for it";
    // The choice is made directly, because a tap would be refused while the camera moves. It must
    // still remove the arrows and store the direction.
    board->setChoosedDir(1);
    EXPECT_EQ(board->mapLayer->getChildByTag(11), nullptr);
    EXPECT_EQ(board->choosedDir, 1);
}

// Up is 1, down 2, left 3 and right 4, with y growing downwards. A square two columns away is no
// neighbour and gives 0.
TEST_F(BoardWalk, DirectionsAndNeighbours) {
    EXPECT_EQ(ChessBoard::getWayDir({5, 5}, {4, 5}), 3);
    EXPECT_EQ(ChessBoard::getWayDir({5, 5}, {6, 5}), 4);
    EXPECT_EQ(ChessBoard::getWayDir({5, 5}, {5, 4}), 1);
    EXPECT_EQ(ChessBoard::getWayDir({5, 5}, {5, 6}), 2);
    EXPECT_EQ(ChessBoard::getWayDir({5, 5}, {7, 5}), 0);
    // The three functions must agree: a step from (5, 5) in direction d reads back as d, and
    // stepping back from there returns to (5, 5).
    for (int d = 1; d <= 4; ++d) {
        const Point next = ChessBoard::getNextPointByDir({5, 5}, d);
        EXPECT_EQ(ChessBoard::getWayDir({5, 5}, next), d);
        EXPECT_EQ(ChessBoard::getPrePointByDir(next, d), Point(5, 5));
    }
    EXPECT_EQ(ChessBoard::getNextPointByDir({5, 5}, 0), Point(5, 5));
}

}  // namespace
