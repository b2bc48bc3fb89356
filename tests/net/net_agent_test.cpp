// The network agent: its state machine and timing, its handler queue, its mask, and that each
// agent is given only the response of its own request.

#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "net_test_support.h"
#include "src/net/commands.h"
#include "src/net/net_agent.h"
#include "src/widgets/prompt_handler.h"
#include "tests/support/test_game_server.h"

namespace net_test {
namespace {

using Fault = rqtest::TestGameServer::Fault;

// A screen's side of an agent: records every handler call with the frame it came in and what
// the manager's current response said then.
struct Screen {
    // Raised by the test's helpers before the engine steps, so a handler that runs during the
    // first stepped frame is recorded with "@1".
    int frame = 0;
    std::vector<std::string> calls;   // "name@frame"
    std::vector<std::string> seen;    // the "which" of the response read, or the error code
    // A start value of 2 makes `again` return 1, 1 and then 0, which is three calls. Further calls
    // take it below zero and still return 0.
    int repeats = 0;                  // how often `again` still returns 1

    void record(const char* name) {
        calls.push_back(std::string(name) + "@" + std::to_string(frame));
        // Read at the moment of the call, because the answer depends on which agent's handler is
        // running. Both lists grow by one entry per call, so the same index in `calls` and `seen`
        // belongs to the same call.
        RQNet::Response* response = RQNet::NetManager::getInstance()->getResponse();
        if (!response) {
            seen.push_back("none");
        } else if (auto which = response->getInfo().find("which"); which != response->getInfo().end()) {
            seen.push_back(which->element.as<json::String>().value());
        } else {
            seen.push_back("code " + std::to_string(response->getError()));
        }
    }
    int onSuccess(void*) { record("success"); return 0; }
    int onSecond(void*) { record("second"); return 0; }
    int onFail(void*) { record("fail"); return 0; }
    int again(void*) {
        record("again");
        return repeats-- > 0 ? 1 : 0;
    }
};

// A layer under the mask that counts the touches it gets.
class TouchCounter : public engine::Layer {
public:
    void onEnter() override {
        engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
        Layer::onEnter();
    }
    void onExit() override {
        // The cast passes the layer as the targeted delegate that onEnter registered, and the
        // removal keeps the dispatcher from holding a layer that has left the scene.
        engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
        Layer::onExit();
    }
    bool ccTouchBegan(engine::Touch*) override {
        // Returning true claims the touch, so a count that stays at 0 after a tap means that the
        // touch never got as far as this layer.
        ++touches;
        return true;
    }
    int touches = 0;
};

class NetAgentTest : public ServerTest {
protected:
    void SetUp() override {
        // The base goes first because it makes the harness that runs the scene.
        ServerTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        parent = new TouchCounter();
        parent->init();
        // The reference from `new` is handed to the pool and the scene keeps the layer alive as
        // its child, so `parent` is a borrowed pointer that holds only while the scene lives.
        parent->autorelease();
        scene->addChild(parent);
        harness->runScene(scene);
    }
    void TearDown() override {
        // Agents go before the base tears down the manager and the engine, since a waiting agent
        // still takes its mask off `parent` when it is deleted.
        agents.clear();
        ServerTest::TearDown();
    }

    // The fixture owns the agent. The returned pointer stays valid when more agents are added,
    // because the vector moves only the owning pointers, and it ends with agents.clear().
    RQNet::NetAgent* makeAgent(RQNet::Command* command, const char* name = "test") {
        agents.push_back(std::make_unique<RQNet::NetAgent>(command, parent, name));
        return agents.back().get();
    }
    void addHandlers(RQNet::NetAgent* agent, Screen& screen) {
        agent->addSuccessHandler(new PromptFunHandler<Screen>(&screen, &Screen::onSuccess));
        agent->setFailHandler(new PromptFunHandler<Screen>(&screen, &Screen::onFail));
    }
    // One frame, counted on every screen given.
    void frame(std::initializer_list<Screen*> screens) {
        for (Screen* screen : screens) ++screen->frame;
        harness->step();
    }
    // Frames until the agent has seen its reply (state 2 or finished with a failure).
    bool untilReplySeen(RQNet::NetAgent* agent, std::initializer_list<Screen*> screens) {
        // The predicate counts as well as tests: stepUntil calls it once before each step, so
        // every frame about to run is counted and the call that returns true adds nothing. The
        // isRunning check is needed because a failed agent stops in state 1 and never reaches 2.
        return stepUntil([&] {
            if (agent->getState() == 2 || !agent->isRunning()) return true;
            for (Screen* screen : screens) ++screen->frame;
            return false;
        });
    }

