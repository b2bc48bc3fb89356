// One challenge end to end against the loopback server: from the rank tab and by revenge from the
// record tab, fought on screen, settled by the result popup and uploaded on the next entry.
#include <gtest/gtest.h>

#include "src/screens/arena/arena_prompt_script_layer.h"
#include "src/screens/arena/arena_result_layer.h"
#include "src/screens/arena/rank_tab.h"
#include "src/screens/arena/record_tab.h"
#include "src/widgets/list_widget.h"
#include "tests/screens/arena/arena_test_support.h"

namespace {

// Plays whole challenges on the real arena screens against the loopback server. Each test
// registers players, sets the battle mode, enters the arena, waits with stepUntil for the lists to
// arrive and starts a fight from a tab; resultOnScreen then steps frames until the popup appears.
// The mode has to be set before entering. The outcome of a fight is not fixed, so the rank test
// derives its expected numbers from the popup's own win flag.
class ArenaFightTest : public arena_test::ArenaTest {
protected:
    // The result popup after the fight has played on screen (it opens over the battle), or null.
    ArenaResultLayer* resultOnScreen() {
        // The frame limit turns a fight that never ends into a null result instead of a hanging
        // test.
        for (int frame = 0; frame < 30000; ++frame) {
            harness->step();
            engine::Scene* running = engine::Director::shared()->getRunningScene();
            // No scene may be running after a step, so such a frame is skipped and the search goes
            // on.
            if (!running) continue;
            for (engine::Node* child : running->getChildren()) {
                if (auto* found = dynamic_cast<ArenaResultLayer*>(child)) return found;
                // The search goes exactly two levels deep: the scene's children and their
                // children. A popup attached any deeper would not be found.
                for (engine::Node* inner : child->getChildren())
                    if (auto* found = dynamic_cast<ArenaResultLayer*>(inner)) return found;
            }
        }
        return nullptr;
    }
};

TEST_F(ArenaFightTest, ARankChallengeIsFoughtSettledAndUploadedOnTheNextEntry) {
    registerTester(3, 700);
    // The rival gets the same grade and points as the tester, which is what makes the point change
    // exactly 10 either way.
    server->addPlayer("Rival", profileOf(1), 3, 700);
    setBattleMode("rank");
    ArenaLayer* screen = enterArena();
    ASSERT_NE(screen, nullptr);
    auto* rank = dynamic_cast<RQRankTab*>(screen->getRankTab());
    // Waits for both conditions: the ranks have arrived and the tab no longer holds an agent. Only
    // then is the line index worked out and used.
    ASSERT_TRUE(stepUntil([&] { return !manager()->getRanks(0).empty() && rank->getAgent() == nullptr; }));
    int rivalLine = -1;
    const json::Array& lines = manager()->getRanks(0);
    // The line is found by name, so the test does not depend on how players with equal points are
    // ordered.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (textOf(lines[i].as<json::Object>(), "name") == "Rival") rivalLine = static_cast<int>(i);
    ASSERT_GE(rivalLine, 0);
    EXPECT_EQ(rank->getList()->getListSize(), static_cast<int>(lines.size()));

    rank->fightLine(rivalLine);
    ASSERT_TRUE(stepUntil([&] { return screen->getChildByTag(RQArenaPromptScriptLayer::kTag) != nullptr; }));
    EXPECT_EQ(rank->getVersusPanel()->getParent(), screen);
    EXPECT_EQ(textOf(rank->getVersusPanel()->getHero(), "name"), "Rival");
    // Read before the confirmation starts the fight, because the popup has already paid the reward
    // by the time it is found.
    const int goldBefore = data()->getGoldNum();
    rank->getVersusPanel()->handleConfirm();

    ArenaResultLayer* result = resultOnScreen();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isSettled());
    EXPECT_EQ(RQUserDefault::getIntegerForKey("chTime"), 1);
    EXPECT_EQ(textOf(manager()->getArenaParams(), "BattleMode"), "rank");
    // Either outcome is accepted. A win gives +10 points and 24 gold, a loss -10 and 12, so the
    // tester ends at 710 or 690 both here and on the server.
    const bool won = result->getWin();
    EXPECT_EQ(result->getPointChange(), won ? 10 : -10) << "equal grades";
    EXPECT_EQ(result->getGoldReward(), won ? 24 : 12);
    EXPECT_EQ(data()->getGoldNum(), goldBefore + result->getGoldReward());
    EXPECT_EQ(userInt("point"), 700 + result->getPointChange());
    EXPECT_EQ(userInt("battleCount"), 1);
    // The settled fight sits in the local queue until the arena is entered again; the checks below
    // expect it gone from there and present on the server.
    ASSERT_EQ(RQNet::NetCache::getInstance()->getChallengeQueue().size(), 1u);

