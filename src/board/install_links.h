#pragma once

// Fills every slot of BoardLinks (src/core/links/board_links.h): the saved boss and box counts
// and the board log. Called by linkWholeGame().
void installBoardLinks();
