/*
 * Checks the text form of a recorded fight in both directions: writing numbers and records,
 * recognising opcodes, and playing a whole text back. Records end with a semicolon and separate
 * their fields with commas. Playback goes through replay(), which sends the view calls to a
 * RecordingPresentation, whose log and bars are then compared with a fixed list or with those of a
 * simulated fight. The action manager is shared by the layers, so the step count of one fight has
 * to be read before the next one is built.
 */
#include <fstream>
#include <sstream>

#include "battle_test_support.h"
#include "src/battle/battle_video.h"
#include "src/core/game_tools_text.h"

namespace battle_test {
namespace {

class BattleVideoTest : public BattleTest {
protected:
    // A replay layer on the recording presentation, laid out from the text.
    BattleLayer* replay(const std::string& text, RQRole* first, RQRole* second) {
        BattleLayer* layer = BattleLayer::create();
        // playVideo receives only the two roles, so the presentation, background and text must
        // already be on the layer when it is called.
        layer->setPresentation(&replayed);
        layer->background = 10;
        layer->sVideo = text;
        // Without these retains the layer would use up the references held by the caller's
        // RefPtrs, and the same roles could not be given to a second replay.
        first->retain();  // playVideo takes over one reference of each
        second->retain();
        layer->playVideo(first, second);
        return layer;
    }

