/*
 * Shows the outcome of a tower fight and leads back to the tower map. A loss draws two lines with
 * a tip between them; a win draws the layout and the summed gold and experience. Both ways on end
 * in openTowerMap, at once or after the level-up panels.
 */
#include "src/battle/tower_result_layer.h"

#include "engine/director/director.h"
#include "src/battle/battle_scene_exits.h"
#include "src/model/enemy.h"
#include "src/save/rq_data_base.h"
#include "src/screens/tower/map_tower_layer.h"

void TowerResultLayer::createDetailUI(int y) {
    if (!getWin()) {
        const engine::Size w = engine::Director::shared()->getWinSizeInPixels();
        const float cx = w.width / 2;
        // The cast drops the half pixel of an odd height: 645 gives 372.5, so 372, with lines at
        // 337 and 427 and the tip at 392.
        const float yl = static_cast<float>(static_cast<int>(w.height / 2 + 50));
        addPicture("UIImages/line-big.png", {cx, yl - 35});
        addPicture("UIImages/line-big.png", {cx, yl + 55});
        secondLabel_ = addLossText(lossTipKey_, {cx, yl + 55 - 35}, 10001);
        return;
    }
    drawWinLayout();
    if (fightEnemies_.empty()) return;
    int gold = 0;
    for (RQEnemy* enemy : fightEnemies_) {
        gold += enemy->getGold();
        expTotal_ += enemy->getExp();
    }
    addFigures(gold, expTotal_, y);
}

void TowerResultLayer::continueAfterResult(engine::Node* parent) {
    // This screen is gone by the time the last chained panel closes: the way on needs nothing of it.
    if (!showPendingLevelUp(parent, false, [] { TowerResultLayer::openTowerMap(); })) enterNextScenen();
}

void TowerResultLayer::enterNextScenen() { openTowerMap(); }

void TowerResultLayer::openTowerMap() {
    BattleSceneExits::replaceInFade(MapTowerLayer::scene(RQDataBase::sharedDataBase()->getTowerCurSceneId()));
}
