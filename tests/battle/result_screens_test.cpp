// The result screens over a battle: the board fight's rewards, log lines and heal, the try-again
// that fights and plays a new battle, and the tower's result with its level-up chain.
#include "tests/battle/battle_scene_support.h"

#include "engine/director/director.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/image.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/battle/tower_result_layer.h"
#include "src/core/utility_nodes.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/widgets/level_up_panel.h"

namespace battle_scene_test {
namespace {

class ResultScreenTest : public BattleSceneTest {
protected:
    // A result screen over a plain layer of the running scene, as the battle puts it.
    template <class Screen>
    Screen* showResult(bool win, const std::vector<RQEnemy*>& foes) {
        engine::Scene* scene = engine::Scene::create();
        parent = engine::Layer::create();
        scene->addChild(parent);
        harness->runScene(scene);
        Screen* screen = Screen::create();
        // createUI is told only whether the fight was won, so the foes whose rewards it adds up
        // must be on the screen before that call. The rewards are already credited when showResult
        // returns.
        screen->setFightEnemy(foes, nullptr);
        parent->addChild(screen, 50, engine::Node::kNoTag);
        screen->createUI(win);
        return screen;
    }

    // Replaced by each showResult call. Tests that show a second screen first empty this layer,
    // which takes the old screen out of the tree.
    engine::Layer* parent = nullptr;
};

struct RewardCase {
    int vipDays;
    int gold;
    int exp;
};

TEST_F(ResultScreenTest, AWonBoardFightCreditsLogsAndSavesTheRewards) {
    // The foes give 10 + 15 gold and 8 + 12 experience, and the level additions of 5 and 3 count
    // once per foe: 25 + 2 * 5 = 35 and 20 + 2 * 3 = 26. With VIP days left the foes' own share is
    // doubled but the additions are not: 50 + 10 = 60 and 40 + 6 = 46.
    for (const RewardCase& c : {RewardCase{0, 35, 26}, RewardCase{3, 60, 46}}) {
        SCOPED_TRACE(c.vipDays);
        RQDataBase* data = RQDataBase::sharedDataBase();
        data->vipRewardDays = c.vipDays;
        data->setLevelAddGold(5);
        data->setLevelAddExp(3);
        // The checks below read the front line of the store, so lines from the previous round must
        // be gone.
        LogOutputLayer::clearStoredLines();
        RQEnemy* a = enemy(weakEnemy("Meadow Slime"));
        RQEnemy* b = enemy({{"roleName", "Field Rat"}, {"hp", "10"}, {"gold", "15"}, {"exp", "12"}});
        const int goldBefore = data->getGoldNum();
        const int expBefore = hero()->getExp();

        auto* screen = showResult<ChessBoardResultLayer>(true, {a, b});
        EXPECT_EQ(screen->getGoldTotal(), c.gold);
        EXPECT_EQ(screen->getExpTotal(), c.exp);
        EXPECT_EQ(data->getGoldNum(), goldBefore + c.gold);
        EXPECT_EQ(hero()->getExp(), expBefore + c.exp);
        ASSERT_FALSE(LogOutputLayer::storedLines().empty());
        const std::string& line = LogOutputLayer::storedLines().front();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(line.rfind(LogOutputLayer::timeStamp() + "Fight won: ", 0), 0u) << line;
        // The colour code after the number is part of the search, so a longer number that merely
        // begins with the expected digits does not match.
        EXPECT_NE(line.find("#FF0000EXP+" + std::to_string(c.exp) + "#EDD488 "), std::string::npos) << line;
        EXPECT_NE(line.find("#FF0000Gold+" + std::to_string(c.gold) + "#EDD488 "), std::string::npos) << line;
        // Only the confirm and replay buttons after a win.
        EXPECT_EQ(screen->getTouchRects().size(), 2u);
        parent->removeAllChildren(true);
    }
}

// The gold line's coin is the (230, 0, 67, 64) piece of the diamond sheet: it must be a gold coin,
// and the diamond animation's frames must keep out of it.
TEST_F(ResultScreenTest, TheGoldLineShowsAGoldCoinThatNoDiamondFrameShares) {
    engine::RefPtr<engine::Image> sheet(engine::Image::create());
    ASSERT_TRUE(sheet->initWithImageFile(
        engine::FileUtils::getInstance().fullPathFromRelativePath("UIImages/charge_dia.png")));
    // Inside the coin's face, left of its glyph.
    const unsigned char* face = sheet->getData() + (32 * sheet->getWidth() + 245) * sheet->bytesPerPixel();
    // The sampled pixel is column 245, row 32 of the sheet: 15 pixels into the coin's rectangle
    // and halfway down its 64 rows. Strong red and green with little blue is what tells gold from
    // the blue of a diamond.
    EXPECT_GT(int(face[0]), 180);
    EXPECT_GT(int(face[1]), 120);
    EXPECT_LT(int(face[2]), 100) << "blue: a diamond, not a coin";

    const engine::Rect coin{230, 0, 67, 64};
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIImages/charge_dia.plist");
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance().spriteFrameByName("charge_dia" + std::to_string(n));
        ASSERT_NE(frame, nullptr);
        // The coin is given in pixels of the sheet, so the frame's pixel rectangle is the one to
        // compare. An overlap would make the animation draw a piece of the coin.
        EXPECT_FALSE(frame->getRectInPixels().intersectsRect(coin));
    }
}

TEST_F(ResultScreenTest, AHeroPastLevelSixtyNineGetsTheGoldButNoExperience) {
    hero()->setLevel(70);
    const int expBefore = hero()->getExp();
    const int goldBefore = RQDataBase::sharedDataBase()->getGoldNum();
    showResult<ChessBoardResultLayer>(true, {enemy(weakEnemy("Meadow Slime"))});
    EXPECT_EQ(hero()->getExp(), expBefore);
    // The 10 is the weak enemy's own gold; the level limit holds back only the experience.
    EXPECT_EQ(RQDataBase::sharedDataBase()->getGoldNum(), goldBefore + 10);
}

TEST_F(ResultScreenTest, TheResultHealsTheTeamForTheBoard) {
    // Starting from 0 HP and SP lets the healed amounts be read directly. A win gives back a fifth
    // of the HP, cut to a whole number (99 * 20 / 100 = 19), and half of the SP, while a loss
    // fills both bars.
    hero()->setHp(99);
    hero()->setCurrentHp(0);
    hero()->setCurrentSp(0);
    showResult<ChessBoardResultLayer>(true, {});
    EXPECT_EQ(hero()->getCurrentHp(), 19);
    EXPECT_EQ(hero()->getCurrentSp(), hero()->getSp() * 50 / 100);
    parent->removeAllChildren(true);
    showResult<ChessBoardResultLayer>(false, {});
    EXPECT_EQ(hero()->getCurrentHp(), 99);
    EXPECT_EQ(hero()->getCurrentSp(), hero()->getSp());
    // No enemy: nothing is credited or logged.
    EXPECT_TRUE(LogOutputLayer::storedLines().empty());
}

TEST_F(ResultScreenTest, TheScreenPopsInPastTwiceItsSize) {
    auto* screen = showResult<ChessBoardResultLayer>(false, {});
    // The scale is already 0 before the first frame is stepped, so the screen does not flash up at
    // full size.
    EXPECT_FLOAT_EQ(screen->getScale(), 0.0f);
    float largest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        harness->step();
        largest = std::max(largest, screen->getScale());
    }
    // The scale is sampled once per frame and the real peak may fall between two frames, hence the
    // wide tolerance.
    EXPECT_NEAR(largest, 2.1f, 0.15f);
    EXPECT_FLOAT_EQ(screen->getScale(), 1.0f);
    // The key is the prefix followed by exactly one more character; the test leaves open which
    // one.
    EXPECT_EQ(screen->getLossTipKey().size(), std::string("fight_lost").size() + 1);
    EXPECT_EQ(screen->getLossTipKey().rfind("fight_lost", 0), 0u);
}

