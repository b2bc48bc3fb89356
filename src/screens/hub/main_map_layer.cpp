#include "src/screens/hub/main_map_layer.h"

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_words.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/screen_factory.h"

engine::Scene* MainMapLayer::scene(int mode) {
    return sceneHolding(createScreen<MainMapLayer>([mode](MainMapLayer* layer) { layer->mode_ = mode; }));
}

int MainMapLayer::getEnterLevel() { return RQDataBase::getMinLevel(intLevel) + intSmallLevel; }

bool MainMapLayer::init() {
    if (!engine::Layer::init()) return false;
    addCentredTitle(this, mode_ == 0 ? "Main map" : "Sea map");
    // A new account may enter the first board.
    RQUserDefault* save = RQUserDefault::sharedUserDefault();
    if (save->getIntegerForKey("playableMapLevel") == 0) save->setIntegerForKey("playableMapLevel", 1);
    schedule(&MainMapLayer::tick);
    return true;
}

void MainMapLayer::tick(float /*dt*/) { RQDataBase::sharedDataBase()->saveHero(); }
