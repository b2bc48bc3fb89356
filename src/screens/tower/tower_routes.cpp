#include "src/screens/tower/tower_routes.h"

#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/scene.h"
#include "src/battle/battle_layer.h"
#include "src/core/links/front_screen_links.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/loading_scene_code.h"
#include "src/screens/tower/map_tower_layer.h"

namespace tower {

namespace {

constexpr int kBattleBackground = 11;
constexpr int kTowerBattle = 3;

}  // namespace

void replaceThroughLoading(int code) {
    if (engine::Scene* next = frontScreenLinks().loadingScene(code, nullptr)) {
        engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, next));
    }
}

engine::Scene* towerLoadingDestination(int code) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    switch (static_cast<LoadingSceneCode>(code)) {
        case LoadingSceneCode::TowerEntry:
        case LoadingSceneCode::TowerFromBattle:
            return MapTowerLayer::scene(data->getTowerContinueStatus() ? data->getTowerCurSceneId() : 0);
        case LoadingSceneCode::TowerNextFloor: return towerFloorBattleScene();
        case LoadingSceneCode::TowerFastFightReplay: return towerReplayBattleScene();
        default: return nullptr;
    }
}

engine::Scene* towerFloorBattleScene() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    if (!hero) return nullptr;
    engine::RefPtr<RQEnemy> enemy = engine::adopt(data->getEnemyFromTower(data->getTowerCurFloor() + 1));
    if (!enemy) {
        {
            RQUserDefault::SaveCounter batch;
            data->saveTowerCurSceneId(3);
        }
        return MapTowerLayer::scene(3);
    }
    engine::Scene* scene = engine::Scene::create();
    // Simulates the whole fight and applies its result to the save before anything is shown.
    if (BattleLayer* battle = BattleLayer::layerWithRoles({hero}, {enemy.get()}, true, kBattleBackground, kTowerBattle, true)) {
        scene->addChild(battle);
    }
    return scene;
}

engine::Scene* towerReplayBattleScene() {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    RQEnemy* enemy = MapTowerLayer::getReplayEnemy();
    if (!hero || !enemy) return nullptr;
    BattleLayer* battle = BattleLayer::create();
    if (!battle) return nullptr;
    BattleLayer::setIntRetrunScene(kTowerBattle);
    battle->background = kBattleBackground;
    battle->sVideo = MapTowerLayer::getReplayVideo();
    battle->bolWin = MapTowerLayer::getFightResult();
    BattleLayer::setIsPlayVideo(true);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(battle);
    // playVideo takes over one reference of each role.
    hero->retain();
    enemy->retain();
    battle->playVideo(hero, enemy);
    return scene;
}

}  // namespace tower