TEST_F(ResultScreenTest, TryAgainWithoutEnoughDiamondsOffersTheShopAndSpendsNothing) {
    // One diamond short of the price: the next test pays with 20 and ends at 0.
    RQDataBase::sharedDataBase()->saveDiaNum(19);
    auto* screen = showResult<ChessBoardResultLayer>(false, {});
    screen->hadleTryAgain();
    EXPECT_EQ(RQDataBase::sharedDataBase()->getDiaNum(), 19);
    EXPECT_NE(screen->getChildByTag(SettlementLayer::kConfirmBoxTag), nullptr);
    EXPECT_EQ(screen->getChildByTag(SettlementLayer::kLotteryTag), nullptr);
}

TEST_F(BattleSceneTest, TryAgainFightsTheSameSidesAgainAndPlaysTheNewFightToANewResult) {
    // Exactly the price of one new try, so the balance must drop to 0.
    RQDataBase::sharedDataBase()->saveDiaNum(20);
    BattleLayer* layer = boardFight({enemy(strongEnemy())});
    playToEnd(layer);
    ASSERT_FALSE(layer->bolWin);
    auto* first = childOfType<ChessBoardResultLayer>(layer);
    ASSERT_NE(first, nullptr);
    // The loss offers the try-again; its button is the third press area.
    ASSERT_EQ(first->getTouchRects().size(), 3u);
    EXPECT_EQ(first->getTouchRects()[2].tag, SettlementLayer::kTryAgainRect);
    // The screen leaves the tree during the test. Holding it keeps the later getParent call valid,
    // and keeps its address from being reused by the second screen, which would spoil the
    // comparison at the end.
    engine::RefPtr<ChessBoardResultLayer> firstHeld(first);

    first->hadleTryAgain();
    EXPECT_EQ(RQDataBase::sharedDataBase()->getDiaNum(), 0);
    auto* lottery = dynamic_cast<LotterySysLayer*>(first->getChildByTag(SettlementLayer::kLotteryTag));
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(lottery->getType(), 7);
    // What was noted for the first fight is dropped here, so any entry found after the lottery
    // closes must come from the new one.
    tracing.expected[0].clear();
    tracing.expected[1].clear();
    // Paying only opens the lottery; it is closing the lottery that removes the result screen and
    // starts the new fight.
    lottery->removeLotteryUI();

    // The screen has gone and a new recording plays, from full HP, to a result of its own.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(layer->isPlaybackFinished);
    ASSERT_FALSE(tracing.expected[0].empty());
    EXPECT_EQ(tracing.expected[0].begin()->second.hp, hero()->getHp());
    const int frames = playToEnd(layer);
    // The new fight has to be played over a number of frames; a layer that still counted as
    // finished would end the loop almost at once.
    EXPECT_GT(frames, 10);
    ASSERT_TRUE(layer->isPlaybackFinished);
    auto* second = childOfType<ChessBoardResultLayer>(layer);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST_F(BattleSceneTest, AWonTowerFloorShowsItsFiguresAndTheLevelUpChainEndsOnTheTowerMap) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->saveTowerCurFloor(4);
    // With auto fight on, a won floor moves on without a result screen, so the switch has to be
    // off for this test. It is static and may still be set from an earlier scene.
    MapTowerLayer::setIsAutoFight(false);
    engine::Scene* scene = BattleLayer::sceneWithRoles({hero()}, {enemy(weakEnemy("Tower Imp"))}, true, 11, 3);
    harness->runScene(scene);
    engine::RefPtr<BattleLayer> layer(childOfType<BattleLayer>(scene));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->bolWin);
    // The fight is decided while the scene is being built: the win and the next floor, 4 + 1, are
    // in place before any of it is played.
    EXPECT_EQ(data->getTowerCurFloor(), 5);
    // Read after the fight has been simulated, so the later comparison covers the playback and the
    // result screen: neither may add gold.
    const int goldBefore = data->getGoldNum();
    playToEnd(layer.get());
    auto* result = childOfType<TowerResultLayer>(layer.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getExpTotal(), 8);
    EXPECT_EQ(data->getGoldNum(), goldBefore);

    // Two levels are due (5 and 10 experience): the chain outlives the result screen and still ends
    // on the tower map.
    ASSERT_EQ(hero()->getLevel(), 1);
    hero()->setExp(15);
    result->handleBack();
    // Draining the pool lets go of objects waiting for release, so a level-up chain that still
    // relied on the closed result screen would break here.
    engine::AutoreleasePool::current().drain();
    int panels = 0;
    // The open panel may carry either tag, so both are tried, and the loop ends when neither is
    // found. The limit of 100 rounds keeps a panel that does not close from hanging the test; the
    // count of 2 then fails.
    for (int round = 0; round < 100; ++round) {
        engine::Node* panel = layer->getChildByTag(RQLevelUpPanel::kChainedTag);
        if (!panel) panel = layer->getChildByTag(RQLevelUpPanel::kTag);
        if (!panel) break;
        ++panels;
        harness->advance(1.0f);
        // The button's place is read only after a second has been played, and the tap goes to its
        // centre as a player's would.
        const engine::Rect button = Utility::getNodeTouchRect(static_cast<RQLevelUpPanel*>(panel)->getConfirmButton());
        harness->tap({button.getMidX(), button.getMidY()});
        harness->advance(0.5f);
    }
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(hero()->getLevel(), 3);
    harness->advance(1.0f);
    auto* tower = childOfType<MapTowerLayer>(harness->runningScene());
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
    // No hub code was sent, so the tower map was reached directly and not by way of the hub.
    EXPECT_TRUE(hubCodes().empty());
}

