// The skill help page: its five sections in order and colour, and the close button's reach.
#include "tests/widgets/widget_test_support.h"

#include "engine/scene/label_ttf.h"
#include "src/core/utility_words.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/skill_help_panel.h"
#include "src/widgets/widget_parts.h"

namespace {

// The frame (tag 0) at (100, 50) px with its close button at "0,0,99": 40 x 40 px with its
// lower-left corner at (800, 500) px in the frame.
void fakeHelpScript(engine::Node* parent, const std::string& path) {
    EXPECT_EQ(path, "UI/uiScript/script_panel_skillhelp.plist");
    engine::Node* frame = engine::Node::create();
    frame->setPositionInPixels({100, 50});
    parent->addChild(frame, 0, 0);
    engine::Node* inner = engine::Node::create();
    frame->addChild(inner, 0, 0);
    engine::Sprite* close = widgets::solidSprite({0, 0, 40, 40}, {255, 0, 0});
    close->setAnchorPoint({0, 0});
    close->setPositionInPixels({800, 500});
    inner->addChild(close, 0, 99);
}

class SkillHelpPanelTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        widgetScreenLinks().addChildFromScript = &fakeHelpScript;
    }
    RQSkillHelpPanel* open() {
        auto* panel = new RQSkillHelpPanel();
        screen->addChild(panel, 1000);
        harness->step();
        return panel;
    }
    // The close button spans (900, 550) to (940, 590) on screen.
    static constexpr float kLeft = 900, kBottom = 550;
};

TEST_F(SkillHelpPanelTest, ShowsFiveTitlesAndTheirLinesInTheirColours) {
    RQSkillHelpPanel* panel = open();
    EXPECT_EQ(panel->getTag(), RQSkillHelpPanel::kTag);
    std::vector<std::string> titles;
    std::string lines;
    for (engine::Node* child : panel->getTextPanel()->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        if (!label) continue;
        if (label->getColor() == engine::Color3B{255, 126, 0}) titles.push_back(label->getString());
        else if (label->getColor() == engine::Color3B{255, 248, 183}) lines += label->getString();
        else ADD_FAILURE() << "unexpected colour on " << label->getString();
    }
    std::vector<std::string> expectedTitles;
    std::string expectedLines;
    for (int s = 0; s < 5; ++s) {
        expectedTitles.push_back(Utility::getWordWithFile("skillHelpWord.plist", std::to_string(2 * s)));
        for (int line = 1; line <= (s == 1 ? 5 : 3); ++line) {
            expectedLines += Utility::getWordWithFile("skillHelpWord.plist", std::to_string(2 * s + 1) + "-" + std::to_string(line));
        }
    }
    EXPECT_EQ(titles, expectedTitles);
    auto squeeze = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    EXPECT_EQ(squeeze(lines), squeeze(expectedLines)) << "the seventeen texts, wrapped at 900 px";
    EXPECT_FALSE(expectedLines.empty());
}

TEST_F(SkillHelpPanelTest, ATouchDownWithinTenPointsOfTheCloseButtonCloses) {
    struct Case {
        const char* what;
        engine::Point point;
        bool closes;
    } cases[] = {
        {"on the button", {kLeft + 20, kBottom + 20}, true},
        {"10 points left of it", {kLeft - 10, kBottom + 20}, true},
        {"11 points left of it", {kLeft - 11, kBottom + 20}, false},
        {"10 points below it", {kLeft + 20, kBottom - 10}, true},
        {"far away", {100, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RefPtr<RQSkillHelpPanel> panel(open());
        harness->touchDown(c.point);
        EXPECT_EQ(panel->getParent() == nullptr, c.closes) << "closes on touch-down";
        harness->touchUp(c.point);
        if (!c.closes) panel->removeFromParent();
        harness->step();
    }
    EXPECT_EQ(effectsPlayed("UI_click.wav"), 3);
}

TEST_F(SkillHelpPanelTest, ASecondPageAfterTheFirstShowsTheSameText) {
    RQSkillHelpPanel* first = open();
    const std::size_t labels = first->getTextPanel()->getChildrenCount();
    harness->tap({kLeft + 5, kBottom + 5});
    RQSkillHelpPanel* second = open();
    EXPECT_EQ(second->getTextPanel()->getChildrenCount(), labels);
}

}  // namespace
