/*
 * Starts the loading screen with a scene code, runs frames and checks which screen it leads to,
 * what it sends to the loopback server and what it changes in the save. The fixture replaces the
 * battle and board links with fakes that return labelled scenes, and the battle fakes also log
 * their arguments, so a test can check the choice without building a fight. Codes that act without
 * a reply are run for a fixed time. Where a server reply is needed, the test sets it up first and
 * then runs frames until the expected screen appears, since the reply takes real time.
 */
#include "src/battle/battle_layer.h"
#include "src/screens/front/loading_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/save/save_file_io.h"
#include "src/net/net_manager.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/front/board_fight_plan.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/front/show_cg_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/front/front_test_support.h"

namespace {

using front_test::FrontTest;
using front_test::screenOnStage;

// A battle or board scene as the fakes of the neighbour links make it.
class FakeGameLayer : public engine::Layer {
public:
    // Names the link that made the scene, so that fakes of one class can be told apart on the
    // stage.
    std::string what;
};

// Keeps the sizes of the lists and not the pointers, so a check never depends on how long the
// fighters live.
struct BattleCall {
    std::size_t heroes = 0;
    std::size_t enemies = 0;
    int background = 0;
    int returnScene = -1;
};
// Shared by the fake links, which capture nothing, and the tests that read it. SetUp empties it,
// so calls from one test don't count in the next.
std::vector<BattleCall> battleCalls;

// The new layer is handed to the autorelease pool and then held by the scene, so the caller owns
// neither.
engine::Scene* fakeScene(const std::string& what) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new FakeGameLayer();
    layer->init();
    layer->autorelease();
    layer->what = what;
    scene->addChild(layer);
    return scene;
}

class LoadingLayerTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        battleCalls.clear();
        g_iPlayVideoState = 0;
        // The base SetUp resets these links, so the fakes must be put in after it. The base
        // TearDown resets them again, which keeps them out of other tests.
        FrontDestinations& links = frontDestinations();
        links.battleWithRoles = [](const std::vector<RQHero*>& heroes, const std::vector<RQEnemy*>& enemies, bool,
                                   int background, int returnScene) {
            battleCalls.push_back({heroes.size(), enemies.size(), background, returnScene});
            return fakeScene("roles");
        };
        links.battleWithRole = [](RQHero*, RQHero* rival, bool, int background, bool, bool) {
            if (rival) rival->release();  // the battle takes over the caller's reference
            // This link receives no return scene, so the logged 1 is fixed here and says nothing
            // about the caller.
            battleCalls.push_back({1, 1, background, 1});
            return fakeScene("role");
        };
        links.boardWithLevel = [](int level) { return fakeScene("board " + std::to_string(level)); };
        links.boardResume = [] { return fakeScene("board resume"); };
        // Level 6 and enemy type 2 are the inputs from which the board fight test works out its
        // expected enemies and background.
        links.boardCurMapLevel = [] { return 6; };
        links.boardFightEnemyType = [] { return 2; };
    }

    // Runs the code's loading screen long enough for it to act and its fade to end.
    void actOn(int code) {
        // The 1.8 s cover the one-second wait, the three ticks and the fade to the next scene.
        startLoading(code);
        harness->advance(1.8f);
    }
};

TEST_F(LoadingLayerTest, ThePurgeComesOnTheFirstFrameAfterOneSecondAndTheActionTwoFramesLater) {
    LoadingLayer* loading = startLoading(code(SceneCode::MainMenu));
    ASSERT_NE(loading, nullptr);
    // The wait must be passed, not just reached: a total of 1.0 s gives no tick, while 1.25 s
    // gives the first.
    harness->step(1.0f);
    EXPECT_EQ(loading->getTicks(), 0) << "exactly 1 s still waits";
    // Ticks count frames, not time. This long frame adds one tick, and each short frame after it
    // adds one more.
    harness->step(0.25f);  // crosses 1 s in one frame
    EXPECT_EQ(loading->getTicks(), 1);
    harness->step();
    EXPECT_EQ(loading->getTicks(), 2);
    EXPECT_EQ(screenOnStage<LoadingLayer>(), loading) << "nothing acts before the third tick";
    harness->step();
    EXPECT_EQ(loading->getTicks(), 3);
    // The action on the third tick starts a scene change, and the menu is found on the stage once
    // that has finished.
    harness->advance(0.7f);
    EXPECT_NE(screenOnStage<MainMenuLayer>(), nullptr);
}

