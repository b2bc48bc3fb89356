// The board maps of levels 2 to 46: a winding road of rows joined at alternate ends, with detours
// that leave the road and join it again further on. Length, detours and the share of fights,
// bosses and hazards grow with the level; the same level always gives the same map.
#include "tools/board/board_levels.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "tools/board/board_map.h"

namespace board_content {

namespace {

using Cell = std::pair<int, int>;  // column, row

struct Square {
  Cell cell;
  int eventId = 0;
  std::vector<Cell> next;
};

// The same sequence for the same level.
class LevelRandom {
public:
  explicit LevelRandom(int level) : state_(0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(level) + 12345u) {}
  int below(int n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }

private:
  std::uint64_t state_;
};

// The event of an ordinary square, by level: weights of the ids 0, 3, 4, 5, 6, 7, 8, 9, 10, 12,
// 13, 14, 15, 16.
int drawEvent(int level, LevelRandom& random) {
  const std::array<std::pair<int, int>, 14> weights = {{{0, 30 - level / 3},
                                                        {3, level > 5 ? 2 : 0},
                                                        {4, 6 + level / 10},
                                                        {5, 8},
                                                        {6, 3},
                                                        {7, 8},
                                                        {8, 3},
                                                        {9, 5},
                                                        {10, 4},
                                                        {12, 8 + level / 2},
                                                        {13, 8},
                                                        {14, level > 10 ? 3 : 0},
                                                        {15, 5},
                                                        {16, level > 20 ? 3 : 0}}};
  int total = 0;
  for (const auto& [id, weight] : weights) total += weight;
  int roll = random.below(total);
  for (const auto& [id, weight] : weights) {
    if (roll < weight) return id;
    roll -= weight;
  }
  return 0;
}

// Rows kept free above the highest detour and below the lowest road: the board's top strip is
// 100 pixels high and its money plate reaches 155 pixels up, and the camera stops where the
// map's edge meets the window's, so a square or fork arrow in those rows could never be seen.
constexpr int kTopMarginRows = 2;
constexpr int kBottomMarginRows = 3;

struct Layout {
  int columns = 0;
  int rows = 0;
  std::vector<Square> way;
};

Layout layLevel(int level) {
  LevelRandom random(level);
  const int segments = 2 + level / 8;       // rows of road: 2 to 7
  const int width = 10 + level / 5;         // squares per row: 10 to 19
  const int detourLength = 2 + level % 3;   // squares a detour runs beside the road
  Layout layout;
  layout.columns = width + 4;
  layout.rows = kTopMarginRows + 4 * segments - 1 + kBottomMarginRows;  // the last road row is kTopMarginRows + 4 * segments - 2

  // The main road in walking order, and where detours leave it (index of the fork square).
  std::vector<Cell> road;
  std::vector<std::pair<std::size_t, int>> detours;  // fork index, row step of the detour (-1 up)
  for (int k = 0; k < segments; ++k) {
    const int row = kTopMarginRows + 2 + 4 * k;
    const bool rightward = k % 2 == 0;
    const std::size_t rowStart = road.size();
    for (int i = 0; i < width; ++i) road.emplace_back(rightward ? 2 + i : 1 + width - i, row);
    const bool withDetour = level > 20 || (k + level) % 2 == 0;
    if (withDetour) detours.emplace_back(rowStart + 2 + static_cast<std::size_t>(random.below(width - detourLength - 5)), -1);
    if (level > 35 && width >= 2 * detourLength + 9 && k % 2 == 1) {
      detours.emplace_back(rowStart + static_cast<std::size_t>(width - detourLength - 3), -1);
      if (detours[detours.size() - 2].first + detourLength + 2 > detours.back().first) detours.pop_back();
    }
    if (k + 1 < segments) {
      const int column = road.back().first;
      for (int step = 1; step <= 3; ++step) road.emplace_back(column, row + step);
    }
  }

  std::vector<int> events(road.size(), -1);
  events.front() = 1;
  events.back() = 11;
  events[events.size() - 2] = 0;
  for (const auto& [fork, step] : detours) {
    events[fork] = 0;
    events[fork + static_cast<std::size_t>(detourLength)] = 0;
  }
  // Bosses spread along the road, away from its ends.
  const int bosses = 1 + level / 12;
  for (int b = 1; b <= bosses; ++b) {
    std::size_t at = road.size() * static_cast<std::size_t>(b) / static_cast<std::size_t>(bosses + 1);
    while (events[at] != -1 && at + 3 < road.size()) ++at;
    if (events[at] == -1) events[at] = 2;
  }
  bool hasBox = false;
  for (std::size_t i = 0; i < road.size(); ++i) {
    if (events[i] == -1) events[i] = drawEvent(level, random);
    hasBox = hasBox || events[i] == 8 || events[i] == 15;
  }
  if (!hasBox) {
    for (std::size_t i = 1; i + 2 < road.size(); ++i) {
      if (events[i] == 0) {
        events[i] = 15;
        break;
      }
    }
  }

  for (std::size_t i = 0; i < road.size(); ++i) {
    Square square{road[i], events[i], {}};
    if (i + 1 < road.size()) square.next.push_back(road[i + 1]);
    layout.way.push_back(square);
  }
  // Each detour: up from the fork, along the row above, and down onto the road again.
  for (const auto& [fork, step] : detours) {
    const Cell from = road[fork];
    const Cell to = road[fork + static_cast<std::size_t>(detourLength)];
    const int along = to.first > from.first ? 1 : -1;
    std::vector<Cell> cells = {{from.first, from.second + step}, {from.first, from.second + 2 * step}};
    for (int i = 1; i <= detourLength; ++i) cells.emplace_back(from.first + along * i, from.second + 2 * step);
    cells.emplace_back(to.first, to.second + step);
    layout.way[fork].next.push_back(cells.front());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const bool last = i + 1 == cells.size();
      const int eventId = i == 0 || last ? 0 : drawEvent(level, random);
      layout.way.push_back({cells[i], eventId, {last ? to : cells[i + 1]}});
    }
  }
  return layout;
}

// Background colours by board map number: greens, marsh, forest, stone, ice, fire, sea.
std::string backgroundOf(int map) {
  static const std::array<const char*, 18> colours = {
      "{70,128,62,255}", "{70,128,62,255}", "{84,140,70,255}", "{74,104,70,255}", "{48,96,52,255}", "{120,110,90,255}",
      "{110,130,100,255}", "{170,200,220,255}", "{40,70,44,255}", "{110,70,60,255}", "{90,110,150,255}",
      "{196,170,110,255}", "{90,80,80,255}", "{150,70,40,255}", "{60,120,170,255}", "{50,110,160,255}",
      "{40,90,150,255}", "{90,60,70,255}"};
  return colours[static_cast<std::size_t>(map < 0 || map > 17 ? 0 : map)];
}

}  // namespace

