// The rivals page: the server's list with the line rule, the paid refresh, the treasure boxes and
// the final reward.
#include <gtest/gtest.h>

#include <limits>

#include "src/core/game_tools_random.h"
#include "src/core/utility_nodes.h"
#include "src/screens/arena/arena_prompt_script_layer.h"
#include "src/screens/arena/rivals_tab.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "src/widgets/prompt_layer.h"
#include "tests/screens/arena/arena_test_support.h"

namespace {

// Drives the rivals page by calling its touch handler with button tags, then checks the manager's
// rival list, the saved JSON files, the server's command log and the nodes on screen. The fixture
// registers the player before each test, so entering goes straight to the upload. Earlier progress
// is set up by writing npcDefeated.json before the screen opens, because the page reads it while
// being built. Fetches are answered some frames later, so tests settle before checking a list or a
// payment, and the tests about elapsed time replace the game's clock.
class RivalsTabTest : public arena_test::ArenaTest {
protected:
    // The base must run first: it creates the hero whose level and profession registerTester sends
    // to the server.
    void SetUp() override {
        ArenaTest::SetUp();
        registerTester(3, 700);
    }
    RQArenaRivalsTab* rivalsOf(ArenaLayer* screen) { return dynamic_cast<RQArenaRivalsTab*>(screen->getRivalsTab()); }
    // A defeated state with these defeat flags and box flags, written before the page is built.
    void writeState(std::initializer_list<int> defeated, std::initializer_list<bool> boxes, bool finalTaken = false) {
        json::Object state;
        json::Array flags;
        // Writes one flag for each of the 15 slots. Passing {0, 1, 2} gives three true flags
        // followed by twelve false ones.
        for (int k = 0; k < 15; ++k) flags.append(std::find(defeated.begin(), defeated.end(), k) != defeated.end());
        state["array"] = flags;
        // Both times are set to now, so the list counts as fresh: too young for a free refresh or
        // a daily update.
        state["fetchTime"] = static_cast<double>(GameTools::secondsNow());
        state["updateTime"] = static_cast<double>(GameTools::secondsNow());
        // An empty list leaves the key out instead of writing an empty array, which is the form a
        // newly fetched list's file has.
        if (boxes.size()) {
            json::Array opened;
            for (bool box : boxes) opened.append(box);
            state["boxesFetch"] = opened;
        }
        if (finalTaken) state["finalFetch"] = true;
        Utility::writeJsonToFile(state, "npcDefeated.json");
    }
    // Looks at direct children only, so a lottery layer nested deeper would not be counted.
    int lotteries(engine::Node* screen) {
        int count = 0;
        for (engine::Node* child : screen->getChildren()) count += dynamic_cast<LotterySysLayer*>(child) ? 1 : 0;
        return count;
    }
    // Counts over the whole log since the test began, so a test with several visits must expect
    // running totals or subtract an earlier count.
    int countOf(const std::string& command) {
        int count = 0;
        for (const std::string& sent : commands()) count += sent == command;
        return count;
    }
    void leave() {
        harness->runScene(engine::Scene::create());
        harness->step();
    }
};

TEST_F(RivalsTabTest, TheFirstVisitMakesFifteenNpcsAroundThePlayersGrade) {
    hero->setGrade(3);
    ArenaLayer* screen = enterArena();
    ASSERT_NE(screen, nullptr);
    const json::Array& rivals = manager()->getRivals();
    ASSERT_EQ(rivals.size(), 15u);
    // The slots form three lines of five, so k / 5 picks the grade: 0 to 4 hold grade 4, 5 to 9
    // grade 3 and 10 to 14 grade 2. The points follow as 900, 700 and 500.
    const int grades[3] = {4, 3, 2};
    for (int k = 0; k < 15; ++k) {
        const json::Object& rival = rivals[static_cast<std::size_t>(k)].as<json::Object>();
        EXPECT_EQ(textOf(rival, "_id"), "1000");
        EXPECT_EQ(textOf(rival, "grade"), std::to_string(grades[k / 5]));
        EXPECT_EQ(textOf(rival, "point"), std::to_string(grades[k / 5] * 200 + 100));
    }
    // The list must also be on disk, since a later visit loads it from this file.
    json::Object written = Utility::getJsonObject("npcPractice.json", true);
    EXPECT_EQ(written["rivals"].as<json::Array>().size(), 15u);
    EXPECT_EQ(countOf("Rival"), 0) << "no request for the first list";
}

TEST_F(RivalsTabTest, NpcGradesStayInTheTableForAnyGradeTheServerGave) {
    // The lines hold G + 1, G and G - 1, each clamped to 0..15; the server sets G, anywhere in
    // the int range.
    struct Case {
        int heroGrade;
        int lines[3];
    };
    // Grade 15 gives 16, 15 and 14, clamped to 15, 15 and 14. At the ends of the int range, G + 1
    // or G - 1 would overflow, so the grade has to be bounded before the step is added.
    const Case cases[] = {
        {std::numeric_limits<int>::max(), {15, 15, 15}},
        {std::numeric_limits<int>::min(), {0, 0, 0}},
        {16, {15, 15, 15}},
        {15, {15, 15, 14}},
        {0, {1, 0, 0}},
        {-1, {0, 0, 0}},
    };
    ArenaLayer* screen = enterArena();
    RQArenaRivalsTab* rivals = rivalsOf(screen);
    ASSERT_TRUE(settle());
    // A reply with no rivals leaves all 15 slots to be filled with NPCs, so the reply path can be
    // held to the same grades as createNPCs.
    server->setReply("Rival", R"({"s": {"typeCount": ["0", "0", "0"], "rivals": [], "time": "1000"}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroGrade);
        hero->setGrade(c.heroGrade);
        for (const bool fromServer : {false, true}) {
            if (fromServer) {
                rivals->createFetchRivalsAgent();
                ASSERT_TRUE(settle());
            } else {
                rivals->createNPCs();
            }
            const json::Array& got = manager()->getRivals();
            ASSERT_EQ(got.size(), 15u);
            for (int k = 0; k < 15; ++k) {
                const json::Object& rival = got[static_cast<std::size_t>(k)].as<json::Object>();
                EXPECT_EQ(textOf(rival, "grade"), std::to_string(c.lines[k / 5])) << k << (fromServer ? " reply" : "");
            }
        }
    }
}

TEST_F(RivalsTabTest, ServerCountsAreBoundedByTheRivalsTheReplyHolds) {
    struct Case {
        const char* counts;
        int rivalsSent;
        std::vector<int> slotOfRival;  // the slot each reply rival lands in, -1 for skipped
    };
    // In the first case the 7 is cut to the line's five slots; rivals 5 and 6 are skipped as part
    // of that line's share, and the next two start the second line at slot 5. In the second, -3
    // counts as 0 and the huge count takes the two rivals there are, leaving none for the third
    // line. In the third, two fill slots 0 and 1 and the last one lands in slot 5.
    const Case cases[] = {
        {R"("7", "2", "0")", 9, {0, 1, 2, 3, 4, -1, -1, 5, 6}},
        {R"("-3", "999999999", "2")", 2, {5, 6}},
        {R"("2", "2147483647", "-2147483648")", 3, {0, 1, 5}},
    };
    ArenaLayer* screen = enterArena();
    RQArenaRivalsTab* rivals = rivalsOf(screen);
    ASSERT_TRUE(settle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        std::string list;
        // The ids start at 50, so none can be confused with the NPC id 1000. Career, sex and grade
        // are out of range on purpose, to be met again by the portrait check.
        for (int i = 0; i < c.rivalsSent; ++i)
            list += std::string(i ? "," : "") + R"({"_id": ")" + std::to_string(50 + i) + R"(", "name": "R)" + std::to_string(i) +
                    R"(", "career": "99", "sex": "-4", "level": "3", "grade": "40"})";
        server->setReply("Rival", std::string(R"({"s": {"typeCount": [)") + c.counts + R"(], "rivals": [)" + list +
                                      R"(], "time": "1000"}})");
        rivals->createFetchRivalsAgent();
        ASSERT_TRUE(settle());
        const json::Array& got = manager()->getRivals();
        ASSERT_EQ(got.size(), 15u);
        // All slots start as NPC slots and a placed rival clears its own. With the names checked
        // as well, a skipped rival cannot turn up anywhere in the list.
        std::vector<int> npcSlots(15, 1);
        for (int i = 0; i < c.rivalsSent; ++i) {
            const int slot = c.slotOfRival[static_cast<std::size_t>(i)];
            if (slot < 0) continue;
            EXPECT_EQ(textOf(got[static_cast<std::size_t>(slot)].as<json::Object>(), "name"), "R" + std::to_string(i));
            npcSlots[static_cast<std::size_t>(slot)] = 0;
        }
        for (int k = 0; k < 15; ++k) {
            if (!npcSlots[static_cast<std::size_t>(k)]) continue;
            EXPECT_EQ(textOf(got[static_cast<std::size_t>(k)].as<json::Object>(), "_id"), "1000") << k;
        }
        EXPECT_NE(rivals->getPortrait(5), nullptr) << "an out-of-range career and sex still draw a portrait";
        const json::Object written = Utility::getJsonObject("npcDefeated.json", true);
        EXPECT_EQ(written.find("boxesFetch"), written.end()) << "a new list's file holds no box flags yet";
        EXPECT_NE(written.find("fetchTime"), written.end());
    }
}