TEST_F(LoadingLayerTest, AMissingOrDamagedLoadingPictureLeavesAWorkingScreen) {
    // The shipped pack seen through links, with "UIImages/loading.png" missing or cut short.
    const std::filesystem::path pack = harness->writableFolder() / "pack";
    const std::filesystem::path shipped = RQ_ASSET_BUILD_DIR;
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut short" : "missing");
        // Both rounds use the same folder. Removing it deletes the links themselves and leaves the
        // shipped files they point to.
        std::filesystem::remove_all(pack);
        std::filesystem::create_directories(pack / "UIImages");
        // UIImages can't be linked as a whole, since that would bring the picture back. It is a
        // real folder, filled link by link below.
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            if (entry.path().filename() != "UIImages") std::filesystem::create_symlink(entry.path(), pack / entry.path().filename());
        }
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "UIImages")) {
            if (entry.path().filename() != "loading.png") {
                std::filesystem::create_symlink(entry.path(), pack / "UIImages" / entry.path().filename());
            }
        }
        // No link to loading.png exists in the mirror, so the write creates a new file there and
        // can't reach the shipped one.
        if (cut) {
            std::ifstream in(shipped / "UIImages" / "loading.png", std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The temporary stream closes at the end of this statement, so the half file is
            // complete on disk before the screen reads it.
            std::ofstream(pack / "UIImages" / "loading.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        }
        harness->setAssetRoot(pack);
        LoadingLayer* loading = startLoading(code(SceneCode::MainMenu));
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getChildrenCount(), 1u) << "the tip alone";
        harness->advance(2);
        EXPECT_NE(screenOnStage<MainMenuLayer>(), nullptr) << "the screen still leads on";
    }
    harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
}

TEST_F(LoadingLayerTest, WhileAVideoPlaysNothingIsBuiltAndNoTickCounts) {
    g_iPlayVideoState = 1;
    LoadingLayer* loading = startLoading(code(SceneCode::MainMenu));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getChildrenCount(), 0u);
    // Three seconds are well past the one-second wait, so a tick held back here is held back by
    // the video.
    harness->advance(3);
    EXPECT_EQ(loading->getTicks(), 0);
    g_iPlayVideoState = 0;
    harness->step();
    // One frame after the video ends is enough for a tick, so the waiting time did run on while it
    // played.
    EXPECT_EQ(loading->getTicks(), 1);
}

TEST_F(LoadingLayerTest, FightsFromAPlayingScreenKeepItsMusicAndOtherCodesStopIt) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // The music is started again for each code, so no round depends on what the one before left
    // playing. No frames are run after the start: the choice is made as the loading screen comes
    // up.
    for (const int keeps : {2, 8, 9, 13, 15}) {
        audio.playBackgroundMusic("sound/background/createRoleBg.mp3", true);
        startLoading(keeps);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << keeps;
    }
    for (const int stops : {5, 10, 11}) {
        audio.playBackgroundMusic("sound/background/createRoleBg.mp3", true);
        startLoading(stops);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << stops;
    }
}

TEST_F(LoadingLayerTest, TheFirstLoadingScreenAlwaysShowsTip34) {
    LoadingLayer::nextScene = code(SceneCode::StartUp);
    const std::string tip34 = Utility::getWordWithFile("loadtipword.plist", "tip34");
    ASSERT_FALSE(tip34.empty());
    // Asked five times because one match could be luck if the tip were picked at random. For the
    // main menu code any tip that isn't empty will do.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(LoadingLayer::getTipWord(), tip34);
    LoadingLayer::nextScene = code(SceneCode::MainMenu);
    EXPECT_FALSE(LoadingLayer::getTipWord().empty());
}

TEST_F(LoadingLayerTest, EachCodeReachesItsDestination) {
    // A hero, an online arena and a known connection together let these codes act without a
    // request, which the count at the end confirms.
    makeHero(5);
    isOffline = false;
    RQDataBase::sharedDataBase()->setFirstConnect(false);
    struct Case {
        SceneCode code;
        std::function<bool()> arrived;
    };
    // The text is captured by value because the predicate runs long after the argument it was made
    // from is gone.
    const auto fake = [](const std::string& what) {
        return [what] {
            FakeGameLayer* layer = screenOnStage<FakeGameLayer>();
            return layer != nullptr && layer->what == what;
        };
    };
    // Both map codes lead to the same class, so the mode has to tell them apart: 0 for land, 1 for
    // sea.
    const auto map = [](int mode) {
        return [mode] {
            MainMapLayer* layer = screenOnStage<MainMapLayer>();
            return layer != nullptr && layer->getMode() == mode;
        };
    };
    // The enter level is read while this array is built, before a loading screen has run. The two
    // arena fights share the "role" fake, whereas the tower's next floor must build a real
    // BattleLayer.
    const Case cases[] = {
        {SceneCode::StoryPictures, [] { return screenOnStage<ShowCGLayer>() != nullptr; }},
        {SceneCode::Arena, [] { return screenOnStage<ArenaLayer>() != nullptr; }},
        {SceneCode::RoleCreation, [] { return screenOnStage<CreateRoleLayer>() != nullptr; }},
        {SceneCode::BoardFreshStart, fake("board " + std::to_string(MainMapLayer::getEnterLevel()))},
        {SceneCode::BoardResume, fake("board resume")},
        {SceneCode::LandMainMap, map(0)},
        {SceneCode::BoardFight, fake("roles")},
        {SceneCode::TutorialArenaFight, fake("role")},
        {SceneCode::ArenaFight, fake("role")},
        {SceneCode::MainMenu, [] { return screenOnStage<MainMenuLayer>() != nullptr; }},
        {SceneCode::TowerEntry, [] { return screenOnStage<MapTowerLayer>() != nullptr; }},
        {SceneCode::TowerNextFloor, [] { return screenOnStage<BattleLayer>() != nullptr; }},
        {SceneCode::TowerReturn, [] { return screenOnStage<MapTowerLayer>() != nullptr; }},
        {SceneCode::SeaMainMap, map(1)},
    };
    for (const Case& c : cases) {
        actOn(code(c.code));
        EXPECT_TRUE(c.arrived()) << "code " << code(c.code);
    }
    EXPECT_EQ(server->requestCount(), 0u) << "an online arena and a known connection send nothing";
}

