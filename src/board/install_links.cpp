#include "src/board/install_links.h"

#include "src/board/chess_board.h"
#include "src/core/links/board_links.h"

void installBoardLinks() {
    boardLinks().saveBeatBossCount = &ChessBoard::saveBeatBossCount;
    boardLinks().saveOpenedBoxCount = &ChessBoard::saveOpenedBoxCount;
}
