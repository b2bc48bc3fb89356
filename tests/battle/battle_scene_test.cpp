// The battle scene on the shipped content pack: a seeded board fight played from its recording to
// its result screen, with the views following the roles step by step; the speed toggle; the
// replay buttons; icon touches.
#include "tests/battle/battle_scene_support.h"

#include "engine/actions/actions.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/sprite.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/screens/tower/story_routes.h"
#include "src/screens/tower/wordonly_layer.h"
#include "src/widgets/level_up_panel.h"
#include "src/widgets/skill_infor_panel.h"

namespace battle_scene_test {
namespace {

// The fight is calculated and queued as steps before the first frame, and playToEnd then plays the
// queue while the lambda compares labels and bars with what tracing.expected logged for each side.
// The test therefore checks drawing against simulation, not the fight's numbers themselves.
TEST_F(BattleSceneTest, ASeededBoardFightPlaysStepByStepToItsResultScreen) {
    BattleLayer* layer = boardFight({enemy(weakEnemy("Meadow Slime")), enemy(weakEnemy("Field Rat"))});
    ASSERT_NE(tracing.views[0], nullptr);
    ASSERT_NE(tracing.views[1], nullptr);
    // A nearly empty queue would leave the loop below with almost nothing to compare, so its
    // length is checked first.
    ASSERT_GT(RQActionManage::sharedActionManage()->getSteps()->count(), 5u);
    EXPECT_TRUE(layer->isScheduled(&BattleLayer::onUpdate));

    // An ASSERT inside the lambda leaves only that one call, so the playback goes on after a
    // mismatch. The counter shows that the checks were really reached and passed on more than five
    // steps.
    int checkedSteps = 0;
    playToEnd(layer, [&](int step) {
        for (int side = 0; side < 2; ++side) {
            const auto& log = tracing.expected[side];
            // The log holds entries only for steps where something changed. upper_bound finds the
            // first entry after this step, and the one before it is the value still showing: with
            // entries at 0, 4 and 9, step 6 finds 9 and steps back to 4. When the search lands on
            // the first entry, nothing has been logged for this side yet and there is nothing to
            // compare.
            auto at = log.upper_bound(step);
            if (at == log.begin()) continue;
            const Expected& expected = std::prev(at)->second;
            BattleRoleNodeView& view = tracing.views[side]->nodes();
            ASSERT_EQ(view.getHpLabel()->getString(), std::to_string(expected.hp)) << "side " << side << " step " << step;
            ASSERT_EQ(view.getSpLabel()->getString(), std::to_string(expected.sp)) << "side " << side << " step " << step;
            // Labels must match as exact text, but bar percentages are floats and get a tolerance
            // of 0.01.
            ASSERT_NEAR(view.getHpBar()->getPercentage(), expected.hpPercent, 0.01f) << "side " << side << " step " << step;
            ASSERT_NEAR(view.getSpBar()->getPercentage(), expected.spPercent, 0.01f) << "side " << side << " step " << step;
        }
        ++checkedSteps;
    });
    ASSERT_TRUE(layer->isPlaybackFinished);
    EXPECT_GT(checkedSteps, 5);
    EXPECT_TRUE(layer->bolWin);
    // The second enemy came in: its name is on the enemy side, and its HP is what the fight left.
    EXPECT_EQ(tracing.views[1]->nodes().getNameLabel()->getString(), "Field Rat");
    EXPECT_EQ(tracing.views[1]->nodes().getHpLabel()->getString(),
              std::to_string(layer->getEnemyRole()->currentHp));
    // The simulation set currentHp before playback began, so the last drawn label has to arrive at
    // a number that was already fixed.
    EXPECT_EQ(tracing.views[0]->nodes().getHpLabel()->getString(), std::to_string(layer->getHeroRole()->currentHp));

    auto* result = childOfType<ChessBoardResultLayer>(layer);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->getWin());
    // Both enemies must reach the result screen, not only the one that stood last.
    EXPECT_EQ(result->getFightEnemies().size(), 2u);
    EXPECT_EQ(result->getZOrder(), 50);
    EXPECT_TRUE(layer->isScheduled(&BattleLayer::lowerBgSound));
}

// The speed choice is static on BattleLayer while the time scale belongs to the running game, so
// the two can differ: after a battle the scale is 1.0 although the choice is still on. The test
// follows both through one battle and into the next.
TEST_F(BattleSceneTest, TheSpeedToggleSwitchesTheTimeScaleAndCarriesOverToTheNextBattle) {
    BattleLayer* layer = boardFight({enemy(weakEnemy("Meadow Slime"))});
    // static_cast does not check the type, so the node under this tag has to be a Sprite. A
    // missing node stays null through the cast and is caught by the next line.
    auto* speed = static_cast<engine::Sprite*>(layer->getRootNode()->getChildByTag(BattleRoleNodeView::kSpeedButtonTag));
    ASSERT_NE(speed, nullptr);
    // Kept as a pointer, so the later checks ask whether the very same texture is back on the
    // button.
    engine::Texture2D* normalPicture = speed->getTexture();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    layer->menuPauseCallback();
    EXPECT_FLOAT_EQ(timeScale(), 3.0f);
    EXPECT_TRUE(BattleLayer::getIsSpeedStatus());
    EXPECT_NE(speed->getTexture(), normalPicture);
    layer->menuPauseCallback();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(BattleLayer::getIsSpeedStatus());
    EXPECT_EQ(speed->getTexture(), normalPicture);

    // Fast to the end: the end puts 1.0 back, but the choice stays for the next battle.
    layer->menuPauseCallback();
    const int fastFrames = playToEnd(layer);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(speed->getTexture(), normalPicture);
    EXPECT_TRUE(BattleLayer::getIsSpeedStatus());

    BattleLayer* next = boardFight({enemy(weakEnemy("Meadow Slime"))});
    // The scale was 1.0 a moment ago, so 3.0 here can only come from the new battle applying the
    // kept choice.
    EXPECT_FLOAT_EQ(timeScale(), 3.0f);
    // Switches the carried-over speed off, to get a run at normal speed to compare with
    // fastFrames.
    next->menuPauseCallback();
    const int normalFrames = playToEnd(next);
    // At a scale of 3 a fight of 300 frames would take about 100. Asking for more than double, not
    // exactly triple, leaves room for frames that do not shrink with the scale.
    EXPECT_GT(normalFrames, 2 * fastFrames);
}

TEST_F(BattleSceneTest, AReplayWaitsForItsButtonsAndConfirmLeavesThroughTheResultsWayOn) {
    BattleLayer* layer = boardFight({enemy(weakEnemy("Meadow Slime"))});
    playToEnd(layer);
    auto* result = childOfType<ChessBoardResultLayer>(layer);
    ASSERT_NE(result, nullptr);
    // Starting the replay must also take the old result screen away, otherwise the search at the
    // end of the replay would find that one.
    result->hadleRePlay();
    EXPECT_EQ(childOfType<ChessBoardResultLayer>(layer), nullptr);
    EXPECT_TRUE(layer->isReplayMode);
    EXPECT_TRUE(layer->getReplayButton()->isVisible());
    EXPECT_TRUE(layer->getConfirmButton()->isVisible());
    // Runs until the action manager has no steps left. The frame limit turns a stuck replay into a
    // failed check instead of an endless loop.
    for (int frame = 0; frame < 60000 && !RQActionManage::sharedActionManage()->isRunOut(); ++frame) harness->step();
    // One more second gives a result screen that opens late the time to appear before its absence
    // is checked.
    harness->advance(1.0f);
    // At its end the replay waits: no new result screen.
    EXPECT_FALSE(layer->isPlaybackFinished);
    EXPECT_EQ(childOfType<ChessBoardResultLayer>(layer), nullptr);

    // The hero has a level-up pending: confirm shows it as the result screen's confirm would.
    hero()->setExp(100000);
    // In replay mode the back key acts as the confirm button. The panel opens and no hub code is
    // sent yet, so leaving waits for the level-up.
    layer->keyBackClicked();
    EXPECT_NE(layer->getChildByTag(RQLevelUpPanel::kTag), nullptr);
    EXPECT_TRUE(hubCodes().empty());
}

TEST_F(BattleSceneTest, ConfirmAfterAReplayWithoutALevelUpGoesBackToTheBoard) {
    BattleLayer* layer = boardFight({enemy(weakEnemy("Meadow Slime"))});
    // Setting the flag by hand puts the layer in replay mode without playing a whole fight first.
    layer->isReplayMode = true;
    layer->menuCloseCallback();
    EXPECT_EQ(layer->getChildByTag(RQLevelUpPanel::kTag), nullptr);
    EXPECT_EQ(hubCodes(), std::vector<int>{4});
}

TEST_F(BattleSceneTest, TheBackKeyOutsideAReplayDoesNothing) {
    BattleLayer* layer = boardFight({enemy(weakEnemy("Meadow Slime"))});
    // The playback is still going on here, so the key must neither leave the battle nor end it
    // early.
    layer->keyBackClicked();
    EXPECT_TRUE(hubCodes().empty());
    EXPECT_FALSE(layer->isPlaybackFinished);
}

TEST_F(BattleSceneTest, SkillIconTouchesShowOnlyTheSkillsTheRoleHas) {
    // -1 marks an empty slot, and the icons close the gaps: 3 takes place 0 and 7 takes place 1,
    // although 7 sits at index 2 of the list. The list has to be set before the battle is built
    // from it.
    hero()->getSkillTypeList() = {3, -1, 7, -1, -1, -1};
    BattleLayer* layer = boardFight({enemy(weakEnemy("Meadow Slime"))});
    // The harness draws one point per pixel; the icon places are relative to the view's offset.
    const engine::Point o = layer->getRootNode()->getPosition();
    // During the pairing's first step icon touches do nothing.
    harness->step();
    EXPECT_FALSE(layer->isIconTouchAllowed);
    // Place 0 holds skill 3, so only the touch lock can keep the panel away here. The 35 moves the
    // tap from the icon's corner into the icon; neighbouring places are 71 apart.
    harness->tap(engine::Point{o.x + 20 + 35, o.y + 405 + 35});
    EXPECT_EQ(childOfType<RQSkillInforPanel>(layer), nullptr);
    for (int frame = 0; frame < 6000 && !layer->isIconTouchAllowed; ++frame) harness->step();
    ASSERT_TRUE(layer->isIconTouchAllowed);
    // The third icon place (i = 2) is past the hero's two skills.
    harness->tap(engine::Point{o.x + 20 + 35, o.y + 405 - 71 + 35});
    EXPECT_EQ(childOfType<RQSkillInforPanel>(layer), nullptr);
    // The second place shows the second skill the role has, skill 7.
    harness->tap(engine::Point{o.x + 91 + 35, o.y + 405 + 35});
    EXPECT_NE(childOfType<RQSkillInforPanel>(layer), nullptr);
}

}  // namespace
}  // namespace battle_scene_test

