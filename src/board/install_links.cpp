#include "src/board/install_links.h"

#include "src/board/log_output_layer.h"
#include "src/core/links/board_links.h"

void installBoardLinks() { boardLinks().addChessBoardLog = &LogOutputLayer::addChessBoardLog; }