std::vector<std::pair<std::string, int>> boardLevelFiles() {
  // Rows of the board map file table: the map number and the names of its levels.
  const std::vector<std::vector<std::string>> rows = {
      {"1-1.map"}, {"1-2.map", "2-2.map"}};
  std::vector<std::pair<std::string, int>> files;
  int level = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const std::string& name : rows[r]) files.emplace_back(name, ++level);
  }
  for (int map = 3; map <= 16; ++map) {
    for (int sub = 1; sub <= 3; ++sub) files.emplace_back(std::to_string(map) + "-" + std::to_string(sub) + ".map", ++level);
  }
  files.emplace_back("17-1.map", ++level);
  return files;
}

std::string makeLevelMap(int level, int mapNumber, const std::string& levelName) {
  const Layout layout = layLevel(level);
  std::vector<WayPoint> way;
  std::map<Cell, bool> used;
  for (const Square& square : layout.way) {
    WayPoint point{square.cell.first, square.cell.second, square.eventId, {}};
    for (const Cell& next : square.next) point.next.emplace_back(next.first, next.second);
    way.push_back(point);
    used[square.cell] = true;
  }
  // Scenery on free cells, spread over the map.
  LevelRandom random(level + 1000);
  std::vector<std::pair<int, int>> trees;
  for (int i = 0; i < 6 + level / 3; ++i) {
    const Cell cell{random.below(layout.columns), random.below(layout.rows)};
    if (!used[cell]) trees.push_back(cell);
    used[cell] = true;
  }
  return mapDocument(levelName, layout.columns, layout.rows, backgroundOf(mapNumber), way, trees);
}

}  // namespace board_content
