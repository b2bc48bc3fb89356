// Every tutorial of the game played through as a player meets it, from its first step to its last:
// the base tutorial of a new hero (arena, first reward, shop, equipment, skills, gift), then the
// tavern, market, team and forge tutorials as the hub starts them when their buildings open. Each
// step is done where its hand shows, inside the hole it draws; each step's picture is written to
// "play_through/tutorials/" and passes the layout check, with one text box on the stage and, for a
// step with a hole, the box off the hole and the hand inside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/prompt_frame_layer.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/widgets/level_up_panel.h"
#include "tests/host/play_through_support.h"

namespace {

using front_test::screenOnStage;

class TutorialPlayThrough : public play_through::PlayThroughTest {
protected:
    std::string shotSubfolder() const override { return "tutorials"; }

    // Each step's picture and checks, named by its tutorial, its place in it and its script.
    StepSeen photograph(const std::string& tutorial) {
        return [this, tutorial](TeachLayer* overlay, int count) {
            std::string script = overlay->getScriptName();
            if (const std::size_t slash = script.rfind('/'); slash != std::string::npos) script = script.substr(slash + 1);
            if (script.size() > 6 && script.compare(script.size() - 6, 6, ".plist") == 0) script.resize(script.size() - 6);
            char name[128];
            std::snprintf(name, sizeof name, "%s_%02d_%s", tutorial.c_str(), count, script.c_str());
            SCOPED_TRACE(name);
            screenshot(name);
            EXPECT_EQ(teach_steps::boxesOnStage(), 1) << "one text box at a time";
            if (teach_steps::drawnHole(overlay).size.width > 0) {
                EXPECT_TRUE(teach_steps::stepLayout(overlay));
            }
            scripts.push_back(overlay->getScriptName());
            diamondsAt[overlay->getScriptName()] = RQDataBase::sharedDataBase()->getDiaNum();
            if (auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(overlay, "2,3", 0))) {
                words[overlay->getScriptName()] = label->getString();
            }
            // The forge's reinforce bonus as each step shows: what the words promise is checked
            // against what the next reinforce then adds.
            if (auto* forge = dynamic_cast<MapForgeLayer*>(overlay->getParent()); forge && forge->getCurrentEquipment()) {
                forgeBonus.push_back({overlay->getScriptName(), forge->getCurrentEquipment()->upgradeBonus});
            }
        };
    }

    // A building tutorial the hub starts for the record, followed until `ended` (by default: no
    // step, popup or panel left and the tutorial status cleared).
    void followBuildingTutorial(MainMapLayer* hub, int record, const std::string& tutorial,
                                std::function<bool()> ended = {}) {
        SCOPED_TRACE(tutorial);
        RQDataBase::sharedDataBase()->setTeachRecord(record);
        hub->handleTeach();
        ASSERT_TRUE(isTeachStatus);
        followOn(tutorial, std::move(ended));
    }
    void followOn(const std::string& tutorial, std::function<bool()> ended = {}) {
        if (!ended) ended = [] { return !isTeachStatus && nothingUp(); };
        std::vector<int> records;
        EXPECT_TRUE(followTutorial(records, ended, {}, photograph(tutorial))) << "the tutorial did not reach its end";
    }
    static bool nothingUp() {
        return teach_steps::overlayOnStage() == nullptr && teach_steps::prizeOnStage() == nullptr &&
               teach_steps::levelUpPanelOnStage() == nullptr;
    }
    bool met(const char* script) const { return std::find(scripts.begin(), scripts.end(), script) != scripts.end(); }
    // The building the hub shows closed as a player closes it, by its close area (tag 0).
    void closeBuilding(MainMapLayer* hub) {
        engine::Node* building = hub->getChildByTag(MainMapLayer::kPopupTag);
        if (building == nullptr) return;
        if (auto* market = dynamic_cast<MapMercenaryMarketLayer*>(building)) {
            harness->tap(play_through::centreOfRect(market->getTouchRects(), 0));
        } else {
            building->removeFromParent(true);
        }
        harness->advance(0.5f);
    }

    std::vector<std::string> scripts;  // every step met, in order
    std::map<std::string, std::string> words;  // each step's text as shown
    std::map<std::string, int> diamondsAt;     // the diamonds as each step shows
    std::vector<std::pair<std::string, int>> forgeBonus;  // each forge step with the piece's bonus then
};

