// Monster table ("uwiaug.sprite"), tower floors ("ret_tw.sprite") and the picture
// descriptions of the creatures they show.
#pragma once

#include "tools/tables/table_writer.h"

#include <string>

namespace tables {

// The level a hero is expected to have on board level n (1..49, counted over all maps).
int expectedLevelOfBoard(int boardLevel);

Json makeMonsterTable();
Json makeTowerTable();
// Picture descriptions (the picture generator's format) of every creature portrait.
std::string makeCreaturePictures();

}  // namespace tables
