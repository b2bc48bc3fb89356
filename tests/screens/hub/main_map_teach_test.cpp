// The hub's tutorials: the skip question with its reward, the start of tutorial 0 on the question's
// cancel and back (once, however often it is asked for), the building tutorials with the reward
// steps their popups pay, and the shipped holes over the buildings and the hero frame. The base
// tutorial as a whole is followed on the new player's road.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/record.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hub/hub_test_support.h"
#include "tests/screens/hub/teach_steps.h"

namespace {

using hub_test::HubTest;
using namespace teach_steps;

// The tag of a tutorial script's own layer in its overlay.
constexpr int kScriptLayer = 2;

class TeachTest : public HubTest {
protected:
    void TearDown() override {
        isTeachStatus = false;
        HubTest::TearDown();
    }
    // A hub for a hero with tutorial record 0 on a device that finished the base tutorial once.
    MainMapLayer* openHubAskingToSkip() {
        data()->setTeachRecord(0);
        data()->getServerRecord()->setBoolForKey("isCompleteBaseTeach", true);
        return openHub(1);
    }
    static ConfirmLayer* boxOn(MainMapLayer* hub) {
        return dynamic_cast<ConfirmLayer*>(hub->getChildByTag(ConfirmLayer::kTag));
    }
    static int savedItem(int id) {
        const auto counts = GameTools::splitString(RQUserDefault::getStringForKey("heroItemList"), ",");
        return id < int(counts.size()) ? std::stoi(counts[id]) : -1;
    }
};

TEST_F(TeachTest, TheSkipLevelsTheHeroUpThenPaysItsRewardBeforeThePopupIsConfirmed) {
    RQHero* hero = makeHero(1);
    MainMapLayer* hub = openHubAskingToSkip();
    ASSERT_NE(hub, nullptr);
    ConfirmLayer* question = boxOn(hub);
    ASSERT_NE(question, nullptr) << "skip_teach";
    EXPECT_FALSE(isTeachStatus);
    const int gold = data()->getGoldNum();
    const int items[] = {hero->getItemNum(0), hero->getItemNum(4), hero->getItemNum(5)};
    const std::size_t pieces = hero->getStorage().size();

    question->composeSelector();
    harness->advance(0.5f);
    EXPECT_EQ(data()->getTeachRecord(), -1);
    EXPECT_EQ(prizeOnStage(), nullptr) << "the reward waits for the level-up";
    EXPECT_EQ(data()->getGoldNum(), gold);
    EXPECT_EQ(confirmLevelUps(*harness), 2) << "15 experience: level 1 to 3";
    EXPECT_EQ(hero->getLevel(), 3);

    PrizeLayer* popup = prizeOnStage();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), hub);
    EXPECT_EQ(popup->getZOrder(), 123457);
    EXPECT_EQ(popup->getRewardStep(), -1) << "a list popup: it pays nothing itself";
    // Paid and saved while the popup still shows.
    harness->step();  // the hub's tick writes the hero
    EXPECT_EQ(data()->getGoldNum(), gold + 368);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("intGoldNum"), gold + 368);
    EXPECT_EQ(hero->getItemNum(0), items[0] + 3);
    EXPECT_EQ(hero->getItemNum(4), items[1] + 10);
    EXPECT_EQ(hero->getItemNum(5), items[2] + 10);
    EXPECT_EQ(savedItem(0), items[0] + 3);
    EXPECT_EQ(savedItem(5), items[2] + 10);
    ASSERT_EQ(hero->getStorage().size(), pieces + 1);
    RQEquipment* piece = hero->getStorage().back();
    EXPECT_EQ(piece->equipmentType, 2);
    EXPECT_EQ(piece->quality, 0);
    EXPECT_NE(RQUserDefault::getStringForKey("heroEqu").find(data()->createSaveEquFormat(piece)), std::string::npos);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("teach_index"), -1);

    hub->keyBackClicked();
    EXPECT_EQ(boxOn(hub), nullptr) << "no way back to the menu while the reward shows";
    confirmPrize(*harness, popup);
    EXPECT_EQ(prizeOnStage(), nullptr);
    EXPECT_EQ(data()->getGoldNum(), gold + 368) << "confirming pays nothing more";
    EXPECT_EQ(hero->getStorage().size(), pieces + 1);
    EXPECT_FALSE(hub->getIsBackSwallowed());
    hub->keyBackClicked();
    EXPECT_NE(boxOn(hub), nullptr) << "backmenu_warning once the reward is confirmed";
    EXPECT_FALSE(isTeachStatus);
}

