// The tavern board and the hero's task page: the hourly offer and its bound, accepting,
// completing and rewarding a task end to end, the limits, and the page of accepted tasks.
#include "src/screens/town/map_tavern_task_layer.h"

#include <algorithm>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/model/hero.h"
#include "src/model/task.h"
#include "src/screens/hub/task_layer.h"
#include "src/screens/town/tavern_task_text.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "tests/screens/town_services/town_test_support.h"

namespace town_services_test {
namespace {

// taskContentText treats its word in three ways by kind. Kind 0 splits it at the commas and takes
// the part at the target's index, kind 5 picks between a normal and a last form, and the counting
// kinds put the target in place of "@".
TEST(TavernTaskText, ContentWordsFollowTheKindAndTarget) {
    struct Case {
        const char* word;
        int kind;
        int target;
        const char* shown;
    };
    // Traced rows: kind 0 with target 1 picks "b @" and then fills in the 1, giving "b 1", while
    // target 7 is past the list and gives an empty text. For kind 5, target -1 picks the second
    // form. With a count of 1 or 0 the plural just after the number turns singular, so "times"
    // becomes "time" and "boxes" becomes "box", but a later "times" in the same text is left
    // alone.
    const Case cases[] = {
        {"a,b @,c", 0, 1, "b 1"},
        {"a,b,c", 0, 7, ""},
        {"boss,last boss", 5, -1, "last boss"},
        {"boss,last boss", 5, 3, "boss"},
        {"Win @ times, twice the times", 1, 1, "Win 1 time, twice the times"},
        {"Win @ times", 1, 2, "Win 2 times"},
        {"Open @ boxes", 2, 0, "Open 0 box"},
        {"Win times", 1, 1, "Win times"},  // no "@": the plural stays
    };
    // The word is streamed into the message because several rows share this one line. EXPECT
    // rather than ASSERT lets the remaining rows run after a failure.
    for (const Case& c : cases) EXPECT_EQ(tavern::taskContentText(c.word, c.kind, c.target), c.shown) << c.word;
}

class TavernTest : public TownTest {
protected:
    // The base SetUp has to come first, as it resets the clock, the random seed and the tutorial
    // flag that the boards opened later depend on. The day limit is a global, so it is set to a
    // known 15 for each test.
    void SetUp() override {
        TownTest::SetUp();
        hero = makeHero(20);
        MAX_TASK_COUNT_DAY = 15;
    }
    // Works for the tavern board and the task page alike. A null board is reported with EXPECT and
    // returned, since ASSERT cannot be used in a function that returns a value; callers therefore
    // assert on the result themselves. The step of 0 runs a frame without using up any of the
    // countdown.
    template <class Board>
    Board* open() {
        Board* board = Board::create();
        EXPECT_NE(board, nullptr);
        if (!board) return nullptr;
        screen->addChild(board, 10, 2500);
        board->setFatherNode(screen);
        harness->step(0);
        return board;
    }
    // A missing label, or a node of another type under that tag, gives an empty text, so the
    // comparison in the test fails instead of the program crashing on a null pointer.
    std::string countdown(MapTavernTaskLayer* board) const {
        auto* label = dynamic_cast<engine::LabelTTF*>(board->getRoot()->getChildByTag(MapTavernTaskLayer::kCountdownTag));
        return label ? label->getString() : "";
    }
    // The path leads to the label inside the complete button, from the board down. The content
    // test checks that the tavern's script holds this same path.
    std::string completeLabel(MapTavernTaskLayer* board) const {
        auto* label = dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("10,1,39,0", board));
        return label ? label->getString() : "";
    }
    // Puts a task straight into the game data, bypassing the board's own draw. It draws no rows,
    // so a test that needs them must refresh or reopen the board.
    RQTask* addOffered(int kind) {
        RQTask* task = data()->getNewTaskByType(kind, 1);
        EXPECT_NE(task, nullptr) << kind;
        if (task) data()->addTask(task);
        return task;
    }
    // Looks at ten row tags although a board shows five at most, so a row left over from an
    // earlier, longer drawing is counted too and makes the comparison with shownRows() fail.
    static int rowsOn(MapTavernTaskLayer* board) {
        int rows = 0;
        for (int i = 0; i < 10; ++i) rows += board->getRoot()->getChildByTag(MapTavernTaskLayer::kFirstRowTag + i) != nullptr;
        return rows;
    }