TEST_F(BattleSceneTest, TowerAutoFightGoesOnToTheNextFloorAndTheLastFloorToTheHub) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    MapTowerLayer::setIsAutoFight(true);
    struct Case {
        int floor;
        int code;
    };
    // Winning floor 10 leads on to the next floor with code 13. Winning floor 79 saves 80, after
    // which there is no further floor to fight and code 15 leads to the hub.
    for (const Case& c : {Case{10, 13}, Case{79, 15}}) {
        SCOPED_TRACE(c.floor);
        // Each round expects exactly one code, so the one from the round before must be removed.
        hubCodes().clear();
        data->saveTowerCurFloor(c.floor);
        // At half HP the refill is visible: a hero already at full HP would pass the check below
        // without it.
        hero()->setCurrentHp(hero()->getHp() / 2);
        engine::Scene* scene = BattleLayer::sceneWithRoles({hero()}, {enemy(weakEnemy("Tower Imp"))}, true, 11, 3);
        harness->runScene(scene);
        auto* layer = childOfType<BattleLayer>(scene);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->bolWin);
        playToEnd(layer);
        EXPECT_EQ(hubCodes(), std::vector<int>{c.code});
        EXPECT_EQ(childOfType<TowerResultLayer>(layer), nullptr);
        // Going on by itself refreshes the team: the maximum is added, so it stands at full HP.
        if (c.code == 13) {
            EXPECT_EQ(hero()->getCurrentHp(), hero()->getHp());
        }
    }
    EXPECT_EQ(data->getTowerCurFloor(), 80);
    EXPECT_TRUE(BattleLayer::getIsAutoFightFlag());
}

}  // namespace
}  // namespace battle_scene_test