    TouchCounter* parent = nullptr;
    std::vector<std::unique_ptr<RQNet::NetAgent>> agents;
};

TEST_F(NetAgentTest, TheScreensFirstHandlerRunsTwoFramesAfterTheReplyIsSeen) {
    Screen screen;
    RQNet::NetAgent* agent = makeAgent(new RQNet::GetTimeCommand());
    addHandlers(agent, screen);
    agent->addSuccessHandler(new PromptFunHandler<Screen>(&screen, &Screen::onSecond));
    agent->start();
    // The mark is set by start() itself, while the agent is still in state 0 and no frame has run.
    EXPECT_TRUE(isConneting);
    EXPECT_EQ(agent->getState(), 0);

    ASSERT_TRUE(untilReplySeen(agent, {&screen}));
    // If the reply is seen in frame 5, frame 6 passes without a call and frame 7 runs both
    // handlers, in the order they were added.
    const int seenAt = screen.frame;
    EXPECT_FALSE(isConneting);
    EXPECT_TRUE(screen.calls.empty());
    frame({&screen});
    EXPECT_TRUE(screen.calls.empty());
    frame({&screen});
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"success@" + std::to_string(seenAt + 2),
                                                      "second@" + std::to_string(seenAt + 2)}));
    EXPECT_FALSE(agent->isRunning());
    EXPECT_EQ(agent->getFail(), 0);
    EXPECT_EQ(agent->getMaskLayer(), nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(NetAgentTest, AHandlerThatAsksAgainRunsOnLaterFramesAndTheOnesBehindItWait) {
    Screen screen;
    screen.repeats = 2;
    RQNet::NetAgent* agent = makeAgent(new RQNet::GetTimeCommand());
    agent->addSuccessHandler(new PromptFunHandler<Screen>(&screen, &Screen::again));
    agent->addSuccessHandler(new PromptFunHandler<Screen>(&screen, &Screen::onSecond));
    agent->start();
    ASSERT_TRUE(untilReplySeen(agent, {&screen}));
    // With the reply seen in frame 5, `again` runs in 7, 8 and 9. Its third call returns 0, and
    // the handler behind it then runs in that same frame 9.
    const int first = screen.frame + 2;
    // Four frames are enough for the expected calls; the other two show that a finished queue is
    // not run again.
    for (int i = 0; i < 6; ++i) frame({&screen});
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"again@" + std::to_string(first), "again@" + std::to_string(first + 1),
                                                      "again@" + std::to_string(first + 2),
                                                      "second@" + std::to_string(first + 2)}));
}

// Makes a request fail before any transfer begins, so the error is there in the agent's first tick
// without waiting on the network.
void* noHandle() { return nullptr; }

TEST_F(NetAgentTest, AFailureRunsOnlyTheFailHandlerInTheTickTheErrorIsSeen) {
    // Must be in place before the agent's first tick. The fixture's TearDown resets the hooks, so
    // later tests get the real handle again.
    RQNet::CurlNetManager::hooks().createHandle = &noHandle;
    Screen screen;
    RQNet::NetAgent* agent = makeAgent(new RQNet::GetTimeCommand());
    addHandlers(agent, screen);
    agent->start();
    frame({&screen});
    EXPECT_EQ(screen.calls, std::vector<std::string>{"fail@1"});
    EXPECT_EQ(screen.seen, std::vector<std::string>{"code 2"});
    EXPECT_EQ(agent->getFail(), 1);
    EXPECT_EQ(agent->getState(), 1);
    EXPECT_FALSE(agent->isRunning());
    EXPECT_TRUE(parent->getChildren().empty());
    // Three frames outlast the two-frame wait of the success handlers, so a late success call or a
    // second fail call would show up here.
    for (int i = 0; i < 3; ++i) frame({&screen});
    EXPECT_EQ(screen.calls.size(), 1u);
}

TEST_F(NetAgentTest, TheMaskSwallowsTheScreensTouchesAndTurnsItsSpinner) {
    // Holding the reply back keeps the agent waiting, and so keeps the mask on the screen for the
    // checks below.
    server->setFault("GetTime", Fault::Stall);
    RQNet::NetAgent* agent = makeAgent(new RQNet::GetTimeCommand());
    agent->start();
    harness->step();
    RQNet::NetMaskLayer* mask = agent->getMaskLayer();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getParent(), parent);
    EXPECT_EQ(mask->getZOrder(), RQNet::NetAgent::kMaskZ);
    EXPECT_EQ(mask->getColor().r, 0);
    EXPECT_EQ(mask->getOpacity(), 127);
    ASSERT_EQ(mask->getChildren().size(), 1u);
    engine::Node* spinner = mask->getChildren().front();
    EXPECT_EQ(spinner->getZOrder(), RQNet::NetAgent::kSpinnerZ);
    EXPECT_FLOAT_EQ(spinner->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(spinner->getPosition().x, parent->getContentSize().width / 2);

    const float before = spinner->getRotation();
    harness->advance(0.4f, 0.02f);
    // 0.4 seconds at 375 degrees a second is 150 degrees. One 0.02 second frame turns 7.5 degrees,
    // so the tolerance of 8 allows for one frame more or less.
    EXPECT_NEAR(spinner->getRotation() - before, 150.0f, 8.0f);  // 375 degrees a second

    harness->tap({100, 100});
    EXPECT_EQ(parent->touches, 0);

    // Deleting a waiting agent takes its mask away; the screen gets its touches back.
    agents.clear();
    EXPECT_TRUE(parent->getChildren().empty());
    harness->tap({100, 100});
    EXPECT_EQ(parent->touches, 1);
}

