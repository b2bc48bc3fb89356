// ".map" files: grid and colour, way points in key order with their derived points and counts,
// the layers and the display layer with its placement.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/presentation/rq_map.h"
#include "src/presentation/rq_sprite.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

class MapFiles : public rqtest::PresentationTest {};

TEST_F(MapFiles, ReadsTheGridTheColourAndTheLayers) {
    RQMap map("ChessBoardRes/map/board.map");
    EXPECT_EQ(map.getMapName(), "Test board");
    EXPECT_EQ(map.getGridWidth(), 64);
    EXPECT_EQ(map.getGridHeight(), 64);
    EXPECT_EQ(map.getGridWCount(), 15);
    EXPECT_EQ(map.getGridHCount(), 10);
    EXPECT_EQ(map.getMapWidth(), 960);
    EXPECT_EQ(map.getMapHeight(), 640);
    EXPECT_EQ(map.getMapBackGroundColor(), (engine::Color4B{255, 128, 0, 255}));
    EXPECT_EQ(map.getMapLayerName(), (std::vector<std::string>{"ground", "deco", "way"}));
    EXPECT_EQ(map.getMapLayerTag(), (std::vector<int>{0, 1, 2}));
    // A sprite file named by several entries is listed once; layers off the list are not read.
    EXPECT_EQ(map.getSpriteFileNames(), (std::vector<std::string>{"deco", "fx"}));
    EXPECT_NE(RQSpriteCache::sharedRQSpriteCache()->RQSpriteByName("deco"), nullptr);
    EXPECT_EQ(RQSpriteCache::sharedRQSpriteCache()->RQSpriteByName("unlisted"), nullptr);

    RQMap colours("ChessBoardRes/map/two_points.map");
    EXPECT_EQ(colours.getMapBackGroundColor(), (engine::Color4B{0, 255, 0, 1}));  // 256 and -1 keep their low 8 bits
}

TEST_F(MapFiles, WayPointsGiveTheStartTheLastBossItsPredecessorAndTheCounts) {
    srand48(7);
    RQMap map("ChessBoardRes/map/board.map");
    engine::Array* points = map.getMapWalkWayData();
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->count(), 7u);
    // Keys p1, p10, p2, p3, ...: p10 comes second.
    EXPECT_EQ(points->objectAs<MapWalkWayObject>(1)->tag, 202);
    EXPECT_EQ(points->objectAs<MapWalkWayObject>(3)->nextPoints, (std::vector<engine::Point>{{2, 0}, {4, 0}}));
    EXPECT_EQ(map.getBossCount(), 3);  // two of id 11 and one of id 2
    EXPECT_EQ(map.getBoxCount(), 2);
    EXPECT_EQ(map.getLastBossPos(), engine::Point(2, 0));  // the later id 11
    EXPECT_EQ(map.getLastBossPrePos(), engine::Point(1, 0));  // the first that leads to it
    // Two start candidates, drawn with lrand48 modulo 2.
    srand48(7);
    const engine::Point expected = lrand48() % 2 == 0 ? engine::Point(0, 0) : engine::Point(4, 0);
    EXPECT_EQ(map.getStartPos(), expected);
}

TEST_F(MapFiles, TwoWayPointsOrFewerGiveNoWay) {
    RQMap map("ChessBoardRes/map/two_points.map");
    EXPECT_EQ(map.getMapWalkWayData(), nullptr);
    EXPECT_EQ(map.getStartPos(), engine::Point());
    EXPECT_EQ(map.getLastBossPos(), engine::Point());
    EXPECT_EQ(map.getBossCount(), 0);
    EXPECT_EQ(map.getBoxCount(), 0);
}

TEST_F(MapFiles, WithoutALastBossThePredecessorIsTheFirstPointLeadingToTheOrigin) {
    using rqtest::Dict;
    using rqtest::List;
    auto walk = [](const char* cur, const char* event, List next) {
        return Dict{{"curPoint", cur}, {"eventId", event}, {"nextPoint", next}};
    };
    RQMap map;
    const long before = lrand48();
    srand48(before);
    map.initRQMap(rqtest::makeDictionary(
        {{"walkWay", Dict{{"a", walk("{3,3}", "2", {"{4,4}"})}, {"b", walk("{5,5}", "0", {"{0,0}"})}, {"c", walk("{6,6}", "8", {})}}}}));
    EXPECT_EQ(map.getLastBossPos(), engine::Point());
    EXPECT_EQ(map.getLastBossPrePos(), engine::Point(5, 5));
    EXPECT_EQ(map.getStartPos(), engine::Point());
    const long next = lrand48();
    srand48(before);
    EXPECT_EQ(next, lrand48());  // no start was drawn
}

TEST_F(MapFiles, TheDisplayLayerPlacesSpritesFromTheTopLeftWithTheirOffset) {
    RQMap map("ChessBoardRes/map/board.map");
    rqtest::LogCapture log;
    engine::Layer* layer = map.createLayer();
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    engine::Node* ground = layer->getChildByTag(0);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getZOrder(), 0);
    EXPECT_EQ(layer->getChildByTag(2)->getZOrder(), 2);
    EXPECT_EQ(ground->getContentSize(), engine::Size());  // plain, unsized layers

    // "pos" {100,40} with the sprite's offset (30, 12) on a 640-pixel-high map.
    engine::Node* one = ground->getChildByTag(5);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getZOrder(), 2);
    EXPECT_EQ(one->getPositionInPixels(), engine::Point(130, 588));
    // The multi-piece sprite takes no offset; the entry of a file that cannot be read makes nothing.
    engine::Node* deco = layer->getChildByTag(1);
    EXPECT_EQ(deco->getChildByTag(6)->getPositionInPixels(), engine::Point(10, 630));
    EXPECT_EQ(deco->getChildByTag(7), nullptr);
    EXPECT_EQ(layer->getChildByTag(2)->getChildByTag(201)->getPositionInPixels(), engine::Point(94, 564));
    EXPECT_EQ(layer->getChildByTag(2)->getChildByTag(202)->getPositionInPixels(), engine::Point(128, 576));
}

TEST_F(MapFiles, SizesBeyondTheIntRangeAreClamped) {
    RQMap map;
    map.initRQMap(rqtest::makeDictionary({{"mapInfo", rqtest::Dict{{"gridInfo", "{100000,1e12,100000,-5}"}}}}));
    EXPECT_EQ(map.getGridHeight(), 2147483647);
    EXPECT_EQ(map.getMapWidth(), 2147483647);
    EXPECT_EQ(map.getMapHeight(), -2147483647 - 1);
    EXPECT_TRUE(map.getMapLayerName().size() == 1 && map.getMapLayerName()[0].empty());
    map.createLayer();
}

}  // namespace