TEST_F(LoadingLayerTest, CodesWithoutADestinationLeaveTheLoadingScreenUp) {
    for (const int stray : {code(SceneCode::NoDestination), 17, -3}) {
        actOn(stray);
        // Two more seconds after the usual time catch a destination that would arrive late.
        harness->advance(2);
        EXPECT_NE(screenOnStage<LoadingLayer>(), nullptr) << stray;
    }
}

TEST_F(LoadingLayerTest, AScreenThatCannotBeMadeSaysSoAndLeadsBackToTheMainMenu) {
    // Replaces the fixture's fake with a link that returns no scene, which makes the action fail
    // at its last step.
    frontDestinations().boardWithLevel = [](int) -> engine::Scene* { return nullptr; };
    actOn(code(SceneCode::BoardFreshStart));
    LoadingLayer* loading = screenOnStage<LoadingLayer>();
    ASSERT_NE(loading, nullptr);
    ConfirmLayer* box = nullptr;
    // The box is a child of the running scene, beside the loading layer and not inside it.
    for (engine::Node* child : engine::Director::shared()->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<ConfirmLayer*>(child)) box = found;
    ASSERT_NE(box, nullptr) << "not an empty stage";
    auto* label = dynamic_cast<engine::LabelTTF*>(box->getChildByTag(1)->getChildByTag(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), Utility::getWordWithFile("customWord.plist", "record_error"));
    EXPECT_EQ(box->getTouchAreas().size(), 1u) << "one button";
    // Runs the box's choice directly, without a tap. The frames that follow carry out the change
    // to the main menu.
    box->composeSelector();
    EXPECT_NE(until<MainMenuLayer>(), nullptr) << "the way back";
}

TEST_F(LoadingLayerTest, ABoardFightComposesTheEnemiesAndBackgroundOfTheLevel) {
    makeHero(5);
    actOn(code(SceneCode::BoardFight));
    ASSERT_EQ(battleCalls.size(), 1u);
    EXPECT_EQ(battleCalls[0].heroes, 1u);
    // The expected count comes from the game's own plan for level 6 and type 2, so the test checks
    // that the loading screen passes on the linked values and not what the plan holds.
    EXPECT_EQ(battleCalls[0].enemies, boardFightEnemyKinds(6, 2).size());
    EXPECT_EQ(battleCalls[0].background, boardFightBackground(RQDataBase::sharedDataBase()->getMaxLevel(6)));
    EXPECT_EQ(battleCalls[0].returnScene, 0);

    // Emptied so that the single call expected next can only be the tutorial fight's.
    battleCalls.clear();
    actOn(code(SceneCode::TutorialArenaFight));
    ASSERT_EQ(battleCalls.size(), 1u);
    EXPECT_EQ(battleCalls[0].background, kArenaFightBackground);
}

TEST_F(LoadingLayerTest, AFirstConnectionWithoutAUserAsksTheTimeAndGoesToTheLandMap) {
    makeHero(5);
    RQDataBase::sharedDataBase()->setFirstConnect(true);
    startLoading(code(SceneCode::LandMainMap));
    // Frames run until the map appears, because the answer to GetTime comes over the loopback
    // connection in real time.
    MainMapLayer* map = until<MainMapLayer>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMode(), 0);
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_EQ(server->lastRequest().command, "GetTime");
}

