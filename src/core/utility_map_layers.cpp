/*
 * Turns map files into display layers and answers lookups in the map-layer cache; reading, layer
 * building and caching are all reached through presentationLinks(). layerWithFile loads a map,
 * builds its layer, records both in the cache and then deletes the map, so it does not keep the
 * map object beyond the call. The lookups go from map file name to layer name to child tag, so a
 * map has to be recorded before they can find anything in it.
 */
#include "src/core/utility_map_layers.h"

#include "engine/director/director.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/links/presentation_links.h"
#include "src/core/utility_nodes.h"

namespace Utility {

namespace {

// The lowest byte becomes the first component and the highest the fourth: 0x80332211 gives {0x11,
// 0x22, 0x33, 0x80}.
engine::Color4B colorFromBytes(std::uint32_t value) {
    return {static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
            static_cast<unsigned char>((value >> 16) & 0xFF), static_cast<unsigned char>((value >> 24) & 0xFF)};
}

}  // namespace

engine::Layer* layerWithFile(const std::string& mapFile, bool withBackground) {
    const PresentationLinks& links = presentationLinks();
    RQMap* map = links.loadMap(mapFile);
    if (map == nullptr) return nullptr;
    engine::Layer* layer = links.createMapLayer(map);
    if (layer != nullptr) {
        if (withBackground) {
            const engine::Size window = engine::Director::shared()->getWinSize();
            layer->addChild(engine::LayerColor::create(colorFromBytes(links.mapBackgroundColor(map)), window.width, window.height),
                            kMapBackgroundZ);
        }
        // Has to come before deleteMap, because the entry is made from the map object. A failed
        // layer build skips it and so records nothing.
        addMapInfoToCache(map, mapFile, layer);
    }
    // Also reached when no layer was built, so a loaded map is deleted on both paths.
    links.deleteMap(map);
    return layer;
}

void addMapInfoToCache(RQMap* map, const std::string& mapFile, engine::Layer* displayLayer) {
    presentationLinks().addMapLayerData(map, mapFile, displayLayer);
}

engine::Node* getMapLayerWithName(const std::string& mapFile, const std::string& layerName) {
    return presentationLinks().cachedMapLayer(mapFile, layerName);
}

engine::Node* getMapLayerSpriteWithTag(const std::string& mapFile, const std::string& layerName, int tag) {
    engine::Node* layer = getMapLayerWithName(mapFile, layerName);
    return layer ? layer->getChildByTag(tag) : nullptr;
}

engine::Rect getSpriteRectInScreen(const std::string& mapFile, const std::string& layerName, int tag) {
    engine::Node* layer = getMapLayerWithName(mapFile, layerName);
    // The cast gives null for a missing child and for a child that is not a sprite, so one test
    // below covers every failed lookup.
    const auto* sprite = layer ? dynamic_cast<engine::Sprite*>(layer->getChildByTag(tag)) : nullptr;
    if (sprite == nullptr) return {};
    engine::Rect rect = sprite->getTextureRect();
    rect.origin += layer->getPositionInPixels();
    return rect;
}

void setExistSpriteAnchorPoint(engine::Sprite* sprite, engine::Point anchor) { setExistNodeAnchorPoint(sprite, anchor); }

}  // namespace Utility
