/*
 * Checks how a label panel flows text, rules, links and nested layouts downwards from its top
 * edge, and how the notice panel counts link lines and records addresses. The tests add content to
 * a panel of a given width and line spacing, then read the child nodes back and compare their
 * text, position, colour and tag. Positions are in pixels and y becomes more negative with each
 * lower line. The link counters and widget seams are shared static state, so the fixture resets
 * the counters before a test and the seams after it.
 */
#include <gtest/gtest.h>

#include "engine/base/dictionary.h"
#include "engine/base/string_object.h"
#include "engine/scene/label_ttf.h"
#include "src/core/shared_constants.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/notice_panel.h"
#include "src/widgets/widget_seams.h"
#include "tests/support/engine_harness.h"
#include "widget_doubles.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};

class LabelPanel : public ::testing::Test {
protected:
    void SetUp() override { RQNoticePanel::resetLinkCounters(); }
    void TearDown() override { resetWidgetSeams(); }

    // Filters the direct children by type, so underlines, rules, icons and nested panels are left
    // out. Text inside a nested panel is not collected either.
    std::vector<engine::LabelTTF*> labels(RQLabelPanel* panel) {
        std::vector<engine::LabelTTF*> found;
        for (engine::Node* child : panel->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) found.push_back(label);
        }
        return found;
    }
    // Joins the pieces in child order with nothing between them. When the result equals the source
    // text, wrapping has neither lost, repeated nor reordered anything.
    std::string joinedText(RQLabelPanel* panel) {
        std::string text;
        for (engine::LabelTTF* label : labels(panel)) text += label->getString();
        return text;
    }
    float widthOf(engine::Node* node) { return node->getContentSizeInPixels().width; }

    rqtest::EngineHarness harness_;
    widgettest::FixtureAssets assets_;
};

TEST_F(LabelPanel, HeightsFollowTheOpenLine) {
    auto* panel = new RQLabelPanel(200, 6);
    engine::RefPtr<RQLabelPanel> keep(panel);
    EXPECT_EQ(panel->getHeight(), 0);
    panel->addLabelTTFWithStr("Hp", 20, kWhite, 0, false);
    const int h = static_cast<int>(labels(panel)[0]->getContentSizeInPixels().height);
    // The open line already counts towards the height: the label's height plus one spacing of 6.
    EXPECT_EQ(panel->getHeight(), h + 6);

    auto* empty = new RQLabelPanel(200, 6);
    engine::RefPtr<RQLabelPanel> keepEmpty(empty);
    empty->addEnter();
    // An empty line has no label height, so closing it adds the spacing alone.
    EXPECT_EQ(empty->getHeight(), 6);

    auto* ruled = new RQLabelPanel(200, 6);
    engine::RefPtr<RQLabelPanel> keepRuled(ruled);
    ruled->addLine();
    // A rule takes one spacing, one pixel and another spacing: 6 + 1 + 6 = 13.
    EXPECT_EQ(ruled->getHeight(), 2 * 6 + 1);
    ASSERT_EQ(ruled->getChildrenCount(), 1u);
    engine::Node* rule = ruled->getChildren()[0];
    // The rule is placed by its centre, at half the panel width and one spacing down. It is 10
    // pixels narrower than the panel, 190 of 200.
    EXPECT_EQ(rule->getPositionInPixels(), (engine::Point{100, -6}));
    EXPECT_EQ(rule->getContentSizeInPixels().width, 190);
}

TEST_F(LabelPanel, TextThatFitsStaysOnTheOpenLine) {
    auto* panel = new RQLabelPanel(400, 4);
    engine::RefPtr<RQLabelPanel> keep(panel);
    panel->addLabelTTF("Attack", 20, kWhite, 0, false);
    panel->addLabelTTF(" +12", 20, kWhite, 0, false);
    const auto shown = labels(panel);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->getPositionInPixels().y, shown[0]->getPositionInPixels().y);
    // The panel advances by whole pixels, so the width is truncated before the comparison. A first
    // label 53.7 pixels wide would put the second at x 53.
    EXPECT_EQ(shown[1]->getPositionInPixels().x, static_cast<float>(static_cast<int>(widthOf(shown[0]))));
}

