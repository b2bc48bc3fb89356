// The die and the turn stages: rolling only when allowed, the die script's nodes, the stages by
// number, and a walk that ends where no event waits.
#include <gtest/gtest.h>

#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "engine/scene/label_ttf.h"
#include "src/model/task.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;
using engine::Point;

class BoardTurn : public BoardTest {};

// The roll button is the node with tag 21 and its counterpart is tag 13: a roll swaps which of the
// two is visible. Tags 14 and 15 belong to the running script and exist just while it plays, so
// their presence marks the script and the swap marks the turn.
TEST_F(BoardTurn, TheDieScriptShowsItsTwoNodesAndHidesTheRollButtonUntilItEnds) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    engine::Node* ui = board->boardUI;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->getChildByTag(21), nullptr);
    ASSERT_NE(ui->getChildByTag(13), nullptr);
    EXPECT_TRUE(ui->getChildByTag(21)->isVisible());
    EXPECT_FALSE(ui->getChildByTag(13)->isVisible());

    // shakeDice sets the flags, adds the script's nodes and plays the sound before it returns, so
    // these checks need no frame in between.
    board->shakeDice(3);
    EXPECT_FALSE(board->getIsCanShake());
    EXPECT_TRUE(board->isDiceActing);
    EXPECT_NE(ui->getChildByTag(14), nullptr);
    EXPECT_NE(ui->getChildByTag(15), nullptr);
    EXPECT_FALSE(ui->getChildByTag(21)->isVisible());
    EXPECT_TRUE(ui->getChildByTag(13)->isVisible());
    EXPECT_TRUE(played("playEffect", "sound/sys_sound_effect/chessBoard_dice.mp3", false));

    // A second roll while the first plays changes nothing.
    board->shakeDice(6);
    EXPECT_EQ(board->stepCount, 3);

    // One second falls short of the script's 1.2 s, and the further 0.3 s makes 1.3 s, just past
    // its end. The state is checked on both sides of that moment.
    harness->advance(1.0f);
    EXPECT_TRUE(board->isDiceActing) << "the script's end call comes after 1.2 s";
    harness->advance(0.3f);
    EXPECT_FALSE(board->isDiceActing);
    EXPECT_EQ(ui->getChildByTag(14), nullptr);
    EXPECT_EQ(ui->getChildByTag(15), nullptr);
    // The script's end removes nodes 14 and 15, but the walk and the square's event still follow,
    // so the button is looked at after the whole turn has been played.
    ASSERT_TRUE(playUntilTurnEnds(board));
    EXPECT_TRUE(ui->getChildByTag(21)->isVisible());
    EXPECT_FALSE(ui->getChildByTag(13)->isVisible());
}

// Each roll counts for the hero's roll task; the task menu's badge shows the tasks done.
TEST_F(BoardTurn, RollsCountForTheTasksAndTheBadgeShowsTheTasksDone) {
    // The data base's task list owns the task and the hero's list holds the same pointer, so the
    // test must not delete it. Both lists are filled before the board opens, which makes the
    // badge's first state that of an accepted task not yet done.
    auto* task = new RQTask();
    task->kind = 1;
    task->target = 2;
    task->accepted = true;
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->getTaskList().push_back(task);  // the owner
    data->getHero()->taskList.push_back(task);
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    engine::Node* badge = Utility::getNodeByTag(board->boardUI, std::vector<int>{16, 200, 1, 1, 1}, 0);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    // Two rolls meet the target of 2. Each turn is played to its end because a roll made during
    // another is ignored. Two steps end on (4, 12), short of the fork at (6, 12), where a longer
    // walk would wait for a choice.
    for (int roll = 0; roll < 2; ++roll) {
        board->shakeDice(1);
        ASSERT_TRUE(playUntilTurnEnds(board));
    }
    EXPECT_TRUE(task->done);
    EXPECT_TRUE(badge->isVisible());
    auto* count = dynamic_cast<engine::LabelTTF*>(badge->getChildByTag(1));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "1");
}

