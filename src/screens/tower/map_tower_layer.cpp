#include "src/screens/tower/map_tower_layer.h"

#include "src/screens/front/screen_factory.h"

engine::Scene* MapTowerLayer::scene(int mode) {
    return sceneHolding(createScreen<MapTowerLayer>([mode](MapTowerLayer* layer) { layer->mode_ = mode; }));
}

RQEnemy* MapTowerLayer::getReplayEnemy() { return nullptr; }
std::string MapTowerLayer::getReplayVideo() { return ""; }
bool MapTowerLayer::getFightResult() { return false; }

bool MapTowerLayer::init() {
    if (!engine::Layer::init()) return false;
    addCentredTitle(this, "Tower");
    return true;
}