// Real font metrics: every line fits, the text is kept whole and in order, and lines break where
// the text's kind says.
TEST_F(LabelPanel, WrapsByTheRealFontMetrics) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"ASCII", "The forge adds one level to a piece of equipment for a little gold and a lucky stone."},
        {"CJK", "\xE5\x8A\x9B\xE9\x87\x8F\xE5\xA2\x9E\xE5\x8A\xA0\xE4\xBA\x86\xE6\x94\xBB\xE5\x87\xBB\xE5\x8A\x9B"
                "\xE5\x92\x8C\xE9\x98\xB2\xE5\xBE\xA1\xE5\x8A\x9B\xEF\xBC\x8C\xE6\x8C\x81\xE7\xBB\xAD\xE4\xB8\x89"
                "\xE5\x9B\x9E\xE5\x90\x88\xE3\x80\x82"},
        {"mixed", "Boss HP \xE5\xA2\x9E\xE5\x8A\xA0 50% for three rounds \xE6\x94\xBB\xE5\x87\xBB up"},
    };
    for (const Case& c : cases) {
        auto* panel = new RQLabelPanel(160, 4);
        engine::RefPtr<RQLabelPanel> keep(panel);
        panel->addLabelTTF(c.text, 20, kWhite, 0, false);
        const auto lines = labels(panel);
        // At least three lines are required, so the checks below cover a first, a middle and a
        // last line.
        EXPECT_GT(lines.size(), 2u) << c.name;
        EXPECT_EQ(joinedText(panel), c.text) << c.name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A line may end in the space it was broken after, and that space may hang over the
            // edge. The width limit is for the visible text, so trailing spaces are removed before
            // measuring.
            std::string line = lines[i]->getString();
            while (!line.empty() && line.back() == ' ') line.pop_back();
            // Measures the trimmed text with a fresh label of the same size, as the label in the
            // panel still includes the trailing spaces.
            const float width = engine::LabelTTF::create(line, "Helvetica", 20)->getContentSizeInPixels().width;
            EXPECT_LE(width, 160.0f) << c.name << " line " << i;
            EXPECT_EQ(lines[i]->getPositionInPixels().x, 0.0f);
            if (i > 0) {
                EXPECT_LT(lines[i]->getPositionInPixels().y, lines[i - 1]->getPositionInPixels().y);
            }
        }
        if (std::string(c.name) == "ASCII") {
            // The last line ends with the text and not at a break, so it is left out. The other
            // two cases have no such rule to check, since they can break without a space.
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                EXPECT_EQ(lines[i]->getString().back(), ' ') << "breaks after a space";
            }
        }
    }
}

TEST_F(LabelPanel, AWordThatDoesNotFitAfterItemsStartsANewLine) {
    auto* panel = new RQLabelPanel(200, 4);
    engine::RefPtr<RQLabelPanel> keep(panel);
    // Pretends that 170 of the 200 pixels are taken. The 30 that remain are too few for the word,
    // which must move down whole instead of being split.
    panel->setCurrenWidth(170);
    panel->addLabelTTF("Strength", 20, kWhite, 0, false);
    const auto shown = labels(panel);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getPositionInPixels().x, 0.0f);
    EXPECT_EQ(shown[0]->getPositionInPixels().y, -4.0f);  // one closed, empty line above
}

