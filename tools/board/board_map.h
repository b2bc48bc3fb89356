// The board maps of the pack and the picture descriptions of their squares and scenery.
#pragma once

#include <string>

namespace board_content {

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
