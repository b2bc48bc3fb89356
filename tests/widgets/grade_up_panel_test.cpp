// The grade-up celebration: its texts and amount per grade, and the confirm area that closes it.
#include "tests/widgets/widget_test_support.h"

#include "engine/scene/label_ttf.h"
#include "src/widgets/grade_up_panel.h"
#include "src/widgets/label_panel.h"

namespace {

class GradeUpPanelTest : public widget_test::WidgetTest {
protected:
    RQGradeUpPanel* show(int grade) {
        auto* panel = new RQGradeUpPanel(grade);
        panel->autorelease();
        screen->addChild(panel, 1000);
        harness->advance(0.5f);  // the box has popped in
        return panel;
    }
    // Walks the direct children of the content panel in child order and keeps the strings of those
    // that are labels, so sprites and buttons drop out and the order of the result can be compared
    // as well.
    static std::vector<std::string> texts(RQGradeUpPanel* panel) {
        std::vector<std::string> all;
        for (engine::Node* child : panel->getContentPanel()->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) all.push_back(label->getString());
        }
        return all;
    }
    // Takes the midpoint of the area the panel itself reports, so the taps follow the layout
    // instead of fixed coordinates.
    static engine::Point insideArea(RQGradeUpPanel* panel) {
        const engine::Rect area = panel->confirmArea();
        return {area.getMidX(), area.getMidY()};
    }
    int endCalls = 0;
};

TEST_F(GradeUpPanelTest, GoldPerGrade) {
    // Grades 1 and 16 are the ends of the paying range. The cases 0, 17 and -3 lie outside it and
    // must give 0 gold.
    const std::pair<int, int> cases[] = {{1, 18}, {7, 30}, {8, 34}, {16, 70}, {0, 0}, {17, 0}, {-3, 0}};
    for (const auto& [grade, gold] : cases) EXPECT_EQ(RQGradeUpPanel::goldOfGrade(grade), gold) << "grade " << grade;
}

TEST_F(GradeUpPanelTest, GradeOneShowsTheFirstGradeNameItsGoldAndGift) {
    const std::vector<std::string> shown = texts(show(1));
    EXPECT_EQ(shown, (std::vector<std::string>{"New arena grade:", "Recruit", "Rewards:", "18",
                                               "Keep fighting in the arena!", "Recruit Gift"}));
}

TEST_F(GradeUpPanelTest, AReleaseInTheConfirmAreaClosesAndCallsBackOnce) {
    RQGradeUpPanel* panel = show(16);
    panel->setEndCallBack(screen, [this] { ++endCalls; });
    // A release near the screen corner misses the confirm area, so the panel must stay attached
    // and the callback must not run.
    harness->tap({2, 2});
    EXPECT_EQ(panel->getParent(), screen);
    EXPECT_EQ(endCalls, 0);
    harness->tap(insideArea(panel));
    // The panel was the one child of the screen, so a count of zero shows that it removed itself.
    // The screen is asked because the panel may already be freed.
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(GradeUpPanelTest, WithoutAnEndCallbackConfirmOnlyCloses) {
    RQGradeUpPanel* panel = show(3);
    harness->tap(insideArea(panel));
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

TEST_F(GradeUpPanelTest, PopsItsTitleAndRunsTheFireworks) {
    RQGradeUpPanel* panel = show(2);
    harness->advance(3.0f);
    EXPECT_FLOAT_EQ(panel->getTitleSprite()->getScale(), 1.0f);
    EXPECT_EQ(panel->getFireworksShown(), 7);
    EXPECT_EQ(effectsPlayed("sound/lUpE.mp3"), 1);
}

}  // namespace
