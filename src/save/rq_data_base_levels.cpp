// The level tables: flat level numbers against map numbers, and the main map's open buildings.
#include <algorithm>
#include <cstdlib>

#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/shared_constants.h"
#include "src/model/hero.h"
#include "src/save/game_data_internal.h"
#include "src/save/level_tables.h"
#include "src/save/rq_data_base.h"

namespace {

// Levels from 1 to 6 pick rows 0 to 5 and higher ones stay on row 5, so level 9 reads the same row
// as level 6. A level below 1 opens nothing.
std::vector<int> buildingList(int playableLevel) {
    std::vector<int> buildings;
    if (playableLevel < 1) return buildings;
    const int row = std::min(playableLevel, 6) - 1;
    for (const std::string& field : GameTools::splitString(sCommaList6[row], ",")) buildings.push_back(std::atoi(field.c_str()));
    return buildings;
}

bool contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

namespace game_data {

int readPlayableMapLevel() {
    return store()->getIntegerForKey("playableMapLevel");
}

// Tries the keys "0" to count - 1 in order, so the table must be numbered from 0 without gaps. A
// null table or no accepted row gives -1.
int firstRowWhere(const engine::Dictionary* table, const std::function<bool(const engine::Dictionary&)>& accept) {
    if (!table) return -1;
    const int rows = static_cast<int>(table->count());
    for (int key = 0; key < rows; ++key) {
        const engine::Dictionary* row = table->dictionaryForKey(std::to_string(key));
        if (row && accept(*row)) return key;
    }
    return -1;
}

int rowInt(const engine::Dictionary& row, const char* key) { return std::atoi(row.textForKey(key).c_str()); }

}  // namespace game_data

int RQDataBase::getAllLevelCount() { return kAllLevelCount; }

// Walks the maps while "first" holds the flat number of each map's first level. If the first two
// maps had 10 and 8 levels, flat levels 11 to 18 would belong to map 2. The answer never exceeds
// 17, even for map 18, and a flat level below 1 gives -1.
int RQDataBase::getMaxLevel(int flatLevel) {
    if (flatLevel > allLevelCount) return 17;
    int first = 1;
    for (int map = 1; map <= 18; ++map) {
        const int count = mapLevelCount[map - 1];
        if (flatLevel >= first && flatLevel < first + count) return std::min(map, 17);
        first += count;
    }
    return -1;
}

int RQDataBase::getMaxLevelCount(int map) { return map >= 1 && map <= 18 ? mapLevelCount[map - 1] : -1; }

// Sums the levels of the maps before this one, so map 1 gives 0 and the map's own first flat level
// is the result plus 1.
int RQDataBase::getMinLevel(int map) {
    int sum = 0;
    for (int m = 1; m < map && m <= 18; ++m) sum += mapLevelCount[m - 1];
    return sum;
}

// Building 7 depends on the hero, who must be at least level 22; without a loaded hero it is
// closed. The others follow the playable map level, raised to 1 when the save holds less.
bool RQDataBase::isOpenedTown(int building) {
    if (isOpenAllLevel) return true;
    if (building == 7) return mainHero && mainHero->getLevel() > 21;
    const int playable = std::clamp(game_data::readPlayableMapLevel(), 1, 6);
    return contains(buildingList(playable), building);
}

// Lists the buildings of the new level that the old level's list lacks. With an old level of 0
// that list is empty, so all the buildings of the new level are returned. A new level of 7 or more
// returns nothing.
std::vector<int> RQDataBase::getUnLockTown(int oldLevel, int newLevel) {
    std::vector<int> opened;
    if (newLevel >= 7) return opened;
    const std::vector<int> before = buildingList(oldLevel);
    for (int building : buildingList(newLevel)) {
        if (!contains(before, building)) opened.push_back(building);
    }
    return opened;
}
