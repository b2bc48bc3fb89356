#include "src/board/chess_board_ui.h"

#include <set>
#include <string>

#include "engine/base/log.h"
#include "engine/director/touch.h"
#include "src/board/chess_board.h"
#include "src/core/game_tools_money.h"
#include "src/core/shared_constants.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/widgets/confirm_layer.h"

namespace {

constexpr char kScript[] = "UI/uiScript/script_chessboard.plist";
constexpr int kArrowTags[4] = {11, 12, 13, 14};  // directions 1 to 4

void notBuiltYet(const std::string& what) {
    static std::set<std::string> told;
    if (told.insert(what).second) engine::log("tobrenk board interface: %s is not built yet", what.c_str());
}

}  // namespace

ChessBoardUI* ChessBoardUI::create(ChessBoard* board) {
    auto* layer = new ChessBoardUI();
    if (!layer->initWithBoard(board)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChessBoardUI::initWithBoard(ChessBoard* board) {
    if (board == nullptr || !engine::Layer::init()) return false;
    board_ = board;
    Utility::addChildFromScript(this, kScript);
    Utility::addTouchRectFromScript(kScript, this, board->touchRects);
    GameTools::refreshMoney(this);
    setSysMenuAction(false);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool ChessBoardUI::ccTouchBegan(engine::Touch* touch) {
    const engine::Point location = touch->getLocation();
    if (board_->getIsChooseDir()) {
        engine::Node* map = board_->mapLayer;
        for (int d = 1; d <= 4 && map; ++d) {
            engine::Node* arrow = map->getChildByTag(kArrowTags[d - 1]);
            if (arrow && Utility::getNodeTouchRect(arrow).containsPoint(location)) {
                board_->setChoosedDir(d);
                return true;
            }
        }
        return false;
    }
    if (board_->getIsEventHelp()) return false;
    return board_->handleTouchSpritePool(location);
}

void ChessBoardUI::setSysMenuAction(bool open) {
    sysMenuOpen_ = open;
    if (engine::Node* body = Utility::getNodeByTag(this, std::vector<int>{kSystemMenuTag, kSystemMenuBodyTag}, 0)) body->setVisible(open);
}

void ChessBoardUI::refreshGoldNum() { GameTools::refreshMoney(this); }
void ChessBoardUI::refreshDiaNum() { GameTools::refreshMoney(this); }

void ChessBoardUI::refreshRoleInfo(bool full) {
    (void)full;
    notBuiltYet("the hero head");
}

void ChessBoardUI::createWarning_DiaNotEnough(int kind) {
    if (board_->getChildByTag(ChessBoard::kNotEnoughWarningTag)) return;
    const std::string text = Utility::getWordWithFile("customWord.plist", kind == 1 ? "no_gold" : "no_dia");
    if (ConfirmLayer* warning = ConfirmLayer::layerWithCallFunc(text, 500, 250, 1, nullptr, nullptr, false, engine::TextAlignment::Center)) {
        board_->addChild(warning, 1000, ChessBoard::kNotEnoughWarningTag);
    }
}

void ChessBoardUI::removeWarning_DiaNotEnough() { board_->removeChildByTag(ChessBoard::kNotEnoughWarningTag, true); }

void ChessBoardUI::checkMercenaryInfo(int teamPosition) {
    (void)teamPosition;
    notBuiltYet("the mercenary view");
}

void ChessBoardUI::handleToolAction(int action) { notBuiltYet("touch action " + std::to_string(action)); }

void ChessBoardUI::handleBackAction(int action) { notBuiltYet("back-key action " + std::to_string(action)); }
