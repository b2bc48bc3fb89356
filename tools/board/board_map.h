// The board maps of the pack and the picture descriptions of their squares and scenery.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace board_content {

// One way point: its grid cell, event id and the cells it leads to.
struct WayPoint {
  int column;
  int row;
  int eventId;
  std::vector<std::pair<int, int>> next;
};

// One map file: the way with a road square under each way point, and the scenery at the cells.
std::string mapDocument(const std::string& name, int columns, int rows, const std::string& colour, const std::vector<WayPoint>& way,
                        const std::vector<std::pair<int, int>>& trees);

// "ChessBoardRes/map/1-1.map": the first board level.
std::string makeFirstMap();
// The ".sprite" files the maps name: squares by event and the scenery.
std::string makeSquareSprites();
std::string makeScenerySprites();
// "sea-2.sprite": the glow over the sea maps' top-right corner.
std::string makeSeaGlowSprites();
// Picture descriptions ("*.pics") of the images those sprite files cut.
std::string makeMapPictures();

}  // namespace board_content
