// Entering the arena: registration, the combined upload, the page that "BattleMode" names and
// each page's request; leaving with an upload; the queue kept when a request fails.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/scene/label_ttf.h"

#include "src/core/utility_words.h"
#include "src/screens/arena/rank_tab.h"
#include "src/screens/arena/record_tab.h"
#include "src/screens/arena/rivals_tab.h"
#include "src/screens/hub/register_layer.h"
#include "src/widgets/prompt_layer.h"
#include "tests/screens/arena/arena_test_support.h"

namespace {

using arena_test::ArenaTest;

// Runs the arena screen against a loopback game server and checks both what the player sees and
// which commands reached the server, in order. Entry is asynchronous: a test runs the scene, steps
// frames until a page or a message box appears, and then asserts. Tests that call registerTester
// skip the name dialog and go straight to the upload; the two registration tests leave it out so
// that the dialog opens. Looping tests swap in an empty scene after a case, so the next one builds
// a fresh screen while the server's request log keeps growing.
TEST_F(ArenaTest, EachBattleModeShowsItsPageAfterTheUploadAndSendsThatPagesRequest) {
    struct Case {
        const char* mode;
        int page;
        const char* request;  // the page's own request after the upload; "" for none
    };
    const Case cases[] = {
        {"", 0, ""},  // the rivals page's first list is made of NPCs
        {"main", 0, ""},
        {"something", 0, ""},
        {"revenge", 1, "Battle"},
        {"rank", 2, "Rank3"},
    };
    registerTester();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        server->clearCanned();
        // The log is not emptied between cases, so this count marks where the case's own commands
        // begin. With three already logged, sent[3] is the upload and sent[4] the page's request.
        const std::size_t before = server->requestCount();
        setBattleMode(c.mode);
        ArenaLayer* screen = enterArena();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getCurrentPage(), c.page);
        EXPECT_TRUE(screen->getPageNode(c.page)->isVisible());
        // enterArena returns as soon as a page is shown, when that page's own request may still be
        // in flight.
        ASSERT_TRUE(settle());
        const std::vector<std::string> sent = commands();
        ASSERT_GT(sent.size(), before);
        EXPECT_EQ(sent[before], "Combine:update") << "the hero is always uploaded first";
        // A page without a request leaves the upload as the last entry, so the fallback matches
        // the "" in the table.
        const std::string own = sent.size() > before + 1 ? sent[before + 1] : "";
        EXPECT_EQ(own, c.request);
        harness->runScene(engine::Scene::create());
        harness->step();
    }
}

TEST_F(ArenaTest, APageIsShownOnlyAfterTheUploadSucceeded) {
    registerTester();
    server->setFault("Combine", rqtest::TestGameServer::Fault::CutConnection);
    // enterArena would fail here, since it waits for a page that this entry must not show. The
    // scene is run by hand instead.
    engine::Scene* scene = ArenaLayer::scene();
    harness->runScene(scene);
    auto* screen = dynamic_cast<ArenaLayer*>(scene->getChildren().front());
    ASSERT_TRUE(stepUntil([&] { return screen->getChildByTag(RQGenralConfirmLayer::kTag) != nullptr; }));
    // The extra half second gives a page that wrongly follows the error box time to appear.
    harness->advance(0.5f);
    EXPECT_EQ(screen->getCurrentTab(), nullptr);
    EXPECT_TRUE(RQNet::NetCache::getInstance()->isHeroUpdatePending()) << "a transport failure keeps the queue";
}

