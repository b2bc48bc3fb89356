// The level-up celebration: its content for each kind of report, the firework show, and the chain
// that asks the hero for a further level before it ends with the tower, the prompt and the scene.
#include "tests/widgets/widget_test_support.h"

#include "engine/base/log.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/label_ttf.h"
#include "src/model/hero_tables.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/level_up_panel.h"
#include "src/widgets/skill_infor_panel.h"
#include "src/widgets/widget_parts.h"

namespace {

// What the level-up asks of the hub, the tutorials and the loading hub.
struct ScreenCalls {
    std::vector<std::pair<int, int>> unlocks;
    std::vector<int> loadingCodes;
    int teachScenes = 0;
    bool finishFight = false;
    std::vector<engine::Node*> prompts;
    // The end callbacks of the prompts are kept here unrun, so a test decides when a prompt counts
    // as finished.
    std::vector<std::function<void()>> promptEnds;
    static ScreenCalls* current;
};
ScreenCalls* ScreenCalls::current = nullptr;

// A stand-in for the ten-level prompt: a layer with the prompt's text label at "2,3".
engine::Node* fakeTeachLayer(engine::Node* /*node*/, const std::string& script, std::function<void()> onEnd) {
    EXPECT_EQ(script, "10level_prompt.plist");
    engine::Layer* prompt = engine::Layer::createUnsized();
    engine::Node* frame = engine::Node::create();
    prompt->addChild(frame, 0, 2);
    // The label has tag 3 inside a frame with tag 2, which is the path "2,3" used to look it up.
    frame->addChild(engine::LabelTTF::create("You reached level @!", "Helvetica", 12), 0, 3);
    ScreenCalls::current->prompts.push_back(prompt);
    ScreenCalls::current->promptEnds.push_back(std::move(onEnd));
    return prompt;
}

// Replaces the links to the hub, the loading scene and the tower with recorders, so a test can see
// what the end of a chain asks for and in which order. A typical test levels a hero, shows the
// report, confirms panel by panel and then reads the recorded calls.
class LevelUpPanelTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        // The base class goes first because it prepares the harness, the scene and the screen that
        // the tests use.
        WidgetTest::SetUp();
        ScreenCalls::current = &calls;
        hubScreenLinks().addUnLockSt = [](int type, int id) { ScreenCalls::current->unlocks.push_back({type, id}); };
        frontScreenLinks().loadingScene = [](int code, RQHero*) -> engine::Scene* {
            ScreenCalls::current->loadingCodes.push_back(code);
            return engine::Scene::create();
        };
        towerLinks().teachLayerWithScript = &fakeTeachLayer;
        towerLinks().setTeachFinishFight = [](bool finished) { ScreenCalls::current->finishFight = finished; };
        towerLinks().teachTmpScene = []() -> engine::Scene* {
            ++ScreenCalls::current->teachScenes;
            return engine::Scene::create();
        };
        // The sink takes a plain function and a context pointer, so the fixture is passed as the
        // context and cast back inside.
        engine::setLogSink([](const std::string& line, void* self) { static_cast<LevelUpPanelTest*>(self)->log += line + "\n"; },
                           this);
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is removed before anything else is torn
        // down.
        engine::setLogSink(nullptr, nullptr);
        ScreenCalls::current = nullptr;
        WidgetTest::TearDown();
    }

    // A hero at `from` given enough experience for every level up to `to`; the first level's
    // report comes back, the rest waits in the experience left over.
    std::vector<int> levelHero(int from, int to) {
        RQHero* hero = makeHero(from);
        int exp = 0;
        // The table is indexed from level 1, so the cost of leaving a level is at level - 1. From
        // 20 to 22 the sum is levelExpArr[19] + levelExpArr[20].
        for (int level = from; level < to; ++level) exp += levelExpArr[level - 1];
        return hero->addExp(exp);
    }

    // A report holds the learned skill, the mastered skill and the new level, with -1 for no
    // skill. The step at the end lets the panel enter the scene before a test touches it.
    RQLevelUpPanel* showPanel(std::vector<int> report, bool changeScene) {
        auto* panel = new RQLevelUpPanel(std::move(report), nullptr, changeScene);
        panel->autorelease();
        panel->setEndCallBack(screen, [this] { ++endCalls; });
        screen->addChild(panel, 1000);
        harness->step();
        return panel;
    }

    // Panels after the first in a chain have their own tag, so that tag is tried before the first
    // panel's. The result is null once the chain has ended.
    RQLevelUpPanel* topPanel() const {
        engine::Node* node = screen->getChildByTag(RQLevelUpPanel::kChainedTag);
        if (!node) node = screen->getChildByTag(RQLevelUpPanel::kTag);
        return dynamic_cast<RQLevelUpPanel*>(node);
    }
    void confirm(RQLevelUpPanel* panel) {
        harness->tap(centreOf(panel->getConfirmButton()));
        harness->step();  // a chained panel enters, and its box starts to pop in
    }
    std::string titleOf(RQLevelUpPanel* panel) const {
        // The title is the first label among the children of the content panel, so the search
        // stops there.
        for (engine::Node* child : panel->getContentPanel()->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) return label->getString();
        }
        return "";
    }
    int countTagged(int tag) const {
        int n = 0;
        for (engine::Node* child : screen->getChildren()) n += child->getTag() == tag;
        return n;
    }

    ScreenCalls calls;
    int endCalls = 0;
    std::string log;
};