TEST_F(RivalsTabTest, ARefreshIsPaidOnlyWhenItsListArrives) {
    ArenaLayer* screen = enterArena();
    RQArenaRivalsTab* rivals = rivalsOf(screen);
    ASSERT_TRUE(settle());
    data()->saveDiaNum(10);
    // A scroll would pay for the refresh without a question, so the diamond dialog depends on
    // there being none.
    ASSERT_EQ(hero->getItemNum(RQArenaRivalsTab::kRefreshScroll), 0);

    rivals->handle_touch(RQArenaRivalsTab::kRefreshTag);
    auto* ask = dynamic_cast<RQGenralConfirmLayer*>(screen->getChildByTag(10086));
    ASSERT_NE(ask, nullptr) << "a list younger than an hour asks for diamonds";
    server->setFault("Rival", rqtest::TestGameServer::Fault::CutConnection);
    ask->handleConfirm();
    ASSERT_TRUE(settle());
    EXPECT_EQ(data()->getDiaNum(), 10) << "a failed refresh costs nothing";
    // The failure box hangs on the page's node, found by tag "1", whereas the question was a child
    // of the screen itself.
    EXPECT_NE(Utility::getNodeByTag(screen, "1", 0)->getChildByTag(RQGenralConfirmLayer::kTag), nullptr)
        << "the failure is shown";
    EXPECT_EQ(RQUserDefault::getIntegerForKey("failFetch"), 1);

    server->clearCanned();
    rivals->handle_touch(RQArenaRivalsTab::kRefreshTag);
    ask = dynamic_cast<RQGenralConfirmLayer*>(screen->getChildByTag(10086));
    ASSERT_NE(ask, nullptr);
    ask->handleConfirm();
    ASSERT_TRUE(settle());
    // The price is 5 diamonds: 10 before and 5 after, so the failed attempt was not charged later
    // either.
    EXPECT_EQ(data()->getDiaNum(), 5);

    server->setReply("Rival", R"({"f": {"info": "busy"}})");
    // With no diamonds left, only the scroll can pay for what follows.
    data()->saveDiaNum(0);
    RQHero* player = data()->getHero();
    player->addItem(RQArenaRivalsTab::kRefreshScroll, 1);
    // No dialog is confirmed on this path: with a scroll in hand, the touch alone sends the
    // request.
    rivals->handle_touch(RQArenaRivalsTab::kRefreshTag);
    ASSERT_TRUE(settle());
    EXPECT_EQ(player->getItemNum(RQArenaRivalsTab::kRefreshScroll), 1) << "a refused refresh keeps its scroll";
    server->clearCanned();
    rivals->handle_touch(RQArenaRivalsTab::kRefreshTag);
    ASSERT_TRUE(settle());
    EXPECT_EQ(player->getItemNum(RQArenaRivalsTab::kRefreshScroll), 0);
}

