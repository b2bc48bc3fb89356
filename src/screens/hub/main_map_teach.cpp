// The hub's tutorials: the tutorial record ("teach_index") names the one the hub starts next, and
// each step is the end callback of the overlay, reward popup or level-up panel before it. The base
// tutorial runs arena (0), first reward (5), shop (1), equipment (2), skills (3) and gift (4), and
// ends on the first level's prompt frame; the tavern (6), market (7, then the party, 9) and forge
// (8) tutorials start when their building opens. A new hero on a device that finished the base
// tutorial once may skip it all for a fixed reward.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_money.h"
#include "src/core/utility_nodes.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/screens/tower/teach_tmp_layer.h"
#include "src/screens/town/adr_middle.h"
#include "src/widgets/level_up_panel.h"

namespace {

using Step = void (MainMapLayer::*)();

// What each tutorial record starts: its first overlay and the step its end leads to.
struct Tutorial {
    const char* script;
    Step next;
};
const Tutorial kTutorials[] = {
    {"teach_arena_1.plist", &MainMapLayer::enterTeachScene},
    {"teach_shop_1.plist", &MainMapLayer::handleShop},
    {"teach_equ_1.plist", &MainMapLayer::hightLightRoleHead},
    {"teach_skill_1.plist", &MainMapLayer::handleRoleSkill},
    {"teach_gift_1.plist", &MainMapLayer::getGiftAfterSkillTeach},
    {"teach_first_reward_1.plist", &MainMapLayer::getRewardAfterArenaTeach},
    {"task/teach_task_1.plist", &MainMapLayer::handleGetRewardBeforTaskTeach},
    {"mercenary/teach_mercenary_1.plist", &MainMapLayer::handleGetRewardBeforeMercenaryTeach},
    {"cast/teach_cast_1.plist", &MainMapLayer::handleGetRewardBeforeCastTeach},
    {"mercenary/teach_team_enter1.plist", &MainMapLayer::handleRoleHead},
};
constexpr int kTutorialCount = static_cast<int>(sizeof kTutorials / sizeof kTutorials[0]);

constexpr int kRewardZ = 10000;
constexpr int kLevelUpZ = 1000;
constexpr int kRoleHeadOverlayZ = 100;
constexpr int kSkipRewardZ = 123457;
constexpr int kHeadPictureTag = 10;
// The prompt kind of the first level's flag: the base tutorial ends on it.
constexpr int kFirstLevelPrompt = 21;

// The skip's reward: 368 gold, items 0, 4 and 5, and one plain piece of equipment.
constexpr int kSkipExperience = 15;
constexpr int kSkipGold = 368;
struct ItemGift {
    int id, count;
};
constexpr ItemGift kSkipItems[] = {{0, 3}, {4, 10}, {5, 10}};
constexpr int kPrizeCurrency = 10, kPrizeItem = 11, kPrizeEquipment = 12;

void* dataOf(int value) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(value)); }

RQHero* currentHero() { return RQDataBase::sharedDataBase()->getHero(); }

// What a hub step points at: a building of the map (by its child tag on the map picture) or a
// part of the hero frame (by tag path from the frame).
struct HubTarget {
    const char* script;
    int building;
    const char* framePath;
};
constexpr HubTarget kHubTargets[] = {
    {"teach_arena_2.plist", 5, nullptr},
    {"teach_shop_1.plist", 3, nullptr},
    {"task/teach_task_1.plist", 1, nullptr},
    {"mercenary/teach_mercenary_1.plist", 2, nullptr},
    {"cast/teach_cast_1.plist", 4, nullptr},
    {"teach_equ_2.plist", 0, "10"},
    {"mercenary/teach_team_enter1.plist", 0, "10"},
    {"teach_skill_1.plist", 0, "3,0"},
};

engine::Node* hubTarget(MainMapLayer* hub, const std::string& script) {
    for (const HubTarget& target : kHubTargets) {
        if (script != target.script) continue;
        if (target.framePath == nullptr) {
            return hub->getMapSprite() ? hub->getMapSprite()->getChildByTag(target.building) : nullptr;
        }
        engine::Node* frame = hub->getUILayer() ? hub->getUILayer()->getChildByTag(UILayer::kHeadFrameTag) : nullptr;
        return frame ? Utility::getNodeByTag(frame, target.framePath, 0) : nullptr;
    }
    return nullptr;
}

// Builds the overlay over the head-up layer, its hole over what the step points at as the hub
// has laid it out, and adds it to the hub; without an overlay the chain goes straight on, as if
// the player had read it.
TeachLayer* addOverlay(MainMapLayer* hub, const char* script, Step next, int z = TeachLayer::kZOrder) {
    TeachLayer* overlay = TeachLayer::layerWithScript(hub->getUILayer(), script);
    if (overlay == nullptr) {
        engine::log("main map: tutorial overlay %s not built", script);
        if (next) (hub->*next)();
        return nullptr;
    }
    overlay->setHoleFinder([hub](const std::string& name) {
        return TeachLayer::shownArea(hubTarget(hub, name));
    });
    overlay->setEndCallBack(hub, next);
    hub->addChild(overlay, z, TeachLayer::kTag);
    return overlay;
}

