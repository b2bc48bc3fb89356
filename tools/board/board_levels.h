// The board maps of every level after the first, laid out from the level's number.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace board_content {

// Every map file of the board map file table in level order with its flat level (1 to 46).
std::vector<std::pair<std::string, int>> boardLevelFiles();
// The map of a flat level (2 to 46) on its board map number, under the given name.
std::string makeLevelMap(int level, int mapNumber, const std::string& levelName);

}  // namespace board_content
