// Equipment ("iebgnauhz.sprite"), the attribute grade and maximum tables
// ("oahuxgnauhz.sprite", "gnixuhsiebgnauhz.sprite"), suits ("gnauhzoat.sprite")
// and the picture descriptions of the equipment icons.
#pragma once

#include "tools/tables/table_writer.h"

#include <string>

namespace tables {

// Level at which the pieces of suit index s (0..18) can be worn.
int suitLevel(int suitIndex);

Json makeEquipmentTable();
Json makeAttributeGradeTable();
Json makeAttributeMaxTable();
Json makeSuitTable();
std::string makeEquipmentIconPictures();

}  // namespace tables
