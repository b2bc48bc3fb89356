/*
 * Answers the board's questions about one level's grid: which way point lies at a point, which
 * event it carries, where its centre is in pixels and where a token may step next. Lookups by grid
 * point are linear scans that take the first match, and getEventType then searches the separate
 * event table for the way point's id. getNextPoint works from curPoint and prePoint, public fields
 * that must be up to date before it is called.
 */
#include "src/board/map_data.h"

#include <algorithm>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/director/director.h"
#include "engine/resources/file_utils.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/presentation/rq_map.h"
#include "src/save/rq_data_base.h"

// Appends to the list without clearing it. The entries are raw pointers that this object keeps no
// record of, so the holder of the list has to manage them.
MapEvent::MapEvent(const std::string& path, std::vector<MapEventData*>& events) {
    // The built-in table is what counts; the event file's full path is only resolved.
    (void)engine::FileUtils::getInstance().fullPathFromRelativePath(path);
    const engine::Dictionary* table = RQDataBase::sharedDataBase()->eventTable;
    if (table == nullptr) return;
    for (const auto& [key, value] : *table) {
        auto* data = new MapEventData();
        data->id = GameTools::leadingInt(key);
        data->event_type = GameTools::intForKey("event_type", dynamic_cast<const engine::Dictionary*>(value.get()));
        events.push_back(data);
    }
}

MapData::MapData() {
    windowSize = engine::Director::shared()->getWinSizeInPixels();
}

MapData::~MapData() {
    if (wayPoints_) wayPoints_->release();
}

void MapData::setWayPoints(engine::Array* wayPoints) {
    // The new list is retained before the old one is released; in the other order, setting the
    // same list again could destroy it in between.
    if (wayPoints) wayPoints->retain();
    if (wayPoints_) wayPoints_->release();
    wayPoints_ = wayPoints;
}

std::size_t MapData::wayPointCount() const { return wayPoints_ ? wayPoints_->count() : 0; }

MapWalkWayObject* MapData::wayPointAt(std::size_t index) const {
    return wayPoints_ && index < wayPoints_->count() ? wayPoints_->objectAs<MapWalkWayObject>(index) : nullptr;
}

MapWalkWayObject* MapData::getWayPoint(engine::Point point) const {
    const int index = getMapDataIndex(point);
    return index < 0 ? nullptr : wayPointAt(static_cast<std::size_t>(index));
}

engine::Point MapData::getPositionInMap(engine::Point point) const {
    const float x = static_cast<float>(cellWidth / 2) + static_cast<float>(cellWidth) * point.x;
    // Rows count down from the top while pixels count up from the bottom, hence the subtraction.
    // With 80 x 80 cells and mapHeight 640, point (2, 1) gives x = 40 + 160 = 200 and y = 640 -
    // (40 + 80) = 520.
    const float y = static_cast<float>(mapHeight) - (static_cast<float>(cellHeight / 2) + static_cast<float>(cellHeight) * point.y);
    return {x, y};
}

int MapData::getMapDataIndex(engine::Point point) const {
    for (std::size_t i = 0; i < wayPointCount(); ++i) {
        if (wayPointAt(i)->curPoint == point) return static_cast<int>(i);
    }
    return -1;
}

int MapData::getEventType(engine::Point point) const {
    const MapWalkWayObject* way = getWayPoint(point);
    if (way == nullptr || way->eventId == -1 || eventTable == nullptr) return -1;
    for (const MapEventData* event : *eventTable) {
        if (event->id == way->eventId) return event->event_type;
    }
    return -1;
}

std::vector<engine::Point> MapData::getNextPoint(int direction) const {
    const MapWalkWayObject* here = nullptr;
    for (std::size_t i = 0; i < wayPointCount() && here == nullptr; ++i) {
        const MapWalkWayObject* way = wayPointAt(i);
        // Way points without next points are passed over, so a later entry at the same point can
        // still supply the exits.
        if (way->curPoint == curPoint && !way->nextPoints.empty()) here = way;
    }
    if (here == nullptr) return {};
    if (prePoint == engine::Point(-1, -1)) return here->nextPoints;

    // The way back is found from the walking direction, not from the stored previous point.
    engine::Point behind;
    // Rows grow downwards, so direction 1 walks up and the cell behind has the larger row. At (3,
    // 4) in direction 1, behind is (3, 5), and next points (3, 3) and (3, 5) leave only (3, 3).
    switch (direction) {
        case 1: behind = {curPoint.x, curPoint.y + 1}; break;
        case 2: behind = {curPoint.x, curPoint.y - 1}; break;
        case 3: behind = {curPoint.x + 1, curPoint.y}; break;
        case 4: behind = {curPoint.x - 1, curPoint.y}; break;
        default: behind = {0, 0}; break;
    }
    std::vector<engine::Point> candidates;
    std::copy_if(here->nextPoints.begin(), here->nextPoints.end(), std::back_inserter(candidates),
                 [&](engine::Point p) { return !(p == behind); });
    // Empty when the only exit is the way back.
    return candidates;
}
