/*
 * Distributes the presentation's services over four link tables: one call fills the core's late
 * links and display links, the other gives the model services and the save data the same animation
 * runner. The map functions work in sequence: a loaded map supplies its layer and colour,
 * addMapLayerData records the display under the map file's name, and cachedMapLayer searches that
 * record later. The two calls touch different tables and do not depend on each other's order.
 */
#include "src/presentation/presentation_links.h"

#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "src/core/display_links.h"
#include "src/core/late_links.h"
#include "src/model/model_services.h"
#include "src/presentation/map_layer_data.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_map.h"
#include "src/presentation/rq_sprite.h"
#include "src/save/save_data_links.h"

namespace {

// Returns null if the property list cannot be read. Otherwise the caller owns the map and must end
// it with deleteMap.
RQMap* loadMap(const std::string& mapFile) {
    const engine::Dictionary* file =
        engine::plist::dictionaryWithContentsOfFile(engine::FileUtils::getInstance().fullPathFromRelativePath(mapFile));
    if (!file) return nullptr;
    auto* map = new RQMap();
    map->initRQMap(file);
    return map;
}

void runAnimationFile(const std::string& file, engine::Node* node) {
    // Tested first, so that a call without a node neither loads nor caches the file.
    if (!node) return;
    if (RQActionAni* animation = RQActionAniCache::sharedActionAniCache()->addActionAniWithFile(file)) {
        animation->runAnimationBy(node);
    }
}

// The channels lie from red in bits 0 to 7 up to alpha in bits 24 to 31: opaque red is 0xFF0000FF.
// Each one is widened before its shift so that a large alpha does not run into the sign bit of an
// int. Needs a map that is not null.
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
    // If the name's present record has a layer that is still running, that record stays and the
    // new one is freed by the release below.
    MapLayerDataCache::sharedMapLayerDataCache()->addOrRenewMapLayerData(data, mapFile);
    data->release();
}

engine::Node* cachedMapLayer(const std::string& mapFile, const std::string& layerName) {
    // The name must be the exact string given to addMapLayerData, as it is the key of the record.
    const MapLayerData* data = MapLayerDataCache::sharedMapLayerDataCache()->MapLayerDataByName(mapFile);
    return data ? data->layerWithName(layerName) : nullptr;
}

}  // namespace

void linkPresentationServicesIntoCore() {
    LateLinks& links = lateLinks();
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

    DisplayLinks& display = displayLinks();
    display.spriteFileByName = [](const std::string& name) { return RQSpriteCache::sharedRQSpriteCache()->RQSpriteByName(name); };
    display.loadSpriteFile = [](const std::string& name) { return new RQSprite(name); };
    display.addSpriteFile = [](RQSprite* file, const std::string& name) {
        RQSpriteCache::sharedRQSpriteCache()->addRQSprite(file, name);
    };
    display.releaseSpriteFile = [](RQSprite* file) { file->release(); };
    display.createSpriteWithName = [](RQSprite* file, const std::string& spriteName) {
        return file->createSpriteWithName(spriteName);
    };
}

// Needs no cache to exist beforehand: the runner fetches the shared animation cache when it is
// called.
void linkPresentationServicesIntoGameData() {
    ModelServices::shared().runActionAnimation = &runAnimationFile;
    SaveDataLinks::shared().runAnimationFile = &runAnimationFile;
}
