#include "tools/board/board_map.h"

#include <utility>
#include <vector>

#include "tools/board/plist_text.h"

namespace board_content {

namespace {

constexpr int kCell = 64;
constexpr int kColumns = 20;
// Three rows below the lowest road, as on the generated maps: the camera stops where the map's edge
// meets the window's, and the money plate reaches 155 pixels up from it.
constexpr int kRows = 16;
constexpr int kSquareCell = 56;  // one event picture in the squares' strip
constexpr int kEventKinds = 17;

struct EventLook {
  const char* colour;
  const char* glyph;
};

// By event id 0..16.
constexpr EventLook kEventLooks[kEventKinds] = {
    {"#c8b48c", "."},   {"#3c9c3c", "GO"}, {"#a02020", "B"},   {"#4060c0", "<<"}, {"#c04040", "-HP"}, {"#30b070", "+HP"},
    {"#8060c0", "M"},   {"#d8a818", "$"},  {"#a06020", "box"}, {"#20a0a0", "T"},  {"#e07020", "*"},   {"#500000", "K"},
    {"#c06060", "X"},   {"#6060a0", "?"},  {"#c04040", "-HP"}, {"#a06020", "BOX"}, {"#c04040", "-HP"}};

// Forward-only next points: a token never turns back, and the branches of the fork meet again
// at (10, 7) without offering a second fork there.
std::vector<WayPoint> firstMapWay() {
  std::vector<WayPoint> way = {
      {2, 12, 1, {}},  {3, 12, 0, {}},  {4, 12, 4, {}},  {5, 12, 7, {}},
      {6, 12, 0, {{6, 11}, {7, 12}}},                                      // the fork
      {6, 11, 5, {}},  {6, 10, 10, {}}, {6, 9, 13, {}},  {6, 8, 8, {}},   // branch up
      {6, 7, 0, {}},   {7, 7, 0, {}},   {8, 7, 16, {}},  {9, 7, 0, {{10, 7}}},
      {7, 12, 9, {}},  {8, 12, 6, {}},  {9, 12, 12, {}}, {10, 12, 3, {}}, // branch right
      {10, 11, 0, {}}, {10, 10, 14, {}}, {10, 9, 0, {}}, {10, 8, 0, {{10, 7}}},
      {10, 7, 0, {}},  {11, 7, 0, {}},  {12, 7, 2, {}},  {13, 7, 15, {}},
      {14, 7, 0, {}},  {14, 6, 0, {}},  {14, 5, 0, {}},  {14, 4, 11, {}}};
  // Every point without a list of its own leads to the point after it; the way ends at the last
  // boss.
  for (std::size_t i = 0; i + 1 < way.size(); ++i) {
    if (way[i].next.empty()) way[i].next = {{way[i + 1].column, way[i + 1].row}};
  }
  return way;
}

std::string key(const char* prefix, int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 2) digits = "0" + digits;
  return prefix + digits;
}

// Top-left pixel coordinates of a cell's centre, y downward, as the map's "pos" entries want.
std::string cellCentre(int column, int row) { return pair(kCell / 2 + kCell * column, kCell / 2 + kCell * row); }

Plist layerEntry(const std::string& spriteFile, const std::string& spriteName, const std::string& position, int tag, int z) {
  Plist entry = Plist::dict();
  entry["spriteName"] = spriteFile;
  entry["mapSpriteName"] = spriteName;
  entry["pos"] = position;
  entry["tag"] = tag;
  entry["z"] = z;
  return entry;
}

Plist piece() {
  Plist p = Plist::dict();
  p["anchor"] = "{0.5,0.5}";
  p["filp"] = "0";
  p["pos"] = "{0,0}";
  p["rotate"] = "0";
  p["scale"] = "1";
  return p;
}

// A ".sprite" file whose every sprite is one clip of the same name.
std::string oneClipSprites(const std::string& image, const std::vector<std::pair<std::string, std::string>>& clips) {
  Plist file = Plist::dict();
  file["imagePath"] = image;
  for (const auto& [name, rect] : clips) {
    file["clipData"][name] = rect;
    file["mapSpriteData"][name][name] = piece();
  }
  return file.document();
}

}  // namespace

