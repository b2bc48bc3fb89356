// The map-layer records, and the core's map-layer helpers working through the linked services.

#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/links/links.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_map_layers.h"
#include "src/presentation/map_layer_data.h"
#include "src/presentation/rq_map.h"
#include "src/presentation/rq_sprite.h"
#include "src/link_whole_game.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

// Checks how map-layer records are stored in the shared cache and how layers and sprites built
// from files are found again by name. The Utility helpers work through links, so the constructor
// connects the whole game before a test body runs and the destructor clears the links again. That
// destructor runs before the base fixture's, which empties the caches, so no test starts with
// another's records. Some tests fill the cache directly, others let layerWithFile do it and then
// look up the result.
class MapLayerRecords : public rqtest::PresentationTest {
protected:
    MapLayerRecords() { linkWholeGame(); }
    ~MapLayerRecords() override { clearLinks(); }

    MapLayerDataCache* cache = MapLayerDataCache::sharedMapLayerDataCache();
};

TEST_F(MapLayerRecords, RecordTheLayersInOrderAndKeepTheFirstUnderAName) {
    RQMap map;
    map.initRQMap(rqtest::makeDictionary({{"mapInfo", rqtest::Dict{{"layerNameArray", "ground,trees,fx"}}}}));
    auto* first = new MapLayerData(map);
    EXPECT_EQ(first->getLayerNames(), (std::vector<std::string>{"ground", "trees", "fx"}));
    // A layer's tag is its position in the comma-separated layerNameArray, so "ground,trees,fx"
    // gives 0, 1 and 2.
    EXPECT_EQ(first->getLayerTags(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(first->getName(), "");
    EXPECT_EQ(first->getLayer(), nullptr);

    EXPECT_EQ(cache, MapLayerDataCache::sharedMapLayerDataCache());
    EXPECT_EQ(cache->MapLayerDataByName("m"), nullptr);
    cache->addMapLayerData(first, "m");
    auto* second = new MapLayerData(map);
    cache->addMapLayerData(second, "m");
    EXPECT_EQ(cache->MapLayerDataByName("m"), first);
    // Emptying the cache frees the name, so the record refused a moment ago is accepted when it is
    // added again below. The test keeps its own references to both records until the releases at
    // the end.
    cache->removeAll();
    EXPECT_EQ(cache->MapLayerDataByName("m"), nullptr);
    cache->addMapLayerData(second, "m");
    EXPECT_EQ(cache->MapLayerDataByName("m"), second);
    first->release();
    second->release();
}

TEST_F(MapLayerRecords, LayoutsBuiltFromMapFilesAreFoundByLayerName) {
    engine::Layer* layer = Utility::layerWithFile("ChessBoardRes/map/board.map", true);
    ASSERT_NE(layer, nullptr);
    stage()->addChild(layer);
    // Looking up "way" must give the very node that sits under tag 2 of the built layout, not a
    // copy.
    EXPECT_EQ(Utility::getMapLayerWithName("ChessBoardRes/map/board.map", "way"), layer->getChildByTag(2));
    EXPECT_NE(Utility::getMapLayerSpriteWithTag("ChessBoardRes/map/board.map", "way", 201), nullptr);
    EXPECT_EQ(Utility::getMapLayerWithName("ChessBoardRes/map/board.map", "sky"), nullptr);
    EXPECT_EQ(Utility::layerWithFile("ChessBoardRes/map/missing.map", false), nullptr);

    // While the first build is shown, a second build keeps the first record.
    engine::Layer* again = Utility::layerWithFile("ChessBoardRes/map/board.map", false);
    EXPECT_EQ(Utility::getMapLayerWithName("ChessBoardRes/map/board.map", "way"), layer->getChildByTag(2));
    (void)again;
}

// A record holds its layer, so a screen that is gone leaves nothing dangling, and the next build
// of the same layout takes over the record.
TEST_F(MapLayerRecords, ARecordOutlivingItsScreenIsRenewedByTheNextBuild) {
    engine::Layer* layer = Utility::layerWithFile("ChessBoardRes/map/board.map", false);
    stage()->addChild(layer);
    // Kept as a bare pointer for the comparison after the layout has left the stage; it stays
    // valid only because the record holds the layer.
    engine::Node* oldWay = layer->getChildByTag(2);
    layer->removeFromParent();
    harness_.step(0);
    EXPECT_EQ(Utility::getMapLayerWithName("ChessBoardRes/map/board.map", "way"), oldWay);  // still a live node

    engine::Layer* rebuilt = Utility::layerWithFile("ChessBoardRes/map/board.map", false);
    stage()->addChild(rebuilt);
    // Here the old layout is off the stage, so the name moves to the rebuilt one; in the test
    // before, the first layout was still shown and kept it.
    EXPECT_EQ(Utility::getMapLayerWithName("ChessBoardRes/map/board.map", "way"), rebuilt->getChildByTag(2));
}

}  // namespace

namespace {

TEST_F(MapLayerRecords, SpriteFileSpritesComeFromTheLinkedCache) {
    engine::Sprite* one = Utility::spriteWithSpriteFile("deco.sprite", "one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getPositionInPixels(), engine::Point());  // left at the origin
    RQSprite* cached = RQSpriteCache::sharedRQSpriteCache()->RQSpriteByName("deco.sprite");
    ASSERT_NE(cached, nullptr);
    // A count of 1 shows that the sprite built above keeps no reference to the cached file entry.
    EXPECT_EQ(cached->retainCount(), 1u);  // the cache's reference only
    EXPECT_EQ(Utility::spriteWithSpriteFile("deco.sprite", "two")->getChildrenCount(), 2u);
    // The second request reuses the entry already loaded, so the pointer is unchanged.
    EXPECT_EQ(RQSpriteCache::sharedRQSpriteCache()->RQSpriteByName("deco.sprite"), cached);
    EXPECT_EQ(Utility::spriteWithSpriteFile("deco.sprite", "nothing"), nullptr);
}

}  // namespace
