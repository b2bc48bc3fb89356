// The die and the turn stages: rolling, the hand-over from the end of a walk to the square's
// event, and the stages that run the event's preparation, effect and dispatch.
#include <string>

#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/presentation/rq_map.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kRollButtonTag = 21;
constexpr int kRollButtonOffTag = 13;
constexpr int kDieTags[2] = {14, 15};
constexpr int kLastBossDieType = 18;

}  // namespace

// A face of 0 asks for a random one; another value is used as it is. The call is dropped while
// isCanShake is false, so a second tap cannot change stepCount during a roll or a walk.
// openCanShakeFlag allows the next roll.
void ChessBoard::shakeDice(int face) {
    if (!isCanShake) return;
    closeChessWaitAi();
    stepCount = face != 0 ? face : GameTools::getIntRandom(6) + 1;
    isCanShake = false;
    setDiceAct(stepCount);
}

void ChessBoard::setDiceAct(int face) {
    setDiceDisAppear();
    isDiceActing = true;
    // Only faces 1 to 6 have an animation script, a 4 playing shakeDiceAct4.plist, and only they
    // count for the task. The sound plays regardless.
    if (face >= 1 && face <= 6 && boardUI) {
        Utility::addChildFromScript(boardUI, std::string(sPathBoardActions) + "shakeDiceAct" + GameTools::intToString(face) + ".plist");
        handleTaskSchedule(1, 1);
    }
    GameTools::playSysSoundEffect("chessBoard_dice.mp3");
}

void ChessBoard::setDiceActOver() {
    if (!boardUI) return;
    for (int tag : kDieTags) boardUI->removeChildByTag(tag, true);
}

// The button and its switched-off picture are two nodes that swap visibility; setDiceAppear is the
// exact reverse, so both must change together.
void ChessBoard::setDiceDisAppear() {
    if (!boardUI) return;
    if (engine::Node* button = boardUI->getChildByTag(kRollButtonTag)) button->setVisible(false);
    if (engine::Node* off = boardUI->getChildByTag(kRollButtonOffTag)) off->setVisible(true);
}

void ChessBoard::setDiceAppear() {
    if (!boardUI) return;
    if (engine::Node* button = boardUI->getChildByTag(kRollButtonTag)) button->setVisible(true);
    if (engine::Node* off = boardUI->getChildByTag(kRollButtonOffTag)) off->setVisible(false);
}

void ChessBoard::openCanShakeFlag() {
    isCanShake = true;
    setDiceAppear();
}

void ChessBoard::walkShakeStepEnd() {
    stepCount = 0;
    isChessMoving = false;
    setChessWaitFrame(curDir, 0);
    // Type and id are read afresh from the square reached. A type of -1 means no event, so the
    // turn ends here and the die is released at once; otherwise the stages start from 0.
    eventType = mapData->getEventType(mapData->curPoint);
    const MapWalkWayObject* here = mapData->getWayPoint(mapData->curPoint);
    eventId = here ? here->eventId : -1;
    if (eventType == -1) {
        openCanShakeFlag();
        return;
    }
    turnStage = 0;
    handleShakeDiceEndUIEvent();
}

// Each call runs one stage and sets the next. An ordinary event goes 0, 2, 3, 4, while a tool
// starts at 100, frees the die and moves to 101.
void ChessBoard::handleShakeDiceEndUIEvent() {
    switch (turnStage) {
        case 0:
            handleShakeDiceEndDataEvent_first();
            if (eventType != kLastBossDieType) setEventWordInfo(5);
            setEventEffect(5);
            turnStage = 2;
            break;
        case 2:
            handleShakeDiceEndDataEvent();
            ++turnStage;
            break;
        case 3:
            // These two types end on a square whose own event is still due, so the turn re-enters
            // walkShakeStepEnd, which restarts at stage 0 or frees the die.
            if (eventType == 3 || eventType == kLastBossDieType) {
                chessSprite->setAnchorPoint({0.5f, 0.3f});
                walkShakeStepEnd();
            } else {
                turnStage = 4;
            }
            break;
        case 100:
            openCanShakeFlag();
            ++turnStage;
            break;
        default: ++turnStage; break;
    }
}
