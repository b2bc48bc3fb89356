// A seeded board fight drawn by the SDL2 renderer: mid-fight, the won fight's result and a lost
// fight's result. Expected pictures: tests/fixtures/host/battle_*.png (RQ_UPDATE_SCREENSHOTS=1
// rewrites them).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/director/director.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_layer.h"
#include "src/board/log_output_layer.h"
#include "src/core/links/links.h"
#include "src/link_whole_game.h"
#include "src/model/enemy.h"
#include "src/presentation/rq_action_manage.h"
#include "tests/battle/battle_test_support.h"
#include "tests/board/board_game_data.h"
#include "tests/host/render/game_screenshot.h"
#include "tests/host/render/pixels.h"

namespace {

using pixels::at;

using game_screenshot::kExpected;

// Runs whole board fights against a built enemy and compares captured frames with stored pictures.
// The fixture layers battle setup over the screen bed, whose setup must come first because it
// prepares the game data the hero is read from. Each test starts a fight, steps the shared
// director by hand at 60 frames a second and then captures without advancing time. Enemies belong
// to the fixture and reach the scene as raw pointers, so teardown resets the director before
// releasing them.
class BattleScreenshot : public game_screenshot::GameScreenshot {
protected:
    void SetUp() override {
        GameScreenshot::SetUp();
        clearLinks();
        linkWholeGame();
        BattleLayer::initStaticData();
        LogOutputLayer::clearStoredLines();
        RQHero* hero = RQDataBase::sharedDataBase()->getHero();
        // The hero's attack range and hit are pinned here, after the base setup, so the fights
        // don't depend on the prepared defaults.
        hero->setMinAttack(12);
        hero->setMaxAttack(18);
        hero->setHit(60);
    }
    void TearDown() override {
        engine::Director::shared()->reset();
        RQActionManage::purgeActionManage();
        BattleLayer::initStaticData();
        LogOutputLayer::clearStoredLines();
        enemies.clear();
        GameScreenshot::TearDown();
        clearLinks();
    }

    // Starts a fight between the hero and one enemy built from the given values. Returns the
    // battle layer found among the scene's children, or null when there is none, so callers assert
    // on it before use.
    BattleLayer* fight(const battle_test::Values& foe) {
        enemies.push_back(battle_test::makeEnemy(foe));
        engine::Scene* scene =
            BattleLayer::sceneWithRoles({RQDataBase::sharedDataBase()->getHero()}, {enemies.back().get()}, true, 1, 0);
        engine::Director* director = engine::Director::shared();
        director->runWithScene(scene);
        // A zero-length step lets the director process the new scene without advancing the fight.
        director->step(0);
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<BattleLayer*>(child)) return layer;
        }
        return nullptr;
    }

    void playToEnd(BattleLayer* layer) {
        // The cap of 60000 frames, 1000 seconds of game time, keeps a fight that never finishes
        // from hanging the test.
        for (int frame = 0; frame < 60000 && !layer->isPlaybackFinished; ++frame) engine::Director::shared()->step(1.0f / 60);
        // The result screen pops in.
        for (int frame = 0; frame < 60; ++frame) engine::Director::shared()->step(1.0f / 60);
    }

    std::vector<engine::RefPtr<RQEnemy>> enemies;
};

const battle_test::Values kSlime = {{"roleName", "Meadow Slime"}, {"imagePath", "mon1_0.png"}, {"level", "1"},
                                    {"hp", "40"},  {"sp", "20"}, {"minAttack", "2"}, {"maxAttack", "4"},
                                    {"defend", "0"}, {"dodge", "0"}, {"toughness", "0"}, {"gold", "10"},
                                    {"exp", "8"}, {"speed", "80"}};
// Far beyond the hero's 12 to 18 attack: 5000 HP and 400 to 500 attack make this the losing fight.
const battle_test::Values kGolem = {{"roleName", "Stone Golem"}, {"imagePath", "mon4_3.png"}, {"level", "30"},
                                    {"hp", "5000"}, {"sp", "100"}, {"minAttack", "400"}, {"maxAttack", "500"},
                                    {"defend", "300"}, {"hit", "200"}, {"speed", "300"}, {"monstertype", "2"}};

// The slime with two skills, so that the enemy's mirrored icon column is drawn.
battle_test::Values skilledSlime() {
    // Works on a copy, so the plain slime used for the won fight keeps no skills.
    battle_test::Values foe = kSlime;
    foe.push_back({"skill0", "2"});
    foe.push_back({"skill1", "3"});
    return foe;
}

// Green and blue are capped as well as red being high, so white (255, 255, 255) fails while (200,
// 60, 50) passes.
bool reddish(engine::Color4B c) { return c.r > 150 && c.g < 110 && c.b < 110; }

TEST_F(BattleScreenshot, MidFightBothSidesWithTheirBarsAndNumbers) {
    BattleLayer* layer = fight(skilledSlime());
    ASSERT_NE(layer, nullptr);
    // 150 frames are 2.5 seconds; the assertion after it proves the fight is still playing.
    for (int frame = 0; frame < 150; ++frame) engine::Director::shared()->step(1.0f / 60);
    ASSERT_FALSE(layer->isPlaybackFinished);
    auto frame = draw();
    ASSERT_TRUE(frame);
    // Both HP bars: the hero's from its left end, the enemy's from its right end (design y 505).
    const engine::Point root = layer->getRootNode()->getPositionInPixels();
    // Design y counts up from the bottom and image rows count down, four design pixels to a row.
    // With the root at y 0, (640 - 505) / 4 gives row 33.
    const int y = static_cast<int>((640 - (root.y + 505)) / 4);
    EXPECT_TRUE(reddish(at(*frame, static_cast<int>((root.x + 190) / 4), y)));
    EXPECT_TRUE(reddish(at(*frame, static_cast<int>((root.x + 770) / 4), y)));
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "battle_mid_fight.png", 16, 0.03));
}

// The won fight's rewards, and the lost fight's try-again offer.
TEST_F(BattleScreenshot, EachFightEndsOnTheResultScreenOfItsOutcome) {
    struct Case {
        const battle_test::Values* foe;
        bool won;
        const char* expected;
    };
    // Both fights run in one fixture, so the first enemy stays in the list while the second scene
    // takes over.
    for (const Case& c : {Case{&kSlime, true, "battle_won.png"}, Case{&kGolem, false, "battle_lost.png"}}) {
        SCOPED_TRACE(c.expected);
        BattleLayer* layer = fight(*c.foe);
        ASSERT_NE(layer, nullptr);
        playToEnd(layer);
        ASSERT_EQ(layer->bolWin, c.won);
        auto frame = draw();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + c.expected, 16, 0.03));
    }
}

}  // namespace