    RQHero* hero = nullptr;
};

// The reward line, the detail's last: its word, then each picture and amount 3 pixels after the
// one before it, so an amount never runs into its picture.
TEST_F(TavernTest, TheRewardsStandThreePixelsApartOnTheirLine) {
    MapTavernTaskLayer* board = open<MapTavernTaskLayer>();
    ASSERT_NE(board, nullptr);
    engine::Node* detail = board->getRoot()->getChildByTag(MapTavernTaskLayer::kDetailTag);
    ASSERT_NE(detail, nullptr);
    float lowest = 0;
    // The last line of the detail is the one with the smallest y. The search starts at 0, so it
    // relies on that line lying at or below the detail's origin.
    for (engine::Node* child : detail->getChildren()) lowest = std::min(lowest, child->getPositionInPixels().y);
    std::vector<engine::Node*> line;
    for (engine::Node* child : detail->getChildren()) {
        // An exact float comparison is enough here: lowest is a copy of one of these very values,
        // and the items of one line are expected to share the same y.
        if (child->getPositionInPixels().y == lowest) line.push_back(child);
    }
    // Sorting by x makes line[i - 1] the left neighbour of line[i], whatever order the children
    // were added in.
    std::sort(line.begin(), line.end(),
              [](engine::Node* a, engine::Node* b) { return a->getPositionInPixels().x < b->getPositionInPixels().x; });
    // Must stay fatal, because front() below would be undefined on an empty line.
    ASSERT_GE(line.size(), 3u) << "the word and at least one reward with its amount";
    EXPECT_EQ(line.front()->getPositionInPixels().x, 0);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const engine::Node* before = line[i - 1];
        // The drawn width counts, so the content width is multiplied by the scale. An item at x 40
        // that is 50 wide at scale 0.8 ends at 80, and the next one must then stand at 83.
        const float end = before->getPositionInPixels().x + before->getContentSizeInPixels().width * before->getScale();
        EXPECT_NEAR(line[i]->getPositionInPixels().x, end + 3, 0.01) << "item " << i << " of the reward line";
    }
}

TEST_F(TavernTest, TheFirstOpeningDrawsTheOfferAtOnceAndTheHourRunsDown) {
    MapTavernTaskLayer* board = open<MapTavernTaskLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_GT(board->shownTasks().size(), 0u);
    EXPECT_LE(board->shownRows(), 5);
    EXPECT_EQ(rowsOn(board), board->shownRows());
    EXPECT_EQ(countdown(board), "01:00:00");
    EXPECT_EQ(data()->getTaskRefreshTime(), clockSeconds());
    EXPECT_EQ(board->getSelectedIndex(), 0);
    EXPECT_NE(board->getRoot()->getChildByTag(MapTavernTaskLayer::kDetailTag), nullptr);
    // Only the harness's time moves here; clockSeconds() stays put. The open board thus counts
    // down by itself from frame to frame, without the settable clock.
    harness->advance(3.0f);
    EXPECT_EQ(countdown(board), "00:59:57");
    board->handleBack();
    harness->step(0);

    // 59 minutes later the offer stays; two hours later it is drawn anew.
    const std::vector<RQTask*> first = data()->getTaskList();
    // A reopened board works from the clock and the saved refresh time: 3600 - 3540 leaves 60
    // seconds, shown as 00:01:00. The three seconds stepped above do not count, since the clock
    // never saw them.
    clockSeconds() += 59 * 60;
    board = open<MapTavernTaskLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(countdown(board), "00:01:00");
    EXPECT_EQ(data()->getTaskList(), first);
    board->handleBack();
    harness->step(0);
    // Now 10740 seconds have passed since the draw, well over the hour. The new hour starts at the
    // moment of opening, not at a multiple of the old refresh time, hence the full 01:00:00.
    clockSeconds() += 2 * 3600;
    board = open<MapTavernTaskLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(countdown(board), "01:00:00");
    EXPECT_EQ(data()->getTaskRefreshTime(), clockSeconds());
}