TEST_F(LabelPanel, LinkLinesAreTaggedUnderlinedAndCounted) {
    auto* panel = new RQLabelPanel(120, 4);
    engine::RefPtr<RQLabelPanel> keep(panel);
    panel->addLabelTTFWithTag("www.example.org/a/rather/long/page/that/wraps", 20, kWhite, 0, 1005, false);
    const auto lines = labels(panel);
    ASSERT_GE(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each wrapped line gets the next tag, 1005, 1006 and so on, so a touch on a line can be
        // told apart from one on its neighbours.
        EXPECT_EQ(lines[i]->getTag(), 1005 + static_cast<int>(i));
        // The caller asked for white, but link text takes the link colour regardless.
        EXPECT_EQ(lines[i]->getColor(), (engine::Color3B{71, 209, 255}));
    }
    // The lines are tagged from 1005 but counted under 1000, and the 900 counter is separate and
    // must stay untouched.
    EXPECT_EQ(RQNoticePanel::getHMnumber(1000), static_cast<int>(lines.size()));
    EXPECT_EQ(RQNoticePanel::getHMnumber(900), 0);
    // The underline of the first line: its width, 5 pixels above its bottom.
    engine::Node* underline = panel->getChildren()[1];
    // The underline follows its label directly among the children, hence index 1. Its width is
    // truncated to whole pixels.
    EXPECT_EQ(underline->getContentSizeInPixels().width, static_cast<float>(static_cast<int>(widthOf(lines[0]))));
    EXPECT_EQ(underline->getPositionInPixels().y,
              lines[0]->getPositionInPixels().y + 5 - lines[0]->getContentSizeInPixels().height);

    panel->addLabelTTFWithTag("mail", 20, kWhite, 0, 900, false);
    EXPECT_EQ(RQNoticePanel::getHMnumber(900), 1);
}

// Stores every value as a string object, numbers such as the font size included, which is the form
// the layout reader is given in these tests.
engine::Dictionary* entry(std::initializer_list<std::pair<const char*, const char*>> values) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& [key, value] : values) dictionary->setObject(key, engine::String::create(value));
    return dictionary;
}

TEST_F(LabelPanel, LayoutDictionariesLayOutNumberedEntriesBelowTheirCount) {
    engine::Dictionary* layout = engine::Dictionary::create();
    layout->setObject("0", entry({{"type", "labelTTF"}, {"string", "A"}, {"fontSize", "20"}}));
    layout->setObject("1", entry({{"type", "labelTTF"}, {"string", "B"}, {"fontSize", "20"}}));
    layout->setObject("3", entry({{"type", "labelTTF"}, {"string", "D"}, {"fontSize", "20"}}));
    auto* panel = new RQLabelPanel(300, 4);
    engine::RefPtr<RQLabelPanel> keep(panel);
    panel->resetPanelWithDict(layout);
    EXPECT_EQ(joinedText(panel), "AB");  // three entries: "3" is never reached

    // The extra key raises the count to four, so the numbers 0 to 3 are now tried. The missing "2"
    // is passed over, "3" is reached, and "note" itself adds nothing.
    layout->setObject("note", engine::String::create("not an entry"));
    panel->resetPanelWithDict(layout);
    // The text is "ABD" and not "ABABD", because a reset drops the earlier content first.
    EXPECT_EQ(joinedText(panel), "ABD");
    // The entries name no colour, so the default word colour applies.
    EXPECT_EQ(labels(panel)[0]->getColor(), sDefaultWordColor);
}