TEST_F(TutorialPlayThrough, EveryTutorialFromItsFirstStepToItsLastWhereItsHandsShow) {
    server->setServerTime(play_through::fixedClock().seconds);
    harness->runScene(PlayFakeScreen::scene());
    ASSERT_NE(until<MainMenuLayer>(), nullptr);
    harness->advance(0.1f);
    MainMapLayer* hub = createHero({}, false);
    ASSERT_NE(hub, nullptr);

    std::vector<int> records;
    PromptFrameLayer* frame = followBaseTutorial(records, {}, photograph("base"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(records, (std::vector<int>{0, 5, 1, 2, 3, 4, -1}));
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->getEquipmentList()[2], nullptr) << "the shop's armour is worn";
    EXPECT_NE(hero->getSkillTypeList()[1], -1) << "the dragged skill sits in the slot the words name";
    frame->removeFromParent(true);

    hub = screenOnStage<MainMapLayer>();
    ASSERT_NE(hub, nullptr);
    // What the buildings' tutorials spend: the tavern's completion and the market's hire.
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->saveGoldNum(5000);
    data->saveDiaNum(100);
    followBuildingTutorial(hub, 6, "tavern");
    closeBuilding(hub);
    // The innkeeper's words name what finishing the task took, between the step before and theirs.
    const int taken = diamondsAt["task/teach_task_enter7.plist"] - diamondsAt["task/teach_task_enter_insert12.plist"];
    EXPECT_GT(taken, 0);
    EXPECT_NE(words["task/teach_task_enter_insert12.plist"].find(" " + std::to_string(taken) + " diamonds"), std::string::npos)
        << words["task/teach_task_enter_insert12.plist"];
    followBuildingTutorial(hub, 8, "forge");
    closeBuilding(hub);
    // The market's last step sends the player to the hero screen: closing the market starts the
    // team's tutorial.
    followBuildingTutorial(hub, 7, "market", [this] { return met("mercenary/teach_mercenary_enter3.plist") && nothingUp(); });
    EXPECT_EQ(hero->getMercenaryList().size(), 1u) << "the market's tutorial hires one";
    closeBuilding(hub);
    followOn("team");
    closeBuilding(hub);
    EXPECT_NE(hero->getTeamMember(1), nullptr) << "the dragged mercenary is in the first team slot";
    EXPECT_EQ(RQDataBase::sharedDataBase()->getTeachRecord(), -1);
    // "The next level adds N": N is what the bonus grew by at the step after it.
    for (std::size_t i = 0; i + 1 < forgeBonus.size(); ++i) {
        if (forgeBonus[i].first != "cast/teach_enter_cast_9.plist") continue;
        const int gain = forgeBonus[i + 1].second - forgeBonus[i].second;
        EXPECT_NE(words[forgeBonus[i].first].find("adds " + std::to_string(gain) + " "), std::string::npos)
            << words[forgeBonus[i].first] << " but the next level added " << gain;
    }
    EXPECT_TRUE(std::any_of(forgeBonus.begin(), forgeBonus.end(),
                            [](const auto& step) { return step.first == "cast/teach_enter_cast_9.plist"; }));

    // Every shipped step with a hole was met on the way (the arena's closing steps have none).
    for (const char* step : {"teach_arena_2.plist", "teach_shop_1.plist", "teach_shop_4.plist", "teach_shop_6.plist",
                             "teach_equ_2.plist", "teach_equ_5.plist", "teach_skill_1.plist", "teach_skill_4.plist",
                             "teach_skill_8.plist", "teach_enter_arena_2.plist", "task/teach_task_1.plist",
                             "task/teach_task_enter1.plist", "mercenary/teach_mercenary_1.plist",
                             "mercenary/teach_mercenary_enter1.plist", "mercenary/teach_team_enter1.plist",
                             "mercenary/teach_team_enter2.plist", "mercenary/teach_team_enter3.plist",
                             "mercenary/teach_team_enter6.plist", "cast/teach_cast_1.plist",
                             "cast/teach_enter_cast_1.plist", "cast/teach_enter_reset_1.plist",
                             "cast/teach_enter_reset_5.plist", "cast/teach_enter_reset_8.plist"}) {
        EXPECT_NE(std::find(scripts.begin(), scripts.end(), step), scripts.end()) << step << " was never shown";
    }
}

}  // namespace