    RecordingPresentation replayed;
};

TEST_F(BattleVideoTest, FloatsAreWrittenWithSixSignificantDigits) {
    // Six digits hide the float's own error, so 49.995f still reads 49.995. 1234567 has seven
    // digits and is rounded to 1.23457e+06, and 0.00001 is small enough to switch to an exponent.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},        {2.0f, "2"},           {0.2f, "0.2"},          {1.9f, "1.9"},   {0.5f, "0.5"},
        {49.995f, "49.995"}, {0.00001f, "1e-05"}, {1234567.0f, "1.23457e+06"}, {0.3f, "0.3"}, {99.99f, "99.99"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(battle_video::formatFloat(value), text);
    // The writer's own formatting gives what the core's stream conversion gives.
    for (float value = 0.0001f; value < 1.0e7f; value = value * 1.37f + 0.013f) {
        // The added 0.013 carries the first steps (0.0001, 0.0131, 0.031) and the factor 1.37 the
        // later ones, so the values also cross 1e6, where the exponent form begins.
        EXPECT_EQ(battle_video::formatFloat(value), GameTools::ConvertToString<float>(value)) << value;
        EXPECT_EQ(battle_video::formatFloat(-value), GameTools::ConvertToString<float>(-value)) << -value;
    }
    // The two constructor arguments become the first two fields, each chained call appends one
    // more, and finish() adds the semicolon.
    EXPECT_EQ(BattleVideoRecord(11, 0).number(49.995f).integer(50).number(0.2f).finish(), "11,0,49.995,50,0.2;");
    EXPECT_EQ(BattleVideoRecord(5, 1).number(0.5f).finish(), "5,1,0.5;");
}

TEST_F(BattleVideoTest, OnlyExactOpcodeTextsCount) {
    // 99 is not an accepted opcode, so a parse that returned true without storing its result would
    // show up at once.
    int opcode = 99;
    for (const char* good : {"-1", "0", "7", "12"}) {
        EXPECT_TRUE(battle_video::parseOpcode(good, opcode)) << good;
        EXPECT_EQ(opcode, std::stoi(good));
    }
    // -2 and 13 lie just outside the accepted ends. "07", " 7" and "1.0" would pass a lenient
    // conversion such as std::stoi, so the text itself has to match.
    for (const char* bad : {"07", " 7", "13", "-2", "a", "", "1.0"}) EXPECT_FALSE(battle_video::parseOpcode(bad, opcode)) << bad;
}

TEST_F(BattleVideoTest, ReplayedBuffRecordsGoThroughTheBuffLogic) {
    auto hero = makeHero({{"roleName", "Hero"}, {"hp", "100"}, {"skill0", "9"}});
    auto enemy = makeEnemy({{"roleName", "Foe"}, {"hp", "100"}});
    BattleLayer* layer = replay("6,0,3,1,0,0;8,0,3,0.5;0,1,9,0.2;-1;-1;13,0,0;x,1,0;0,1,31,0;4,2,0;5,1;", hero.get(),
                                enemy.get());
    EXPECT_EQ(replayed.log, (std::vector<std::string>{
                                "0:entry Hero Foe", "1:0:reset Hero 100 0@0", "2:1:reset Foe 100 0@0",
                                "2:0:appear 3@0", "2:0:disappear 3@0.5", "2:1:cast 9@0.2"}));
    // The entry and the two resets take steps 0 to 2, and each of the two -1 records moves on by
    // one, giving 4. The records after them add neither a step nor a log line: 13 and x are not
    // opcodes, for example, and 4,2,0 names a side other than 0 or 1.
    EXPECT_EQ(RQActionManage::sharedActionManage()->getCurrentPos(), 4);
    EXPECT_TRUE(layer->getHeroRole()->buffList.empty());
    EXPECT_FALSE(layer->getHeroRole()->buffMark[3]);
    EXPECT_TRUE(layer->isReplayMode);
    EXPECT_FALSE(layer->bolRecord);
    EXPECT_EQ(layer->getMemberChangeSteps(), std::vector<int>{0});
    EXPECT_EQ(replayed.playbacks, std::vector<bool>{true});

    // A buff the role does not hold ends nothing.
    replayed.log.clear();
    replay("8,0,3,0.5;", hero.get(), enemy.get());
    // The three lines are the entry and the two resets that open the playback.
    EXPECT_EQ(replayed.log.size(), 3u);
}

// The fixture fight: a hero with shield, precision, piercing and weakening strikes against a
// monster with frost, shield breaking, spikes, parry and curse.
class FixtureFight : public BattleVideoTest {
protected:
    void SetUp() override {
        BattleVideoTest::SetUp();
        hero = makeHero({{"roleName", "Aldric"}, {"imagePath", "play1.png"}, {"level", "12"}, {"hp", "600"},
                         {"sp", "120"}, {"speed", "120"}, {"minAttack", "40"}, {"maxAttack", "60"}, {"defend", "30"},
                         {"dodge", "20"}, {"critical", "40"}, {"hit", "25"}, {"breakDef", "20"}, {"toughness", "20"},
                         {"skill0", "17"}, {"skill1", "30"}, {"skill2", "1"}, {"skill3", "4"}, {"skill4", "18"},
                         {"skill5", "21"}, {"masterList", "1"}, {"giftList", "17"}});
        enemy = makeEnemy({{"roleName", "Mire king"}, {"imagePath", "boss1.png"}, {"level", "12"}, {"hp", "900"},
                           {"sp", "80"}, {"speed", "100"}, {"minAttack", "30"}, {"maxAttack", "45"}, {"defend", "25"},
                           {"dodge", "15"}, {"critical", "20"}, {"hit", "20"}, {"breakDef", "15"}, {"toughness", "30"},
                           {"skill0", "3"}, {"skill1", "12"}, {"skill2", "20"}, {"skill3", "22"}, {"skill4", "25"},
                           {"exp", "40"}, {"gold", "25"}});
    }

    // One seeded board fight; the hero starts at full HP and SP.
    BattleLayer* fight(bool view, BattlePresentation* presentation = nullptr) {
        // One hero object fights several times within a test, so the seed and the hero's bars are
        // set again on each call; leftovers from the previous fight could change the text.
        GameTools::setFixedRandomSeed(20261227);
        hero->setCurrentHp(hero->getHp());
        hero->setCurrentSp(hero->getSp());
        return BattleLayer::layerWithRoles({hero.get()}, {enemy.get()}, true, 10, 0, view, presentation);
    }

    static std::string expectedText() {
        std::ifstream file(std::string(RQ_TEST_FIXTURES) + "/battle/fixture_fight_video.txt");
        std::stringstream text;
        // If the file cannot be opened this leaves the text empty, and the comparison with a
        // recorded fight fails.
        text << file.rdbuf();
        std::string content = text.str();
        while (!content.empty() && content.back() == '\n') content.pop_back();
        return content;
    }

    engine::RefPtr<RQHero> hero;
    engine::RefPtr<RQEnemy> enemy;
};

TEST_F(FixtureFight, SeededFightWritesTheCheckedInVideo) {
    const std::string first = fight(false)->sVideo;
    EXPECT_EQ(first, expectedText());
    // A second run in the same process catches state leaking from one fight into the next, which
    // the comparison with the file alone would miss.
    EXPECT_EQ(fight(false)->sVideo, first);
    RecordingPresentation shown;
    EXPECT_EQ(fight(true, &shown)->sVideo, first) << "recording does not depend on the view";
}

// Read back, the video rebuilds every view call of the simulation on the same steps, and ends with
// the same bars and buffs.
TEST_F(FixtureFight, ReplayRebuildsTheSameSteps) {
    RecordingPresentation simulated;
    BattleLayer* simulation = fight(true, &simulated);
    const int simulatedSteps = RQActionManage::sharedActionManage()->getCurrentPos();
    ASSERT_FALSE(simulation->sVideo.empty());

    BattleLayer* layer = replay(simulation->sVideo, hero.get(), enemy.get());
    EXPECT_EQ(replayed.log, simulated.log);
    EXPECT_EQ(RQActionManage::sharedActionManage()->getCurrentPos(), simulatedSteps);
    for (int side : {0, 1}) {
        EXPECT_EQ(replayed.views[side]->lastHp, simulated.views[side]->lastHp) << side;
        EXPECT_EQ(replayed.views[side]->lastSp, simulated.views[side]->lastSp) << side;
    }
    auto buffIds = [](RQBattleRole* role) {
        std::vector<int> ids;
        for (const auto& buff : role->buffList) ids.push_back(buff->id);
        return ids;
    };
    // The ids are compared in list order, so buffs gained in a different order fail too.
    EXPECT_EQ(buffIds(layer->getHeroRole()), buffIds(simulation->getHeroRole()));
    EXPECT_EQ(buffIds(layer->getEnemyRole()), buffIds(simulation->getEnemyRole()));
    EXPECT_EQ(layer->sVideo, simulation->sVideo) << "a replay never writes";
}

}  // namespace
}  // namespace battle_test
