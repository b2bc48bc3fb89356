/*
 * Simulates an arena fight in one call, then swaps the running scene for one that holds the result
 * popup. The win flag goes from the battle to the save database and on to the popup.
 */
#include "src/screens/arena/arena_fight.h"

#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/scene.h"
#include "src/battle/battle_layer.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_result_layer.h"

bool fightArenaRival(RQHero* rival) {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    engine::RefPtr<BattleLayer> battle(BattleLayer::create());
    if (!battle || !hero || !rival) {
        // battle() is not reached on this path, so the reference taken from the caller is given
        // back here.
        if (rival) rival->release();
        return false;
    }
    BattleLayer::setIntRetrunScene(1);
    battle->viewFlag = false;
    battle->battle(hero, rival);
    RQDataBase::sharedDataBase()->setLastFightResult(battle->bolWin);
    return battle->bolWin;
}

void playArenaFight(RQHero* rival) {
    const bool won = fightArenaRival(rival);
    engine::Scene* scene = engine::Scene::create();
    {
        // The inner block ends the batch before the scene is replaced.
        RQUserDefault::SaveCounter batch;
        if (ArenaResultLayer* result = ArenaResultLayer::create()) {
            scene->addChild(result, 50);
            result->showResult(won);
        }
    }
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, scene));
}