TEST_F(RivalsTabTest, ABoxOpensOnceForABeatenLineAndIsTakenBeforeItsLottery) {
    // Nine beaten rivals complete the first line, slots 0 to 4, and leave the second at four of
    // five. Tags 9 and 10 are the boxes of those two lines.
    writeState({0, 1, 2, 3, 4, 5, 6, 7, 8}, {});
    ArenaLayer* screen = enterArena();
    RQArenaRivalsTab* rivals = rivalsOf(screen);
    ASSERT_TRUE(settle());
    rivals->handle_touch(10);
    EXPECT_EQ(lotteries(screen), 0) << "four of five beaten";
    ASSERT_NE(screen->getChildByTag(RQGenralConfirmLayer::kTag), nullptr);
    screen->removeChildByTag(RQGenralConfirmLayer::kTag);

    rivals->handle_touch(9);
    EXPECT_EQ(lotteries(screen), 1);
    // Read while the lottery is still on screen, so the flag must have been saved before the
    // lottery ends.
    json::Object written = Utility::getJsonObject("npcDefeated.json", true);
    const json::Array& boxes = written["boxesFetch"].as<json::Array>();
    // The state was written without box flags, so the page itself has to fill in all three when it
    // saves the first one.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0].as<json::Boolean>().value());
    EXPECT_FALSE(boxes[1].as<json::Boolean>().value());

    // Leaving at once and coming back cannot open it again.
    leave();
    screen = enterArena();
    rivalsOf(screen)->handle_touch(9);
    EXPECT_EQ(lotteries(screen), 0);
    EXPECT_NE(screen->getChildByTag(RQGenralConfirmLayer::kTag), nullptr);
}

