// The top-list popup around its ranking tab, and the notice and friend popups.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/screens/town/map_notice_layers.h"
#include "src/screens/town/map_top_layer.h"
#include "tests/screens/town_test_support.h"

namespace {

// Records what the popup asks of its tab.
struct TabRecord {
    // Holds the calls to init and onEnter in the order they came, so the test can check the
    // sequence and not just that both happened.
    std::vector<std::string> calls;
    std::vector<int> touches;
    engine::Layer* host = nullptr;
    // Set from the tab's destructor through the reference, so the record must outlive the tab.
    // That is why the tests declare it before the popup opens.
    bool deleted = false;
};

class RecordingTab : public TopListTab {
public:
    explicit RecordingTab(TabRecord& record) : record_(record) {}
    ~RecordingTab() override { record_.deleted = true; }
    void init() override { record_.calls.push_back("init"); }
    void onEnter() override { record_.calls.push_back("onEnter"); }
    void handle_touch(int tag) override { record_.touches.push_back(tag); }

private:
    TabRecord& record_;
};

class TopListTest : public town_test::TownTest {
protected:
    void TearDown() override {
        // The factory is a static that outlives the test, and the tests' lambdas refer to local
        // records. Putting the real factory back here keeps a later popup from calling a lambda
        // whose record is gone.
        MapTopLayer::rankTabFactory = &MapTopLayer::arenaRankTab;
        TownTest::TearDown();
    }
    MapTopLayer* open() {
        MapTopLayer* top = MapTopLayer::node();
        EXPECT_NE(top, nullptr);
        // Tag 2500 is the handle by which the tests look the popup up again on the screen; a null
        // result for it means the popup has closed.
        screen->addChild(top, 10, 2500);
        top->setFatherNode(screen);
        harness->step();
        return top;
    }
};

TEST_F(TopListTest, TheTabIsBuiltOnOpeningAndGetsEveryTapUntilTheCloseButton) {
    TabRecord record;
    MapTopLayer::rankTabFactory = [&record](engine::Layer* host) {
        record.host = host;
        return std::make_unique<RecordingTab>(record);
    };
    MapTopLayer* top = open();
    EXPECT_EQ(record.host, top);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"init", "onEnter"})) << "the first list shows without a tap";
    EXPECT_TRUE(top->getChildByTag(3)->isVisible());

    // The three taps reach the tab as 15, -1 and 201: a button of the page, a corner with no
    // button, and the close button. So the tab hears the closing tap too.
    tapPath(top, "3,0,39");
    harness->tap({2, 2});
    // The close tap takes the popup off the screen. Without this extra reference the popup could
    // be freed with it, and reading its parent afterwards would touch dead memory.
    const engine::RefPtr<MapTopLayer> held(top);
    tapPath(top, "3,201");
    EXPECT_EQ(record.touches, (std::vector<int>{15, -1, 201}));
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_FALSE(record.deleted) << "held here";
}

TEST_F(TopListTest, ClosingDeletesTheTabAndAnEmptyHostStillCloses) {
    TabRecord record;
    MapTopLayer::rankTabFactory = [&record](engine::Layer*) { return std::make_unique<RecordingTab>(record); };
    // No reference is held this time, so closing lets the popup go, and its tab with it. The step
    // after the tap gives the engine a frame to finish that.
    tapPath(open(), "3,201");
    harness->step();
    EXPECT_TRUE(record.deleted);

    // With no factory the popup has no tab to pass taps to, yet its own close button must still
    // work.
    MapTopLayer::rankTabFactory = nullptr;
    MapTopLayer* empty = open();
    EXPECT_EQ(empty->getRankTab(), nullptr);
    tapPath(empty, "3,201");
    EXPECT_EQ(screen->getChildByTag(2500), nullptr);
}

TEST_F(TopListTest, TheNoticePageShowsItsWordsAndClosesWithItsCallback) {
    MapNoticeLayer* notice = MapNoticeLayer::node();
    ASSERT_NE(notice, nullptr);
    int closed = 0;
    notice->setCloseCallback(screen, [&closed] { ++closed; });
    screen->addChild(notice, 10, 2500);
    harness->step();
    std::vector<std::string> texts;
    for (engine::Node* child : notice->getChildren()) {
        // Labels are gathered from the direct children in child order, so index 0 is the title and
        // index 5 the last line of the notice.
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) texts.push_back(label->getString());
    }
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], Utility::getWordWithFile("noticeWord.plist", "title"));
    EXPECT_EQ(texts[5], Utility::getWordWithFile("noticeWord.plist", "word5"));
    harness->advance(1.5f);
    EXPECT_LT(notice->getElapsedTime(), 1.0f) << "the tick starts again after a second";

    const engine::RefPtr<MapNoticeLayer> held(notice);
    tapPath(notice, "0,5");
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(TopListTest, TheFriendPanelClosesOnItsButtonOnly) {
    MapFriendLayer* friends = MapFriendLayer::node();
    ASSERT_NE(friends, nullptr);
    screen->addChild(friends, 10, 2500);
    friends->setFatherNode(screen);
    harness->step();
    // A tap in the corner must leave the panel on the screen; the button tap that follows takes it
    // off.
    harness->tap({5, 5});
    EXPECT_NE(friends->getParent(), nullptr);
    tapPath(friends, "0,5");
    EXPECT_EQ(screen->getChildByTag(2500), nullptr);
}

}  // namespace
