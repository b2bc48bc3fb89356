/*
 * Turns the loading hub's tower codes into scenes, drawing on the run state in the save and the
 * replay slot of MapTowerLayer. A code goes out through replaceThroughLoading, and the hub asks
 * towerLoadingDestination for the scene to show. The two battle builders differ in effect: the
 * floor fight changes the save, while the replay only reads stored results.
 */
#include "src/screens/tower/tower_routes.h"

#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/scene.h"
#include "src/battle/battle_layer.h"
#include "src/screens/front/loading_layer.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/tower/map_tower_layer.h"

namespace tower {

namespace {

// The two battle factories take these numbers in opposite order, and both are plain ints, so a
// mix-up would still compile.
constexpr int kBattleBackground = 11;
constexpr int kTowerBattle = 3;

}  // namespace


void replaceThroughLoading(int code) { LoadingLayer::goTo(code); }

engine::Scene* towerLoadingDestination(int code) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    switch (static_cast<SceneCode>(code)) {
        case SceneCode::TowerEntry:
        case SceneCode::TowerReturn:
            // A saved frame counts only while a run is open; otherwise the tower starts at frame
            // 0.
            return MapTowerLayer::scene(data->getTowerContinueStatus() ? data->getTowerCurSceneId() : 0);
        case SceneCode::TowerNextFloor: return towerFloorBattleScene();
        case SceneCode::TowerReplay: return towerReplayBattleScene();
        default: return nullptr;
    }
}

engine::Scene* towerFloorBattleScene() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    if (!hero) return nullptr;
    // The adopted reference is released when this function returns. The fight is for the floor
    // after the current one: with floor 7 done, floor 8 is looked up.
    engine::RefPtr<RQEnemy> enemy = engine::adopt(data->getEnemyFromTower(data->getTowerCurFloor() + 1));
    if (!enemy) {
        {
            // The inner block ends the batch before the tower scene is built.
            RQUserDefault::SaveCounter batch;
            data->saveTowerCurSceneId(3);
        }
        return MapTowerLayer::scene(3);
    }
    // Simulates the whole fight and applies its result to the save before the playback starts.
    return BattleLayer::sceneWithRoles({hero}, {enemy.get()}, true, kBattleBackground, kTowerBattle);
}

engine::Scene* towerReplayBattleScene() {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    RQEnemy* enemy = MapTowerLayer::getReplayEnemy();
    // Tested before the references are taken, so an early return leaves both counts as they were.
    if (!hero || !enemy) return nullptr;
    // The replay takes over one reference of each role.
    hero->retain();
    enemy->retain();
    return BattleLayer::sceneWithVideo(hero, enemy, MapTowerLayer::getReplayVideo(), MapTowerLayer::getFightResult(),
                                       kTowerBattle, kBattleBackground);
}

}  // namespace tower
