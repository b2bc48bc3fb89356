// The attribute explanation: its figures, its texts for a hero, and the close test.
#include "tests/widgets/widget_test_support.h"

#include "engine/scene/label_ttf.h"
#include "src/core/game_tools_values.h"
#include "src/widgets/att_infor_panel.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/list_widget.h"

namespace {

// Opens the panel on the test screen and offers helpers to aim taps at it and to read its labels.
class AttInforPanelTest : public widget_test::WidgetTest {
protected:
    RQAttInforPanel* open(RQHero* hero) {
        auto* popup = new RQAttInforPanel(hero);
        screen->addChild(popup, 1000);
        // One frame runs before the test looks at the panel. The pointer returned does not own it,
        // so a test that may close the panel must hold a reference.
        harness->step();
        return popup;
    }
    // A point (pixels) relative to the script's reference node, in points.
    static engine::Point fromRoot(RQAttInforPanel* popup, float x, float y) {
        const engine::Point root = popup->getPanelRoot()->getPositionInPixels();
        return GameTools::RQ_POINT_PIXELS_TO_POINTS({root.x + x, root.y + y});
    }
    static std::string allText(RQAttInforPanel* popup) {
        std::string text;
        for (engine::Node* child : popup->getTextPanel()->getChildren()) {
            // The "|" keeps neighbouring labels apart, so a search cannot match a figure pieced
            // together from two of them.
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) text += label->getString() + "|";
        }
        return text;
    }
};

TEST_F(AttInforPanelTest, FiguresInSinglePrecisionWithoutTrailingZeros) {
    // 100000 / 100 = 1000, times 0.01 gives 10, shown without decimals.
    EXPECT_EQ(RQAttInforPanel::speedFigure(100), "10");
    EXPECT_EQ(RQAttInforPanel::speedFigure(300), "3.33") << "100000 / 300 = 333, times 0.01";
    EXPECT_EQ(RQAttInforPanel::speedFigure(0), "0") << "no division for a speed of 0";
    EXPECT_EQ(RQAttInforPanel::speedFigure(-5), "0");
    EXPECT_EQ(RQAttInforPanel::percentFigure(0, 0.06f), "0%");
    EXPECT_EQ(RQAttInforPanel::percentFigure(50, 0.06f), "3%");
    // 123 * 0.06 = 7.38, while 50 * 0.06 is shown as "3%" and not "3.00%".
    EXPECT_EQ(RQAttInforPanel::percentFigure(123, 0.06f), "7.38%");
    EXPECT_EQ(RQAttInforPanel::percentFigure(25, 0.02f), "0.5%");
    EXPECT_EQ(RQAttInforPanel::criticalMultiplier(0), "2");
    // The multiplier starts at 2, and a value of 150 adds 0.3.
    EXPECT_EQ(RQAttInforPanel::criticalMultiplier(150), "2.3");
}

TEST_F(AttInforPanelTest, ExplainsTheHerosValuesInItsListCell) {
    RQHero* hero = makeHero(12);
    RQAttInforPanel* popup = open(hero);
    EXPECT_EQ(popup->getTag(), RQAttInforPanel::kTag);
    EXPECT_EQ(popup->getList()->getListSize(), 1);
    EXPECT_EQ(popup->getList()->getZOrder(), 100);
    const std::string text = allText(popup);
    // The expected texts are built from the hero's own values, so the test does not depend on what
    // makeHero(12) yields.
    const std::string attack = std::to_string(hero->getMinAttack()) + "~" + std::to_string(hero->getMaxAttack());
    EXPECT_NE(text.find(attack), std::string::npos) << text;
    EXPECT_NE(text.find(RQAttInforPanel::speedFigure(hero->getSpeed())), std::string::npos);
    EXPECT_NE(text.find(RQAttInforPanel::percentFigure(hero->getDefend(), 0.06f)), std::string::npos);
    const engine::Point list = popup->getList()->getPositionInPixels();
    const engine::Point root = popup->getPanelRoot()->getPositionInPixels();
    // The list is placed relative to the reference node, so its offset is checked and not its
    // place on the screen.
    EXPECT_FLOAT_EQ(list.x, root.x + 208);
    EXPECT_FLOAT_EQ(list.y, root.y + 76);
}

TEST_F(AttInforPanelTest, ClosesOutsideTheFrameAndOnTheMarkButNotInsideTheFrame) {
    struct Case {
        const char* what;
        float x, y;  // pixels from the reference node
        bool closes;
    } cases[] = {
        {"inside the frame, away from the list", 180, 50, false},
        {"on the close mark, inside the frame", 780, 630, true},
        {"left of the frame", 100, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the sounds of the case before, so the click count below belongs to this tap
        // alone.
        audio->clear();
        // Keeps the panel alive after a tap that closes it; without this reference, getParent()
        // could read a deleted object.
        engine::RefPtr<RQAttInforPanel> popup(open(makeHero(5)));
        harness->tap(fromRoot(popup.get(), c.x, c.y));
        EXPECT_EQ(popup->getParent() == nullptr, c.closes);
        EXPECT_EQ(effectsPlayed("UI_click.wav"), c.closes ? 1 : 0);
        // Takes away the panel that stayed open, which would otherwise still be on the screen when
        // the next case taps.
        popup->removeFromParent();
    }
}

}  // namespace