TEST_F(TavernTest, AcceptingCompletingAndRewardingATaskEndToEnd) {
    MapTavernTaskLayer* board = open<MapTavernTaskLayer>();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->shownTasks().empty());
    RQTask* task = board->selectedTask();
    ASSERT_NE(task, nullptr);
    const int acceptedToday = data()->getAcceptedTaskCountDay();
    board->handleAcceptOrGiveUpBtn();
    EXPECT_TRUE(task->accepted);
    ASSERT_EQ(hero->taskList.size(), 1u);
    EXPECT_EQ(data()->getAcceptedTaskCountDay(), acceptedToday + 1);
    EXPECT_EQ(completeLabel(board), "Finish now");
    EXPECT_EQ(effectsPlayed("questreceived.mp3"), 1);

    // Finishing at once costs 20 diamonds, so 19 is the largest sum that must be refused and 20
    // the smallest that works, leaving exactly 0.
    setMoney(0, 19);
    board->completeTaskRightNow();
    EXPECT_FALSE(task->done);
    EXPECT_TRUE(confirmBoxOpen(board)) << "no_dia";
    // The box is taken away by hand, without pressing either of its buttons, so that the second
    // attempt starts from a plain board.
    board->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);
    setMoney(0, 20);
    board->completeTaskRightNow();
    EXPECT_TRUE(task->done);
    EXPECT_EQ(data()->getDiaNum(), 0);
    EXPECT_EQ(completeLabel(board), "Reward");

    // These values are read before the reward is fetched, as the call changes all of them.
    const std::size_t offered = board->shownTasks().size();
    const int gold = data()->getGoldNum();
    const int experience = hero->getExp();
    board->getRewardFromTask();
    bool prizeShown = false;
    // The popup is looked for by type among the board's direct children, and the flag stays true
    // once one is found.
    for (engine::Node* child : board->getChildren()) prizeShown = prizeShown || dynamic_cast<PrizeLayer*>(child);
    EXPECT_TRUE(prizeShown);
    EXPECT_EQ(board->shownTasks().size(), offered - 1);
    EXPECT_TRUE(hero->taskList.empty());
    // The reward may be gold or experience, so either change is enough. Experience is compared
    // with != and the level is checked as well, because a level-up may leave a smaller experience
    // number than before.
    EXPECT_TRUE(data()->getGoldNum() > gold || hero->getExp() != experience || hero->getLevel() > 20);
    EXPECT_EQ(effectsPlayed("task_reward.mp3"), 1);
}

TEST_F(TavernTest, ARefreshKeepsAcceptedAndSpecialTasksAndStopsDrawingWhenKindsRunOut) {
    MapTavernTaskLayer* board = open<MapTavernTaskLayer>();
    ASSERT_NE(board, nullptr);
    RQTask* kept = board->selectedTask();
    ASSERT_NE(kept, nullptr);
    board->handleAcceptOrGiveUpBtn();
    // These two are offered but not accepted, so if they survive the refresh it is due to their
    // kind, unlike the task accepted above.
    RQTask* arena = addOffered(15);
    RQTask* tower = addOffered(18);
    board->refreshTask();  // early map level: few kinds open, the draw gives up instead of hanging
    const std::vector<RQTask*>& list = data()->getTaskList();
    // The comparison is by pointer: a kept task must be the same object, not a new one of the same
    // kind.
    EXPECT_NE(std::find(list.begin(), list.end(), kept), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), arena), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), tower), list.end());
    EXPECT_LE(board->shownRows(), 5) << "never more than five rows";
    EXPECT_EQ(rowsOn(board), board->shownRows());

    // A longer list than five (specials on top of a full offer) still shows five rows, and a
    // redraw leaves no row behind.
    addOffered(16);
    addOffered(3);
    while (data()->getTaskList().size() < 7) {
        RQTask* extra = data()->getNewTaskByType(1, 1);
        // Besides guarding the add, this ends the loop: without a task the list would never reach
        // 7 and the loop would not stop.
        ASSERT_NE(extra, nullptr);
        data()->addTask(extra);
    }
    board->handleBack();
    harness->step(0);
    board = open<MapTavernTaskLayer>();  // within the hour: the list is shown as it is
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->shownTasks().size(), 7u);
    EXPECT_EQ(board->shownRows(), 5);
    EXPECT_EQ(rowsOn(board), 5);
    board->setChoosedTask(6);  // past the rows shown: nothing selected anew
    EXPECT_EQ(board->getSelectedIndex(), 0);
    board->refreshTask();
    EXPECT_LE(board->shownRows(), 5);
    EXPECT_EQ(rowsOn(board), board->shownRows()) << "a redraw leaves no row behind";
}

