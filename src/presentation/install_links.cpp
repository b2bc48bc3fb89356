/*
 * Binds the map reader, the presentation caches and the animation runner to the function slots
 * that core code calls. A map goes from loadMap through the layer and colour slots to deleteMap;
 * addMapLayerData copies the names and tags it needs, so cachedMapLayer still answers after the
 * map is deleted. The functions keep no state of their own: what they share lives in the
 * process-wide caches.
 */
#include "src/presentation/install_links.h"

#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "src/core/links/presentation_links.h"
#include "src/presentation/map_layer_data.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_map.h"
#include "src/presentation/rq_sprite.h"

namespace {

// The map is a plain heap object that the caller owns and gives back through the deleteMap slot. A
// file that cannot be read gives null before a map is allocated.
RQMap* loadMap(const std::string& mapFile) {
    const engine::Dictionary* file =
        engine::plist::dictionaryWithContentsOfFile(engine::FileUtils::getInstance().fullPathFromRelativePath(mapFile));
    if (!file) return nullptr;
    auto* map = new RQMap();
    map->initRQMap(file);
    return map;
}

void runAnimationFile(const std::string& file, engine::Node* node) {
    if (!node) return;
    if (RQActionAni* animation = RQActionAniCache::sharedActionAniCache()->addActionAniWithFile(file)) {
        animation->runAnimationBy(node);
    }
}

// Packs red into the lowest byte and alpha into the highest: r 1, g 2, b 3, a 4 become 0x04030201.
// The map must not be null.
std::uint32_t backgroundColour(RQMap* map) {
    const engine::Color4B colour = map->getMapBackGroundColor();
    return static_cast<std::uint32_t>(colour.r) | static_cast<std::uint32_t>(colour.g) << 8 |
           static_cast<std::uint32_t>(colour.b) << 16 | static_cast<std::uint32_t>(colour.a) << 24;
}

void addMapLayerData(RQMap* map, const std::string& mapFile, engine::Layer* displayLayer) {
    if (!map) return;
    auto* data = new MapLayerData(*map);
    data->setName(mapFile);
    data->setLayer(displayLayer);
    MapLayerDataCache::sharedMapLayerDataCache()->addOrRenewMapLayerData(data, mapFile);
    // Drops the creator's reference. If the cache stored the record, the cache now keeps it alive;
    // if it kept an older record whose layer is still shown, this one is freed here.
    data->release();
}

engine::Node* cachedMapLayer(const std::string& mapFile, const std::string& layerName) {
    const MapLayerData* data = MapLayerDataCache::sharedMapLayerDataCache()->MapLayerDataByName(mapFile);
    return data ? data->layerWithName(layerName) : nullptr;
}

}  // namespace

void installPresentationLinks() {
    PresentationLinks& links = presentationLinks();
    links.purgeActionManage = &RQActionManage::purgeActionManage;
    links.purgeSharedActionAniCache = &RQActionAniCache::purgeSharedActionAniCache;
    links.purgeSharedActionScriptCache = &RQActionScriptCache::purgeSharedActionScriptCache;
    links.purgesharedRQSpriteCache = &RQSpriteCache::purgesharedRQSpriteCache;
    links.loadMap = &loadMap;
    links.deleteMap = [](RQMap* map) { delete map; };
    links.createMapLayer = [](RQMap* map) { return map ? map->createLayer() : nullptr; };
    links.mapBackgroundColor = &backgroundColour;
    links.addMapLayerData = &addMapLayerData;
    links.cachedMapLayer = &cachedMapLayer;
    links.spriteFileByName = [](const std::string& name) { return RQSpriteCache::sharedRQSpriteCache()->RQSpriteByName(name); };
    links.loadSpriteFile = [](const std::string& name) { return new RQSprite(name); };
    links.addSpriteFile = [](RQSprite* file, const std::string& name) {
        RQSpriteCache::sharedRQSpriteCache()->addRQSprite(file, name);
    };
    links.releaseSpriteFile = [](RQSprite* file) { file->release(); };
    links.createSpriteWithName = [](RQSprite* file, const std::string& spriteName) {
        return file->createSpriteWithName(spriteName);
    };
    links.runAnimationFile = &runAnimationFile;
}
