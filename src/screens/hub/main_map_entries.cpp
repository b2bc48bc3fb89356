// The hub's entries into the screens it opens over the map: the town buildings, the hero screens,
// the online functions, the stamina refill and the tutorials. Each opener builds its screen at a
// fixed z and tag, hands it the node whose money display it refreshes and the hub's callback for
// its end, and removes the tapping layer's wait overlay where the screen does not do so itself.

#include <cstdint>
#include <string>

#include "engine/base/bind_member.h"
#include "engine/base/log.h"
#include "src/core/configuration.h"
#include "src/model/hero.h"
#include "src/save/rq_user_default.h"
#include "src/widgets/level_up_panel.h"
#include "src/core/utility_nodes.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/core/shared_constants.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/utility_words.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/hero/transfer_layer.h"
#include "src/screens/hero/vip_layer.h"
#include "src/screens/hub/physical_layer.h"
#include "src/screens/hub/task_layer.h"
#include "src/screens/tower/map_tower_entry_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/screens/town/map_reward_house_layer.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/notice_panel.h"

namespace {

// The kinds the land map hands to the closed-building box.
constexpr int kTownKindMercenaryMarket = 9;
constexpr int kTownKindTavern = 10;
constexpr int kTownKindForge = 12;
constexpr int kTowerOpeningLevel = 22;
// The game's forum, opened in the browser from the shortcut bar.
constexpr const char* kForumAddress = "http://bbs.rqgame.example/";

// A screen a tutorial step leads to could not be built (the player has been told its file is
// damaged): the tutorial waits, its record kept, so that the hub answers again; it starts over
// from that record the next time the hub opens.
void tutorialWaitsFor(const char* screen) {
    if (!isTeachStatus) return;
    engine::log("main map: %s cannot open; the tutorial waits for the next visit", screen);
    isTeachStatus = false;
}

}  // namespace

void MainMapLayer::handleForge() {
    Utility::removeWaitLayer(this);
    if (MapForgeLayer* forge = MapForgeLayer::create()) {
        forge->setFatherNode(this);
        addChild(forge, 10, kPopupTag);
    } else {
        tutorialWaitsFor("the forge");
    }
}

void MainMapLayer::handleShop() {
    Utility::removeWaitLayer(this);
    if (MapShopLayer* shop = MapShopLayer::create()) {
        shop->setFatherNode(uiLayer);
        shop->setDiscount(isDiscount ? 0.7f : 1.0f);
        shop->setCloseCallback(this, &MainMapLayer::closeShop_callBack);
        addChild(shop, 10, kPopupTag);
    } else {
        tutorialWaitsFor("the shop");
    }
}

// The tavern removes the wait overlay itself once its task list is shown.
void MainMapLayer::handleTavernTak() {
    if (MapTavernTaskLayer* tavern = MapTavernTaskLayer::create()) {
        tavern->setFatherNode(uiLayer);
        tavern->setMainMapLayer(this);
        tavern->setCloseCallback(this, &MainMapLayer::handleColseTask);
        addChild(tavern, 10, kPopupTag);
    } else {
        tutorialWaitsFor("the tavern");
    }
}

void MainMapLayer::handleMercenaryMarket() {
    Utility::removeWaitLayer(this);
    if (MapMercenaryMarketLayer* market = MapMercenaryMarketLayer::create()) {
        market->setFatherNode(uiLayer);
        market->setCloseCallback(this, &MainMapLayer::closeMercenary_callBack);
        addChild(market, 10, kPopupTag);
    } else {
        tutorialWaitsFor("the market");
    }
}

void MainMapLayer::handleRewardHouse() {
    Utility::removeWaitLayer(this);
    if (MapRewardHouseLayer* house = MapRewardHouseLayer::node()) {
        house->setFatherNode(uiLayer);
        addChild(house, 10, kPopupTag);
    }
}

void MainMapLayer::handleTask() {
    if (TaskLayer* tasks = TaskLayer::create()) {
        tasks->setFatherNode(uiLayer);
        tasks->setMainMapLayer(this);
        tasks->setCloseCallback(this, &MainMapLayer::handleColseTask);
        addChild(tasks, 10, kPopupTag);
        GameTools::playSysSoundEffect("task_open.mp3");
    }
}

void MainMapLayer::handleCharge() {
    ChargeLayer::setTouchPriority(-100);
    if (ChargeLayer* shop = ChargeLayer::node()) {
        shop->setFatherNode(uiLayer);
        shop->setCloseCallback(this, &MainMapLayer::showCompletedTask);
        addChild(shop, 50, kPopupTag);
    }
}

void MainMapLayer::handlePhysical() {
    if (PhysicalLayer* refill = PhysicalLayer::create()) addChild(refill, 10, kPopupTag);
    checkPhysical();
}

void MainMapLayer::handleTower() {
    Utility::removeWaitLayer(this);
    if (MapTowerEntryLayer* tower = MapTowerEntryLayer::create()) addChild(tower, 10, kPopupTag);
}