TEST_F(LoadingLayerTest, TheRefreshCreditsLargeDiamondAddsInChunksAndUpdatesTheProfile) {
    // The 2 and 1 come back further down as the profile's career and sex, which are stored as
    // text.
    RQHero* hero = makeHero(5, 2, 1);
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->setFirstConnect(true);
    RQUserDefault::sharedUserDefault()->setIntegerForKey("user_id", 1001);
    const int before = data->getDiaNum();
    server->setReply("Refresh", R"({"s": {"name": "Tester", "grade": "3", "point": "40", "diamondadd": "60000"}})");
    startLoading(code(SceneCode::LandMainMap));
    ASSERT_NE(until<MainMapLayer>(), nullptr);
    EXPECT_EQ(server->lastRequest().command, "Refresh");
    // The amount is credited in parts, 28001 + 28001 + 3998 = 60000, and none of it may be lost
    // between them.
    EXPECT_EQ(data->getDiaNum(), before + 60000);
    json::Object& user = RQNet::NetManager::getInstance()->getUser();
    EXPECT_EQ(user["career"], json::UnknownElement(json::String("2")));
    EXPECT_EQ(user["sex"], json::UnknownElement(json::String("1")));
    EXPECT_EQ(hero->getGrade(), 3);
}

TEST_F(LoadingLayerTest, AChunkedDiamondAddIsWrittenAsOftenAsASingleCredit) {
    makeHero(5);
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQUserDefault::sharedUserDefault()->setIntegerForKey("user_id", 1001);
    // The files written from the loading screen to the main map for one refresh reply.
    const auto writesOfRefresh = [&](const std::string& amount) {
        // Set again on each call, because a connection that is already known sends no Refresh and
        // the reply would go unused.
        data->setFirstConnect(true);
        server->setReply("Refresh", R"({"s": {"name": "Tester", "grade": "3", "point": "40", "diamondadd": ")" + amount +
                                        R"("}})");
        // Read after the set-up, so the difference holds just the files replaced between the start
        // of loading and the main map.
        const unsigned long before = save_io::replacementCount();
        startLoading(code(SceneCode::LandMainMap));
        EXPECT_NE(until<MainMapLayer>(), nullptr);
        return save_io::replacementCount() - before;
    };
    writesOfRefresh("0");  // the first visit of the map writes first-time keys of its own
    const int diamonds = data->getDiaNum();
    const int bought = data->getDiamondBuy();
    const unsigned long single = writesOfRefresh("28001");
    const unsigned long chunked = writesOfRefresh("60000");  // 28001, 28001 and 3998
    // Rules out an equality of two zeros in the next check.
    EXPECT_GT(single, 0u);
    // Three parts must cost no more file writes than one, so writing the save after each part
    // would fail here.
    EXPECT_EQ(chunked, single);
    // Both refreshes count: 28001 + 60000 = 88001. The first reply added 0 and was used up before
    // the starting values were read.
    EXPECT_EQ(data->getDiaNum(), diamonds + 88001);
    EXPECT_EQ(data->getDiamondBuy(), bought + 88001);
}

TEST_F(LoadingLayerTest, AFailedRefreshKeepsGoingWithTheHerosGradeInTheProfile) {
    RQHero* hero = makeHero(5);
    RQDataBase::sharedDataBase()->setFirstConnect(true);
    RQUserDefault::sharedUserDefault()->setIntegerForKey("user_id", 1001);
    // The server answers Refresh with an HTTP error, so no grade arrives and the profile has to
    // take the hero's own.
    server->setFault("Refresh", rqtest::TestGameServer::Fault::HttpError);
    startLoading(code(SceneCode::LandMainMap));
    ASSERT_NE(until<MainMapLayer>(), nullptr);
    json::Object& user = RQNet::NetManager::getInstance()->getUser();
    EXPECT_EQ(user["grade"], json::UnknownElement(json::String(std::to_string(hero->getGrade()))));
}

TEST_F(LoadingLayerTest, AnOfflineArenaWithAUserRefreshesFirst) {
    makeHero(5);
    isOffline = true;
    // A user_id of 0 counts as no user, so the arena opens offline without a request.
    RQUserDefault::sharedUserDefault()->setIntegerForKey("user_id", 0);
    actOn(code(SceneCode::Arena));
    EXPECT_NE(screenOnStage<ArenaLayer>(), nullptr);
    EXPECT_EQ(server->requestCount(), 0u);

    RQUserDefault::sharedUserDefault()->setIntegerForKey("user_id", 1001);
    // With a user the screen waits for the reply before it moves on, so the fixed time of actOn is
    // replaced by waiting for the arena.
    startLoading(code(SceneCode::Arena));
    ASSERT_NE(until<ArenaLayer>(), nullptr);
    EXPECT_EQ(server->lastRequest().command, "Refresh");
}

}  // namespace
