#include "src/screens/hub/main_map_layer.h"

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_words.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

engine::Scene* MainMapLayer::scene(int mode) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new MainMapLayer();
    layer->mode_ = mode;
    if (!layer->init()) {
        delete layer;
        return scene;
    }
    layer->autorelease();
    scene->addChild(layer, 0);
    return scene;
}

int MainMapLayer::getEnterLevel() { return RQDataBase::getMinLevel(intLevel) + intSmallLevel; }

bool MainMapLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = engine::Director::shared()->getWinSizeInPixels();
    engine::LabelTTF* title = GameTools::createWord(mode_ == 0 ? "Main map" : "Sea map", custom_font_size[0]);
    title->setPositionInPixels({size.width / 2, size.height / 2});
    addChild(title);
    // A new account may enter the first board.
    RQUserDefault* save = RQUserDefault::sharedUserDefault();
    if (save->getIntegerForKey("playableMapLevel") == 0) save->setIntegerForKey("playableMapLevel", 1);
    schedule(&MainMapLayer::tick);
    return true;
}

void MainMapLayer::tick(float /*dt*/) { RQDataBase::sharedDataBase()->saveHero(); }
