#include "src/screens/tower/map_tower_layer.h"

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_words.h"

engine::Scene* MapTowerLayer::scene(int mode) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new MapTowerLayer();
    layer->mode_ = mode;
    if (!layer->init()) {
        delete layer;
        return scene;
    }
    layer->autorelease();
    scene->addChild(layer, 0);
    return scene;
}

RQEnemy* MapTowerLayer::getReplayEnemy() { return nullptr; }
std::string MapTowerLayer::getReplayVideo() { return ""; }
bool MapTowerLayer::getFightResult() { return false; }

bool MapTowerLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = engine::Director::shared()->getWinSizeInPixels();
    engine::LabelTTF* title = GameTools::createWord("Tower", custom_font_size[0]);
    title->setPositionInPixels({size.width / 2, size.height / 2});
    addChild(title);
    return true;
}