TEST_F(ArenaTest, AQueuedRecordSurvivesAFailedUploadAndAFailedQuery) {
    registerTester();
    json::Object opponent;
    opponent["name"] = "Someone";
    // Queued before the entry, so the cut upload has a record it could lose.
    RQNet::NetCache::getInstance()->addChanllengeRecord(RQNet::JsonFactory::getInstance()->createEnemy(opponent, 1, 10, 24, 0));

    server->setFault("Combine", rqtest::TestGameServer::Fault::CutConnection);
    engine::Scene* scene = ArenaLayer::scene();
    harness->runScene(scene);
    auto* screen = dynamic_cast<ArenaLayer*>(scene->getChildren().front());
    ASSERT_TRUE(stepUntil([&] { return screen->getChildByTag(RQGenralConfirmLayer::kTag) != nullptr; }));
    EXPECT_EQ(RQNet::NetCache::getInstance()->getChallengeQueue().size(), 1u);

    // A profile query that fails later in another visit leaves the queue alone too.
    harness->runScene(engine::Scene::create());
    harness->step();
    // Lifts the cut connection, so the second entry's upload goes through and empties the queue.
    server->clearCanned();
    setBattleMode("rank");
    ArenaLayer* second = enterArena();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(RQNet::NetCache::getInstance()->getChallengeQueue().empty()) << "uploaded on this entry";
    // The queue was just seen empty, so the one record counted at the end can only be this one.
    RQNet::NetCache::getInstance()->addChanllengeRecord(RQNet::JsonFactory::getInstance()->createEnemy(opponent, 0, 5, 12, 0));
    json::Array lines;
    json::Object ghost;
    // The test never adds a player of this name to the server, so the profile query behind the
    // fight has nobody to find.
    ghost["name"] = "Nobody";
    lines.append(ghost);
    manager()->setRanks(lines, 0);
    auto* rank = dynamic_cast<RQRankTab*>(second->getRankTab());
    // The selection indexes the ranks set above, which hold one line, so 0 is the only valid
    // choice. It must be made before the fight is started.
    rank->setSelectedLine(0);
    rank->startToFightUser();
    ASSERT_TRUE(stepUntil([&] { return second->getChildByTag(RQGenralConfirmLayer::kTag) != nullptr; }));
    EXPECT_EQ(RQNet::NetCache::getInstance()->getChallengeQueue().size(), 1u);
}

TEST_F(ArenaTest, RegistrationRefusedByTheFilterAsksAgainAndThenEnters) {
    ArenaLayer* screen = nullptr;
    engine::Scene* scene = ArenaLayer::scene();
    harness->runScene(scene);
    screen = dynamic_cast<ArenaLayer*>(scene->getChildren().front());
    // Searches the children again on each call, because a refusal brings up the dialog anew and a
    // kept pointer could be stale.
    auto dialogOf = [&] {
        for (engine::Node* child : screen->getChildren())
            if (auto* dialog = dynamic_cast<RegisterLayer*>(child)) return dialog;
        // The cast gives both returns the same type, which the deduced return type of the lambda
        // requires.
        return static_cast<RegisterLayer*>(nullptr);
    };
    ASSERT_NE(dialogOf(), nullptr);
    EXPECT_EQ(server->requestCount(), 0u) << "nothing is sent before a name";
    dialogOf()->setText("filtered");
    dialogOf()->confirm();
    ASSERT_TRUE(stepUntil([&] { return screen->getChildByTag(RQGenralConfirmLayer::kTag) != nullptr; }));
    auto* box = static_cast<RQGenralConfirmLayer*>(screen->getChildByTag(RQGenralConfirmLayer::kTag));
    box->handleConfirm();
    harness->step();
    ASSERT_NE(dialogOf(), nullptr) << "the name dialog comes back";
    EXPECT_EQ(screen->getCurrentTab(), nullptr);

    dialogOf()->setText("NewHero");
    dialogOf()->confirm();
    ASSERT_TRUE(stepUntil([&] { return screen->getCurrentTab() != nullptr; }));
    EXPECT_NE(RQUserDefault::getIntegerForKey("user_id"), 0);
    EXPECT_EQ(hero->getName(), "NewHero");
    // Comparing the whole log shows that the refused name did reach the server and that no upload
    // was sent until a name was accepted.
    EXPECT_EQ(commands(), (std::vector<std::string>{"Register", "Register", "Combine:update"}));
}

// Searches the node and then its descendants depth first, and stops at the first label whose whole
// string equals the text. The node must not be null.
bool showsText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node); label && label->getString() == text) return true;
    for (engine::Node* child : node->getChildren())
        if (showsText(child, text)) return true;
    return false;
}