TEST_F(TeachTest, ASkipWithoutALevelUpGivesOnlyTheExperience) {
    RQHero* hero = makeHero(10);
    MainMapLayer* hub = openHubAskingToSkip();
    ASSERT_NE(boxOn(hub), nullptr);
    const int gold = data()->getGoldNum();
    const std::size_t pieces = hero->getStorage().size();
    boxOn(hub)->composeSelector();
    harness->advance(1.0f);
    EXPECT_EQ(hero->getLevel(), 10);
    EXPECT_EQ(levelUpPanelOnStage(), nullptr);
    EXPECT_EQ(prizeOnStage(), nullptr);
    EXPECT_EQ(data()->getGoldNum(), gold);
    EXPECT_EQ(hero->getStorage().size(), pieces);
    EXPECT_EQ(data()->getTeachRecord(), -1);
}

TEST_F(TeachTest, DecliningTheSkipOrPressingBackStartsTheArenaTutorialOnce) {
    const std::pair<const char*, std::function<void(MainMapLayer*)>> ways[] = {
        {"cancel", [](MainMapLayer* hub) { boxOn(hub)->composeCancelSelector(); }},
        {"back", [](MainMapLayer* hub) { hub->keyBackClicked(); }},
    };
    for (const auto& [way, answer] : ways) {
        SCOPED_TRACE(way);
        isTeachStatus = false;
        MainMapLayer* hub = openHubAskingToSkip();
        ASSERT_NE(boxOn(hub), nullptr);
        answer(hub);
        harness->advance(0.5f);
        auto* overlay = dynamic_cast<TeachLayer*>(hub->getChildByTag(TeachLayer::kTag));
        ASSERT_NE(overlay, nullptr) << "teach_arena_1";
        EXPECT_EQ(overlay->getZOrder(), TeachLayer::kZOrder);
        EXPECT_TRUE(isTeachStatus);
        EXPECT_EQ(data()->getTeachRecord(), 0);
        // Back with record 0 runs the unlock chain again: the running tutorial is not doubled.
        hub->keyBackClicked();
        int overlays = 0;
        for (engine::Node* child : hub->getChildren()) overlays += dynamic_cast<TeachLayer*>(child) != nullptr;
        EXPECT_EQ(overlays, 1);
    }
}

TEST_F(TeachTest, ATenLevelPromptOnTheHubDoesNotHoldBackATutorial) {
    data()->setTeachRecord(-1);
    MainMapLayer* hub = openHub(9);
    ASSERT_NE(hub, nullptr);
    TeachLayer* prompt = TeachLayer::layerWithScript(hub, "10level_prompt.plist");
    ASSERT_NE(prompt, nullptr);
    hub->addChild(prompt, RQLevelUpPanel::kPromptZ, RQLevelUpPanel::kPromptTag);
    data()->setTeachRecord(6);
    hub->handleTeach();
    EXPECT_TRUE(isTeachStatus);
    EXPECT_NE(overlayOnStage(), prompt) << "the tavern's overlay comes over the prompt";
}

TEST_F(TeachTest, ARecordOutsideTheTutorialsStartsNothing) {
    MainMapLayer* hub = openHub(9);
    ASSERT_NE(hub, nullptr);
    for (int record : {-1, 10}) {
        isTeachStatus = true;
        data()->setTeachRecord(record);
        hub->handleTeach();
        EXPECT_FALSE(isTeachStatus) << record;
        EXPECT_EQ(overlayOnStage(), nullptr) << record;
    }
}

