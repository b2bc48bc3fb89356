// The end of a tower run (the reward, the level-up it allows, cleanData), the payments and shops
// of the tower scene, and the hero screens it opens.

#include <vector>

#include "src/core/game_tools_money.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/tower_rules.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/level_up_panel.h"

// Settles a finished run and handles payments. The gathered experience is credited to the hero
// first, cleanData() then resets and saves the run, and a PrizeLayer only displays the amount.
// Confirming it leads to the level-up check and then back to the main map; a run with no
// experience skips straight there. Purchases go through handleEnoughPrice(), which either spends
// and calls back or offers the shop.
void MapTowerLayer::handleShowGetExpFrame() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    // Must be read before cleanData(), which sets the stored value to 0.
    const int gathered = data->getTowerCurExp();
    if (gathered == 0) {
        cleanData();
        handleReturnMainMap();
        return;
    }
    RQHero* hero = data->getHero();
    // A hero at tower::kNoRewardLevel or above gets 0 however much was gathered; below it, 500
    // gathered gives 500. The popup appears in both cases.
    const int granted = hero && hero->getLevel() < tower::kNoRewardLevel ? gathered : 0;
    if (hero) hero->setExp(hero->getExp() + granted);
    cleanData();
    if (PrizeLayer* popup = PrizeLayer::layerWidthPrize({st_prize{10, 1, granted, ""}})) {
        popup->setEndCallBack(this, &MapTowerLayer::handleConfrimGetExpFrame);
        addChild(popup, 10);
    }
}

// The experience was already added with setExp(), so addExp(0) adds nothing more and only reports
// the level-ups it leads to. An empty list, which a missing hero also gives, goes directly to the
// map.
void MapTowerLayer::handleConfrimGetExpFrame() {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    const std::vector<int> levelUp = hero ? hero->addExp(0) : std::vector<int>{};
    if (levelUp.empty()) {
        handleReturnMainMap();
        return;
    }
    auto* panel = new RQLevelUpPanel(levelUp, nullptr, false);
    panel->autorelease();
    panel->setEndCallBack(this, &MapTowerLayer::handleReturnMainMap);
    addChild(panel, 10);
}

void MapTowerLayer::cleanData() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    // Lives until the function returns, so the hero's save at the bottom belongs to the same batch
    // as the run's values.
    RQUserDefault::SaveCounter batch;
    data->saveTowerCurExp(0);
    data->saveTowerContinueStatus(false);
    data->saveTowerIsBuyAutoFight(false);
    sIsAutoFight = false;
    data->saveTowerIsBuyFastFight(false);
    data->saveTowerFightFailTimes(0);
    // Ending a run lowers the stored count by one, for example from 3 to 2.
    data->saveEnterTowerTimes(data->getEnterTowerTimes() - 1);
    // The experience just granted is saved with the run's end: without it a stop before the
    // hero's next save would lose the reward of a run already recorded as finished.
    if (RQHero* hero = data->getHero()) {
        hero->isChanged = true;
        data->saveHero();
    }
}

// The price is taken before the callback runs, and a failed spend never reaches the callback. The
// money display is refreshed last, so it shows the state after both. A kind other than 0 or 1
// spends nothing.
void MapTowerLayer::handleEnoughPrice(int kind, int price, MapTowerLayer* target, void (MapTowerLayer::*callback)()) {
    if (kind == 0) {
        if (GameTools::spendDiamond(price)) {
            if (target && callback) (target->*callback)();
        } else {
            handleNotEnoughDia();
        }
    } else if (kind == 1) {
        if (GameTools::spendGold(price)) {
            if (target && callback) (target->*callback)();
        } else {
            handleNotEnoughGold();
        }
    }
    GameTools::refreshMoney(this);
}

// Confirming opens the shop; the purchase that failed is not repeated afterwards, so the player
// has to start it again.
void MapTowerLayer::handleNotEnoughGold() {
    showConfirm(Utility::getWordWithFile("customWord.plist", "no_gold"), &MapTowerLayer::handleCharge, true);
}

void MapTowerLayer::handleNotEnoughDia() {
    showConfirm(Utility::getWordWithFile("customWord.plist", "no_dia"), &MapTowerLayer::handleCharge, true);
}

void MapTowerLayer::handleCharge() {
    // Set before the shop is created, so that it is in force from the start; -100 puts the shop
    // ahead of this layer's priority 0.
    ChargeLayer::setTouchPriority(-100);
    ChargeLayer* shop = ChargeLayer::node();
    if (!shop) return;
    addChild(shop, 10, kChargeTag);
    shop->setFatherNode(this);
}

void MapTowerLayer::handleRoleHead() {
    RoleInfoLayer* screen = RoleInfoLayer::sharedRoleInfoLayer();
    // This screen is one shared instance, so a parent means it is already on display and must not
    // be added twice.
    if (!screen || screen->getParent()) return;
    addChild(screen, 10);
    screen->setFatherNode(this);
}

void MapTowerLayer::handleRoleSkill() {
    RoleSkillLayer* screen = RoleSkillLayer::create();
    if (!screen) return;
    addChild(screen, 10);
    screen->setFatherNode(this);
}
