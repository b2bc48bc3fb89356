#include "src/battle/tower_result_layer.h"

#include "engine/director/director.h"
#include "src/battle/battle_scene_exits.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/widgets/level_up_panel.h"

TowerResultLayer* TowerResultLayer::create() {
    auto* screen = new TowerResultLayer();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

void TowerResultLayer::createDetailUI(int y) {
    if (!getWin()) {
        const engine::Size w = engine::Director::shared()->getWinSizeInPixels();
        const float cx = w.width / 2;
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

void TowerResultLayer::handleBack() {
    engine::RefPtr<TowerResultLayer> hold(this);
    engine::Node* parent = getParent();
    removeFromParent(true);
    continueAfterResult(parent);
}

void TowerResultLayer::continueAfterResult(engine::Node* parent) {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    const std::vector<int> report = getWin() && hero ? hero->addExp(0) : std::vector<int>{};
    if (report.empty() || !parent) {
        enterNextScenen();
        return;
    }
    // This screen is gone by the time the last chained panel closes: the chain's end is bound to
    // the battle layer, which holds the panels, and the way on needs nothing of this screen.
    auto* panel = new RQLevelUpPanel(report, nullptr, false);
    panel->autorelease();
    panel->setEndCallBack(parent, [] { TowerResultLayer::openTowerMap(); });
    parent->addChild(panel, 1000, RQLevelUpPanel::kTag);
}

void TowerResultLayer::enterNextScenen() { openTowerMap(); }

void TowerResultLayer::openTowerMap() {
    BattleSceneExits::replaceInFade(MapTowerLayer::scene(RQDataBase::sharedDataBase()->getTowerCurSceneId()));
}
