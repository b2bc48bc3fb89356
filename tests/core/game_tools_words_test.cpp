/*
 * Exercises the helpers that build visible text: digit sprites, icons with a number, plain words
 * and coloured rich text. The tests build real nodes under an engine harness and read back their
 * positions, strings, colours and sizes. Rich text has two forms: with width 0 it becomes a row of
 * labels, and with a width it is handed to a label panel. For the panel form, test doubles record
 * the calls and link addresses, and the tests compare those records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_words.h"
#include "tests/core/display_doubles.h"
#include "tests/support/engine_harness.h"

namespace {

class Words : public ::testing::Test {
protected:
    void SetUp() override {
        resetConfigurationGlobals();
        harness_.setAssetRoot(RQ_TEST_FIXTURES "/core");
        doubles_.install();
    }
    // Declared before the doubles, so the harness is built first and destroyed last.
    rqtest::EngineHarness harness_;
    coretest::DisplayDoubles doubles_;
};

TEST_F(Words, NumberSpritesPlaceTheirDigits) {
    struct Case {
        int number, cellWidth, gap, alignment;
        std::vector<float> xs;
        std::string digits;
    };
    // Neighbouring digits are one cell plus one gap apart. For 123 that step is 20 + 2 = 22 and
    // the total is 3 * 20 + 2 * 2 = 64, so with alignment 2 the digits start at -64, -42 and -20.
    // Alignment 1 starts at 0, and alignment 0 centres the total. A minus sign is not drawn: -42
    // shows "42".
    const Case cases[] = {
        {0, 20, 2, 1, {0}, "0"},
        {10, 20, 2, 1, {0, 22}, "10"},
        {123, 20, 2, 2, {-64, -42, -20}, "123"},  // the digits end at the origin
        {5, 61, 3, 0, {-30}, "5"},                // a total of 61 centres at -30, truncated
        {-42, 20, 0, 1, {0, 20}, "42"},
    };
    for (const Case& c : cases) {
        engine::Sprite* sprite = GameTools::getNumSprite("UIImages/digits.png", c.cellWidth, 24, c.number, c.gap, c.alignment);
        std::vector<float> xs;
        std::string digits;
        for (engine::Node* child : sprite->getChildren()) {
            // Positions are compared in pixels, in child order, which must match the reading order
            // of the digits.
            xs.push_back(child->getPositionInPixels().x);
            digits += dynamic_cast<engine::LabelAtlas*>(child)->getString();
        }
        EXPECT_EQ(xs, c.xs) << c.number;
        EXPECT_EQ(digits, c.digits) << c.number;
    }
}

// A node's rectangle in window pixels.
engine::Rect pixelRect(const engine::Node& node) {
    // The node's own box starts at its local origin; the world transform then brings in position,
    // anchor and parents before the scale turns points into pixels.
    const engine::Rect points = node.nodeToWorldTransform().applyToRect(engine::Rect({0, 0}, node.getContentSize()));
    const float scale = engine::Director::shared()->getContentScaleFactor();
    return {points.origin.x * scale, points.origin.y * scale, points.size.width * scale, points.size.height * scale};
}

// The slack absorbs rounding from the transforms, so edges that merely touch still count as
// inside.
bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    constexpr float kSlack = 0.01f;
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

TEST_F(Words, IconsWithNumbers) {
    engine::Sprite* box = engine::Sprite::create("UIImages/box.png");  // 40 x 20 pixels
    // Mode 1 with this number returns the very sprite passed in, without adding a label to it.
    EXPECT_EQ(GameTools::createImageWithNum(box, 5, 1), box);
    EXPECT_EQ(box->getChildrenCount(), 0u);

    // Placed as the icon alone would be (its centre, or the middle of its lower edge, at the
    // point), the number right of it or under it; the pair holds both.
    const engine::Point at{300, 200};
    // Mode 0 puts the number to the right of the icon, mode 2 puts it below.
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        engine::Layer* parent = engine::Layer::create();
        engine::Sprite* icon = engine::Sprite::create("UIImages/box.png");
        engine::Sprite* pair = GameTools::createImageWithNum(icon, 250, mode);
        pair->setPositionInPixels(at);
        parent->addChild(pair);
        auto* label = dynamic_cast<engine::LabelTTF*>(pair->getChildByTag(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "250");
        EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
        EXPECT_EQ(label->getColor(), (engine::Color3B{237, 212, 136}));
        // The two layouts take their font size from different entries of the global table: index 1
        // beside the icon, index 4 below it.
        EXPECT_FLOAT_EQ(label->getFontSize(), static_cast<float>(custom_font_size[mode == 0 ? 1 : 4]));
        EXPECT_EQ(pair->getChildByTag(GameTools::kIconOfPairTag), icon);
        // All three rectangles are taken in window space, because the icon and label are children
        // of the pair and their own positions are relative to it.
        const engine::Rect iconRect = pixelRect(*icon), text = pixelRect(*label), whole = pixelRect(*pair);
        EXPECT_EQ(iconRect.size, (engine::Size{40, 20}));
        if (mode == 0) {
            EXPECT_FLOAT_EQ(iconRect.getMidX(), at.x);
            EXPECT_FLOAT_EQ(iconRect.getMidY(), at.y);
            // A gap of two pixels separates icon and number in this layout; in the lower one their
            // edges touch.
            EXPECT_FLOAT_EQ(text.getMinX(), iconRect.getMaxX() + 2);
            EXPECT_FLOAT_EQ(text.getMidY(), iconRect.getMidY());
        } else {
            EXPECT_FLOAT_EQ(iconRect.getMidX(), at.x);
            EXPECT_FLOAT_EQ(iconRect.getMinY(), at.y);
            EXPECT_FLOAT_EQ(text.getMidX(), iconRect.getMidX());
            // The y axis points up, so the top of the text is its maximum y and meets the icon's
            // minimum y.
            EXPECT_FLOAT_EQ(text.getMaxY(), iconRect.getMinY());
        }
        EXPECT_TRUE(holds(whole, iconRect));
        EXPECT_TRUE(holds(whole, text));
    }

    engine::Sprite* gold = GameTools::createGoldWithNum(30);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(gold->getChildByTag(0))->getString(), "30");
}

TEST_F(Words, WordHeightsCountLinesByWidth) {
    engine::LabelTTF* probe = GameTools::createWord("abcd", 20);
    // Widths and heights are measured from a real label, so the expectations hold for whatever
    // font metrics are in use.
    const int w = static_cast<int>(probe->getContentSizeInPixels().width);
    const int h = static_cast<int>(probe->getContentSizeInPixels().height);
    EXPECT_EQ(GameTools::getWordHight("abcd", w + 10, 20), h);
    // The line count is the text width divided by the given width, rounded up. For an even w, half
    // of it fits exactly twice. For an odd one the halving truncates: w = 41 gives 20, and the
    // leftover pixel needs a third line.
    EXPECT_EQ(GameTools::getWordHight("abcd", w / 2, 20), (w % 2 == 0 ? 2 : 3) * h);
    EXPECT_EQ(GameTools::getWordHight("abcd", w / 2 - 1, 20), 3 * h);
    // A width of 0 means no wrapping, so the height is that of one line.
    EXPECT_EQ(GameTools::getWordHight("abcd", 0, 20), h);
}

TEST_F(Words, DefaultsOfTheWordFamily) {
    engine::LabelTTF* plain = GameTools::createWord("x");
    EXPECT_EQ(plain->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(plain->getFontSize(), static_cast<float>(fontSize));
    EXPECT_EQ(plain->getColor(), (engine::Color3B{237, 212, 136}));
    EXPECT_EQ(plain->getAnchorPoint(), (engine::Point{0.5f, 0.5f}));
    engine::LabelTTF* boxed = GameTools::createWord("x", {50, 0}, engine::TextAlignment::Right, 14, {1, 2, 3});
    EXPECT_EQ(boxed->getDimensions(), (engine::Size{50, 0}));
    EXPECT_EQ(boxed->getHorizontalAlignment(), engine::TextAlignment::Right);
}

// The row form: one label per piece, tagged by its index.
struct RowLabel {
    int tag;
    std::string text;
    engine::Color3B color;
    int size;
};
// Meant for row-form layers, whose children are all labels; the cast result is used without a
// check. Labels come back in child order.
std::vector<RowLabel> rowOf(engine::Layer* layer) {
    std::vector<RowLabel> row;
    for (engine::Node* child : layer->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        row.push_back({child->getTag(), label->getString(), label->getColor(), static_cast<int>(label->getFontSize())});
    }
    return row;
}

TEST_F(Words, RichTextRows) {
    struct Case {
        const char* text;
        std::vector<std::string> bodies;
        std::vector<int> sizes;
    };
    // Each "#" starts a piece made of six hex digits, an optional "$" with two size digits, and
    // the text. The size is added to the base size, so "$20" on a base of 12 gives 32.
    const Case cases[] = {
        {"plain text", {"plain text"}, {12}},                  // no mark-up: one white label
        {"ends with#", {"ends with#"}, {12}},                  // a single "#" at the end
        {"lead#ff0000red#00ff00green", {"red", "green"}, {12, 12}},  // the lead is dropped
        {"#ffffff$20big#000000next", {"big", "next"}, {32, 32}},     // the size stays in force
        {"#ffffff1e##112233after", {"1e", "after"}, {12, 12}},      // the empty piece is skipped
        {"#abc#ffffff$2#0000ffok", {"ok"}, {12}},              // unreadable pieces are skipped
        {"#00cfff/@mail/@", {"/@mail/@"}, {12}},               // no markers without a width
    };
    for (const Case& c : cases) {
        engine::Layer* layer = GameTools::createDiffColorWord(c.text, "Helvetica", 12, {0, 0}, 0, false);
        std::vector<std::string> bodies;
        std::vector<int> sizes;
        for (const RowLabel& label : rowOf(layer)) {
            bodies.push_back(label.text);
            sizes.push_back(label.size);
        }
        EXPECT_EQ(bodies, c.bodies) << c.text;
        EXPECT_EQ(sizes, c.sizes) << c.text;
    }
    const std::vector<RowLabel> stamina = rowOf(
        GameTools::createDiffColorWord("#00cfff120#bbbbbb/400", "Helvetica", 12, {0, 0}, 0, false));
    ASSERT_EQ(stamina.size(), 2u);
    // Tags count from 1 in the row form, and the other tests look labels up by them.
    EXPECT_EQ(stamina[0].tag, 1);
    EXPECT_EQ(stamina[0].color, (engine::Color3B{0, 207, 255}));
    EXPECT_EQ(stamina[1].tag, 2);
    EXPECT_EQ(stamina[1].color, (engine::Color3B{187, 187, 187}));
    EXPECT_EQ(rowOf(GameTools::createDiffColorWord("plain", "Helvetica", 12, {0, 0}, 0, false))[0].color,
              (engine::Color3B{255, 255, 255}));
}

TEST_F(Words, RowsAreAnchoredAroundTheOrigin) {
    engine::Layer* centred = GameTools::createDiffColorWord("#ffffffab#ffffffcd", "Helvetica", 12, {0.5f, 0.5f}, 0, false);
    engine::Node* first = centred->getChildByTag(1);
    engine::Node* second = centred->getChildByTag(2);
    const float width = centred->getContentSizeInPixels().width;
    // With an anchor of 0.5 the row starts half its width left of the origin and half a label
    // height below it.
    EXPECT_FLOAT_EQ(first->getPositionInPixels().x, -width / 2);
    EXPECT_FLOAT_EQ(first->getPositionInPixels().y, -first->getContentSizeInPixels().height / 2);
    // The right end is allowed one pixel of error, as the label positions may be rounded on the
    // way.
    EXPECT_NEAR(second->getPositionInPixels().x + second->getContentSizeInPixels().width, width / 2, 1.0f);
    // The layer reports the font size as its height, not the measured height of its labels.
    EXPECT_FLOAT_EQ(centred->getContentSizeInPixels().height, 12.0f);
    engine::Layer* resting = GameTools::createDiffColorWord("#ffffffab", "Helvetica", 12, {0, 0}, 0, false);
    EXPECT_EQ(resting->getChildByTag(1)->getPositionInPixels(), (engine::Point{0, 0}));
}

TEST_F(Words, PanelMarkupBreaksLinesAndNumbersLinks) {
    GameTools::createDiffColorWord("#ffffffone/%two", "Helvetica", 12, {0, 0}, 300, false);
    // "/%" becomes an "enter" call between the two texts and does not appear in the output itself.
    EXPECT_EQ(doubles_.panelCalls, (std::vector<std::string>{"text:one", "enter", "text:two"}));

    // The record keeps growing until cleared, so the calls above would otherwise lead the next
    // comparison.
    doubles_.panelCalls.clear();
    // "/!" links are numbered from 1000 and "/@" links from 900, and the count runs on between
    // calls, so the second call gets 1001. Just the first link of a piece is recognised: the later
    // "/!x/!" stays plain text. A piece with a link always gives three calls, before, link and
    // after, even when the outer texts are empty.
    GameTools::createDiffColorWord("#ffffffSee /!a.com/! now#ffffffmail /@b@c.d/@ and /!x/!", "Helvetica", 12, {0, 0}, 300, false);
    GameTools::createDiffColorWord("#ffffff/!e.org/!", "Helvetica", 12, {0, 0}, 300, false);
    EXPECT_EQ(doubles_.panelCalls,
              (std::vector<std::string>{"plain:See ", "tag:1000:a.com", "text: now", "plain:mail ", "tag:900:b@c.d",
                                        "text: and /!x/!", "plain:", "tag:1001:e.org", "text:"}));
    EXPECT_EQ(doubles_.addresses,
              (std::vector<std::pair<std::string, int>>{{"a.com", 1000}, {"b@c.d", 900}, {"e.org", 1001}}));
}

// The link spans two colours, so it is drawn as two tagged parts, "ab" and "cd", each with its own
// number. Both numbers lead to the joined address "abcd", so either half works.
TEST_F(Words, ALinkMayCloseInTheNextPiece) {
    GameTools::createDiffColorWord("#ff0000go /!ab#00ff00cd/! end", "Helvetica", 12, {0, 0}, 300, false);
    EXPECT_EQ(doubles_.panelCalls, (std::vector<std::string>{"plain:go ", "tag:1000:ab", "tag:1001:cd", "text: end"}));
    EXPECT_EQ(doubles_.addresses, (std::vector<std::pair<std::string, int>>{{"abcd", 1000}, {"abcd", 1001}}));
}

TEST_F(Words, PanelFormSizeAndFallbacks) {
    engine::Layer* plain = GameTools::createDiffColorWord("no mark-up", "Helvetica", 12, {0, 0}, 300, false);
    EXPECT_EQ(doubles_.panelCalls, (std::vector<std::string>{"text:no mark-up"}));
    // The width is the one requested; the height is what the panel double reports, here 20 for one
    // line and 40 for two.
    EXPECT_EQ(plain->getContentSizeInPixels(), (engine::Size{300, 20}));
    engine::Layer* marked = GameTools::createDiffColorWord("#ffffffa/%b", "Helvetica", 12, {0.5f, 0.5f}, 300, false);
    ASSERT_NE(marked->getChildByTag(0), nullptr);
    EXPECT_EQ(marked->getChildByTag(0)->getAnchorPoint(), (engine::Point{0.5f, 0.5f}));
    EXPECT_EQ(marked->getContentSizeInPixels(), (engine::Size{300, 40}));
    // Puts the default link back in place of the double; the helper then still returns a layer,
    // but with nothing in it.
    widgetLinks().createLabelPanel = WidgetLinks{}.createLabelPanel;
    EXPECT_EQ(GameTools::createDiffColorWord("#ffffffa", "Helvetica", 12, {0, 0}, 300, false)->getChildrenCount(), 0u);
}

}  // namespace