TEST_F(BoardTurn, AFaceOfZeroDrawsOneToSix) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 30; ++i) {
        // shakeDice takes the permission away and no frame runs here to end the turn, so the
        // permission is set by hand before each draw.
        board->isCanShake = true;
        board->shakeDice(0);
        EXPECT_GE(board->stepCount, 1);
        EXPECT_LE(board->stepCount, 6);
    }
}

TEST_F(BoardTurn, TheStagesByNumber) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    struct Case {
        int stage;
        int eventType;
        int stageAfter;
        bool canRollAfter;
        const char* what;
    } cases[] = {{0, 4, 2, false, "0 prepares and starts the effect"},
                 {2, 4, 3, true, "2 dispatches, which allows the next roll"},
                 {3, 4, 4, false, "3 for an event that did not move the token"},
                 {100, 4, 101, true, "100 ends a tool's effect"},
                 {7, 4, 8, false, "any other stage counts up"}};
    for (const Case& c : cases) {
        // The permission is cleared for every row because stages 2 and 100 grant it: left standing
        // after the row for stage 2, it would make the row for stage 3 fail.
        board->isCanShake = false;
        isActionOver = false;
        board->eventType = c.eventType;
        board->turnStage = c.stage;
        board->handleShakeDiceEndUIEvent();
        EXPECT_EQ(board->turnStage, c.stageAfter) << c.what;
        EXPECT_EQ(board->getIsCanShake(), c.canRollAfter) << c.what;
    }
    // Stage 0 of a square without an effect makes the end call the turn waits for at once.
    board->eventType = 0;
    board->turnStage = 0;
    isActionOver = false;
    board->handleShakeDiceEndUIEvent();
    EXPECT_TRUE(isActionOver);
    // isActionOver is shared state outside the board, so it is put back and no finished effect is
    // left for later code to find.
    isActionOver = false;
}

// After a "return", stage 3 plays the event of the square the token was moved to.
TEST_F(BoardTurn, StageThreeReplaysTheEndOfTheWalkAfterAReturn) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    placeToken(board, {5, 12}, 4);  // a money square
    // The anchor is moved off its normal place first, so that finding (0.5, 0.3) again shows the
    // stage restored it.
    board->chessSprite->setAnchorPoint({0.5f, 0.5f});
    // Type 3 is what sets this apart from stage 3 in the table above, where type 4 just counts on
    // to 4. Here the type is read anew from the square under the token, giving 7, and the stages
    // run again from 0, which moves on to 2.
    board->eventType = 3;
    board->turnStage = 3;
    board->handleShakeDiceEndUIEvent();
    EXPECT_EQ(board->chessSprite->getAnchorPoint(), Point(0.5f, 0.3f));
    EXPECT_EQ(board->eventType, 7) << "the new square's event";
    EXPECT_EQ(board->turnStage, 2) << "its stages started again";
}

TEST_F(BoardTurn, AWalkEndingOnAUsedUpSquareOrOffTheWayAllowsTheNextRollAtOnce) {
    ChessBoard* board = openLevel(1);
    ASSERT_NE(board, nullptr);
    // Event -1 marks the square as used up. The point (0, 0) has no way point at all, and both
    // must come out as type -1.
    board->setEventData({3, 12}, -1);
    const std::vector<Point> ends = {{3, 12}, {0, 0}};
    for (Point end : ends) {
        board->mapData->curPoint = end;
        board->isCanShake = false;
        // 42 is a number no stage step here would produce, so finding it unchanged proves that the
        // end of the walk started no stages.
        board->turnStage = 42;
        isActionOver = false;
        board->walkShakeStepEnd();
        EXPECT_TRUE(board->getIsCanShake()) << end.x;
        EXPECT_EQ(board->turnStage, 42) << "no stages";
        EXPECT_FALSE(isActionOver) << "no effect";
        EXPECT_EQ(board->eventType, -1);
    }
}

}  // namespace
