// The versus panel, the ranking lines' pictures from server values, and the arena tutorial scene.
#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/arena/arena_prompt_script_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/prompt_handler.h"
#include "tests/screens/arena/arena_test_support.h"

namespace {

using arena_test::ArenaTest;

// Counts its execute calls through a reference to an int owned by the test, so the number can
// still be read there after the panel has run the handler. The int must outlive the handler, which
// is why both counters are declared before the panel. The comma expression adds one and then
// returns 0.
struct CountingHandler : IPromptHandler {
    explicit CountingHandler(int& count) : count(count) {}
    int execute(void*) override { return ++count, 0; }
    int& count;
};

TEST_F(ArenaTest, TheVersusPanelShowsBothProfilesAndRedrawsForEachOpponent) {
    json::Object mine;
    mine["name"] = "Tester";
    mine["level"] = "12";
    mine["grade"] = "0";
    manager()->setUser(mine);
    int confirmed = 0;
    int cancelled = 0;
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* host = engine::Layer::create();
    scene->addChild(host);
    harness->runScene(scene);
    // The RefPtr keeps the panel alive when removeFromParent takes it off the host, so the same
    // object can be filled and added a second time below.
    engine::RefPtr<RQArenaPromptScriptLayer> panel(RQArenaPromptScriptLayer::layerWithHandlers(
        host, new CountingHandler(confirmed), new CountingHandler(cancelled), "script_arena_dia.plist"));
    ASSERT_NE(panel.get(), nullptr);
    EXPECT_FALSE(panel->getConfirmRect().size.width == 0) << "the script gives the confirm area second";

    json::Object opponent;
    opponent["name"] = "Foe";
    opponent["level"] = "9";
    opponent["career"] = "2";
    opponent["sex"] = "1";
    opponent["grade"] = "40";
    opponent["point"] = "1234";
    // Both rounds call setHero before addChild and read the labels only after a harness step.
    panel->setHero(opponent);
    host->addChild(panel.get(), 49, RQArenaPromptScriptLayer::kTag);
    harness->step();
    EXPECT_EQ(RQArenaPromptScriptLayer::getProIndex(opponent), 5);
    auto labelWithTag = [&](int tag) {
        auto* label = dynamic_cast<engine::LabelTTF*>(panel->getChildByTag(tag));
        return label ? label->getString() : std::string("<none>");
    };
    EXPECT_EQ(labelWithTag(11), "Foe");
    // This is the player's own level 12, not the opponent's 9, so a mix-up of the two profiles
    // fails here.
    EXPECT_EQ(labelWithTag(12), arena::word("level") + "12") << "no separator after the label";
    EXPECT_EQ(labelWithTag(46), "1234");
    engine::Node* head = panel->getChildByTag(71);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getChildren().size(), 1u) << "one level badge";

    panel->removeFromParent(true);
    // A career below the range must still give a complete panel. The badge count below stays at
    // exactly one, so leftovers of the first opponent would be noticed too.
    opponent["career"] = "-7";
    opponent["name"] = "Other";
    panel->setHero(opponent);
    host->addChild(panel.get(), 49, RQArenaPromptScriptLayer::kTag);
    harness->step();
    EXPECT_EQ(labelWithTag(11), "Other");
    ASSERT_NE(panel->getChildByTag(71), nullptr);
    EXPECT_EQ(panel->getChildByTag(71)->getChildren().size(), 1u);
    // The handlers are reached directly, without taps. Separate counters show that each action
    // runs its own handler, and runs it once.
    panel->handleConfirm();
    panel->handleCancel();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(ArenaTest, PictureNamesFromServerValuesStayInsideTheirFiles) {
    EXPECT_EQ(arena::gradeEntry(20), "clip15");
    EXPECT_EQ(arena::gradeEntry(-3), "clip0");
    // These results agree with career * 2 + sex once both are held in range: 3 and 1 give 7, 99
    // and 5 end at 21, and two negative values end at 0.
    EXPECT_EQ(arena::portraitEntry(3, 1), "clip7");
    EXPECT_EQ(arena::portraitEntry(99, 5), "clip21");
    EXPECT_EQ(arena::portraitEntry(-2, -1), "clip0");
    struct Case {
        const char* country;
        const char* flag;
    };
    // Two fallbacks are kept apart: text that is not shaped like a country code (empty, with path
    // characters, in lower case, too long) gives KKK, while QQ gives ZZZ.
    const Case cases[] = {
        {"", "flag/KKK.png"},         {"../x", "flag/KKK.png"}, {"KKK/../../x", "flag/KKK.png"},
        {"ab", "flag/KKK.png"},       {"ABCD", "flag/KKK.png"}, {"QQ", "flag/ZZZ.png"},
        {"KKK", "flag/KKK.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(arena::flagImagePath(c.country), c.flag) << c.country;
}

TEST_F(ArenaTest, TheTutorialSceneBriefsThenDebriefsAndEndsOnTheMainMapWithRecordFive) {
    // Record 0 is what makes the scene add its teaching overlay; the last check shows that another
    // record leaves the layer empty.
    data()->setTeachRecord(0);
    // Returns the first direct child that is a TeachLayer, or null. The cast on null gives both
    // returns the same type, which the lambda's deduced return type needs.
    auto overlayOf = [](engine::Node* layer) {
        for (engine::Node* child : layer->getChildren())
            if (auto* overlay = dynamic_cast<TeachLayer*>(child)) return overlay;
        return static_cast<TeachLayer*>(nullptr);
    };
    engine::Scene* briefing = TeachTmpLayer::scene();
    harness->runScene(briefing);
    auto* layer = dynamic_cast<TeachTmpLayer*>(briefing->getChildren().front());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(overlayOf(layer), nullptr);
    EXPECT_EQ(overlayOf(layer)->getZOrder(), 0);

    // The flag has to be set before scene() is called, because building the scene uses it up:
    // isFinishFight is already false before the debriefing runs.
    TeachTmpLayer::setFinishFight(true);
    engine::Scene* debriefing = TeachTmpLayer::scene();
    EXPECT_FALSE(isFinishFight);
    harness->runScene(debriefing);
    auto* after = dynamic_cast<TeachTmpLayer*>(debriefing->getChildren().front());
    ASSERT_NE(overlayOf(after), nullptr);
    after->enterMainMap();
    EXPECT_EQ(data()->getTeachRecord(), 5);

    // enterMainMap has just stored record 5, so this third scene is built with a record other than
    // 0.
    engine::Scene* again = TeachTmpLayer::scene();
    EXPECT_EQ(dynamic_cast<TeachTmpLayer*>(again->getChildren().front())->getChildren().size(), 0u)
        << "with a record other than 0 the scene stays empty";
}

}  // namespace
