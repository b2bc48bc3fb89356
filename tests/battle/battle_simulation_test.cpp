/*
 * Runs battles to their outcome without drawing them and checks the winner, the HP left, the
 * music, the tower progress and the order of view calls. Fighters are built from small value lists
 * and handed to BattleLayer, which has finished the whole fight by the time the call returns, so
 * results are read straight afterwards. Where view calls matter, a RecordingPresentation collects
 * them as text lines. Current HP stays on the hero between battles, and the layer's static flags
 * and the saved tower data are shared too, so a test with several battles depends on their order.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "battle_test_support.h"

namespace battle_test {
namespace {

class BattleSimulationTest : public BattleTest {
protected:
    // Runs a team battle of the heroes against the enemies and returns the layer.
    BattleLayer* teamBattle(const std::vector<RQHero*>& team, const std::vector<RQEnemy*>& foes, int returnScene,
                            bool view, BattlePresentation* presentation = nullptr) {
        // With view false the presentation gets no calls, even when one is passed. The return
        // scene also selects the bookkeeping: 3 updates the tower's saved data, 0 leaves it alone.
        return BattleLayer::layerWithRoles(team, foes, true, 10, returnScene, view, presentation);
    }
};

// Neither side can hurt the other: every hit of 1 is blocked, and 0 deals nothing.
const Values kHarmless = {{"hp", "500"}, {"toughness", "2000"}};

TEST_F(BattleSimulationTest, TimeLimitEndsAPairingAfterThousandSeconds) {
    auto hero = makeHero(kHarmless);
    auto enemy = makeEnemy(kHarmless);
    // The same pair can be used twice because neither fighter loses HP, so the second battle
    // starts like the first.
    for (int returnScene : {0, 3}) {
        BattleLayer* layer = teamBattle({hero.get()}, {enemy.get()}, returnScene, false);
        // A team battle is won only by beating the enemies, so running out of time counts as a
        // loss.
        EXPECT_FALSE(layer->bolWin) << "return scene " << returnScene << ": the enemy still has HP";
        EXPECT_GE(BattleLayer::systemTime, 1000.0f);
        // The clock moves in steps and may pass the limit by a little, hence a range and not an
        // exact 1000.
        EXPECT_LT(BattleLayer::systemTime, 1000.2f);
        // State 7 is on the losing side: on the hero here, and on the rival in the hero fight
        // below, which the hero wins.
        EXPECT_EQ(layer->getHeroRole()->state, 7);
        EXPECT_EQ(hero->getCurrentHp(), 500);
    }

    // A hero fight compares HP ratios; a tie goes to the hero.
    BattleLayer* arena = BattleLayer::create();
    auto rival = makeHero(kHarmless);
    rival->retain();  // the fight takes over one reference
    arena->battle(hero.get(), rival.get());
    // Both stand at 500 of 500, so the ratios are equal and the tie rule decides.
    EXPECT_TRUE(arena->bolWin);
    EXPECT_EQ(arena->getEnemyRole()->state, 7);
}

TEST_F(BattleSimulationTest, HeroFightUsesTheHerosOwnAttributesAndShowsTheRolesValues) {
    auto hero = makeHero({{"roleName", "Hero"}, {"hp", "500"}, {"toughness", "2000"}});
    hero->extraValue[ADD_MAX_HP] = 100;
    // 550 fits under the hero's full maximum of 600 with the bonus, but not under its own 500. The
    // fight must leave the bonus out and start at 500.
    hero->setCurrentHp(550);
    auto rival = makeHero({{"roleName", "Rival"}, {"hp", "400"}, {"toughness", "2000"}});
    // A rival with 10 HP left must still come in at its full 400, because a hero fight ignores
    // earlier damage.
    rival->setCurrentHp(10);
    rival->retain();
    RecordingPresentation presentation;
    BattleLayer* arena = BattleLayer::create();
    arena->setPresentation(&presentation);
    arena->layerFlag = true;
    arena->battle(hero.get(), rival.get());
    EXPECT_EQ(arena->getHeroRole()->isHalfHpExecute, true);
    EXPECT_EQ(arena->getHeroRole()->currentHp, 500);
    ASSERT_GE(presentation.log.size(), 3u);
    // The entry comes first, then the hero's reset, then the rival's, each on a playback step of
    // its own (0, 1 and 2).
    EXPECT_EQ(presentation.log[0], "0:entry Hero Rival");
    EXPECT_EQ(presentation.log[1], "1:0:reset Hero 500 0@0");
    EXPECT_EQ(presentation.log[2], "2:1:reset Rival 400 0@0");
    EXPECT_EQ(rival->getCurrentHp(), 400);
    // The bonus is left out only during the fight. Afterwards it is still on the hero, and the
    // maximum is 500 + 100 = 600 again.
    EXPECT_EQ(hero->extraValue[ADD_MAX_HP], 100);
    EXPECT_EQ(hero->getHp(), 600);
    EXPECT_EQ(arena->musicName, "arena.mp3");
    EXPECT_EQ(presentation.playbacks, std::vector<bool>{true});
}

// Hero 1 beats two weak enemies and falls to the third; hero 2 comes in with its own current HP and
// also falls; hero 3 finishes the third enemy, which keeps the damage it took in between.
TEST_F(BattleSimulationTest, TeamMembersComeInWithTheirOwnHp) {
    auto first = makeHero({{"roleName", "First"}, {"hp", "150"}, {"minAttack", "100"}, {"maxAttack", "100"}, {"speed", "200"}});
    auto second = makeHero({{"roleName", "Second"}, {"hp", "300"}, {"minAttack", "100"}, {"maxAttack", "100"}, {"speed", "200"}});
    second->setCurrentHp(250);
    auto third = makeHero({{"roleName", "Third"}, {"hp", "1000"}, {"minAttack", "400"}, {"maxAttack", "400"}, {"speed", "200"}});
    auto rat = makeEnemy({{"roleName", "Rat"}, {"hp", "100"}});
    auto toad = makeEnemy({{"roleName", "Toad"}, {"hp", "100"}});
    auto king = makeEnemy({{"roleName", "King"}, {"hp", "1000"}, {"minAttack", "200"}, {"maxAttack", "200"}, {"speed", "150"}});
    RecordingPresentation presentation;
    BattleLayer* layer = teamBattle({first.get(), second.get(), third.get()}, {rat.get(), toad.get(), king.get()}, 0, true,
                                    &presentation);
    std::vector<std::string> resets;
    for (const std::string& line : presentation.log) {
        const auto at = line.find("reset ");
        // Cuts out the text between "reset " (6 characters) and the "@": "1:0:reset First 150 0@0"
        // becomes "First 150 0".
        if (at != std::string::npos) resets.push_back(line.substr(at + 6, line.find('@') - at - 6));
    }
    // Each pairing resets the hero and then the enemy, so ten lines mean five pairings. King drops
    // from 1000 to 900 by one hit of 100 from First, then to 700 by two hits from Second, who at
    // 250 HP survives one blow of 200. First still has 150 each time, as Rat and Toad fall before
    // they can strike.
    EXPECT_EQ(resets, (std::vector<std::string>{"First 150 0", "Rat 100 0", "First 150 0", "Toad 100 0", "First 150 0",
                                                 "King 1000 0", "Second 250 0", "King 900 0", "Third 1000 0",
                                                 "King 700 0"}));
    EXPECT_TRUE(layer->bolWin);
    // One shown role and one change step for each of the five pairings, with the steps in playback
    // order.
    EXPECT_EQ(layer->getShownRoles().size(), 5u);
    EXPECT_EQ(layer->getMemberChangeSteps().size(), 5u);
    EXPECT_TRUE(std::is_sorted(layer->getMemberChangeSteps().begin(), layer->getMemberChangeSteps().end()));
    EXPECT_EQ(first->getCurrentHp(), 0);
    EXPECT_EQ(second->getCurrentHp(), 0);
    // Third needs two hits of 400 for King's last 700 and takes one blow of 200 in between: 1000 -
    // 200 = 800.
    EXPECT_EQ(third->getCurrentHp(), 800);
    EXPECT_EQ(layer->musicName, "fight.mp3");
}

TEST_F(BattleSimulationTest, HeadlessBattleShowsNothing) {
    auto hero = makeHero({{"hp", "500"}, {"minAttack", "100"}, {"maxAttack", "100"}});
    auto enemy = makeEnemy({{"hp", "300"}});
    RecordingPresentation presentation;
    BattleLayer* layer = teamBattle({hero.get()}, {enemy.get()}, 3, false, &presentation);
    EXPECT_TRUE(layer->bolWin);
    // The recording is written even without a view; only the presentation calls and the music are
    // left out.
    EXPECT_FALSE(layer->sVideo.empty());
    EXPECT_TRUE(presentation.log.empty());
    EXPECT_TRUE(presentation.playbacks.empty());
    EXPECT_EQ(layer->musicName, "");
}

TEST_F(BattleSimulationTest, TryAgainPlaysTheNewRecordingFromFullHp) {
    // At 60 a hit the hero falls to the second blow, and its 5 a hit hardly touch 1000 HP, so both
    // runs are sure to be lost.
    auto hero = makeHero({{"hp", "100"}, {"minAttack", "5"}, {"maxAttack", "5"}});
    auto enemy = makeEnemy({{"hp", "1000"}, {"minAttack", "60"}, {"maxAttack", "60"}});
    RecordingPresentation presentation;
    BattleLayer* layer = teamBattle({hero.get()}, {enemy.get()}, 0, true, &presentation);
    ASSERT_FALSE(layer->bolWin);
    EXPECT_EQ(hero->getCurrentHp(), 0);
    // The recording presentation plays nothing back, so the flags are set by hand to what a
    // finished playback and a replay would leave. The new battle has to clear both.
    layer->isPlaybackFinished = true;  // the first replay has ended on its result screen
    layer->isReplayMode = true;
    layer->battle(true);
    EXPECT_FALSE(layer->isPlaybackFinished);
    EXPECT_FALSE(layer->isReplayMode);
    // A single 0 shows that the list was started afresh; steps kept from the first run would make
    // it longer.
    EXPECT_EQ(layer->getMemberChangeSteps(), std::vector<int>{0});
    // Both runs start the hero at its full 100 HP, and it loses again.
    EXPECT_EQ(std::count(presentation.log.begin(), presentation.log.end(), "1:0:reset  100 0@0"), 2);
    EXPECT_EQ(hero->getCurrentHp(), 0);
    // The second entry is false, which tells the presentation that this is not the first run.
    EXPECT_EQ(presentation.playbacks, (std::vector<bool>{true, false}));
}

TEST_F(BattleSimulationTest, TowerBookkeeping) {
    auto hero = makeHero({{"hp", "500"}, {"minAttack", "100"}, {"maxAttack", "100"}});
    auto weak = makeEnemy({{"hp", "50"}, {"exp", "30"}});
    auto strong = makeEnemy({{"hp", "5000"}, {"minAttack", "900"}, {"maxAttack", "900"}});
    RQDataBase* data = RQDataBase::sharedDataBase();

    EXPECT_TRUE(teamBattle({hero.get()}, {weak.get()}, 3, false)->bolWin);
    // A fresh account has no floors cleared, so one win leads to floor 1, and the experience saved
    // is the 30 of the beaten enemy.
    EXPECT_EQ(data->getTowerCurFloor(), 1);
    EXPECT_EQ(data->getTowerHighestFloor(), 1);
    EXPECT_EQ(data->getTowerCurExp(), 30);
    EXPECT_EQ(data->getTowerCurSceneId(), 1);

    // Puts the tower one floor below 80 so that a single win reaches it. There the scene id
    // becomes 3, where the win on floor 1 gave 1.
    data->saveTowerCurFloor(79);
    hero->setCurrentHp(500);
    EXPECT_TRUE(teamBattle({hero.get()}, {weak.get()}, 3, false)->bolWin);
    EXPECT_EQ(data->getTowerCurFloor(), 80);
    EXPECT_EQ(data->getTowerHighestFloor(), 80);
    EXPECT_EQ(data->getTowerCurSceneId(), 3);

    // Damage carries over from battle to battle, so the hero is healed to keep the earlier fights
    // from affecting this one.
    hero->setCurrentHp(500);
    EXPECT_FALSE(teamBattle({hero.get()}, {strong.get()}, 3, false)->bolWin);
    // A loss keeps the floor already reached; it changes the scene id to 2 and counts one failure.
    EXPECT_EQ(data->getTowerCurFloor(), 80);
    EXPECT_EQ(data->getTowerCurSceneId(), 2);
    EXPECT_EQ(data->getTowerFightFailTimes(), 1);

    // Board fights keep their hands off the tower's keys.
    hero->setCurrentHp(500);
    // The same hopeless fight with return scene 0 is lost as well, yet the failure count stays at
    // 1.
    teamBattle({hero.get()}, {strong.get()}, 0, false);
    EXPECT_EQ(data->getTowerFightFailTimes(), 1);
}

TEST_F(BattleSimulationTest, SpeedUpClearsTheAutoFightFlagAndInitStaticDataClearsTheRest) {
    auto hero = makeHero({{"hp", "500"}, {"minAttack", "100"}, {"maxAttack", "100"}});
    auto enemy = makeEnemy({{"hp", "300"}});
    BattleLayer::setIsAutoFightFlag(true);
    teamBattle({hero.get()}, {enemy.get()}, 0, false);
    EXPECT_TRUE(BattleLayer::getIsAutoFightFlag()) << "kept while the speed-up is off";
    BattleLayer::setIsSpeedStatus(true);
    // With the speed-up on, starting another battle is enough to drop the auto-fight flag. The
    // return scene passed is 3, so the 0 expected after initStaticData differs from this battle's
    // value.
    teamBattle({hero.get()}, {enemy.get()}, 3, false);
    EXPECT_FALSE(BattleLayer::getIsAutoFightFlag());
    BattleLayer::setIsPlayVideo(true);
    BattleLayer::initStaticData();
    EXPECT_EQ(BattleLayer::getIntRetrunScene(), 0);
    EXPECT_FALSE(BattleLayer::getIsSpeedStatus());
    EXPECT_FALSE(BattleLayer::getIsPlayVideo());
}

TEST_F(BattleSimulationTest, EmptyTeamsEndAtOnce) {
    auto hero = makeHero({{"hp", "500"}});
    // Without an enemy no pairing is ever set up: there is no hero role, nothing is recorded, and
    // the battle does not count as won.
    BattleLayer* layer = teamBattle({hero.get()}, {}, 0, false);
    EXPECT_FALSE(layer->bolWin);
    EXPECT_EQ(layer->getHeroRole(), nullptr);
    EXPECT_EQ(layer->sVideo, "");
}

}  // namespace
}  // namespace battle_test
