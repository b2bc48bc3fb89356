/*
 * Tests building a display layer from a board map and finding layers and sprites in the cache
 * afterwards. The code under test reaches the map reader and the cache through presentationLinks,
 * which the fixture fills with the small functions below. They share a global cache and a counter
 * of deleted maps, both reset around each test. Building a layer fills the cache, so the lookups
 * only find something after layerWithFile has run.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/links/links.h"
#include "src/core/utility_map_layers.h"
#include "tests/support/engine_harness.h"

namespace {

// A stand-in for the board-map reader and the map-layer cache: a "map" is a name, its display
// layer holds one layer (tag 5, named "road") with a sprite tagged 2.
struct FakeMap {
    std::string file;
};
// The reference keeps a layer alive while its entry stands, whatever the test does with its own
// pointer.
struct CacheEntry {
    engine::RefPtr<engine::Layer> layer;
};
std::map<std::string, CacheEntry> cache;
int mapsDeleted = 0;

// An RQMap pointer serves only as a handle here; what it points to is a FakeMap. It must go back
// through deleteMap, which casts it to the real type before deleting.
RQMap* loadMap(const std::string& file) {
    if (file == "missing.map") return nullptr;
    return reinterpret_cast<RQMap*>(new FakeMap{file});
}
void deleteMap(RQMap* map) {
    ++mapsDeleted;
    delete reinterpret_cast<FakeMap*>(map);
}
engine::Layer* createMapLayer(RQMap*) {
    engine::Layer* display = engine::Layer::createUnsized();
    engine::Layer* road = engine::Layer::createUnsized();
    road->setPosition(30, 40);
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect({1, 2, 64, 32});
    road->addChild(sprite, 0, 2);
    display->addChild(road, 0, 5);
    return display;
}
// The bytes from high to low are opacity, blue, green and red: 0x80, 0x30, 0x20, 0x10.
std::uint32_t backgroundColor(RQMap*) { return 0x80302010u; }
// emplace leaves an existing entry alone, so the first layer cached for a file stays.
void addMapLayerData(RQMap*, const std::string& file, engine::Layer* layer) { cache.emplace(file, CacheEntry{layer}); }
engine::Node* cachedMapLayer(const std::string& file, const std::string& layerName) {
    auto found = cache.find(file);
    if (found == cache.end() || layerName != "road") return nullptr;
    return found->second.layer->getChildByTag(5);
}

class MapLayers : public ::testing::Test {
protected:
    void SetUp() override {
        presentationLinks().loadMap = loadMap;
        presentationLinks().deleteMap = deleteMap;
        presentationLinks().createMapLayer = createMapLayer;
        presentationLinks().mapBackgroundColor = backgroundColor;
        presentationLinks().addMapLayerData = addMapLayerData;
        presentationLinks().cachedMapLayer = cachedMapLayer;
        mapsDeleted = 0;
    }
    void TearDown() override {
        // The cached layers are released here, while the harness still exists.
        cache.clear();
        clearLinks();
    }
    rqtest::EngineHarness harness_;
};

TEST_F(MapLayers, ALayerFromAMapFileIsCachedOnce) {
    engine::RefPtr<engine::Layer> first(Utility::layerWithFile("1-1.map", true));
    ASSERT_NE(first.get(), nullptr);
    // The map is needed only while the layer is built and is deleted before the call returns.
    EXPECT_EQ(mapsDeleted, 1);
    auto* background = dynamic_cast<engine::LayerColor*>(first->getChildren().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getZOrder(), Utility::kMapBackgroundZ);
    EXPECT_EQ(background->getColor(), (engine::Color3B{0x10, 0x20, 0x30}));
    EXPECT_EQ(background->getOpacity(), 0x80);
    EXPECT_EQ(background->getContentSize(), (engine::Size{960, 640}));

    // A second call builds a new layer and does not hand out the cached one. The lookup below
    // still finds the road of the first.
    engine::RefPtr<engine::Layer> second(Utility::layerWithFile("1-1.map", false));
    ASSERT_NE(second.get(), nullptr);
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 1u);  // no background
    EXPECT_EQ(Utility::getMapLayerWithName("1-1.map", "road"), first->getChildByTag(5));
    EXPECT_EQ(Utility::layerWithFile("missing.map", true), nullptr);
}

TEST_F(MapLayers, LookupsInTheCache) {
    engine::RefPtr<engine::Layer> layer(Utility::layerWithFile("3-2.map", false));
    EXPECT_NE(Utility::getMapLayerSpriteWithTag("3-2.map", "road", 2), nullptr);
    EXPECT_EQ(Utility::getMapLayerSpriteWithTag("3-2.map", "road", 9), nullptr);
    EXPECT_EQ(Utility::getMapLayerSpriteWithTag("3-2.map", "sea", 2), nullptr);
    EXPECT_EQ(Utility::getMapLayerWithName("9-9.map", "road"), nullptr);
    // The road's position 30, 40 plus the origin 1, 2 of the sprite's texture rectangle gives 31,
    // 42. The size is that rectangle's too.
    EXPECT_EQ(Utility::getSpriteRectInScreen("3-2.map", "road", 2), (engine::Rect{31, 42, 64, 32}));
    // A sprite that is not found gives an empty rectangle.
    EXPECT_EQ(Utility::getSpriteRectInScreen("3-2.map", "road", 9), (engine::Rect{}));
}

TEST_F(MapLayers, WithoutTheMapReaderNothingIsBuilt) {
    // Takes away what SetUp has linked, so both calls must cope with unset links and return null.
    clearLinks();
    EXPECT_EQ(Utility::layerWithFile("1-1.map", true), nullptr);
    EXPECT_EQ(Utility::getMapLayerWithName("1-1.map", "road"), nullptr);
}

TEST_F(MapLayers, SpriteAnchorChangeKeepsTheSpriteInPlace) {
    engine::RefPtr<engine::Sprite> sprite(engine::Sprite::create());
    sprite->setTextureRect({0, 0, 100, 40});
    sprite->setPosition(200, 100);
    sprite->setAnchorPoint({0.5f, 0.5f});
    // Moving the anchor from the middle to the corner takes half the size off the position: 200 -
    // 50 = 150 and 100 - 20 = 80.
    Utility::setExistSpriteAnchorPoint(sprite.get(), {0, 0});
    EXPECT_EQ(sprite->getPosition(), (engine::Point{150, 80}));
}

}  // namespace