    // Confirming goes back to the arena, whose entry uploads the record.
    result->enterNextScenen();
    // The scene change takes several frames, in which there may be no scene, an empty one or
    // another layer in front. Each test guards the next, and a current tab shows that the entry
    // has finished.
    ASSERT_TRUE(stepUntil([] {
        engine::Scene* running = engine::Director::shared()->getRunningScene();
        return running && !running->getChildren().empty() &&
               dynamic_cast<ArenaLayer*>(running->getChildren().front()) != nullptr &&
               dynamic_cast<ArenaLayer*>(running->getChildren().front())->getCurrentTab() != nullptr;
    }));
    EXPECT_TRUE(RQNet::NetCache::getInstance()->getChallengeQueue().empty());
    const json::Array uploaded = server->recordsOf("Tester");
    ASSERT_EQ(uploaded.size(), 1u);
    EXPECT_EQ(textOf(uploaded[0].as<json::Object>(), "defend"), "Rival");
    EXPECT_EQ(server->playerNamed("Tester").point, won ? 710 : 690);
}

TEST_F(ArenaFightTest, RevengeFromTheRecordTabFightsTheChallengerInRevengeMode) {
    registerTester(2, 500);
    server->addPlayer("Bully", profileOf(1), 2, 500);
    // The canned reply covers three kinds of record: an attack on the tester, an attack by the
    // tester, and one marked clean, which is left out so that two rows remain.
    server->setReply("Battle",
                     R"({"s": [{"attack": "Bully", "defend": "Tester", "win": "1", "point": "10", "gold": "0", "vip": "0", "clean": false},)"
                     R"( {"attack": "Tester", "defend": "Weak", "win": "1", "point": "7", "gold": "24", "vip": "3", "clean": false},)"
                     R"( {"attack": "Ghost", "defend": "Tester", "win": "1", "point": "3", "gold": "0", "vip": "0", "clean": true}]})");
    setBattleMode("revenge");
    ArenaLayer* screen = enterArena();
    auto* records = dynamic_cast<RQRecordTab*>(screen->getRecordTab());
    ASSERT_TRUE(stepUntil([&] { return records->getList()->getListSize() == 2; })) << "the clean record is not listed";
    ASSERT_NE(records->recordOfRow(0), nullptr);
    EXPECT_EQ(textOf(*records->recordOfRow(0), "chType"), "ch_u");
    // The field "e" holds the opponent whichever side attacked: Bully is the attacker of the first
    // record, Weak the defender of the second.
    EXPECT_EQ(textOf(*records->recordOfRow(0), "e"), "Bully");
    EXPECT_EQ(textOf(*records->recordOfRow(1), "e"), "Weak");
    ASSERT_TRUE(settle());

    records->tapRow(0, true);
    ASSERT_TRUE(stepUntil([&] { return screen->getChildByTag(RQRecordTab::kPanelTag) != nullptr; }));
    records->getVersusPanel()->handleConfirm();
    ArenaResultLayer* result = resultOnScreen();
    ASSERT_NE(result, nullptr);
    // The mode and the enemy are checked after the fight, so they must have survived the change
    // from the arena to the battle and its popup.
    EXPECT_EQ(textOf(manager()->getArenaParams(), "BattleMode"), "revenge");
    EXPECT_EQ(textOf(manager()->getEnemy(), "name"), "Bully");
    ASSERT_EQ(RQNet::NetCache::getInstance()->getChallengeQueue().size(), 1u);
    EXPECT_EQ(textOf(RQNet::NetCache::getInstance()->getChallengeQueue()[0].as<json::Object>(), "e"), "Bully");
}

TEST_F(ArenaFightTest, WithoutChallengesLeftTheExtraFightCostsTwentyDiamonds) {
    registerTester();
    server->addPlayer("Rival", profileOf(1), 3, 700);
    // Uses up the day's free challenges, so that the next fight has to be paid for.
    RQUserDefault::setIntegerForKey("chTime", iMaxChanllengePerDay);
    setBattleMode("rank");
    ArenaLayer* screen = enterArena();
    auto* rank = dynamic_cast<RQRankTab*>(screen->getRankTab());
    ASSERT_TRUE(stepUntil([&] { return !manager()->getRanks(0).empty() && rank->getAgent() == nullptr; }));
    // One diamond short of the price: a box opens, but nothing is taken from the balance.
    data()->saveDiaNum(19);
    rank->handleDiaConfirmBattle(nullptr);
    auto* shopBox = dynamic_cast<RQGenralConfirmLayer*>(screen->getChildByTag(10086));
    ASSERT_NE(shopBox, nullptr) << "19 diamonds: the box leads to the shop";
    // Both boxes use tag 10086, so this one has to go first or the next lookup could return it
    // instead of the purchase box.
    shopBox->removeFromParent(true);
    EXPECT_EQ(data()->getDiaNum(), 19);

    data()->saveDiaNum(20);
    rank->handleDiaConfirmBattle(nullptr);
    auto* buyBox = dynamic_cast<RQGenralConfirmLayer*>(screen->getChildByTag(10086));
    ASSERT_NE(buyBox, nullptr);
    buyBox->handleConfirm();
    EXPECT_EQ(data()->getDiaNum(), 0);
    // The paid fight does not raise the counter past the limit, unlike the rank challenge above,
    // which moves it from 0 to 1.
    EXPECT_EQ(RQUserDefault::getIntegerForKey("chTime"), iMaxChanllengePerDay) << "never above the limit";
    EXPECT_NE(resultOnScreen(), nullptr);
}

}  // namespace
