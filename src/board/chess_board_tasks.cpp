// The hero's task count that the board's events and tools advance, the task badge, and the
// record of the event help.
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
