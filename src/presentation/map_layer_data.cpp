/*
 * Finds the layers of a map display through names and tags copied from the map, so the map is
 * needed only while a record is constructed. The two lists run in parallel: the index of a name
 * gives the tag that picks the child of the held display layer. The cache files the records by
 * name and decides whether a newer one may take a used name.
 */
#include "src/presentation/map_layer_data.h"

#include "src/presentation/rq_map.h"

MapLayerData::MapLayerData(const RQMap& map) : layerNames_(map.getMapLayerName()), layerTags_(map.getMapLayerTag()) {}

engine::Node* MapLayerData::layerWithName(const std::string& layerName) const {
    if (!layer_) return nullptr;
    // Stops at the end of the shorter list; of two equal names the first one counts.
    for (std::size_t i = 0; i < layerNames_.size() && i < layerTags_.size(); ++i) {
        if (layerNames_[i] == layerName) return layer_->getChildByTag(layerTags_[i]);
    }
    return nullptr;
}

MapLayerDataCache* MapLayerDataCache::s_shared = nullptr;

MapLayerDataCache* MapLayerDataCache::sharedMapLayerDataCache() {
    // Never freed: the cache lives as long as the process. Reachable through s_shared to the end.
    if (!s_shared) s_shared = new MapLayerDataCache();
    return s_shared;
}

MapLayerDataCache::MapLayerDataCache() : records_(engine::Dictionary::create()) { records_->retain(); }

MapLayerDataCache::~MapLayerDataCache() { records_->release(); }

MapLayerData* MapLayerDataCache::MapLayerDataByName(const std::string& name) const {
    return records_->objectAs<MapLayerData>(name);
}

void MapLayerDataCache::addMapLayerData(MapLayerData* data, const std::string& name) {
    if (data) records_->addObjectIfAbsent(name, data);
}

MapLayerData* MapLayerDataCache::addOrRenewMapLayerData(MapLayerData* data, const std::string& name) {
    MapLayerData* existing = MapLayerDataByName(name);
    if (existing && existing->getLayer() && existing->getLayer()->isRunning()) return existing;
    if (data) records_->setObject(name, data);
    // Null data replaces nothing, so the old record, if there is one, is what remains.
    return data ? data : existing;
}

void MapLayerDataCache::removeAll() { records_->removeAllObjects(); }