namespace battle_scene_test {
namespace {

TEST_F(BattleSceneTest, TheStorysDemonstrationFightPlaysAndEndsOnTheStoryScreen) {
    engine::RefPtr<RQHero> first = battle_test::makeHero({{"roleName", "Guide"}, {"imagePath", "play2.png"},
                                                          {"hp", "300"}, {"sp", "40"}, {"minAttack", "20"},
                                                          {"maxAttack", "30"}});
    engine::RefPtr<RQHero> second = battle_test::makeHero({{"roleName", "Rival"}, {"imagePath", "play5.png"},
                                                           {"hp", "200"}, {"sp", "40"}, {"minAttack", "5"},
                                                           {"maxAttack", "8"}});
    // The route takes over one reference to each fighter. With the RefPtr's own that makes two,
    // and the count of 1 at the end shows that the battle released its share.
    first->retain();
    second->retain();
    engine::Scene* scene = storyRoutes().demonstrationBattle(first.get(), second.get());
    ASSERT_NE(scene, nullptr);
    harness->runScene(scene);
    BattleLayer* layer = nullptr;
    for (engine::Node* child : scene->getChildren()) layer = layer ? layer : dynamic_cast<BattleLayer*>(child);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(BattleLayer::getIntRetrunScene(), 1);
    EXPECT_FALSE(layer->showResult);
    EXPECT_TRUE(layer->bolRecord);
    EXPECT_FALSE(layer->sVideo.empty());
    // The story screen replaces the battle scene during playback, so this reference keeps the
    // layer valid while playToEnd still uses it.
    engine::RefPtr<BattleLayer> held(layer);
    playToEnd(layer);
    harness->advance(1.0f);
    bool story = false;
    for (engine::Node* child : harness->runningScene()->getChildren()) story = story || dynamic_cast<WordonlyLayer*>(child);
    EXPECT_TRUE(story);
    // The references handed to the route were given back with the battle: only ours are left.
    held.reset();
    // Autoreleased objects may still hold the fighters; draining the pool lets them go before the
    // counts are read.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(second->retainCount(), 1u);
}

}  // namespace
}  // namespace battle_scene_test