void MainMapLayer::handleOpenTownCondition(engine::Node*, void* data) {
    const auto kind = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    const char* key = kind == kTownKindForge              ? "forge_condition"
                      : kind == kTownKindTavern           ? "inn_condition"
                      : kind == kTownKindMercenaryMarket ? "mer_mark_condition"
                                                          : nullptr;
    const std::string text = key ? Utility::getWordWithFile("MapSceneWord.plist", key) : std::string();
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 250, 1, this, ConfirmLayer::Callback(), false,
                                                            engine::TextAlignment::Left)) {
        addChild(box, 10000, kPopupTag);
    }
}

void MainMapLayer::handleOpenTowerCondition() {
    std::string text = Utility::getWordWithFile("TowerWord.plist", "condition");
    if (const std::size_t at = text.find('@'); at != std::string::npos) {
        text.replace(at, 1, std::to_string(kTowerOpeningLevel));
    }
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 250, 1, this, ConfirmLayer::Callback(), false,
                                                            engine::TextAlignment::Left)) {
        addChild(box, 10000, kPopupTag);
    }
}

void MainMapLayer::handleRoleHead() {
    Utility::removeWaitLayer(this);
    RoleInfoLayer* info = RoleInfoLayer::sharedRoleInfoLayer();
    if (info == nullptr) tutorialWaitsFor("the hero screen");
    if (!info || info->getParent()) return;
    info->setFatherNode(uiLayer);
    info->setCloseCallback(this, engine::bindMember(this, &MainMapLayer::closeRoleInfo_callBack));
    addChild(info, 50, kPopupTag);
}

void MainMapLayer::handleRoleSkill() {
    Utility::removeWaitLayer(this);
    if (RoleSkillLayer* skills = RoleSkillLayer::create()) {
        skills->setFatherNode(uiLayer);
        skills->setCloseCallback(this, engine::bindMember(this, &MainMapLayer::closeRoleSkill_callBack));
        addChild(skills, 10, kPopupTag);
    } else {
        tutorialWaitsFor("the skills screen");
    }
}

void MainMapLayer::handleTransfer() {
    if (TransferLayer* temple = TransferLayer::create()) {
        temple->setFatherNode(uiLayer);
        temple->setEndSelectorHandler(this, engine::bindMember(this, &MainMapLayer::refreashHeadInfo));
        addChild(temple, 52, kPopupTag);
    }
}

// Without a server account the VIP screen has nothing to show: the arena makes the account.
void MainMapLayer::handleVip() {
    if (RQUserDefault::getIntegerForKey("user_id") < 1) {
        offerArenaAccount();
        return;
    }
    if (VIPLayer* vip = VIPLayer::create()) {
        vip->setFatherNode(this);
        addChild(vip, 40, kVipTag);
    }
    checkVip();
}

void MainMapLayer::closeShop_callBack() {
    if (uiLayer) GameTools::refreshMoney(uiLayer);
    refreashHeadInfo();
    handleTeach();
}

void MainMapLayer::closeMercenary_callBack() {
    if (uiLayer) GameTools::refreshMoney(uiLayer);
    refreashHeadInfo();
    if (isTeachStatus) {
        RQDataBase::sharedDataBase()->setTeachRecord(9);
        handleTeach();
    }
}

void MainMapLayer::closeRoleSkill_callBack() { handleTeach(); }
void MainMapLayer::closeRoleInfo_callBack() { handleTeach(); }

std::string MainMapLayer::readNotice() {
    const Record record(sServerListKey[2], false);
    return record.getStringForKey("notice");
}

void MainMapLayer::handleNotice() {
    std::string text = readNotice();
    if (text.empty()) text = "无";
    if (!isOpenNotice) text = Utility::getWordWithFile("customWord.plist", "notice");
    if (RQNoticePanel* box = RQNoticePanel::NoticeLayerWithCallFunc(text, 1, this, RQNoticePanel::Callback(), false, 760, 550)) {
        addChild(box, 10000, RQNoticePanel::kTag);
    }
    checkNotice();
}

void MainMapLayer::checkShowNotice(bool& opened) {
    opened = isShowNotice;
    if (!opened) return;
    isShowNotice = false;
    handleNotice();
    isBackSwallowed = true;
}

void MainMapLayer::handleEMail() {
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("MapSceneWord.plist", "SendEmail"),
                                                            500, 200, 0, this, &MainMapLayer::sendEMail, false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, 20000, kPopupTag);
    }
}

void MainMapLayer::sendEMail() {
    const std::string name = RQDataBase::sharedDataBase()->readHeroName();
    AdrMiddle::sendMail(name.c_str());
}

void MainMapLayer::handleBBS() {
    AdrMiddle::openUrl(kForumAddress);
    checkBBS();
}

// Sharing is not part of this client; the button is shown only while the server turns it on.
void MainMapLayer::handleShare() {}
