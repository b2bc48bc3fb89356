// The hub's entries into the screens it opens over the map: the town buildings, the hero screens,
// the online functions, the stamina refill and the tutorials. The reward house and the diamond
// shop open here; the other entries are still to be built and only close the wait overlay, so
// that the map stays usable.

#include "engine/base/log.h"
#include "src/core/configuration.h"
#include "src/model/hero.h"
#include "src/save/rq_user_default.h"
#include "src/widgets/level_up_panel.h"
#include "src/core/utility_nodes.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/map_reward_house_layer.h"

namespace {

// One place for every entry that has no screen yet.
void entryNotBuilt(MainMapLayer* hub, const char* entry) {
    Utility::removeWaitLayer(hub);
    engine::log("main map: %s is not available yet", entry);
}

}  // namespace

void MainMapLayer::handleRewardHouse() {
    Utility::removeWaitLayer(this);
    if (MapRewardHouseLayer* house = MapRewardHouseLayer::node()) {
        house->setFatherNode(uiLayer);
        addChild(house, 10, kPopupTag);
    }
}

void MainMapLayer::handleCharge() {
    ChargeLayer::setTouchPriority(-100);
    if (ChargeLayer* shop = ChargeLayer::node()) {
        shop->setFatherNode(uiLayer);
        addChild(shop, 50, kPopupTag);
    }
}

void MainMapLayer::handleEnterArena() { LoadingLayer::fadeTo(LoadingLayer::scene(code(SceneCode::Arena), nullptr)); }

void MainMapLayer::handleTransfer() { entryNotBuilt(this, "the temple"); }
void MainMapLayer::handleMercenaryMarket() { entryNotBuilt(this, "the mercenary market"); }
void MainMapLayer::handleTavernTak() { entryNotBuilt(this, "the tavern"); }
void MainMapLayer::handleShop() { entryNotBuilt(this, "the shop"); }
void MainMapLayer::handleForge() { entryNotBuilt(this, "the forge"); }
void MainMapLayer::handleTower() { entryNotBuilt(this, "the tower"); }
void MainMapLayer::handleOpenTownCondition(engine::Node*, void*) { entryNotBuilt(this, "a building's conditions"); }
void MainMapLayer::handleOpenTowerCondition() { entryNotBuilt(this, "the tower's conditions"); }
void MainMapLayer::handleRoleHead() { entryNotBuilt(this, "the hero information"); }
void MainMapLayer::handleRoleSkill() { entryNotBuilt(this, "the skills"); }
void MainMapLayer::checkCharge() {}
void MainMapLayer::handlePhysical() { entryNotBuilt(this, "the stamina refill"); }
void MainMapLayer::handleVip() { entryNotBuilt(this, "the VIP screen"); }
void MainMapLayer::handleTask() { entryNotBuilt(this, "the task screen"); }
void MainMapLayer::handleTop() { entryNotBuilt(this, "the top list"); }
void MainMapLayer::handleEMail() { entryNotBuilt(this, "the support mail"); }
void MainMapLayer::handleBBS() { entryNotBuilt(this, "the forum"); }
void MainMapLayer::handleNotice() { entryNotBuilt(this, "the notice"); }
void MainMapLayer::handleShare() { entryNotBuilt(this, "sharing"); }
void MainMapLayer::checkShortCutBar() {}
void MainMapLayer::showNewVersionInfo() {}
void MainMapLayer::checkUpdate(bool& opened) { opened = false; }
void MainMapLayer::checkShowNotice(bool& opened) { opened = false; }

// Tutorial overlays are started by the tutorial chain; until it is built no record starts one,
// so no tap of the map is ever blocked by a tutorial that cannot end.
void MainMapLayer::handleTeach() { isTeachStatus = false; }

void MainMapLayer::handleConfirmSkipTeach() {
    RQUserDefault::SaveCounter batch;
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->setTeachRecord(-1);
    if (RQHero* hero = data->getHero()) {
        const std::vector<int> levels = hero->addExp(15);
        if (!levels.empty()) {
            auto* panel = new RQLevelUpPanel(levels, nullptr, false);
            panel->autorelease();
            panel->setEndCallBack(this, &MainMapLayer::refreashHeadInfo);
            addChild(panel, 1000);
        }
    }
    isBackSwallowed = true;
}

void MainMapLayer::handleCancelSkipTeach() { handleUnLock(); }