namespace battle_scene_test {
namespace {

TEST_F(BattleSceneTest, ATowerReplayWaitsAtItsEndAndConfirmGoesStraightToTheTowerMap) {
    // The fast fight: headless, recorded.
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->saveTowerCurFloor(6);
    RQEnemy* imp = enemy(weakEnemy("Tower Imp"));
    engine::RefPtr<BattleLayer> fast(BattleLayer::layerWithRoles({hero()}, {imp}, true, 10, 3, false));
    ASSERT_TRUE(fast->bolWin);
    // The text is copied out because the layer that holds it is released before the replay begins.
    const std::string video = fast->sVideo;
    ASSERT_FALSE(video.empty());
    fast.reset();

    // The playback takes over one reference of each role, so these extra ones keep the test's own
    // references intact.
    hero()->retain();
    imp->retain();
    engine::Scene* scene = BattleLayer::sceneWithVideo(hero(), imp, video, true, 3, 11);
    harness->runScene(scene);
    engine::RefPtr<BattleLayer> layer(childOfType<BattleLayer>(scene));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isReplayMode);
    EXPECT_TRUE(BattleLayer::getIsPlayVideo());
    // The frame limit stops a playback that does not run out from hanging the test.
    for (int frame = 0; frame < 60000 && !RQActionManage::sharedActionManage()->isRunOut(); ++frame) harness->step();
    harness->advance(1.0f);
    // One more second after the last action shows that the replay stays where it is: it neither
    // counts as finished nor brings up a result until a button is pressed.
    EXPECT_FALSE(layer->isPlaybackFinished);
    EXPECT_EQ(childOfType<TowerResultLayer>(layer.get()), nullptr);