namespace battle_scene_test {
namespace {

TEST_F(BattleSceneTest, LeavingTheBattleInAFadeLeavesTheNextScreensActionsRunning) {
    engine::Scene* battle = BattleLayer::sceneWithRoles({hero()}, {enemy(weakEnemy("Meadow Slime"))}, true, 1, 0);
    harness->runScene(battle);
    BattleLayer* layer = childOfType<BattleLayer>(battle);
    ASSERT_NE(layer, nullptr);
    playToEnd(layer);
    // Keeps the layer readable after its scene has gone, and lets the test choose the moment of
    // its destruction.
    engine::RefPtr<BattleLayer> held(layer);
    engine::Scene* next = engine::Scene::create();
    engine::Node* spinner = engine::Node::create();
    next->addChild(spinner);
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90)));
    harness->director()->replaceScene(engine::TransitionFade::create(0.5f, next));
    // The fade lasts 0.5 seconds, so after a full second the running scene is the next one and no
    // longer the transition.
    harness->advance(1.0f);
    engine::AutoreleasePool::current().drain();
    ASSERT_EQ(harness->runningScene(), next);
    // The battle goes last, while the next screen runs.
    EXPECT_FALSE(held->isRunning());
    // Being the sole owner matters: it makes the reset below destroy the layer at once, while the
    // spinner is turning. Cleanup that stopped actions beyond the battle's own would show up in
    // the checks after it.
    EXPECT_EQ(held->retainCount(), 1u);
    held.reset();
    harness->advance(0.5f);
    // RepeatForever never finishes by itself, so a count of 0 would mean that something else
    // stopped it.
    EXPECT_EQ(spinner->numberOfRunningActions(), 1u);
    EXPECT_GT(spinner->getRotation(), 0.0f);
}

}  // namespace
}  // namespace battle_scene_test

namespace battle_scene_test {
namespace {

TEST_F(BattleSceneTest, BoardBossesFightToTheArenaMusic) {
    struct Case {
        int enemyType;
        const char* music;
    };
    for (const Case& c : {Case{0, "fight.mp3"}, Case{1, "fight.mp3"}, Case{2, "arena.mp3"}, Case{3, "arena.mp3"}}) {
        SCOPED_TRACE(c.enemyType);
        // The enemy type is static and is read when the battle is built, so it has to be set
        // before boardFight.
        ChessBoard::intEnemyType = c.enemyType;
        EXPECT_EQ(boardFight({enemy(weakEnemy("Meadow Slime"))})->musicName, c.music);
    }
    // The static value outlives this test. The loop uses EXPECT, which does not return on failure,
    // so this line is reached even after a mismatch.
    ChessBoard::intEnemyType = 0;
}

}  // namespace
}  // namespace battle_scene_test
