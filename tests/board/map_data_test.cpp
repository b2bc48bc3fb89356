// The board's map record: the event table, event types, the next-point rule, pixel positions,
// the map names and who holds the way-point list.
#include <gtest/gtest.h>

#include "engine/base/array.h"
#include "src/board/chess_board.h"
#include "src/board/map_data.h"
#include "src/core/shared_constants.h"
#include "src/presentation/rq_map.h"
#include "tests/board/board_test_support.h"

namespace {

using board_test::BoardTest;
using engine::Point;

// Adds a way point at the end of the list. The order of the calls is the order of the search,
// which counts when two way points share a square.
MapWalkWayObject* wayPoint(engine::Array* list, Point at, int eventId, std::vector<Point> next) {
    MapWalkWayObject* way = MapWalkWayObject::create();
    way->curPoint = at;
    way->eventId = eventId;
    way->nextPoints = std::move(next);
    list->addObject(way);
    return way;
}

class MapDataTest : public BoardTest {
protected:
    // The builder is local and fills the fixture's vector, so the events outlive it. The record
    // gets a pointer to that vector and does not own the events. The sizes belong together: 10
    // rows of 48 pixels make the height of 480.
    void SetUp() override {
        BoardTest::SetUp();
        MapEvent builder(sBoardEventFile, events);
        data = std::make_unique<MapData>();
        data->eventTable = &events;
        data->cellWidth = 64;
        data->cellHeight = 48;
        data->rowCount = 10;
        data->mapHeight = 480;
    }
    // The events are deleted here because nothing else owns them. Resetting the record does no
    // harm in the test that has already let it go.
    void TearDown() override {
        for (MapEventData* e : events) delete e;
        data.reset();
        BoardTest::TearDown();
    }

    std::vector<MapEventData*> events;
    std::unique_ptr<MapData> data;
};

TEST_F(MapDataTest, TheEventTableHoldsTheSeventeenBuiltInEventsInKeyTextOrder) {
    // Keys sort as text, so "10" to "16" come between "1" and "2". An event's id is therefore not
    // its index: index 2 holds id 10, and a lookup must compare ids.
    const std::vector<int> order = {0, 1, 10, 11, 12, 13, 14, 15, 16, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(events.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(events[i]->id, order[i]) << i;
        EXPECT_EQ(events[i]->event_type, order[i]) << i;
    }
}

TEST_F(MapDataTest, EventTypesOfWayPointsAndOfPointsWithoutOne) {
    engine::Array* list = engine::Array::create();
    wayPoint(list, {1, 1}, 7, {});
    wayPoint(list, {2, 1}, -1, {});
    wayPoint(list, {3, 1}, 17, {});
    wayPoint(list, {4, 1}, 18, {});
    data->setWayPoints(list);
    struct Case {
        Point point;
        int type;
        const char* what;
    } cases[] = {{{1, 1}, 7, "money square"},
                 {{9, 9}, -1, "not a way point"},
                 {{2, 1}, -1, "used up"},
                 {{3, 1}, -1, "id 17 has no entry"},
                 {{4, 1}, -1, "id 18 has no entry"}};
    for (const Case& c : cases) EXPECT_EQ(data->getEventType(c.point), c.type) << c.what;
    data->eventTable = nullptr;
    EXPECT_EQ(data->getEventType({1, 1}), -1) << "no table";
}

TEST_F(MapDataTest, TheNextPointRuleLeavesOutTheWayBackByTheDirection) {
    engine::Array* list = engine::Array::create();
    wayPoint(list, {5, 5}, 0, {});                                // skipped: no next points
    wayPoint(list, {5, 5}, 0, {{5, 6}, {4, 5}, {6, 5}});          // the fork
    wayPoint(list, {7, 7}, 0, {{7, 8}});                          // only the way back
    data->setWayPoints(list);
    data->curPoint = {5, 5};
    data->prePoint = {-1, -1};
    EXPECT_EQ(data->getNextPoint(-1), (std::vector<Point>{{5, 6}, {4, 5}, {6, 5}})) << "no previous point: all";
    data->prePoint = {5, 6};
    // What lies behind follows from the direction: moving up into (5, 5) means coming from (5, 6),
    // so that point is left out.
    EXPECT_EQ(data->getNextPoint(1), (std::vector<Point>{{4, 5}, {6, 5}})) << "moved up: the point below is behind";
    // The direction counts, not the stored previous point.
    EXPECT_EQ(data->getNextPoint(4), (std::vector<Point>{{5, 6}, {6, 5}}));
    EXPECT_EQ(data->getNextPoint(0), (std::vector<Point>{{5, 6}, {4, 5}, {6, 5}}));
    data->curPoint = {7, 7};
    EXPECT_TRUE(data->getNextPoint(1).empty()) << "only the way back ends the walk";
    data->curPoint = {9, 9};
    EXPECT_TRUE(data->getNextPoint(1).empty()) << "not a way point";
}

TEST_F(MapDataTest, PixelPositionsCountRowsFromTheTop) {
    // The position is the centre of the cell. For column 0 and row 0, x is 32, half of 64, and y
    // is 480 - 24 = 456. For column 2 and row 9, x is 2 * 64 + 32 = 160 and y is 480 - 9 * 48 - 24
    // = 24.
    EXPECT_EQ(data->getPositionInMap({0, 0}), Point(32, 456));
    EXPECT_EQ(data->getPositionInMap({2, 9}), Point(160, 24));
}

TEST_F(MapDataTest, TheBoardListsTheFortySixMapsByFlatLevel) {
    // The list is static and may hold names from an earlier read, so it is emptied to make the
    // count that of this read alone.
    ChessBoard::vMapName.clear();
    ChessBoard::readMapConfig("ChessBoardRes/mapConfig.plist");
    ASSERT_EQ(ChessBoard::vMapName.size(), 46u);
    EXPECT_EQ(ChessBoard::vMapName[0], "1-1.map");
    EXPECT_EQ(ChessBoard::vMapName[1], "1-2.map");
    // The index is the flat level and can't be worked out from the name: 2-2.map comes directly
    // after 1-2.map.
    EXPECT_EQ(ChessBoard::vMapName[2], "2-2.map");
    EXPECT_EQ(ChessBoard::vMapName[45], "17-1.map");
}

// The record keeps the map's way points alive after the map is gone, and lets them go with it.
TEST_F(MapDataTest, TheRecordHoldsTheWayPointsOfADeletedMap) {
    auto* map = new RQMap("ChessBoardRes/map/1-1.map");
    // The extra reference keeps the array alive, so that its count can still be read after both
    // the map and the record have let go.
    engine::RefPtr<engine::Array> watch(map->getMapWalkWayData());
    ASSERT_TRUE(watch);
    const unsigned before = watch->retainCount();
    data->setWayPoints(map->getMapWalkWayData());
    delete map;
    EXPECT_EQ(watch->retainCount(), before);  // the map's reference went, the record's came
    EXPECT_EQ(data->wayPointCount(), 29u);
    data.reset();
    // The count at the start covers the map and the watch. It rises by one when the record takes
    // the list, falls back when the map is deleted, and ends one lower without the record.
    EXPECT_EQ(watch->retainCount(), before - 1);
}

}  // namespace
