// The hub's online entries against the loopback game server: the arena and the top list first ask
// the server's time, apply its reply and then go on; a failed request, a missing account and a
// known offline state each show their box and leave the player on the map.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/net/net_agent.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/map_update_layer.h"
#include "src/screens/hub/shortcut_bar_layer.h"
#include "src/screens/town/map_top_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hub/hub_test_support.h"
#include "tests/support/loopback_network.h"
#include "tests/support/test_game_server.h"

namespace {

// Runs the hub's arena and ranking entries against a game server inside the test process. An entry
// handler starts a request, stepUntil runs frames until the reply has had its effect, and the test
// then reads the server's request list, the hub's children and the scene codes. Scene changes end
// in recordCode, which notes the code and gives back no scene. The codes, the scene maker and the
// flags isOffline and bNeedUpdate live outside the fixture, so SetUp and TearDown both put them
// back.
std::vector<int> codes;
// A plain function, since its address is handed to LoadingLayer, so it can only write to the
// file-level list and not to a fixture member. The null result means that no arena scene is built
// here.
engine::Scene* recordCode(int code, RQHero*) {
    codes.push_back(code);
    return nullptr;
}

// Adds a fresh network, a server and a recording scene maker to the hub fixture. Tests set faults,
// versions or flags before the entry is used, then wait with stepUntil because replies arrive some
// frames later.
class OnlineTest : public hub_test::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The network is renewed before the server exists, and the server is made the game server
        // before a test opens a hub, so requests from the hub reach this server.
        rqtest::startFreshNetwork();
        server = std::make_unique<rqtest::TestGameServer>();
        server->useAsGameServer();
        isOffline = false;
        bNeedUpdate = false;
        codes.clear();
        LoadingLayer::setSceneMaker(&recordCode);
    }
    void TearDown() override {
        // The hub goes first, so that its agent is gone before the server.
        harness->runScene(engine::Scene::create());
        // One frame runs with the empty scene in place before the server is taken down, which
        // gives the old hub its chance to go.
        harness->step();
        rqtest::endFreshNetwork(server);
        // Without this reset the next test to load a scene in the same process would still land in
        // recordCode.
        LoadingLayer::setSceneMaker(nullptr);
        isOffline = false;
        bNeedUpdate = false;
        HubTest::TearDown();
    }

    template <class Predicate>
    bool stepUntil(Predicate done) {
        return rqtest::stepUntil(*harness, done);
    }
    // Names are listed in the order the server received them. Comparing the whole list therefore
    // also shows that no other request was sent.
    std::vector<std::string> commands() const {
        std::vector<std::string> names;
        for (const rqtest::ReceivedRequest& request : server->requests()) names.push_back(request.command);
        return names;
    }
    // The hub's confirm box and its text; null and empty without one.
    static ConfirmLayer* box(MainMapLayer* hub) {
        // Only direct children are searched, and the first confirm box found wins.
        for (engine::Node* child : hub->getChildren())
            if (auto* confirm = dynamic_cast<ConfirmLayer*>(child)) return confirm;
        return nullptr;
    }
    std::string boxText(MainMapLayer* hub) const {
        ConfirmLayer* confirm = box(hub);
        // The path is looked up only when a box exists. A missing box and a missing label both
        // give an empty text, so assert box(hub) first where the difference matters.
        auto* label = confirm ? dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("1,0", confirm)) : nullptr;
        return label ? label->getString() : std::string();
    }
    static std::string arenaWord(const char* key) { return Utility::getWordWithFile("ArenaWord.plist", key); }
    // A player the server knows, saved as this account.
    void registerPlayer() { RQUserDefault::setIntegerForKey("user_id", server->addPlayer("Tester", json::Object())); }

    // Made anew in SetUp and handed to endFreshNetwork in TearDown, after the hub's scene has been
    // replaced.
    std::unique_ptr<rqtest::TestGameServer> server;
};

TEST_F(OnlineTest, TheArenaFrameAsksTheTimeAppliesTheReplyAndLeavesForTheArena) {
    // This version travels back in the reply and is what turns bNeedUpdate true further down;
    // SetUp left the flag false.
    server->setServerVersion(1020);
    MainMapLayer* hub = openHub(1);
    ASSERT_NE(hub, nullptr);
    // The 13 is a number carried in the pointer argument to choose the frame, not an address, so
    // it must never be dereferenced.
    hub->popPromptFrameLayer(nullptr, reinterpret_cast<void*>(13));
    ASSERT_NE(promptFrame(hub), nullptr);
    promptFrame(hub)->handleConfirm();
    ASSERT_NE(hub->getNetAgent(), nullptr) << "no account is needed";
    // The agent exists as soon as the confirm handler returns, before a frame has run. Its mask is
    // checked only after the step below.
    EXPECT_EQ(hub->getNetAgent()->getName(), "GetTime");
    harness->step();
    EXPECT_NE(hub->getNetAgent()->getMaskLayer(), nullptr) << "the hub is dimmed while it waits";

    ASSERT_TRUE(stepUntil([] { return !codes.empty(); }));
    EXPECT_EQ(codes, std::vector<int>{code(SceneCode::Arena)});
    EXPECT_EQ(commands(), std::vector<std::string>{"GetTime"});
    EXPECT_TRUE(bNeedUpdate) << "the common refresh handler read the reply's version first";
    EXPECT_EQ(effectsPlayed("enter_arena.mp3"), 1);
    // The scene code can be recorded while the agent is still there, so one more frame has to pass
    // before it is expected to be gone.
    harness->step();
    EXPECT_EQ(hub->getNetAgent(), nullptr) << "the agent goes on the frame after its reply";
}