TEST_F(ArenaTest, AFaultOnTheWayToRegisterIsTheNetworkBoxAndOnlyARefusalAsksForAnotherName) {
    using Fault = rqtest::TestGameServer::Fault;
    struct Case {
        const char* what;
        Fault fault;
        std::string reply;  // with Fault::None
        bool refusal;
    };
    // The brackets balance, so this is well-formed JSON whose depth is the sole obstacle. The
    // leading "f" must not be taken for a refusal when the rest cannot be read.
    const std::string deep = R"({"f" : )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    const Case cases[] = {
        {"HTTP 500 with a page", Fault::HttpError, "", false},
        {"HTTP 500 with a refusal in its body", Fault::ServerErrorRefusal, "", false},
        {"a redirect", Fault::Redirect, "", false},
        {"malformed JSON after a refusal", Fault::None, R"({"f" : "taken", "e" : [)", false},
        {"nesting too deep to read", Fault::None, deep, false},
        {"an empty reply", Fault::EmptyBody, "", false},
        {"a reply without an outcome", Fault::None, R"({"e" : "1"})", false},
        {"the server refuses the name", Fault::None, R"({"f" : "taken"})", true},
    };
    // No case ends in a successful registration, so the name dialog opens again for the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->clearCanned();
        if (c.fault == Fault::None) {
            server->setReply("Register", c.reply);
        } else {
            server->setFault("Register", c.fault);
        }
        engine::Scene* scene = ArenaLayer::scene();
        harness->runScene(scene);
        auto* screen = dynamic_cast<ArenaLayer*>(scene->getChildren().front());
        RegisterLayer* dialog = nullptr;
        for (engine::Node* child : screen->getChildren())
            if (auto* found = dynamic_cast<RegisterLayer*>(child)) dialog = found;
        ASSERT_NE(dialog, nullptr);
        dialog->setText("Somebody");
        dialog->confirm();
        ASSERT_TRUE(stepUntil([&] { return screen->getChildByTag(RQGenralConfirmLayer::kTag) != nullptr; }));
        engine::Node* box = screen->getChildByTag(RQGenralConfirmLayer::kTag);
        // The expected text comes from the same word file as the game's, so rewording a message
        // does not break the test.
        const std::string word = Utility::getWordWithFile("ArenaWord.plist", c.refusal ? "RegFailConfirmInfo" : "netError");
        EXPECT_TRUE(showsText(box, word)) << "the box says: " << word;
        harness->runScene(engine::Scene::create());
        harness->step();
    }
}

TEST_F(ArenaTest, TheScoreBarStaysInsideItsFrameForAnyGradeAndPoint) {
    struct Case {
        int grade, point;
        float scale;  // the bar's width as a share of the grade's span
        bool visible;
    };
    // At grade 3, 425 points give (425 - 350) / 150 = 0.5, while 700 lies past the span and stops
    // at 1. The INT_MIN and INT_MAX pairs would overflow a plain subtraction, and a grade below 0
    // still shows a bar.
    const Case cases[] = {
        // Grade 3 spans 350 to 500 points; grade 15, the highest, has no bar.
        {INT_MIN, INT_MIN, 0, true}, {-1, -1, 0, true},           {0, 0, 0, true},
        {3, 425, 0.5f, true},        {3, 700, 1, true},            {16, 60000, 0, false},
        {INT_MAX, INT_MAX, 0, false}, {INT_MAX, INT_MIN, 0, false}, {INT_MIN, INT_MAX, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + " " + std::to_string(c.point));
        registerTester(c.grade, c.point);
        ArenaLayer* screen = enterArena();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(settle());
        // The bar is found by its tags from the screen downwards, so renumbering those nodes
        // breaks this lookup.
        engine::Node* bar = harness->findByTagPath("0,3,1", screen);
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->getScaleX(), c.scale, 0.01f);
        EXPECT_EQ(bar->isVisible(), c.visible);
        harness->runScene(engine::Scene::create());
        harness->step();
    }
}

TEST_F(ArenaTest, LeavingUploadsWhatIsQueued) {
    registerTester();
    ArenaLayer* screen = enterArena();
    // The entry upload must be over before the record is queued, or it could empty the queue
    // itself and hide a missing upload on leaving.
    ASSERT_TRUE(settle());
    json::Object opponent;
    opponent["name"] = "Someone";
    RQNet::NetCache::getInstance()->addChanllengeRecord(RQNet::JsonFactory::getInstance()->createEnemy(opponent, 1, 10, 24, 0));
    screen->keyBackClicked();
    ASSERT_TRUE(stepUntil([] { return RQNet::NetCache::getInstance()->getChallengeQueue().empty(); }));
    // The queued record travels in the same request as the hero update and ahead of it; with an
    // empty queue the command would be plain "Combine:update".
    EXPECT_EQ(commands().back(), "Combine:AddChan+update");
    EXPECT_EQ(server->recordsOf("Tester").size(), 1u);
}

}  // namespace
