// The board's saved state: what a fresh start writes, the level reset, a board left and rebuilt
// after a fight, the per-square keys, and the way out to a fight and to the main map.
#include <gtest/gtest.h>

#include "engine/director/transition_scene.h"
#include "src/board/board_scene_exits.h"
#include "src/board/chess_board.h"
#include "src/core/game_application.h"
#include "src/model/task.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;
using board_test::kFork;
using board_test::kStart;
using engine::Point;

// Checks which board state survives where. Positions, direction, level and counters are text or
// number keys in RQUserDefault, while the events of the squares live in the static
// ChessBoard::vSaveEventData, which outlasts a board but not the process. The tests open a level,
// change or save its state, set the fight's result, then leave and rebuild the board to compare
// the two. The result and the enemy type have to be set before the rebuild, because the new board
// settles the fight on its first tick.
std::string text(const char* key) { return RQUserDefault::getStringForKey(key); }
int number(const char* key) { return RQUserDefault::getIntegerForKey(key); }

class BoardSave : public BoardTest {
protected:
    // Both lists point at the same task, but only the data's list owns it, so a test must not
    // delete what it gets back.
    RQTask* addTask(int kind, int progress, bool done) {
        auto* task = new RQTask();
        task->kind = kind;
        task->progress = progress;
        task->done = done;
        RQDataBase* data = RQDataBase::sharedDataBase();
        data->getTaskList().push_back(task);  // the owner
        data->getHero()->taskList.push_back(task);
        return task;
    }
    // A missing node counts as hidden, just like an invisible one, so callers need not know which
    // way a used-up square disappears. The point must be a way point of the map, since its tag is
    // read without a check.
    bool squareShown(ChessBoard* board, Point point) {
        engine::Node* layer = board->mapLayer->getChildByTag(ChessBoard::kWayPointLayerTag);
        engine::Node* square = layer->getChildByTag(board->mapData->getWayPoint(point)->tag);
        return square != nullptr && square->isVisible();
    }
};

TEST_F(BoardSave, AFreshStartWritesTheLevelsStartAndResetsItsGains) {
    // Leftovers of an earlier level are planted first; otherwise the zeros and the start position
    // below could simply be untouched defaults.
    RQUserDefault::setIntegerForKey("beatBossCount", 2);
    RQUserDefault::setIntegerForKey("openedBoxCount", 1);
    RQUserDefault::setStringForKey("sideroadPos", "{9,9}");
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->setLevelAddGold(50);
    data->setLevelAddExp(7);
    data->getHero()->levelAdd[0] = 30;
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(number("curMapLevel"), 1);
    // {-1,-1} stands for "no square": nothing has been walked yet. The side-road position, in
    // contrast, begins at the start square.
    EXPECT_EQ(text("prePos"), "{-1,-1}");
    EXPECT_EQ(text("sideroadPos"), "{2,12}");
    EXPECT_EQ(text("gaming"), "false");
    EXPECT_EQ(number("beatBossCount"), 0);
    EXPECT_EQ(number("openedBoxCount"), 0);
    EXPECT_EQ(text("curPos"), "{2,12}");
    EXPECT_EQ(number("curDir"), 4);
    EXPECT_EQ(data->getLevelAddGold(), 0);
    EXPECT_EQ(data->getLevelAddExp(), 0);
    EXPECT_EQ(data->getHero()->levelAdd[0], 0);
    EXPECT_EQ(data->getHero()->getCurrentHp(), data->getHero()->getHp());
    EXPECT_EQ(ChessBoard::vSaveEventData.size(), 29u);
    EXPECT_EQ(board->readSideRoadPos(), kStart);
}

TEST_F(BoardSave, TheLevelResetClearsOnlyUnfinishedTasksOfOtherKinds) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // The tasks are added after the level is open, so only the explicit reset below acts on them.
    // Kinds 15 and 16 keep their progress even when unfinished; kind 3 keeps it only when done.
    RQTask* running = addTask(3, 4, false);
    RQTask* finished = addTask(3, 4, true);
    RQTask* blessing = addTask(15, 2, false);
    RQTask* recovery = addTask(16, 2, false);
    board->resetLevelData();
    EXPECT_EQ(running->progress, 0);
    EXPECT_EQ(finished->progress, 4);
    EXPECT_EQ(blessing->progress, 2);
    EXPECT_EQ(recovery->progress, 2);
}

