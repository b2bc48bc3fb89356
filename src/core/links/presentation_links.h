#pragma once

// What core, model and save call of the scripted presentation (src/presentation/). Filled by
// installPresentationLinks() (src/presentation/install_links.h). See links.h for the rule.

#include <cstdint>
#include <string>

#include "src/core/links/stand_in.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

class RQMap;
class RQSprite;

struct PresentationLinks {
    // The caches the application object purges as it ends.
    void (*purgeActionManage)() = StandIn<"PresentationLinks.purgeActionManage">{};
    void (*purgeSharedActionAniCache)() = StandIn<"PresentationLinks.purgeSharedActionAniCache">{};
    void (*purgeSharedActionScriptCache)() = StandIn<"PresentationLinks.purgeSharedActionScriptCache">{};
    void (*purgesharedRQSpriteCache)() = StandIn<"PresentationLinks.purgesharedRQSpriteCache">{};

    // The board-map reader and the map-layer cache. Defaults: no map is read, built or found.
    RQMap* (*loadMap)(const std::string& mapFile) = StandIn<"PresentationLinks.loadMap">{};  // new RQMap; null when unreadable
    void (*deleteMap)(RQMap* map) = StandIn<"PresentationLinks.deleteMap">{};
    engine::Layer* (*createMapLayer)(RQMap* map) = StandIn<"PresentationLinks.createMapLayer">{};  // autoreleased
    // RQMap::getMapBackGroundColor: bytes from the lowest are red, green, blue, alpha.
    std::uint32_t (*mapBackgroundColor)(RQMap* map) = StandIn<"PresentationLinks.mapBackgroundColor">{};
    // Records the map's layer names and tags, the file name and the display layer in the map-layer
    // cache unless the name is cached already (MapLayerData, MapLayerDataCache).
    void (*addMapLayerData)(RQMap* map, const std::string& mapFile, engine::Layer* displayLayer) =
        StandIn<"PresentationLinks.addMapLayerData">{};
    // The child of the cached display layer whose tag the cache recorded for the layer name; null
    // when the map is not cached or has no such layer.
    engine::Node* (*cachedMapLayer)(const std::string& mapFile, const std::string& layerName) =
        StandIn<"PresentationLinks.cachedMapLayer">{};

    // The sprite-file cache (RQSpriteCache, RQSprite). Defaults: no ".sprite" file is found or
    // loaded, and sprite-file sprites are null.
    RQSprite* (*spriteFileByName)(const std::string& fileName) = StandIn<"PresentationLinks.spriteFileByName">{};
    RQSprite* (*loadSpriteFile)(const std::string& fileName) = StandIn<"PresentationLinks.loadSpriteFile">{};  // one reference
    void (*addSpriteFile)(RQSprite* file, const std::string& fileName) = StandIn<"PresentationLinks.addSpriteFile">{};  // retained
    void (*releaseSpriteFile)(RQSprite* file) = StandIn<"PresentationLinks.releaseSpriteFile">{};
    engine::Sprite* (*createSpriteWithName)(RQSprite* file, const std::string& spriteName) =
        StandIn<"PresentationLinks.createSpriteWithName">{};

    // Plays a named animation file on the node (RQActionAniCache::addActionAniWithFile, then
    // runAnimationBy), as the blessed equipment icons do. Default: nothing plays.
    void (*runAnimationFile)(const std::string& file, engine::Node* node) = StandIn<"PresentationLinks.runAnimationFile">{};
};

PresentationLinks& presentationLinks();