TEST_F(TeachTest, ABuildingTutorialPaysItsStepOnceAndOpensTheBuilding) {
    using Opened = std::function<bool(engine::Node*)>;
    const Opened tavern = [](engine::Node* n) { return dynamic_cast<MapTavernTaskLayer*>(n) != nullptr; };
    const Opened market = [](engine::Node* n) { return dynamic_cast<MapMercenaryMarketLayer*>(n) != nullptr; };
    const Opened forge = [](engine::Node* n) { return dynamic_cast<MapForgeLayer*>(n) != nullptr; };
    struct Case {
        const char* what;
        int record, rewardStep;
        int popupStep;  // -1: no popup
        const Opened* opened;
    };
    const Case cases[] = {
        {"the tavern pays step 4", 6, 3, 4, &tavern},
        {"the tavern with step 5 shows no popup", 6, 5, -1, &tavern},
        {"the tavern with a later step pays step 4", 6, 7, 4, &tavern},
        {"the market pays step 8", 7, 8, 8, &market},
        {"the market after step 8", 7, 9, -1, &market},
        {"the forge pays step 5", 8, 5, 5, &forge},
        {"the forge after its own reward", 8, -100, -1, &forge},
        {"the forge with step 6", 8, 6, -1, &forge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data()->setTeachRecord(-1);
        MainMapLayer* hub = openHub(9);
        ASSERT_NE(hub, nullptr);
        data()->setTeachRecord(c.record);
        data()->saveTeachReward(c.rewardStep);
        hub->handleTeach();
        ASSERT_TRUE(isTeachStatus);
        tapHole(*harness, overlayOnStage());  // the building's overlay
        if (c.popupStep >= 0) {
            PrizeLayer* popup = prizeOnStage();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->getRewardStep(), c.popupStep);
            EXPECT_EQ(overlayOnStage(), nullptr) << "the next overlay waits for the popup";
            confirmPrize(*harness, popup);
            EXPECT_EQ(data()->getTeachReward(), c.popupStep + 1);
        } else {
            EXPECT_EQ(prizeOnStage(), nullptr);
            EXPECT_EQ(data()->getTeachReward(), c.rewardStep);
        }
        ASSERT_EQ(hub->getChildByTag(MainMapLayer::kPopupTag), nullptr);
        tapHole(*harness, overlayOnStage());  // the explanation before the building
        engine::Node* building = hub->getChildByTag(MainMapLayer::kPopupTag);
        ASSERT_NE(building, nullptr);
        EXPECT_TRUE((*c.opened)(building));
        isTeachStatus = false;
    }
}

