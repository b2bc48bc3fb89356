// The skill help page: its five sections in order and colour, and the close button's reach.
#include "tests/widgets/widget_test_support.h"

#include "engine/scene/label_ttf.h"
#include "src/core/utility_words.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/skill_help_panel.h"

namespace {

// Puts the page on the shared screen and runs one frame before a test looks at it, so the checks
// see a page that is already on a running scene.
class SkillHelpPanelTest : public widget_test::WidgetTest {
protected:
    RQSkillHelpPanel* open() {
        auto* panel = new RQSkillHelpPanel();
        screen->addChild(panel, 1000);
        harness->step();
        return panel;
    }
    // The close button's rectangle on screen, from the shipped script.
    engine::Rect closeRect(RQSkillHelpPanel* panel) {
        engine::Node* close = Utility::getNodeByTag(panel, std::string("0,0,99"), 0);
        EXPECT_NE(close, nullptr);
        return Utility::getNodeTouchRect(close);
    }
};

// Sorts the page's labels by colour alone: orange ones are titles, pale yellow ones are body text,
// and a label in another colour fails the test.
TEST_F(SkillHelpPanelTest, ShowsFiveTitlesAndTheirLinesInTheirColours) {
    RQSkillHelpPanel* panel = open();
    EXPECT_EQ(panel->getTag(), RQSkillHelpPanel::kTag);
    std::vector<std::string> titles;
    std::string lines;
    for (engine::Node* child : panel->getTextPanel()->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        if (!label) continue;
        // Titles stay separate so that their order is checked. Body text is joined into one
        // string, because wrapping may spread one text over several labels.
        if (label->getColor() == engine::Color3B{255, 126, 0}) titles.push_back(label->getString());
        else if (label->getColor() == engine::Color3B{255, 248, 183}) lines += label->getString();
        else ADD_FAILURE() << "unexpected colour on " << label->getString();
    }
    std::vector<std::string> expectedTitles;
    std::string expectedLines;
    // Section s has its title under key 2s and its lines under 2s+1. For s = 1 that is "2", then
    // "3-1" to "3-5"; the other sections have three lines, which makes 3 + 5 + 3 + 3 + 3 = 17.
    for (int s = 0; s < 5; ++s) {
        expectedTitles.push_back(Utility::getWordWithFile("skillHelpWord.plist", std::to_string(2 * s)));
        for (int line = 1; line <= (s == 1 ? 5 : 3); ++line) {
            expectedLines += Utility::getWordWithFile("skillHelpWord.plist", std::to_string(2 * s + 1) + "-" + std::to_string(line));
        }
    }
    EXPECT_EQ(titles, expectedTitles);
    // Spaces are dropped from both sides, so the comparison does not depend on what wrapping does
    // with the space at a break.
    auto squeeze = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    EXPECT_EQ(squeeze(lines), squeeze(expectedLines)) << "the seventeen texts, wrapped at 900 px";
    // Without this, missing words on both sides would compare equal and the test would pass on
    // nothing.
    EXPECT_FALSE(expectedLines.empty());
}

// The cases sit on both sides of the limit: an offset of -10 still closes the page, -11 does not.
TEST_F(SkillHelpPanelTest, ATouchDownWithinTenPointsOfTheCloseButtonCloses) {
    struct Case {
        const char* what;
        float dx, dy;  // from the button's lower-left corner, in points
        bool closes;
    } cases[] = {
        {"on the button", 2, 2, true},
        {"10 points left of it", -10, 2, true},
        {"11 points left of it", -11, 2, false},
        {"10 points below it", 2, -10, true},
        {"far below it", 2, -200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra reference keeps the panel alive after it closes, so its parent can still be
        // read.
        engine::RefPtr<RQSkillHelpPanel> panel(open());
        const engine::Rect close = closeRect(panel.get());
        const engine::Point point{close.origin.x + c.dx, close.origin.y + c.dy};
        harness->touchDown(point);
        // Read between touch-down and touch-up, so a page that closed only on release would fail
        // here.
        EXPECT_EQ(panel->getParent() == nullptr, c.closes) << "closes on touch-down";
        harness->touchUp(point);
        // A page that stayed open is taken away, so that it cannot catch the next case's touch.
        if (!c.closes) panel->removeFromParent();
        harness->step();
    }
    // The log runs across the whole table: three of the five cases close the page with a click,
    // and the two misses must be silent.
    EXPECT_EQ(effectsPlayed("UI_click.wav"), 3);
}

TEST_F(SkillHelpPanelTest, ASecondPageAfterTheFirstShowsTheSameText) {
    engine::RefPtr<RQSkillHelpPanel> first(open());
    const std::size_t labels = first->getTextPanel()->getChildrenCount();
    const engine::Rect close = closeRect(first.get());
    harness->tap({close.getMidX(), close.getMidY()});
    // The second page must open with the first one gone, so the test stops here if the tap did not
    // close it.
    ASSERT_EQ(first->getParent(), nullptr);
    RQSkillHelpPanel* second = open();
    EXPECT_EQ(second->getTextPanel()->getChildrenCount(), labels);
}

}  // namespace
