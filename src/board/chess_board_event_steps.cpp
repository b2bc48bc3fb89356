// The event steps the turn stages call: the event's preparation, word, effect and dispatch, the
// task count, and the level's end. Only the hand-back of the turn is built so far: the events
// themselves, their words and effects, the tasks, the box lottery and the level settlement are
// not, and each of those steps says so once in the log.
#include <set>
#include <string>

#include "engine/base/log.h"
#include "src/board/chess_board.h"
#include "src/core/configuration.h"
#include "src/save/rq_user_default.h"

namespace {

void notBuiltYet(const char* step) {
    static std::set<std::string> told;
    if (told.insert(step).second) engine::log("tobrenk board: %s is not built yet", step);
}

}  // namespace

void ChessBoard::handleShakeDiceEndDataEvent_first() { notBuiltYet("the event preparation"); }

void ChessBoard::setEventWordInfo(int z) {
    (void)z;
    notBuiltYet("the event word");
}

// No effect is chosen, so the end call that the turn waits for is made at once; otherwise the
// turn would wait for ever.
void ChessBoard::setEventEffect(int z) {
    (void)z;
    isActionOver = true;
}

void ChessBoard::setEventEffectActOver() { handleShakeDiceEndUIEvent(); }

// The events are not applied yet; what closing an event saves is, so that a board rebuilt from
// the save stands where the turn ended.
void ChessBoard::handleShakeDiceEndDataEvent() {
    openCanShakeFlag();
    notBuiltYet("the event dispatch");
    RQUserDefault::SaveCounter batch;
    if (eventType == 1) {
        mapData->prePoint = {-1, -1};
        saveChessPrePos();
        return;
    }
    saveChessCurPos();
    saveChessPrePos();
}

void ChessBoard::set_event_small_boss_effect(engine::Node* boss) {
    (void)boss;
    notBuiltYet("the boss effect");
}

void ChessBoard::set_event_big_boss_effect(engine::Node* boss) {
    (void)boss;
    notBuiltYet("the last boss effect");
}

void ChessBoard::handleTaskSchedule(int kind, int count) {
    (void)kind;
    (void)count;
    notBuiltYet("the task count");
}

void ChessBoard::showCompletedTask() { notBuiltYet("the completed-task notice"); }

// The help record is read and not used.
void ChessBoard::readMapEventHelpSign() { (void)RQUserDefault::getIntegerForKey("map_event_help_sign"); }

void ChessBoard::gameWin() { notBuiltYet("the level win"); }

void ChessBoard::openBoxRewardLottery() { notBuiltYet("the box lottery"); }

void ChessBoard::openLevelSettlement() { notBuiltYet("the level settlement"); }
