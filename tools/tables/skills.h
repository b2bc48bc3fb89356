// Skills ("gnenij.sprite"), buffs ("iatgnauhz.sprite"), the skill descriptions
// ("word/SkillDescribe.json") and the picture descriptions of the skill icons.
#pragma once

#include "tools/tables/table_writer.h"

#include <string>

namespace tables {

Json makeSkillTable();
Json makeBuffTable();
Json makeSkillDescriptions();
std::string makeSkillIconPictures();

}  // namespace tables
