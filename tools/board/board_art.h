// The board's sprite sheets, frame animations, die scripts, fork arrows and interface script,
// with the picture descriptions of the images they use.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace board_content {

// Relative path in the asset tree and the file's text.
using ContentFile = std::pair<std::string, std::string>;

std::vector<ContentFile> makeBoardArt();

}  // namespace board_content