TEST_F(BoardSave, EmptyOrUnknownSavedValuesReadAsNone) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    RQUserDefault::setStringForKey("sideroadPos", "");
    // An empty text gives the same {-1,-1} that a fresh start writes for a missing previous
    // square, so callers have one value to test for.
    EXPECT_EQ(board->readSideRoadPos(), Point(-1, -1));
    // -2 means that no record has this tag, which differs from -1, a square that exists but is
    // used up. Tag 4 is known and still holds its event 7.
    EXPECT_EQ(board->getSaveEventIdByTag(999), -2);
    EXPECT_EQ(board->getSaveEventIdByTag(4), 7);
}

TEST_F(BoardSave, WithTheSwitchOnAUsedUpSquareWritesItsKey) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(text("m1_5_12"), "") << "the switch is off";
    ChessBoard::isSaveEventData = true;
    board->setEventData({5, 12}, -1);
    // The key is built from level, x and y, the value from the square's tag and its event: level
    // 1, square (5,12), tag 4, used up.
    EXPECT_EQ(text("m1_5_12"), "{4,-1}");
    // Read back, the key decides the square's event.
    RQUserDefault::setStringForKey("m1_4_12", "{3,7}");
    // This must be the record of (4,12), the square named in the key just written. Reading it
    // updates both the record and the map's way point, which have to agree.
    EventData* record = ChessBoard::vSaveEventData[2];
    board->readEventData(*record);
    EXPECT_EQ(record->eventId, 7);
    EXPECT_EQ(board->mapData->getWayPoint({4, 12})->eventId, 7);
}

// Walked to (6, 10) through the fork and won the fight there: the rebuilt board stands on the
// same square with the die free, the fight's square and an earlier used-up square hidden.
TEST_F(BoardSave, ABoardLeftForAFightIsTheSameBoardWhenItComesBack) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // Six steps from (2,12) are exactly the distance to (6,10): four in x and two in y. Any other
    // roll would miss the square the rest of the test relies on.
    board->shakeDice(6);
    ASSERT_TRUE(playUntilFork(board));
    // The direction is chosen only after the camera has stopped moving by itself. The limit of 120
    // frames keeps a camera that never stops from hanging the test.
    for (int i = 0; i < 120 && board->isAutoMoveCamara; ++i) harness->step();
    board->setChoosedDir(1);
    ASSERT_TRUE(playUntilTurnEnds(board));
    ASSERT_EQ(board->mapData->curPoint, Point(6, 10));
    // Uses up a square that was merely walked over, so the rebuilt board has to restore an older
    // change as well as the one made by the fight.
    board->setEventData({6, 11}, -1);
    EXPECT_EQ(text("curPos"), "{6,10}");
    EXPECT_EQ(text("prePos"), "{6,11}");

    RQDataBase::sharedDataBase()->setLastFightResult(true);
    ChessBoard::setFightEnemyType(0);
    leave();
    // The pointer is taken anew because the old one belongs to the board that was left; everything
    // compared below comes from the rebuilt one.
    board = returnToBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(ChessBoard::curLevel, 1);
    EXPECT_FALSE(ChessBoard::isReturnOfFight) << "the first tick handled the return";
    EXPECT_EQ(board->mapData->curPoint, Point(6, 10));
    EXPECT_EQ(board->mapData->prePoint, Point(6, 11));
    EXPECT_EQ(board->curDir, 1);
    // The side-road point now names the fork that was passed, no longer the start square written
    // when the level opened.
    EXPECT_EQ(board->mapData->sideRoadPoint, kFork);
    EXPECT_EQ(tokenPixels(board), board->mapData->getPositionInMap({6, 10}));
    EXPECT_TRUE(board->getIsCanShake());
    EXPECT_EQ(board->mapData->getEventType({6, 10}), -1) << "the fight's square is used up";
    EXPECT_EQ(board->mapData->getEventType({6, 11}), -1) << "so is the earlier one";
    EXPECT_FALSE(squareShown(board, {6, 10}));
    EXPECT_FALSE(squareShown(board, {6, 11}));
    EXPECT_TRUE(squareShown(board, {6, 9}));
    // Panning back and forth keeps the used-up squares hidden.
    harness->drag({480, 320}, {100, 500});
    harness->drag({100, 500}, {480, 320});
    EXPECT_FALSE(squareShown(board, {6, 11}));
    // The next roll walks on from there.
    board->shakeDice(1);
    // One step in the restored direction 1 lowers y by one, from (6,10) to (6,9), without a
    // direction being chosen again.
    ASSERT_TRUE(playUntilTurnEnds(board));
    EXPECT_EQ(board->mapData->curPoint, Point(6, 9));
}