TEST_F(TeachTest, TheHubsTutorialHolesFrameWhatTheyPointAt) {
    data()->setTeachRecord(-1);
    data()->setIsOpenNewCast(true);  // the forge's tutorial comes with the new forge
    MainMapLayer* hub = openHub(9);
    ASSERT_NE(hub, nullptr);
    engine::Node* heroFrame = hub->getUILayer()->getChildByTag(UILayer::kHeadFrameTag);
    ASSERT_NE(heroFrame, nullptr);
    struct Case {
        const char* script;
        engine::Node* target;
    };
    const Case cases[] = {
        {"teach_arena_2.plist", hub->getMapSprite()->getChildByTag(5)},
        {"teach_shop_1.plist", hub->getMapSprite()->getChildByTag(3)},
        {"task/teach_task_1.plist", hub->getMapSprite()->getChildByTag(1)},
        {"mercenary/teach_mercenary_1.plist", hub->getMapSprite()->getChildByTag(2)},
        {"cast/teach_cast_1.plist", hub->getMapSprite()->getChildByTag(4)},
        {"teach_equ_2.plist", heroFrame->getChildByTag(10)},
        {"mercenary/teach_team_enter1.plist", heroFrame->getChildByTag(10)},
        {"teach_skill_1.plist", Utility::getNodeByTag(heroFrame, "3,0", 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_NE(c.target, nullptr);
        TeachLayer* overlay = TeachLayer::layerWithScript(hub->getUILayer(), c.script);
        ASSERT_NE(overlay, nullptr);
        ASSERT_FALSE(overlay->getTouchRects().empty());
        // The touch area is the frame over the hole; before it enters the stage, its node's box.
        const TouchRect& area = overlay->getTouchRects().front();
        const engine::Rect hole = area.node ? Utility::getNodeTouchRect(area.node) : area.rect;
        EXPECT_TRUE(hole.containsPoint(middleOf(Utility::getNodeTouchRect(c.target))));
    }
}

// What each hub step points at: a building of the map (its child tag on the map picture) or a part
// of the hero frame (its tag path from the frame); the tutorial record that leads to it.
struct HubRow {
    const char* script;
    int record;
    int building;           // child tag on the map picture, 0 for the hero frame
    const char* framePath;  // from the hero frame
};
const HubRow kHubRows[] = {
    {"teach_arena_2.plist", 0, 5, nullptr},
    {"teach_shop_1.plist", 1, 3, nullptr},
    {"task/teach_task_1.plist", 6, 1, nullptr},
    {"mercenary/teach_mercenary_1.plist", 7, 2, nullptr},
    {"cast/teach_cast_1.plist", 8, 4, nullptr},
    {"teach_equ_2.plist", 2, 0, "10"},
    {"teach_skill_1.plist", 3, 0, "3,0"},
    {"mercenary/teach_team_enter1.plist", 9, 0, "10"},
};
const HoleRows kHubRegistered(kHubRows);

// The hub opens each building's and the hero frame's step with its hole over the node as laid out,
// wherever a layout puts it: the node is moved before the tutorial starts, the steps before the
// row's are tapped through, the step shows the node (stepShows; a copy the overlay draws of the node
// stands over it), and a tap at the node's middle ends the step.
TEST_F(TeachTest, EveryHubStepHoldsItsNodeWhereverTheLayoutPutsIt) {
    for (const HubRow& row : kHubRows) {
        SCOPED_TRACE(row.script);
        data()->setTeachRecord(-1);
        data()->setIsOpenNewCast(true);
        MainMapLayer* hub = openHub(9);
        ASSERT_NE(hub, nullptr);
        engine::Node* heroFrame = hub->getUILayer()->getChildByTag(UILayer::kHeadFrameTag);
        engine::Node* target = row.building ? hub->getMapSprite()->getChildByTag(row.building)
                                            : Utility::getNodeByTag(heroFrame, row.framePath, 0);
        ASSERT_NE(target, nullptr);
        // A layout change the generated scripts know nothing of.
        target->setPosition({target->getPosition().x + 37, target->getPosition().y - 23});
        data()->setTeachRecord(row.record);
        hub->handleTeach();
        for (int step = 0; step < 2 && overlayOnStage() && overlayOnStage()->getScriptName() != row.script; ++step) {
            tapHole(*harness, overlayOnStage());
        }
        TeachLayer* overlay = overlayOnStage();
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(overlay->getScriptName(), row.script);
        const engine::Rect node = Utility::getNodeTouchRect(target);
        EXPECT_TRUE(stepShows(overlay, target));
        for (engine::Node* copy : overlay->getChildren()) {
            engine::Node* copied = copy->getChildByTag(target->getTag());
            if (copy->getTag() == kScriptLayer || copied == nullptr || row.building) continue;
            const engine::Rect drawn = Utility::getNodeTouchRect(copied);
            EXPECT_NEAR(drawn.getMidX(), node.getMidX(), 1) << "the copy over the dimmer stands off the node";
            EXPECT_NEAR(drawn.getMidY(), node.getMidY(), 1) << "the copy over the dimmer stands off the node";
        }
        harness->tap(middleOf(node));
        harness->advance(0.3f);
        TeachLayer* next = overlayOnStage();
        EXPECT_TRUE(next == nullptr || next->getScriptName() != row.script) << "the step did not go on";
        isTeachStatus = false;
    }
}

}  // namespace
