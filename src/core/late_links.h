#pragma once

// Services of later subsystems that the core calls but must not link (the link runs one way:
// later subsystems build on the core). Whoever links the whole game fills these in once at start,
// before the first native initialisation; tests fill in what they exercise. An empty slot is
// skipped, or gives the fallback its comment names.

#include <string>

#include <cstdint>

namespace engine {
class Dictionary;
class Layer;
class Node;
class Scene;
}  // namespace engine

class RQMap;

struct LateLinks {
    // The first scene of the launch: PlayFakeScreen::scene. Empty: no scene is run.
    engine::Scene* (*firstScene)() = nullptr;

    // The application object's purge sequence, in this order (WordCache is the core's own and is
    // purged between the sprite cache and the shop lists).
    void (*purgeSharedDataBase)() = nullptr;            // RQDataBase::purgeSharedDataBase
    void (*purgeActionManage)() = nullptr;              // RQActionManage::purgeActionManage
    void (*purgeSharedActionAniCache)() = nullptr;      // RQActionAniCache::purgeSharedActionAniCache
    void (*purgeSharedActionScriptCache)() = nullptr;   // RQActionScriptCache::purgeSharedActionScriptCache
    void (*purgesharedRQSpriteCache)() = nullptr;       // RQSpriteCache::purgesharedRQSpriteCache
    void (*deleteShopLists)() = nullptr;                // MapShopLayer::deleteLists

    // The Java bridge's native side (AdrMiddle).
    void (*buyFailed)() = nullptr;                                     // AdrMiddle::buyFailed
    void (*buySucceed)(int productTag, int diamonds) = nullptr;        // AdrMiddle::buySucceed
    void (*setDeviceInfo)(const char* deviceId, const char* mac) = nullptr;  // AdrMiddle::setDeviceInfo

    // RQDataBase::getMaxLevel: the map number of a flat level. Empty: every level is on the land map.
    int (*mapNumberOfLevel)(int flatLevel) = nullptr;

    // RQDataBase::JsonParse: a JSON resource file as an autoreleased dictionary of texts (empty or
    // partly filled when the file is missing or broken). Empty: JSON word lists read as "".
    engine::Dictionary* (*jsonParse)(const std::string& resourcePath) = nullptr;

    // RQUserDefault::getXMLFilePath: the save store's work file as last opened. Empty: writable
    // path + sCurRecordFile + "_tmp", which is what the store opens for the current account.
    std::string (*saveStoreWorkFilePath)() = nullptr;

    // The board-map reader and the map-layer cache. Empty: map layers are neither built nor found.
    RQMap* (*loadMap)(const std::string& mapFile) = nullptr;  // new RQMap(file); null when unreadable
    void (*deleteMap)(RQMap* map) = nullptr;                  // delete map
    engine::Layer* (*createMapLayer)(RQMap* map) = nullptr;   // RQMap::createLayer (autoreleased)
    // RQMap::getMapBackGroundColor: bytes from the lowest are red, green, blue, alpha.
    std::uint32_t (*mapBackgroundColor)(RQMap* map) = nullptr;
    // Records the map's layer names and tags, the file name and the display layer in the
    // map-layer cache unless the name is cached already (MapLayerData, MapLayerDataCache).
    void (*addMapLayerData)(RQMap* map, const std::string& mapFile, engine::Layer* displayLayer) = nullptr;
    // The child of the cached display layer whose tag the cache recorded for the layer name; null
    // when the map is not cached or has no such layer.
    engine::Node* (*cachedMapLayer)(const std::string& mapFile, const std::string& layerName) = nullptr;

    // A new autoreleased WaitingLayer. Empty: no wait overlay is added.
    engine::Node* (*createWaitingLayer)() = nullptr;
};

// The one set of links of the process.
LateLinks& lateLinks();
