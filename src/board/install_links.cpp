/*
 * Points the BoardLinks slots at functions of ChessBoard and LogOutputLayer, so that callers can
 * reach them without including the board's headers.
 */
#include "src/board/install_links.h"

#include "src/board/chess_board.h"
#include "src/board/log_output_layer.h"
#include "src/core/links/board_links.h"

void installBoardLinks() {
    BoardLinks& links = boardLinks();
    links.saveBeatBossCount = &ChessBoard::saveBeatBossCount;
    links.saveOpenedBoxCount = &ChessBoard::saveOpenedBoxCount;
    links.addChessBoardLog = &LogOutputLayer::addChessBoardLog;
    links.clearSaveEventData = &ChessBoard::clearSaveEventData;
}
