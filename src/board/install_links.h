#pragma once

// Fills the slots of BoardLinks (src/core/links/board_links.h) that the board provides: the
// saved boss and box counts. The board log's slot stands in until the log panel exists. Called
// by linkWholeGame().
void installBoardLinks();