TEST_F(RivalsTabTest, TheFinalRewardIsTakenOnceEvenWhenThePageIsLeftOrTheNewListFails) {
    // All rivals are beaten, the three boxes are taken and "finalFetch" is absent: the state in
    // which entering the page grants the final reward.
    writeState({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {true, true, true});
    // Set before entering, because the new list is requested during the entry itself.
    server->setFault("Rival", rqtest::TestGameServer::Fault::CutConnection);
    ArenaLayer* screen = enterArena();
    EXPECT_EQ(lotteries(screen), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(countOf("Rival"), 1) << "the new list is asked for without waiting for the lottery";
    EXPECT_TRUE(Utility::getJsonObject("npcDefeated.json", true)["finalFetch"].as<json::Boolean>().value());

    leave();
    server->clearCanned();
    screen = enterArena();
    EXPECT_EQ(lotteries(screen), 0) << "never offered twice";
    ASSERT_TRUE(settle());
    // The first visit's request failed, so this visit asks again although the reward is already
    // taken. The total covers both visits.
    EXPECT_EQ(countOf("Rival"), 2);
    json::Object fresh = Utility::getJsonObject("npcDefeated.json", true);
    // A list that arrives starts a new round: the reward mark is gone and the defeat flags are
    // cleared, so the reward can be earned again.
    EXPECT_FALSE(fresh.contains("finalFetch"));
    EXPECT_FALSE(fresh["array"][0].as<json::Boolean>().value());
}

TEST_F(RivalsTabTest, AStaleBattleModeCannotMarkAnUnbeatenRivalDefeated) {
    writeState({}, {});
    // Mode, selected slot and fight result together look like a win over the rival in slot 3. They
    // must be in place before the entry, which is where they would be read.
    setBattleMode("main");
    manager()->getArenaParams()["ArenaSelected"] = 3;
    data()->setLastFightResult(true);  // a won fight of some other kind
    ArenaLayer* screen = enterArena();
    RQArenaRivalsTab* rivals = rivalsOf(screen);
    EXPECT_FALSE(rivals->isDefeated(3));
    EXPECT_FALSE(Utility::getJsonObject("npcDefeated.json", true)["array"][3].as<json::Boolean>().value());
    // Entering uses up the mode, so a leftover value cannot affect the next visit.
    EXPECT_EQ(textOf(manager()->getArenaParams(), "BattleMode"), "");

    rivals->handle_touch(RQArenaRivalsTab::kFirstSlotTag + 3);
    // The versus panel has a parent only while it is attached to the page, which shows that the
    // touch on slot 3 opened it.
    EXPECT_NE(rivals->getVersusPanel()->getParent(), nullptr) << "the rival can still be challenged";
}

// The current time as fixedNow reports it; a test moves time by assigning to it. The value
// outlasts a test, so each one that uses it sets it first.
long clockSeconds = 2000000;
GameTools::ClockReading fixedNow() { return {static_cast<std::time_t>(clockSeconds), 0}; }

TEST_F(RivalsTabTest, PassModeSendsTheDailyUpdateForAListOlderThanADay) {
    const int rivalId = server->addPlayer("Old", profileOf(3), 3, 700);
    RQUserDefault::setIntegerForKey("passPractice", 1);
    clockSeconds = 2000000;
    // The clock is replaced before any state is written, so the saved times and the ages derived
    // from them share one fixed base.
    GameTools::setClock(&fixedNow);
    json::Array list;
    for (int k = 0; k < 15; ++k) {
        json::Object rival;
        // Slot 5 holds a real player's id under an outdated name, so a changed name there shows
        // that the reply was merged by id.
        rival["_id"] = k == 5 ? std::to_string(rivalId) : "1000";
        rival["name"] = k == 5 ? "Stale" : "Guard";
        list.append(rival);
    }
    json::Object practice;
    practice["rivals"] = list;
    Utility::writeJsonToFile(practice, "npcPractice.json");
    struct Case {
        long age;
        int updates;
    };
    // The limit is strict: a list exactly 86400 seconds old is left alone, and one second more
    // triggers the update.
    for (const Case& c : {Case{86400, 0}, Case{86401, 1}}) {
        SCOPED_TRACE(c.age);
        writeState({}, {});
        json::Object state = Utility::getJsonObject("npcDefeated.json", true);
        // Only the update time is moved back. The fetch time stays at now, so the list's age for a
        // refresh does not interfere.
        state["updateTime"] = static_cast<double>(GameTools::secondsNow() - c.age);
        Utility::writeJsonToFile(state, "npcDefeated.json");
        const int before = countOf("UpdateRivals");
        enterArena();
        ASSERT_TRUE(settle());
        EXPECT_EQ(countOf("UpdateRivals") - before, c.updates);
        const std::string shown = textOf(manager()->getRivals()[5].as<json::Object>(), "name");
        EXPECT_EQ(shown, c.updates ? "Old" : "Stale") << "the reply replaces the rival of the same id";
        leave();
    }
}

TEST_F(RivalsTabTest, TheCountdownShowsTheTimeToTheNextFreeRefresh) {
    clockSeconds = 2000000;
    GameTools::setClock(&fixedNow);
    ArenaLayer* screen = enterArena();
    RQArenaRivalsTab* rivals = rivalsOf(screen);
    EXPECT_TRUE(screen->isSelectorRunning());
    // The text shows 3600 minus the elapsed seconds: 3541 leaves 59. From 3600 on it stays at
    // zero, so 90000 must not give a negative time.
    const std::pair<long, const char*> cases[] = {{0, "01:00:00"}, {3541, "00:00:59"}, {3600, "00:00:00"}, {90000, "00:00:00"}};
    for (const auto& [elapsed, shown] : cases) {
        clockSeconds = 2000000 + elapsed;
        // Lets the running selector redraw the text. The value comes from the replaced clock, so
        // these 1.1 seconds of frames do not shift it.
        harness->advance(1.1f);
        EXPECT_EQ(rivals->getCountdownText(), shown) << elapsed;
    }
}

}  // namespace