// One map file: its way, the road under it and the scenery off it.
std::string mapDocument(const std::string& name, int columns, int rows, const std::string& colour, const std::vector<WayPoint>& way,
                        const std::vector<std::pair<int, int>>& trees) {
  Plist map = Plist::dict();
  Plist& info = map["mapInfo"];
  info["mapName"] = name;
  info["gridInfo"] = quad(kCell, kCell, columns, rows);
  info["backgroundColor"] = colour;
  info["layerNameArray"] = "ground,deco,way";

  for (std::size_t i = 0; i < way.size(); ++i) {
    const WayPoint& point = way[i];
    const int tag = static_cast<int>(i) + 1;
    Plist entry = Plist::dict();
    entry["curPoint"] = pair(point.column, point.row);
    entry["eventId"] = point.eventId;
    entry["z"] = 1;
    entry["tag"] = tag;
    Plist next = Plist::array();
    for (const auto& [column, row] : point.next) next.push(pair(column, row));
    entry["nextPoint"] = next;
    map["walkWay"][key("w", tag)] = entry;

    map["mapLayers"]["ground"][key("g", tag)] = layerEntry("board_scenery", "road", cellCentre(point.column, point.row), 100 + tag, 0);
    map["mapLayers"]["way"][key("w", tag)] =
        layerEntry("board_squares", "e" + std::to_string(point.eventId), cellCentre(point.column, point.row), tag, 1);
  }
  int index = 0;
  for (const auto& [column, row] : trees) {
    ++index;
    map["mapLayers"]["deco"][key("d", index)] =
        layerEntry("board_scenery", index % 3 == 0 ? "rock" : "tree", cellCentre(column, row), 200 + index, 0);
  }
  return map.document();
}

std::string makeFirstMap() {
  // Trees and rocks off the road, some far outside the first window so that culling has work.
  const std::vector<std::pair<int, int>> trees = {{1, 10}, {4, 9}, {8, 10}, {3, 5}, {12, 10}, {16, 11},
                                                  {17, 4}, {18, 8}, {11, 2}, {2, 1}, {8, 3}, {15, 13}};
  return mapDocument("Greenfield Road", kColumns, kRows, quad(70, 128, 62, 255), firstMapWay(), trees);
}

std::string makeSquareSprites() {
  std::vector<std::pair<std::string, std::string>> clips;
  for (int id = 0; id < kEventKinds; ++id) clips.emplace_back("e" + std::to_string(id), quad(id * kSquareCell, 0, kSquareCell, kSquareCell));
  return oneClipSprites("board_squares.png", clips);
}

std::string makeScenerySprites() {
  return oneClipSprites("board_scenery.png", {{"road", quad(0, 0, 64, 64)}, {"tree", quad(64, 0, 64, 64)}, {"rock", quad(128, 0, 64, 64)}});
}

std::string makeSeaGlowSprites() { return oneClipSprites("sea-2.png", {{"clip0", quad(0, 0, 320, 200)}}); }

std::string makeMapPictures() {
  std::string out = "# Written by the board content generator (tools/board); regenerate, do not edit.\n";
  out += "picture ChessBoardRes/images/board_squares.png " + std::to_string(kSquareCell * kEventKinds) + " " +
         std::to_string(kSquareCell) + "\n";
  for (int id = 0; id < kEventKinds; ++id) {
    const int x = id * kSquareCell;
    const EventLook& look = kEventLooks[id];
    out += "  round " + std::to_string(x + 3) + " 3 50 50 10 " + look.colour + "\n";
    out += "  frame " + std::to_string(x + 3) + " 3 50 50 10 3 #f4ecd0\n";
    out += "  text " + std::to_string(x + 28) + " 28 " + (std::string(look.glyph).size() > 2 ? "14" : "20") +
           " #ffffff \"" + look.glyph + "\"\n";
  }
  out += "end\n";
  out += "picture ChessBoardRes/images/board_scenery.png 192 64\n"
         "  rect 0 0 64 64 #b89a68\n"
         "  frame 1 1 62 62 6 2 #8a7048\n"
         "  circle 96 26 22 #2f7a32\n"
         "  circle 88 20 8 #4a9a4a\n"
         "  rect 92 44 8 18 #6a4a2a\n"
         "  circle 160 40 18 #8a8a8a\n"
         "  circle 154 34 6 #b0b0b0\n"
         "end\n"
         "picture ChessBoardRes/images/sea-2.png 320 200\n"
         "  rgrad 0 0 320 200 200 #a0e0ff90 #a0e0ff00\n"
         "end\n";
  return out;
}

}  // namespace board_content