TEST_F(OnlineTest, AFailedArenaRequestShowsTheNetworkBoxAndStaysOnTheMap) {
    // Only GetTime is made to fail, which is the request the arena entry sends first.
    server->setFault("GetTime", rqtest::TestGameServer::Fault::HttpError);
    MainMapLayer* hub = openHub(1);
    hub->handleEnterArena();
    ASSERT_TRUE(stepUntil([&] { return box(hub) != nullptr; }));
    EXPECT_EQ(boxText(hub), arenaWord("netError"));
    EXPECT_EQ(box(hub)->getZOrder(), 10000);
    EXPECT_EQ(box(hub)->getTouchAreas().size(), 1u) << "one button";
    // Five more frames give a late scene change time to appear before the test claims that the
    // player stayed.
    for (int i = 0; i < 5; ++i) harness->step();
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(hubOnStage(), hub);
    // The agent outlives its failure but its mask does not, so a remaining agent is no sign that a
    // request is still running.
    EXPECT_NE(hub->getNetAgent(), nullptr) << "a failed agent stays until the next request";
    EXPECT_EQ(hub->getNetAgent()->getMaskLayer(), nullptr);
}

TEST_F(OnlineTest, TheRankingButtonOpensTheTopListOverTheMap) {
    // Needed here because without an account the ranking asks a question instead of sending a
    // request, as the next test shows.
    registerPlayer();
    MainMapLayer* hub = openHub(1);
    auto* bar = dynamic_cast<ShortcutBarLayer*>(hub->getUILayer()->getChildByTag(UILayer::kShortcutBarTag));
    ASSERT_NE(bar, nullptr);
    engine::Node* ranking = harness->findByTagPath("0,6", bar->getPanel());
    ASSERT_NE(ranking, nullptr);
    harness->tap(centreOf(ranking));
    harness->advance(0.3f);
    MapTopLayer* top = nullptr;
    // The lambda captures top by reference, so the layer it finds is still at hand after the wait.
    ASSERT_TRUE(stepUntil([&] {
        top = dynamic_cast<MapTopLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
        return top != nullptr;
    }));
    EXPECT_EQ(top->getZOrder(), 10);
    EXPECT_NE(top->getRankTab(), nullptr);
    ASSERT_FALSE(commands().empty());
    // Only the first command is fixed; the top list may send requests of its own afterwards.
    EXPECT_EQ(commands().front(), "GetTime");
    top->handleBack();
    EXPECT_EQ(hub->getChildByTag(MainMapLayer::kPopupTag), nullptr) << "the top list closes back to the map";
}

TEST_F(OnlineTest, WithoutAnAccountOrKnownOfflineTheRankingSendsNothing) {
    // No account: the question leads to the arena, which makes one.
    MainMapLayer* hub = openHub(1);
    hub->handleTop();
    ASSERT_NE(box(hub), nullptr);
    EXPECT_EQ(boxText(hub), arenaWord("rank_without_reg"));
    EXPECT_EQ(box(hub)->getTouchAreas().size(), 2u) << "confirm and cancel";
    EXPECT_EQ(hub->getNetAgent(), nullptr);
    // Answers the question directly, without a tap. The single GetTime below shows that the
    // question itself had sent nothing.
    box(hub)->composeSelector();
    ASSERT_TRUE(stepUntil([] { return !codes.empty(); }));
    EXPECT_EQ(codes, std::vector<int>{code(SceneCode::Arena)});
    EXPECT_EQ(commands(), std::vector<std::string>{"GetTime"});

    // An account, but offline: the network box at once, without a request or a mask.
    registerPlayer();
    isOffline = true;
    hub = openHub(1);
    // Counted after the hub is open and as a difference, because the server already holds the
    // GetTime of the first half.
    const std::size_t sent = server->requestCount();
    hub->handleTop();
    EXPECT_EQ(boxText(hub), arenaWord("netError"));
    EXPECT_EQ(hub->getNetAgent(), nullptr);
    for (int i = 0; i < 5; ++i) harness->step();
    EXPECT_EQ(server->requestCount(), sent);
    // The cast gives null both for no popup and for a popup of another type, so this excludes the
    // top list alone.
    EXPECT_EQ(dynamic_cast<MapTopLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag)), nullptr);
}

TEST_F(OnlineTest, WithANewerClientReportedBothEntriesOpenTheUpdateNotesAndSendNothing) {
    registerPlayer();
    // Set by hand here, where the arena test gets the same flag from the server's reply.
    bNeedUpdate = true;
    // Pointers to members let both entries go through the same checks, each on a newly opened hub.
    for (void (MainMapLayer::*entry)() : {&MainMapLayer::handleEnterArena, &MainMapLayer::handleTop}) {
        MainMapLayer* hub = openHub(1);
        ASSERT_NE(hub, nullptr);
        const std::size_t sent = server->requestCount();
        (hub->*entry)();
        EXPECT_NE(dynamic_cast<MapUpdateLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag)), nullptr);
        EXPECT_EQ(hub->getNetAgent(), nullptr);
        for (int i = 0; i < 5; ++i) harness->step();
        EXPECT_EQ(server->requestCount(), sent);
        // SetUp emptied the list and neither pass may add to it, so this also covers the entry
        // tried before.
        EXPECT_TRUE(codes.empty());
    }
}

}  // namespace
