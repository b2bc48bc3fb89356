#include "src/screens/arena/arena_layer.h"

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_words.h"

engine::Scene* ArenaLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new ArenaLayer();
    if (!layer->init()) {
        delete layer;
        return scene;
    }
    layer->autorelease();
    scene->addChild(layer, 0);
    return scene;
}

bool ArenaLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = engine::Director::shared()->getWinSizeInPixels();
    engine::LabelTTF* title = GameTools::createWord("Arena", custom_font_size[0]);
    title->setPositionInPixels({size.width / 2, size.height / 2});
    addChild(title);
    return true;
}
