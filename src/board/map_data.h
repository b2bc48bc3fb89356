#pragma once

// The dice board's record of the level being played: the grid, the way points a token walks,
// the points that matter (start, last boss, where the token is and came from, the side road),
// and the lookups walking rests on. Grid points are (column, row) with whole values, row 0 at the
// top; pixel positions on the map layer start at its bottom-left corner.

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Array;
}
class MapWalkWayObject;

// One board event id with the event type the board dispatches on.
struct MapEventData {
    int id = 0;
    int event_type = 0;
};

// The event state of one way point of the current level; eventId -1 once used up.
struct EventData {
    engine::Point point;
    int tag = 0;
    int eventId = 0;
};

// Fills the board's event table from the game data's built-in board events, one entry per event
// in ascending key text order ("0", "1", "10", ... "16", "2", ... "9"). The path is not read.
class MapEvent {
public:
    MapEvent(const std::string& path, std::vector<MapEventData*>& events);
};

class MapData {
public:
    // Empty name, every point (0, 0), the window size in pixels read now.
    MapData();
    virtual ~MapData();
    MapData(const MapData&) = delete;
    MapData& operator=(const MapData&) = delete;

    // Takes the way-point list with a reference of its own, given back when the record goes; the
    // map that read the list releases its own reference when it is deleted.
    void setWayPoints(engine::Array* wayPoints);
    engine::Array* getWayPoints() const { return wayPoints_; }
    std::size_t wayPointCount() const;
    MapWalkWayObject* wayPointAt(std::size_t index) const;
    // The first way point at the grid point; null when there is none.
    MapWalkWayObject* getWayPoint(engine::Point point) const;

    // Pixel position of a grid point's centre on the map layer.
    engine::Point getPositionInMap(engine::Point point) const;
    // Index of the first way point at the point, or -1.
    int getMapDataIndex(engine::Point point) const;
    // Event type of the first way point at the point; -1 when there is none, its event is used
    // up, or no table entry has its event id.
    int getEventType(engine::Point point) const;
    // The candidate next grid points from the current point, walking in the direction (-1 when
    // the token is being placed); a new list the caller owns.
    std::vector<engine::Point> getNextPoint(int direction) const;

    std::string name;
    engine::Point startPoint;
    int cellWidth = 0;
    int cellHeight = 0;
    int columnCount = 0;
    int rowCount = 0;
    int mapWidth = 0;   // pixels
    int mapHeight = 0;  // pixels
    const std::vector<MapEventData*>* eventTable = nullptr;  // the board's, not owned
    engine::Size windowSize;                                  // pixels
    engine::Point curPoint;
    engine::Point lastBossPoint;
    engine::Point lastBossPrePoint;
    engine::Point prePoint;
    engine::Point sideRoadPoint;
    int bossCount = 0;
    int boxCount = 0;

private:
    engine::Array* wayPoints_ = nullptr;  // retained
};