// The popup of a fixed reward step, then `next`. A step already given (a tutorial resumed after
// a restart) is not shown again, nor is a popup that cannot be built: the chain goes straight on.
void rewardThen(MainMapLayer* hub, bool given, int step, Step next) {
    PrizeLayer* popup = given ? nullptr : PrizeLayer::makePrizeLayer(step);
    if (popup == nullptr) {
        (hub->*next)();
        return;
    }
    popup->setEndCallBack(hub, next);
    hub->addChild(popup, kRewardZ);
}

int rewardStep() { return RQDataBase::sharedDataBase()->getTeachReward(); }

// Experience: the level-up panels, then `afterPanels`; without a level-up `otherwise` follows at
// once (when there is one). True when a panel came.
bool giveExperience(MainMapLayer* hub, int experience, Step afterPanels, Step otherwise) {
    RQHero* hero = currentHero();
    const std::vector<int> levels = hero ? hero->addExp(experience) : std::vector<int>();
    if (levels.empty()) {
        if (otherwise) (hub->*otherwise)();
        return false;
    }
    auto* panel = new RQLevelUpPanel(levels, nullptr, false);
    panel->autorelease();
    panel->setEndCallBack(hub, afterPanels);
    hub->addChild(panel, kLevelUpZ);
    return true;
}

void redrawMoney(MainMapLayer* hub) {
    if (hub->getUILayer()) GameTools::refreshMoney(hub->getUILayer());
}

void redrawHeadAndMoney(MainMapLayer* hub) {
    hub->refreashHeadInfo();
    redrawMoney(hub);
}

// Another run of the unlock chain may ask for the running tutorial again; one overlay of it is
// enough (a second would run every step twice).
bool tutorialOverlayShows(const MainMapLayer* hub) {
    for (const engine::Node* parent : {static_cast<const engine::Node*>(hub),
                                       static_cast<const engine::Node*>(hub->getUILayer())}) {
        if (parent == nullptr) continue;
        for (engine::Node* child : parent->getChildren()) {
            if (dynamic_cast<TeachLayer*>(child) != nullptr) return true;
        }
    }
    return false;
}

}  // namespace

void MainMapLayer::handleTeach() {
    const int record = RQDataBase::sharedDataBase()->getTeachRecord();
    if (record < 0 || record >= kTutorialCount) {
        isTeachStatus = false;
        return;
    }
    // Only while a tutorial runs: an overlay of another kind (the ten-level prompt) is no tutorial.
    const bool alreadyRunning = isTeachStatus && tutorialOverlayShows(this);
    isTeachStatus = true;
    if (alreadyRunning) return;
    if (record == 0) AdrMiddle::recordItem("login_2", 1);
    addOverlay(this, kTutorials[record].script, kTutorials[record].next);
}

void MainMapLayer::enterTeachScene() { LoadingLayer::fadeTo(TeachTmpLayer::scene()); }

void MainMapLayer::hightLightRoleHead() {
    TeachLayer* overlay = addOverlay(this, "teach_equ_2.plist", &MainMapLayer::handleRoleHead, kRoleHeadOverlayZ);
    if (overlay == nullptr) return;
    // A copy of the hero frame over the real one, so that its head shows through the dimmer. It
    // goes under the script's layer: the head shows in the hole, and the hole's frame, which takes
    // the tap, is drawn round it instead of under it.
    engine::Layer* frame = GameTools::createRoleInfoFrame(currentHero(), false, false, false, false, false);
    if (frame == nullptr) return;
    for (int tag : {0, 1, 3}) {
        if (engine::Node* part = frame->getChildByTag(tag)) part->setVisible(false);
    }
    // It stands where the real frame and head stand, wherever the head-up layer put them.
    engine::Node* real = getUILayer() ? getUILayer()->getChildByTag(UILayer::kHeadFrameTag) : nullptr;
    if (real && real->getParent()) {
        frame->setPosition(overlay->convertToNodeSpace(real->getParent()->convertToWorldSpace(real->getPosition())));
    } else {
        const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
        frame->setPositionInPixels({35, window.height - 110});
    }
    engine::Node* realHead = real ? real->getChildByTag(kHeadPictureTag) : nullptr;
    if (engine::Node* head = frame->getChildByTag(kHeadPictureTag); head && realHead) {
        head->setPosition(realHead->getPosition());
    }
    overlay->addChild(frame, -1);
    if (engine::Node* head = frame->getChildByTag(kHeadPictureTag)) {
        Utility::addTouchRect(Utility::getNodeTouchRect(head), kHeadPictureTag, head, overlay->getTouchRects());
    }
    overlay->keepBoxClear();
}

void MainMapLayer::getRewardAfterArenaTeach() { rewardThen(this, rewardStep() > 1, 1, &MainMapLayer::setLevelUp); }

