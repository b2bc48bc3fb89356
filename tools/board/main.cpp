// Writes the board content of the pack below the assets folder given as the only argument: the
// board maps, their sprite files, the token's frames and animations, the die scripts, the fork
// arrows, the board interface script and the picture descriptions of their images. Run by hand
// (target `regenerate_board_content`); the output is committed so that the map digests change
// only when this generator does.
#include <cstdio>
#include <string>

#include "tools/board/board_art.h"
#include "tools/board/board_effects.h"
#include "tools/board/board_levels.h"
#include "tools/board/board_map.h"
#include "tools/common/text_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
    return 2;
  }
  using namespace board_content;
  using content_tools::writeTextFile;
  const std::string root = argv[1];
  bool ok = writeTextFile(root, "ChessBoardRes/map/1-1.map", makeFirstMap());
  for (const auto& [file, level] : boardLevelFiles()) {
    if (level == 1) continue;
    const int mapNumber = level <= 3 ? 2 : level == 46 ? 17 : 3 + (level - 4) / 3;
    ok = writeTextFile(root, "ChessBoardRes/map/" + file, makeLevelMap(level, mapNumber, "Level " + std::to_string(level))) && ok;
  }
  ok = writeTextFile(root, "ChessBoardRes/sprite/board_squares.sprite", makeSquareSprites()) && ok;
  ok = writeTextFile(root, "ChessBoardRes/sprite/board_scenery.sprite", makeScenerySprites()) && ok;
  ok = writeTextFile(root, "ChessBoardRes/sprite/sea-2.sprite", makeSeaGlowSprites()) && ok;
  ok = writeTextFile(root, "pictures/board_map.pics", makeMapPictures()) && ok;
  for (const auto& [path, text] : makeBoardArt()) ok = writeTextFile(root, path, text) && ok;
  for (const auto& [path, text] : makeBoardEffects()) ok = writeTextFile(root, path, text) && ok;
  return ok ? 0 : 1;
}