TEST_F(NetAgentTest, AnAgentDeletedBeforeItsFirstTickClearsTheConnectingMark) {
    makeAgent(new RQNet::GetTimeCommand())->start();
    EXPECT_TRUE(isConneting);
    // No frame has run, so the agent's destructor has to clear the mark. The request count of 0
    // also shows that start() alone sends nothing.
    agents.clear();
    EXPECT_FALSE(isConneting);
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(NetAgentTest, WithoutTheMaskNothingIsAddedToTheScreen) {
    Screen screen;
    RQNet::NetAgent* agent = makeAgent(new RQNet::GetTimeCommand());
    addHandlers(agent, screen);
    agent->setMaskLayerIsVisible(false);
    agent->start();
    harness->step();
    EXPECT_EQ(agent->getMaskLayer(), nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
    // The agent has to finish and call its handler without a mask to take down.
    ASSERT_TRUE(stepUntil([&] { return !agent->isRunning(); }));
    EXPECT_EQ(screen.calls.size(), 1u);
}

TEST_F(NetAgentTest, AnAgentStartedWhileAnotherWaitsFailsOnItsOwnResponse) {
    server->setFault("GetTime", Fault::Stall);
    Screen firstScreen;
    Screen secondScreen;
    RQNet::NetAgent* first = makeAgent(new RQNet::GetTimeCommand(), "first");
    addHandlers(first, firstScreen);
    first->start();
    frame({&firstScreen, &secondScreen});
    // Waits until the request is really at the server, so that the manager is certain to be busy
    // when the second agent starts.
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));

    RQNet::NetAgent* second = makeAgent(new RQNet::RefreshCommand(1), "second");
    addHandlers(second, secondScreen);
    second->start();
    frame({&firstScreen, &secondScreen});
    EXPECT_EQ(secondScreen.calls.size(), 1u);
    // The second agent fails in its first frame with its own code 1, while the first agent's
    // handlers stay untouched and its request goes on.
    EXPECT_EQ(secondScreen.seen, std::vector<std::string>{"code 1"});
    EXPECT_TRUE(firstScreen.calls.empty());

    // The stalled request ends with its own (empty, successful) reply.
    server->releaseStall();
    ASSERT_TRUE(stepUntil([&] { return !first->isRunning(); }));
    ASSERT_EQ(firstScreen.calls.size(), 1u);
    // Only the eight characters of "success@" are compared, since the frame number after them
    // depends on how long the real transfer takes.
    EXPECT_EQ(firstScreen.calls.front().substr(0, 8), "success@");
    EXPECT_EQ(firstScreen.seen, std::vector<std::string>{"code 0"});
    // Still one request: the second agent's command never went out to the server.
    EXPECT_EQ(server->requestCount(), 1u);
}

TEST_F(NetAgentTest, HandlersKeepReadingTheirOwnReplyAfterTheNextRequestHasItsReply) {
    server->setReply("GetTime", R"({"s" : {"which" : "first"}})");
    server->setReply("Refresh", R"({"s" : {"which" : "second"}})");
    Screen firstScreen;
    // Far more repeats than the test needs, so the first agent is still calling its handler when
    // the second reply arrives.
    firstScreen.repeats = 1000;
    Screen secondScreen;
    RQNet::NetAgent* first = makeAgent(new RQNet::GetTimeCommand(), "first");
    first->addSuccessHandler(new PromptFunHandler<Screen>(&firstScreen, &Screen::again));
    first->start();
    ASSERT_TRUE(untilReplySeen(first, {&firstScreen}));

    // Unlike in the stalled case, the first request already has its reply here, so a new one is
    // accepted although the first agent is still running.
    RQNet::NetAgent* second = makeAgent(new RQNet::RefreshCommand(1), "second");
    addHandlers(second, secondScreen);
    second->start();
    ASSERT_TRUE(stepUntil([&] { return !second->isRunning(); }));
    EXPECT_EQ(secondScreen.seen, std::vector<std::string>{"second"});
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(firstScreen.seen.empty());
    for (const std::string& which : firstScreen.seen) EXPECT_EQ(which, "first");
    // And outside any handler the manager shows the latest reply.
    EXPECT_EQ(manager()->getResponse()->getInfo()["which"].as<json::String>().value(), "second");
}

}  // namespace
}  // namespace net_test