TEST_F(TavernTest, ThreeAcceptedTasksAreTheLimitAndTheDayLimitHolds) {
    MapTavernTaskLayer* board = open<MapTavernTaskLayer>();
    ASSERT_NE(board, nullptr);
    while (board->shownTasks().size() < 4) addOffered(1 + static_cast<int>(board->shownTasks().size()));
    board->refreshTask();
    // Each turn picks another row before accepting. The count of 3 below holds only if accepted
    // tasks leave the others at their index.
    for (int i = 0; i < 3; ++i) {
        board->setChoosedTask(i);
        board->acceptTask();
    }
    ASSERT_EQ(hero->taskList.size(), 3u);
    const int today = data()->getAcceptedTaskCountDay();
    board->setChoosedTask(3);
    board->acceptTask();
    EXPECT_TRUE(confirmBoxOpen(board)) << "maxtask_same_warning";
    EXPECT_EQ(data()->getAcceptedTaskCountDay(), today) << "a refused accept does not count";
    EXPECT_FALSE(board->selectedTask()->accepted);
    // Without this, the later check for the day limit's box would pass on the box left from here.
    board->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);

    board->setChoosedTask(0);
    // Giving one up brings the hero back to two tasks, so the refusal that follows can come only
    // from the day limit and not from the limit of three.
    board->giveupTask();
    EXPECT_EQ(hero->taskList.size(), 2u);
    data()->setAcceptedTaskCountDay(MAX_TASK_COUNT_DAY);
    board->setChoosedTask(3);
    board->acceptTask();
    EXPECT_TRUE(confirmBoxOpen(board)) << "maxtask_warning";
    EXPECT_EQ(hero->taskList.size(), 2u);
}

TEST_F(TavernTest, RefreshByCardThenPaidAskingOnlyOnce) {
    MapTavernTaskLayer* board = open<MapTavernTaskLayer>();
    ASSERT_NE(board, nullptr);
    hero->addItem(5, 1);
    setMoney(0, 11);
    // Moves the clock off the time of opening; otherwise the refresh time would match even if the
    // card had not restarted the hour.
    clockSeconds() += 100;
    // A card, item 5, is used before diamonds are touched. After it, each refresh costs 5: the 11
    // diamonds go to 6, then to 1, and the last try is refused with 1 left.
    board->refreshTaskByHand();
    EXPECT_EQ(hero->getItemNum(5), 0);
    EXPECT_EQ(data()->getDiaNum(), 11);
    EXPECT_EQ(data()->getTaskRefreshTime(), clockSeconds());
    board->refreshTaskByHand();
    ASSERT_TRUE(confirmBoxOpen(board)) << "spend_dia_for_refresh";
    board->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);
    // Stands for the yes in the box just removed. From then on the board pays without asking,
    // which the next call shows.
    board->refreshTaskSpendDia();
    EXPECT_EQ(data()->getDiaNum(), 6);
    board->refreshTaskByHand();
    EXPECT_FALSE(confirmBoxOpen(board));
    EXPECT_EQ(data()->getDiaNum(), 1);
    board->refreshTaskByHand();
    EXPECT_TRUE(confirmBoxOpen(board)) << "refresh_dia_not_enough";
    EXPECT_EQ(data()->getDiaNum(), 1);
}

