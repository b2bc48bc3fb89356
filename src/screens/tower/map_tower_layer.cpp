#include "src/screens/tower/map_tower_layer.h"

#include "engine/scene/scene.h"
#include "src/model/enemy.h"

bool MapTowerLayer::s_autoFight = false;
bool MapTowerLayer::s_fightResult = false;
std::string MapTowerLayer::s_replayVideo;

namespace {

engine::RefPtr<RQEnemy>& replayEnemy() {
    static engine::RefPtr<RQEnemy> enemy;
    return enemy;
}

}  // namespace

engine::Scene* MapTowerLayer::scene(int frameMode) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new MapTowerLayer();
    if (!layer->init()) {
        delete layer;
        return scene;
    }
    layer->frameMode_ = frameMode;
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

void MapTowerLayer::saveReplayData(RQEnemy* enemy, const std::string& video) {
    replayEnemy().reset(enemy);
    s_replayVideo = video;
}

RQEnemy* MapTowerLayer::getReplayEnemy() { return replayEnemy().get(); }
