// The board's event effects: the ".act" animations between an event's two halves, the effect and
// action files of boxes, teleports, boss squares and tools, the control dice's faces, and the
// pictures of the board's interface (text box, buff icons, number atlases, tool looks).
#pragma once

#include <vector>

#include "tools/board/board_art.h"

namespace board_content {

std::vector<ContentFile> makeBoardEffects();

}  // namespace board_content