    // The replay button plays it again; confirm leaves without showing a result screen.
    layer->menuRestartCallback();
    // -1 lies before step 0, so the restart has rewound the actions to a point where the first
    // step is still to run.
    EXPECT_EQ(RQActionManage::sharedActionManage()->getRunningPos(), -1);
    layer->menuCloseCallback();
    // Checked straight after the confirm, before another frame is stepped, so a result screen
    // shown even briefly would be noticed.
    EXPECT_EQ(childOfType<TowerResultLayer>(layer.get()), nullptr);
    EXPECT_EQ(data->getTowerCurSceneId(), 1);
    harness->advance(1.0f);
    auto* tower = childOfType<MapTowerLayer>(harness->runningScene());
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
    EXPECT_TRUE(hubCodes().empty());
}

TEST_F(BattleSceneTest, TheTowersAutoFightButtonFlipsTheSwitchAndItsPicture) {
    RQDataBase::sharedDataBase()->saveTowerIsBuyAutoFight(true);
    MapTowerLayer::setIsAutoFight(false);
    engine::Scene* scene = BattleLayer::sceneWithRoles({hero()}, {enemy(weakEnemy("Tower Imp"))}, true, 11, 3);
    harness->runScene(scene);
    BattleLayer* layer = childOfType<BattleLayer>(scene);
    ASSERT_NE(layer, nullptr);
    auto* button = dynamic_cast<engine::Sprite*>(layer->getRootNode()->getChildByTag(BattleLayer::kAutoFightTag));
    ASSERT_NE(button, nullptr);
    // The picture shows what a press will do, not the present state: auto_on.png while the switch
    // is off and auto_off.png once it is on. Comparing pointers works because the cache hands back
    // the same texture for the same path.
    EXPECT_EQ(button->getTexture(), engine::TextureCache::getInstance().addImage("UIImages/auto_on.png"));
    layer->handleAutoFight();
    EXPECT_TRUE(MapTowerLayer::getIsAutoFight());
    EXPECT_EQ(button->getTexture(), engine::TextureCache::getInstance().addImage("UIImages/auto_off.png"));
    // The switch is static and outlives the scene, so it is put back to off for the tests that
    // follow.
    MapTowerLayer::setIsAutoFight(false);
}

}  // namespace
}  // namespace battle_scene_test