TEST_F(LevelUpPanelTest, ShowsTheTitleAndOnlyTheSkillsTheReportNames) {
    struct Case {
        const char* what;
        std::vector<int> report;
        bool learned, mastered;
    } cases[] = {
        {"no skill: the title alone", {-1, -1, 7}, false, false},
        {"a learned skill without the star", {3, -1, 7}, true, false},
        {"a mastered skill with the star", {-1, 5, 7}, false, true},
        {"both", {3, 5, 7}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RQLevelUpPanel* panel = showPanel(c.report, false);
        EXPECT_EQ(panel->getTag(), RQLevelUpPanel::kTag);
        EXPECT_EQ(titleOf(panel), "Level 7 reached!");
        EXPECT_EQ(panel->getLearnedSkillFrame() != nullptr, c.learned);
        EXPECT_EQ(panel->getMasteredSkillFrame() != nullptr, c.mastered);
        if (engine::Sprite* frame = panel->getMasteredSkillFrame()) {
            bool star = false;
            // The star is a sibling of the skill frame and is recognised by its z-order of 101.
            for (engine::Node* child : frame->getParent()->getChildren()) star |= child->getZOrder() == 101;
            EXPECT_TRUE(star);
        }
        if (engine::Sprite* frame = panel->getLearnedSkillFrame()) {
            for (engine::Node* child : frame->getParent()->getChildren()) EXPECT_NE(child->getZOrder(), 101);
        }
        // Removes the panel so that the next case starts with an empty screen and does not find
        // this one by its tag.
        panel->removeFromParent();
    }
}

TEST_F(LevelUpPanelTest, AWordWithTwoConversionsFillsOnlyTheFirst) {
    // Only the first %d is replaced. The %s before it, the second %d and the %% come through
    // unchanged, so a translated word cannot make the function read arguments that do not exist.
    EXPECT_EQ(widgets::fillNumber("%s at %d and %d%%", 21, 127), "%s at 21 and %d%%");
    // The last argument limits the length of the result: 200 letters and the number are cut to 127
    // characters.
    EXPECT_EQ(widgets::fillNumber(std::string(200, 'a') + "%d", 3, 127).size(), 127u);
}

TEST_F(LevelUpPanelTest, PopsTheTitleAfterASecondAndStartsSevenFireworks) {
    RQLevelUpPanel* panel = showPanel({-1, -1, 5}, false);
    EXPECT_EQ(effectsPlayed("sound/lUpB.mp3"), 1);
    harness->advance(0.9f);
    // The title waits a second at a scale close to zero. It is checked at about 0.9 s, before the
    // pop, and again at 1.1 s, when it has begun to grow.
    EXPECT_LT(panel->getTitleSprite()->getScale(), 0.001f);
    EXPECT_EQ(panel->getFireworksShown(), 2);  // at about 0.5 and 0.8 s
    harness->advance(0.2f);
    EXPECT_GT(panel->getTitleSprite()->getScale(), 0.001f);
    harness->advance(3.0f);
    EXPECT_EQ(panel->getFireworksShown(), 7);
    EXPECT_EQ(effectsPlayed("sound/lUpE.mp3"), 1);
    EXPECT_FLOAT_EQ(panel->getTitleSprite()->getScale(), 1.0f);
    EXPECT_EQ(panel->getTitleSprite()->getChildByTag(1002), nullptr) << "the light sweep removed itself";
}

TEST_F(LevelUpPanelTest, FromTwentyToTwentyTwoChainsTwoPanelsAndOpensTheTowerOnce) {
    const std::vector<int> report = levelHero(20, 22);
    ASSERT_EQ(report.size(), 3u);
    // The hero has experience for two levels, but the report covers just the first, 21. Level 22
    // is found when the first panel is confirmed.
    ASSERT_EQ(report[2], 21);
    // The tower must start closed, or the unlock checked at the end would not happen.
    ASSERT_FALSE(data()->getIsOpenTower());
    RQLevelUpPanel* first = showPanel(report, true);

    confirm(first);
    RQLevelUpPanel* second = topPanel();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getTag(), RQLevelUpPanel::kChainedTag);
    EXPECT_EQ(second->getZOrder(), 1000);
    EXPECT_EQ(titleOf(second), "Level 22 reached!");
    // The confirmed panel must be gone when the chained one appears, so exactly one of the two
    // tags is present.
    EXPECT_EQ(countTagged(RQLevelUpPanel::kChainedTag) + countTagged(RQLevelUpPanel::kTag), 1);
    // The end callback, the tower and the scene change wait for the last panel, so nothing has
    // been recorded yet.
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(calls.unlocks.empty());
    EXPECT_TRUE(calls.loadingCodes.empty());

    // No experience is left for level 23, so this confirm ends the chain and everything that was
    // held back happens now.
    confirm(second);
    EXPECT_EQ(topPanel(), nullptr);
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(calls.unlocks, (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_TRUE(data()->getIsOpenTower());
    EXPECT_EQ(data()->getEnterTowerTimes(), 2);
    EXPECT_NE(log.find("解锁试炼之塔"), std::string::npos);
    EXPECT_TRUE(calls.prompts.empty()) << "22 is no ten-level step";
    EXPECT_EQ(calls.loadingCodes, std::vector<int>{4});
    // The loading scene is entered through a fade, so the running scene is the transition itself
    // at this point.
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(harness->director()->getRunningScene()), nullptr);
}

TEST_F(LevelUpPanelTest, EndingOnATenLevelStepShowsThePromptAndWaitsForItBeforeTheScene) {
    struct Case {
        const char* what;
        int from, to;
        bool opensTower;
    } cases[] = {
        {"level 21: no tower", 20, 21, false},
        {"level 31 with the tower closed: both", 30, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning in place keeps ScreenCalls::current valid, as the record stays at the same
        // address. The tower flag is closed again too, since a case may have opened it.
        calls = ScreenCalls();
        data()->saveIsOpenTower(false);
        RQLevelUpPanel* panel = showPanel(levelHero(c.from, c.to), true);
        confirm(panel);
        EXPECT_EQ(data()->getIsOpenTower(), c.opensTower);
        ASSERT_EQ(calls.prompts.size(), 1u);
        engine::Node* prompt = screen->getChildByTag(RQLevelUpPanel::kPromptTag);
        ASSERT_EQ(prompt, calls.prompts[0]);
        EXPECT_EQ(prompt->getZOrder(), RQLevelUpPanel::kPromptZ);
        auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(prompt, std::string("2,3"), 0));
        ASSERT_NE(label, nullptr);
        // The @ in the prompt's text is replaced by the level reached.
        EXPECT_EQ(label->getString(), "You reached level " + std::to_string(c.to) + "!");
        EXPECT_TRUE(calls.loadingCodes.empty()) << "the scene waits for the prompt";

        prompt->removeFromParent();
        harness->step();  // the dismissed panel is gone from every pool; the prompt still holds it
        // Ending the prompt by hand must now start the scene change that the chain held back.
        calls.promptEnds[0]();
        EXPECT_EQ(calls.loadingCodes, std::vector<int>{4});
        // The stored callback keeps the dismissed panel alive, so it is dropped before the next
        // case.
        calls.promptEnds.clear();
        // The loading scene has taken over, so the fixture's scene is run again for the next case
        // to receive its taps.
        harness->runScene(scene);
    }
}

TEST_F(LevelUpPanelTest, NoPromptDuringATutorialAndTheSceneBecomesTheArenaTutorial) {
    isTeachStatus = true;
    // Level 11 would normally bring the prompt, so the tutorial flag alone accounts for its
    // absence.
    RQLevelUpPanel* panel = showPanel(levelHero(10, 11), true);
    confirm(panel);
    EXPECT_TRUE(calls.prompts.empty());
    EXPECT_TRUE(calls.finishFight);
    EXPECT_EQ(calls.teachScenes, 1);
    EXPECT_TRUE(calls.loadingCodes.empty());
}

TEST_F(LevelUpPanelTest, AnOpenPromptStopsBothTheSecondPromptAndTheSceneChange) {
    // A bare layer is enough to play an open prompt, because the panel recognises one by its tag
    // on the screen.
    screen->addChild(engine::Layer::createUnsized(), 0, RQLevelUpPanel::kPromptTag);
    RQLevelUpPanel* panel = showPanel(levelHero(10, 11), true);
    confirm(panel);
    EXPECT_TRUE(calls.prompts.empty());
    EXPECT_TRUE(calls.loadingCodes.empty());
    // The end callback does not depend on the prompt and still runs once.
    EXPECT_EQ(endCalls, 1);
}

TEST_F(LevelUpPanelTest, WithoutTheChangeSceneFlagTheChainEndsWhereItIs) {
    RQLevelUpPanel* panel = showPanel(levelHero(4, 5), false);
    confirm(panel);
    EXPECT_EQ(endCalls, 1);
    EXPECT_TRUE(calls.loadingCodes.empty());
    EXPECT_EQ(harness->director()->getRunningScene(), scene);
}

TEST_F(LevelUpPanelTest, OnlyAReleaseOnTheButtonDismisses) {
    RQLevelUpPanel* panel = showPanel(levelHero(4, 5), false);
    harness->touchDown(centreOf(panel->getConfirmButton()));
    // The touch begins on the button but is released elsewhere, which must cancel it. The tap that
    // follows misses the button from the start.
    harness->touchUp({5, 5});
    EXPECT_EQ(topPanel(), panel);
    harness->tap({5, 5});
    EXPECT_EQ(topPanel(), panel);
    EXPECT_EQ(endCalls, 0);
}

TEST_F(LevelUpPanelTest, ASkillIconOpensItsPopupAndAnotherTapReplacesIt) {
    RQLevelUpPanel* panel = showPanel({3, -1, 7}, false);
    harness->advance(0.5f);  // the box has popped in
    const engine::Point icon = centreOf(panel->getLearnedSkillFrame());
    auto popups = [panel] {
        int n = 0;
        for (engine::Node* child : panel->getChildren()) n += child->getTag() == RQLevelUpPanel::kSkillPopupTag;
        return n;
    };
    harness->tap(icon);
    // The reference keeps the first popup alive after it is replaced. Its parent can then still be
    // read, and the new popup cannot reuse its address and pass for the old one.
    engine::RefPtr<engine::Node> first(panel->getChildByTag(RQLevelUpPanel::kSkillPopupTag));
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->getZOrder(), 104);
    // The open popup swallows touches above the panel; let the next tap reach the panel itself.
    harness->director()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(
        static_cast<RQSkillInforPanel*>(first.get())));
    harness->step();
    harness->tap(icon);
    EXPECT_EQ(popups(), 1);
    EXPECT_NE(panel->getChildByTag(RQLevelUpPanel::kSkillPopupTag), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(LevelUpPanelTest, AHeroAtTheTopLevelEndsTheChain) {
    // Level 70 is the top, so the hero has no further report to give and the first confirm ends
    // the chain, with the end callback still run.
    makeHero(70);
    RQLevelUpPanel* panel = showPanel({-1, -1, 70}, false);
    confirm(panel);
    EXPECT_EQ(topPanel(), nullptr);
    EXPECT_EQ(endCalls, 1);
}

}  // namespace
