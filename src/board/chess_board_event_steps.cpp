// The event steps the turn stages call: the event's preparation, word, effect and dispatch, the
// task count, and the level's end. Of the events only the hand-back of the turn is built so far:
// the events themselves, their words and effects, the box lottery and the level settlement are
// not, and each of those steps says so once in the log.
#include <set>
#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_words.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/model/hero.h"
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
    if (hero) hero->handleTask(kind, count);
    showCompletedTask();
}

// The badge on the system menu's task button shows how many tasks are done.
void ChessBoard::showCompletedTask() {
    if (boardUI == nullptr || hero == nullptr) return;
    engine::Node* badge = Utility::getNodeByTag(boardUI, std::vector<int>{16, 200, 1, 1, 1}, 0);
    if (badge == nullptr) return;
    const int count = hero->getCompletedTaskCount();
    badge->setVisible(count != 0);
    if (count == 0) return;
    const std::string text = GameTools::intToString(count);
    if (auto* label = dynamic_cast<engine::LabelTTF*>(badge->getChildByTag(1))) {
        label->setString(text);
        return;
    }
    if (badge->getChildByTag(1) != nullptr) return;
    engine::LabelTTF* label = GameTools::createWord(text, sFontButton, iFontSize[18], engine::Color3B{255, 255, 255});
    if (label == nullptr) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(badge)) {
        const engine::Rect rect = sprite->getTextureRect();
        const float scale = engine::Director::shared()->getContentScaleFactor();
        label->setPositionInPixels({rect.size.width * scale / 2, rect.size.height * scale / 2});
    }
    badge->addChild(label, 0, 1);
}

// The help record is read and not used.
void ChessBoard::readMapEventHelpSign() { (void)RQUserDefault::getIntegerForKey("map_event_help_sign"); }

void ChessBoard::gameWin() { notBuiltYet("the level win"); }

void ChessBoard::openBoxRewardLottery() { notBuiltYet("the box lottery"); }

void ChessBoard::openLevelSettlement() { notBuiltYet("the level settlement"); }