// The event states live only in memory: after a restart the positions come back from the save,
// the squares from the map file.
TEST_F(BoardSave, AfterARestartTheSquaresComeFromTheMapAgain) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    board->setEventData({3, 12}, -1);
    placeToken(board, {4, 12}, 4);
    // placeToken stands in for a walk, so the position has to be saved explicitly before the board
    // is left.
    board->saveChessCurPos();
    RQDataBase::sharedDataBase()->setLastFightResult(false);
    leave();
    // Together with the level set to -1 this imitates a new process: the static state is gone
    // while the RQUserDefault keys remain.
    ChessBoard::clearSaveEventData();
    ChessBoard::curLevel = -1;
    board = returnToBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mapData->curPoint, Point(4, 12));
    // 0 is the event the map file gives this square; a surviving record would have answered -1.
    EXPECT_EQ(board->mapData->getEventType({3, 12}), 0) << "the used-up square is back";
    EXPECT_EQ(ChessBoard::vSaveEventData.size(), 29u);
}

// The records live as long as the application: a process ending on a board frees them.
TEST_F(BoardSave, TheApplicationsEndFreesTheBoardsRecords) {
    ASSERT_NE(openLevel(1), nullptr);
    ASSERT_FALSE(ChessBoard::vSaveEventData.empty());
    { GameApplication ending; }
    // The application object lives only within its braces, so its destructor has already run when
    // this is checked. The records were seen to be present just before, so the empty list is its
    // doing.
    EXPECT_TRUE(ChessBoard::vSaveEventData.empty());
}

// Enemy type 2 is a boss and 0 an ordinary enemy. The token faces direction 4, which raises x, so
// one step back from (12,7) is (11,7). Only a lost boss fight moves the token, and only a won one
// is counted.
TEST_F(BoardSave, ReturnsFromFightsByOutcomeAndSquare) {
    struct Case {
        const char* what;
        Point square;
        int enemyType;
        bool won;
        Point after;
        int beatBosses;
        bool squareUsedUp;
    } cases[] = {{"lost on a boss square: one step back", {12, 7}, 2, false, {11, 7}, 0, false},
                 {"lost an ordinary fight: no move", {9, 12}, 0, false, {9, 12}, 0, false},
                 {"won against a boss: counted, used up", {12, 7}, 2, true, {12, 7}, 1, true}};
    for (const Case& c : cases) {
        // Each case opens the level afresh, which sets beatBossCount back to 0, so the expected
        // counts do not depend on the order of the cases.
        ChessBoard* board = openLevel(1);
        ASSERT_NE(board, nullptr);
        placeToken(board, c.square, 4);
        // A walk would have written both positions; the token was put down directly, so they are
        // saved by hand for the rebuilt board to read.
        board->saveChessCurPos();
        board->saveChessPrePos();
        RQDataBase::sharedDataBase()->setLastFightResult(c.won);
        ChessBoard::setFightEnemyType(c.enemyType);
        leave();
        board = returnToBoard();
        ASSERT_NE(board, nullptr) << c.what;
        EXPECT_EQ(board->mapData->curPoint, c.after) << c.what;
        EXPECT_EQ(tokenPixels(board), board->mapData->getPositionInMap(c.after)) << c.what;
        EXPECT_EQ(number("beatBossCount"), c.beatBosses) << c.what;
        EXPECT_EQ(board->mapData->getEventType(c.square) == -1, c.squareUsedUp) << c.what;
    }
}

// A stand-in for the loading hub: a scene tagged 1000 + the code.
engine::Scene* sceneForCode(int code, RQHero*) {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(1000 + code);
    return scene;
}

TEST_F(BoardSave, AFightAndTheWayBackToTheMainMapLeaveThroughTheHubCodes) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    LoadingLayer::setSceneMaker(&sceneForCode);
    // The second argument is the enemy type, which is kept in static state because the board
    // itself is gone by the time the fight is over.
    board->enterFight(1, 3);
    EXPECT_EQ(ChessBoard::getFightEnemyType(), 3);
    harness->advance(0.6f);
    ASSERT_NE(harness->runningScene(), nullptr);
    EXPECT_EQ(harness->runningScene()->getTag(), 1000 + BoardSceneExits::kBoardFightCode);

    board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // A count other than 0 is planted so that the check below proves handleReturn clears it.
    RQUserDefault::setIntegerForKey("beatBossCount", 2);
    board->handleReturn();
    EXPECT_EQ(text("gaming"), "false");
    EXPECT_EQ(number("beatBossCount"), 0);
    harness->advance(0.6f);
    EXPECT_EQ(harness->runningScene()->getTag(), 1005) << "the land map";
}

}  // namespace