TEST_F(TavernTest, TheTaskPageListsOnlyAcceptedTasks) {
    TaskLayer* empty = open<TaskLayer>();
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty->getNoTaskLabel(), nullptr);
    EXPECT_EQ(empty->shownRows(), 0);
    EXPECT_EQ(empty->getRoot()->getChildByTag(MapTavernTaskLayer::kDetailTag), nullptr);
    engine::Node* highlight = empty->getRoot()->getChildByTag(MapTavernTaskLayer::kHighlightTag);
    EXPECT_TRUE(highlight == nullptr || !highlight->isVisible());
    empty->handleBack();
    harness->step(0);

    // The tasks are accepted through the game data alone, with no board open; the page must find
    // them when it is created.
    for (int kind : {1, 2, 4}) {
        RQTask* task = addOffered(kind);
        ASSERT_NE(task, nullptr);
        data()->acceptTask(task);
    }
    TaskLayer* page = open<TaskLayer>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getNoTaskLabel(), nullptr);
    ASSERT_EQ(page->shownRows(), 3);
    page->setChoosedTask(2);
    page->handleAcceptOrGiveUpBtn();
    EXPECT_TRUE(confirmBoxOpen(page)) << "always the give-up box";
    page->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);
    // The button only opened the box and all three tasks are still there; this call is what gives
    // one up. Index 2 was the last row, so the selection has to move back to 1.
    page->giveupTask();
    EXPECT_EQ(page->shownRows(), 2);
    EXPECT_EQ(page->getSelectedIndex(), 1) << "the new last task";
    EXPECT_EQ(data()->getTaskList().size(), 3u) << "a given-up task goes back to the offer";
    page->setChoosedTask(0);
    page->giveupTask();
    // Works on whatever the first call left selected, so the page must choose a new task by itself
    // until none is left.
    page->giveupTask();
    EXPECT_EQ(page->shownRows(), 0);
    EXPECT_EQ(page->selectedTask(), nullptr);
    EXPECT_EQ(page->getRoot()->getChildByTag(MapTavernTaskLayer::kDetailTag), nullptr);
}

TEST_F(TavernTest, TheTutorialAcceptsAndCompletesTheTutorialTask) {
    // Has to be set before the board is opened, since the overlays start with it. The 20 diamonds
    // are the exact price of finishing at once.
    isTeachStatus = true;
    setMoney(0, 20);
    MapTavernTaskLayer* board = open<MapTavernTaskLayer>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->selectedTask(), nullptr);
    RQTask* task = board->selectedTask();
    EXPECT_EQ(task->kind, 3) << "the tutorial's task heads the offer";
    // Ends the overlay now shown, which carries out its step and brings up the next one, so the
    // calls below must keep their order. The ASSERT leaves only this lambda, not the whole test.
    auto endOverlay = [&] {
        TeachLayer* teach = nullptr;
        for (engine::Node* child : board->getChildren()) teach = teach ? teach : dynamic_cast<TeachLayer*>(child);
        ASSERT_NE(teach, nullptr);
        teach->handleBack();
        harness->step(0);
    };
    endOverlay();  // enter1: accept
    EXPECT_TRUE(task->accepted);
    // The tutorial flag and record are already closed after the accept, although more overlays
    // still follow.
    EXPECT_FALSE(isTeachStatus);
    EXPECT_EQ(data()->getTeachRecord(), -1);
    endOverlay();  // enter7: complete at once
    EXPECT_TRUE(task->done);
    EXPECT_EQ(data()->getDiaNum(), 0);
    endOverlay();  // insert12
    endOverlay();  // enter12: the reward popup of step 3 follows
    bool prizeShown = false;
    for (engine::Node* child : board->getChildren()) prizeShown = prizeShown || dynamic_cast<PrizeLayer*>(child);
    // The popup depends on the saved reward step, so the test checks both ways: it must be there
    // up to step 3 and must be absent beyond it.
    EXPECT_EQ(prizeShown, data()->getTeachReward() <= 3);
}

}  // namespace
}  // namespace town_services_test