TEST_F(LabelPanel, LayoutFilesAndSkillDescriptions) {
    auto* panel = new RQLabelPanel(300, 4);
    engine::RefPtr<RQLabelPanel> keep(panel);
    panel->resetPanelWithFile("any/layouts.plist", "intro");
    const auto shown = labels(panel);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getString(), "Fire");
    EXPECT_EQ(shown[0]->getColor(), (engine::Color3B{255, 0, 0}));
    ASSERT_EQ(panel->getChildrenCount(), 3u);  // the label, the icon and the nested panel
    engine::Node* icon = panel->getChildren()[1];
    auto* nested = dynamic_cast<RQLabelPanel*>(panel->getChildren()[2]);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(icon->getPositionInPixels().x, 0.0f);
    EXPECT_EQ(nested->getPositionInPixels().x, 20.0f + 15.0f);  // after the 20-pixel icon and the space
    // The nested panel is as high as a lone rule at spacing 2: 2 + 1 + 2 = 5.
    EXPECT_EQ(nested->getHeight(), 2 * 2 + 1);

    panel->resetPanelWithFile("any/layouts.plist", "missing");
    // An unknown layout name still clears the panel, so the earlier children must be gone.
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    panel->resetPanelWithFile("any/layouts.plist", "self");  // names itself: ends at a fixed depth
    EXPECT_EQ(panel->getChildrenCount(), 1u);

    // The seam's lambda captures nothing, so the dictionary needs static storage to be reachable
    // from it. It is released at the end of the test rather than at program exit, when the engine
    // harness would be long gone.
    static engine::RefPtr<engine::Dictionary> descriptions;
    descriptions = engine::Dictionary::create();
    engine::Dictionary* skill = engine::Dictionary::create();
    skill->setObject("0", entry({{"type", "labelTTF"}, {"string", "Heals"}, {"fontSize", "0"}}));
    descriptions->setObject("skill7", skill);
    widgetSeams().skillDescriptions = [] { return descriptions.get(); };
    // For this path the entries come from the skillDescriptions seam. The font size of "0" in the
    // entry must not stop the text from being laid out.
    panel->resetPanelWithFile("word/SkillDescribe.plist", "skill7");
    EXPECT_EQ(joinedText(panel), "Heals");
    descriptions.reset();
}

TEST_F(LabelPanel, AFontSizeOfZeroNeverDividesByZero) {
    auto* panel = new RQLabelPanel(10, 4);
    engine::RefPtr<RQLabelPanel> keep(panel);
    // With a width of 10 and 30 already used, the space left is -20, so together with the zero
    // size both values used for fitting are degenerate.
    panel->setCurrenWidth(30);  // past the edge: the text cannot fit, whatever its size
    panel->addLabelTTF("no size at all", 0, kWhite, 0, false);
    EXPECT_EQ(joinedText(panel), "no size at all");
}

TEST(LinkCounters, CountAndRecordAddresses) {
    RQNoticePanel::resetLinkCounters();
    // Tag 5 belongs to neither counted group, so counting it changes nothing and asking for it
    // gives 0.
    RQNoticePanel::plusHMnumber(5);
    EXPECT_EQ(RQNoticePanel::getHMnumber(5), 0);
    EXPECT_EQ(RQNoticePanel::getHMnumber(900), 0);
    EXPECT_EQ(RQNoticePanel::getHMnumber(1000), 0);
    RQNoticePanel::plusHMnumber(900);
    RQNoticePanel::plusHMnumber(1000);
    RQNoticePanel::plusHMnumber(1000);
    EXPECT_EQ(RQNoticePanel::getHMnumber(900), 1);
    EXPECT_EQ(RQNoticePanel::getHMnumber(1000), 2);

    // The address list is static and other tests may have added to it, so positions are taken
    // relative to its size at the start.
    const std::size_t before = RQNoticePanel::getAddressList().size();
    const std::string longAddress(200, 'w');
    RQNoticePanel::setAddress(longAddress.c_str(), 1000);
    RQNoticePanel::setAddress("second", 1000);
    const auto& list = RQNoticePanel::getAddressList();
    ASSERT_EQ(list.size(), before + 2);
    // A record keeps at most 127 characters, so the 200 given are cut to the first 127.
    EXPECT_EQ(std::string(list[before].text), std::string(127, 'w'));
    EXPECT_EQ(RQNoticePanel::sendNoticeEMail(1000), static_cast<int>(before + 1));  // the newest record
    // A tag with no record gives -1, which cannot be mistaken for an index.
    EXPECT_EQ(RQNoticePanel::sendNoticeEMail(4242), -1);
}

}  // namespace
