// Writes the game tables of the content pack, and the picture descriptions derived from
// them, below the assets folder given as the only argument. Run by hand (target
// `regenerate_tables`); the output is committed so that the shipped bytes, and with them the
// built-in digests, change only when the numbers here change.
#include "tools/tables/equipment.h"
#include "tools/tables/monsters.h"
#include "tools/tables/skills.h"
#include "tools/tables/tasks_items.h"
#include "tools/tables/table_writer.h"
#include "tools/common/text_file.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
    return 2;
  }
  using namespace tables;
  const std::string root = argv[1];
  const std::string sprite = "ChessBoardRes/sprite/";
  bool ok = writeTable(root, sprite + "uwiaug.sprite", makeMonsterTable());
  ok = writeTable(root, sprite + "gnenij.sprite", makeSkillTable()) && ok;
  ok = writeTable(root, sprite + "iatgnauhz.sprite", makeBuffTable()) && ok;
  ok = writeTable(root, sprite + "iebgnauhz.sprite", makeEquipmentTable()) && ok;
  ok = writeTable(root, sprite + "oahuxgnauhz.sprite", makeAttributeGradeTable()) && ok;
  ok = writeTable(root, sprite + "gnixuhsiebgnauhz.sprite", makeAttributeMaxTable()) && ok;
  ok = writeTable(root, sprite + "gnauhzoat.sprite", makeSuitTable()) && ok;
  ok = writeTable(root, sprite + "ujoad.sprite", makeItemTable()) && ok;
  ok = writeTable(root, "word/SkillDescribe.json", makeSkillDescriptions()) && ok;
  ok = writeTable(root, sprite + "uwner.sprite", makeTaskTable()) && ok;
  ok = writeTable(root, sprite + "ret_tw.sprite", makeTowerTable()) && ok;
  ok = content_tools::writeTextFile(root, "pictures/creatures.pics", makeCreaturePictures()) && ok;
  ok = content_tools::writeTextFile(root, "pictures/equipment_icons.pics", makeEquipmentIconPictures()) && ok;
  ok = content_tools::writeTextFile(root, "pictures/skill_icons.pics", makeSkillIconPictures()) && ok;
  return ok ? 0 : 1;
}