void MainMapLayer::setLevelUp() {
    if (giveExperience(this, 5, &MainMapLayer::runScriptAfterLevelUp, &MainMapLayer::runScriptAfterLevelUp)) {
        RQDataBase::sharedDataBase()->saveTeachReward(2);
    }
    redrawHeadAndMoney(this);
}

void MainMapLayer::runScriptAfterLevelUp() {
    RQDataBase::sharedDataBase()->setTeachRecord(1);
    addOverlay(this, "teach_first_reward_2_rewardword2.plist", &MainMapLayer::handleTeach);
}

void MainMapLayer::getGiftAfterSkillTeach() {
    rewardThen(this, rewardStep() > 2, 2, &MainMapLayer::setLevelUpAfterGetGift);
}

void MainMapLayer::setLevelUpAfterGetGift() {
    {
        RQUserDefault::SaveCounter batch;
        if (giveExperience(this, 10, &MainMapLayer::runScriptAfterGetGiftLevelUp,
                           &MainMapLayer::runScriptAfterGetGiftLevelUp)) {
            RQDataBase::sharedDataBase()->saveTeachReward(3);
        }
    }
    redrawHeadAndMoney(this);
}

void MainMapLayer::runScriptAfterGetGiftLevelUp() {
    addOverlay(this, "teach_gift_2.plist", &MainMapLayer::closeBaseTeach);
}

void MainMapLayer::closeBaseTeach() {
    AdrMiddle::recordItem("login_3", 1);
    isTeachStatus = false;
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->setTeachRecord(-1);
    data->getServerRecord()->setBoolForKey("isCompleteBaseTeach", true);
    Utility::handleBtnCallBack(static_cast<engine::Sprite*>(nullptr), this, &MainMapLayer::popPromptFrameLayer,
                               dataOf(kFirstLevelPrompt), Utility::kKeepAnchor, "UI_click.wav");
}

void MainMapLayer::handleGetRewardBeforTaskTeach() {
    rewardThen(this, rewardStep() == 5, 4, &MainMapLayer::handleEnterTaskTeach);
}

void MainMapLayer::handleEnterTaskTeach() {
    redrawHeadAndMoney(this);
    addOverlay(this, "task/teach_task_3.plist", &MainMapLayer::handleTavernTak);
}

void MainMapLayer::handleGetRewardBeforeMercenaryTeach() {
    rewardThen(this, rewardStep() > 8, 8, &MainMapLayer::handleEnterMercenaryTeach);
}

void MainMapLayer::handleEnterMercenaryTeach() {
    redrawMoney(this);
    addOverlay(this, "mercenary/teach_mercenary_2.plist", &MainMapLayer::handleMercenaryMarket);
}

// -100 is the forge's own mark of a reward already given.
void MainMapLayer::handleGetRewardBeforeCastTeach() {
    rewardThen(this, rewardStep() >= 6 || rewardStep() == -100, 5, &MainMapLayer::handleEnterCastTeach);
}

void MainMapLayer::handleEnterCastTeach() { addOverlay(this, "cast/teach_cast_4.plist", &MainMapLayer::handleForge); }

void MainMapLayer::handleConfirmSkipTeach() {
    RQUserDefault::SaveCounter batch;
    RQDataBase::sharedDataBase()->setTeachRecord(-1);
    // Without a level-up the skip pays nothing further: a new hero always gains one.
    giveExperience(this, kSkipExperience, &MainMapLayer::handleSkipTeachReward, nullptr);
    setIsBackSwallowed(true);
}

void MainMapLayer::handleCancelSkipTeach() { handleUnLock(); }

void MainMapLayer::handleSkipTeachReward() {
    RQUserDefault::SaveCounter batch;
    setIsBackSwallowed(true);
    refreashHeadInfo();
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = currentHero();

    std::vector<st_prize> prizes{{kPrizeCurrency, 0, kSkipGold, ""}};
    for (const ItemGift& item : kSkipItems) prizes.push_back({kPrizeItem, item.id, item.count, ""});
    // The popup draws the piece from its icon path, suit -1, quality 0 and no animation.
    engine::RefPtr<RQEquipment> piece = engine::adopt(data->creatEquipmentWith(10, -1, 2, 0));
    if (piece) prizes.push_back({kPrizeEquipment, -1, 1, piece->iconPath + ";-1;0;0"});

    if (PrizeLayer* popup = PrizeLayer::layerWidthPrize(prizes)) {
        popup->setEndCallBack(this, &MainMapLayer::handleSkipTeachRewardEndCallBack);
        addChild(popup, kSkipRewardZ);
    }
    // Paid before the popup is confirmed: the popup only shows what was given.
    data->setTeachRecord(-1);
    data->addGoldNum(kSkipGold);
    if (hero) {
        for (const ItemGift& item : kSkipItems) hero->addItem(item.id, item.count);
        if (piece) hero->addEquipToStorage(piece.get(), -1);
    }
}

void MainMapLayer::handleSkipTeachRewardEndCallBack() {
    redrawMoney(this);
    setIsBackSwallowed(false);
}
