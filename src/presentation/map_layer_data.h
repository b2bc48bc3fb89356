#pragma once

// MapLayerData: the layer names and tags of a map display layer, with the layer itself, so that a
// later caller can find a layer of that display by map name and layer name. MapLayerDataCache is
// the process-wide dictionary of these records; it lives until the process ends.
//
// A record holds its display layer with a reference, so a lookup never follows a layer that its
// screen has already destroyed.

#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"

class RQMap;

class MapLayerData : public engine::Ref {
public:
    // Copies the map's layer names and tags; the caller holds the one reference.
    explicit MapLayerData(const RQMap& map);

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    const std::vector<std::string>& getLayerNames() const { return layerNames_; }
    const std::vector<int>& getLayerTags() const { return layerTags_; }
    engine::Layer* getLayer() const { return layer_.get(); }
    void setLayer(engine::Layer* layer) { layer_.reset(layer); }

    // The display layer's child of the layer name's tag; null when there is no such layer.
    engine::Node* layerWithName(const std::string& layerName) const;

private:
    std::string name_;
    std::vector<std::string> layerNames_;
    std::vector<int> layerTags_;
    engine::RefPtr<engine::Layer> layer_;
};

class MapLayerDataCache {
public:
    static MapLayerDataCache* sharedMapLayerDataCache();

    MapLayerData* MapLayerDataByName(const std::string& name) const;  // null when absent
    // Stores and retains the record when the name is free; a taken name keeps its record.
    void addMapLayerData(MapLayerData* data, const std::string& name);
    // Stores the record under the name, replacing one whose display layer has left the stage (its
    // screen is gone); a record whose layer is still shown stays. Returns the record kept.
    MapLayerData* addOrRenewMapLayerData(MapLayerData* data, const std::string& name);
    void removeAll();

private:
    MapLayerDataCache();
    ~MapLayerDataCache();
    MapLayerDataCache(const MapLayerDataCache&) = delete;
    MapLayerDataCache& operator=(const MapLayerDataCache&) = delete;

    static MapLayerDataCache* s_shared;
    engine::Dictionary* records_;  // retained
};
