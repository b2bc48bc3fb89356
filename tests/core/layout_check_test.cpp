/*
 * Builds small scenes of pictures, labels, layers and clipped lists, runs the layout check on them
 * and compares the kinds of finding with the expected ones. Tables pair layouts that are faults
 * with look-alikes that must pass. A case adds its nodes and fills in Options, whose callbacks
 * tell the check what the nodes do not show: what is tapped, what is a popup, a list or a piece of
 * a frame. Some cases also hand over pictures of the stage, drawn with its labels and backdrop
 * without them. The order in which nodes are added matters throughout, since it decides what is
 * drawn over what.
 */
#include "tests/support/layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/transform_actions.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/clip_layer.h"
#include "tests/support/engine_harness.h"

namespace {

using layout_check::Kind;

// Fixture with a running scene that holds one layer, the panel. Nodes added straight to the panel
// count as parts of one panel; separate layers, in the panel or in the scene, stand for panels of
// their own. Both members are plain pointers into the tree, so a test that empties the scene has
// to make a new panel.
class LayoutCheck : public ::testing::Test {
public:  // the case table builds through these
    void SetUp() override {
        scene = engine::Scene::create();
        panel = engine::Layer::create();
        scene->addChild(panel);
        harness.runScene(scene);
    }

    // A solid picture of that size, its centre at the point.
    engine::Sprite* picture(engine::Node* parent, engine::Point centre, engine::Size size) {
        engine::Sprite* sprite = engine::Sprite::create();
        // The rectangle alone gives the sprite its size and no texture is set. Cases that depend
        // on see-through pixels use ringPicture or texturedPicture instead.
        sprite->setTextureRect(engine::Rect({0, 0}, size));
        // The point is in the parent's coordinates, which start at its lower left corner: on a 200
        // x 60 button, {100, 30} is the middle.
        sprite->setPosition(centre);
        parent->addChild(sprite);
        return sprite;
    }
    engine::LabelTTF* label(engine::Node* parent, const std::string& text, engine::Point at, float size = 24) {
        engine::LabelTTF* l = engine::LabelTTF::create(text, "Helvetica", size);
        // Unless a case changes the anchor, this point is the middle of the text. How far the text
        // reaches on either side depends on the font, so cases that need exact edges measure them
        // with textRect.
        l->setPosition(at);
        parent->addChild(l);
        return l;
    }
    // Keeps the kinds only, in the order the check reports them. Comparing the whole vector thus
    // also proves that nothing else was found, while a search or a count looks at one kind alone.
    std::vector<Kind> kinds(const layout_check::Options& options = {}) {
        std::vector<Kind> found;
        for (const layout_check::Finding& f : layout_check::check(*scene, options)) found.push_back(f.kind);
        return found;
    }

    rqtest::EngineHarness harness;
    engine::Scene* scene = nullptr;
    engine::Layer* panel = nullptr;
};

// The baseline with default options: a caption well inside its button and two labels whose middles
// lie 100 points apart must not yield a finding of any kind.
TEST_F(LayoutCheck, ASettledScreenWhoseTextFitsHasNoFinding) {
    engine::Sprite* button = picture(panel, {480, 320}, {200, 60});
    label(button, "Confirm", {100, 30});
    label(panel, "Level:", {100, 600});
    label(panel, "12", {200, 600});
    EXPECT_TRUE(kinds().empty());
}

// A drawn stage of one colour, by default a quarter of the window's size in each direction.
engine::RefPtr<engine::Image> stageOfColour(unsigned char r, unsigned char g, unsigned char b, int width = 240,
                                            int height = 160) {
    // Three bytes for each pixel, so the default size takes 240 x 160 x 3 = 115200 bytes. The cast
    // comes first so that the product is computed as std::size_t.
    std::vector<unsigned char> pixels(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
    }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    // The last argument says whether the pixels carry alpha. It has to agree with the three bytes
    // written above; the textures built further down pass true and use four.
    image->initWithRawData(pixels.data(), width, height, false);
    return image;
}

TEST_F(LayoutCheck, EachFaultIsNamedWithItsKind) {
    // Held for the whole test, because the case captures this reference and hands the check only
    // the pointer from get().
    const engine::RefPtr<engine::Image> cream = stageOfColour(255, 250, 215);
    struct Case {
        const char* shows;
        std::function<void(LayoutCheck&, layout_check::Options&)> build;
        Kind expected;
    } cases[] = {
        {"a caption wider than its button",
         [](LayoutCheck& t, auto&) { t.label(t.picture(t.panel, {480, 320}, {80, 40}), "Complete now", {40, 20}); },
         Kind::TextOutsideHolder},
        {"a caption moved wholly off its button onto the panel's backing",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* backing = t.picture(t.panel, {480, 320}, {600, 400});
             engine::Sprite* button = t.picture(backing, {300, 100}, {120, 50});
             // The button is 50 high, so y 200 puts the caption's middle 150 above its top edge.
             // In window points that is (480, 395), still on the backing, which spans y 120 to
             // 520. Lying on some other picture does not excuse a caption that has left its own
             // holder.
             t.label(button, "Buy", {60, 200});
         },
         Kind::TextOutsideHolder},
        {"a value written over its row's caption",
         [](LayoutCheck& t, auto&) {
             t.label(t.panel, "Break Defence:", {300, 300});
             // The caption is centred on x 300 and runs past x 330, so the figure lands on its
             // letters.
             t.label(t.panel, "10", {330, 300});
         },
         Kind::LabelsOverlap},
        {"a picture cut by the right edge", [](LayoutCheck& t, auto&) { t.picture(t.panel, {950, 320}, {80, 80}); },
         Kind::OutsideWindow},
        {"a list window past the top edge",
         [](LayoutCheck& t, auto&) {
             ClipLayer* list = ClipLayer::layerWithClipWidthHeight(300, 200);
             // 500 + 200 = 700, which is 60 points above the window's top edge at 640.
             list->setPosition({100, 500});
             t.panel->addChild(list);
         },
         Kind::OutsideWindow},
        {"a label under a mirrored parent",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* card = t.picture(t.panel, {300, 300}, {200, 100});
             // Only the parent is mirrored. The label has no flip of its own, so the check has to
             // notice what it inherits.
             card->setScaleX(-1);
             t.label(card, "Warrior", {100, 50});
         },
         Kind::MirroredLabel},
        {"a button moved wholly below the window",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Sprite* button = t.picture(t.panel, {480, -100}, {120, 50});
             o.tapTargets = [button] {
                 // The rectangle is the drawn button in window points: 480 - 60 = 420 and -100 -
                 // 25 = -125, with the top at -75, still below the window.
                 return std::vector<layout_check::TapTarget>{{button, {420, -125, 120, 50}}};
             };
         },
         Kind::TapOutsideWindow},
        {"a caption put under its own button",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* button = t.picture(t.panel, {480, 320}, {200, 60});
             // A negative order draws the child before its parent's own picture, so the button
             // hides its own caption.
             button->reorderChild(t.label(button, "Confirm", {100, 30}), -1);
         },
         Kind::LabelUnderPicture},
        {"a badge of the panel drawn over a figure",
         [](LayoutCheck& t, auto&) {
             t.label(t.panel, "Stamina 120/120", {300, 600});
             // Added after the label and therefore drawn over it. It covers x 310 to 350, just
             // right of the label's middle at 300.
             t.picture(t.panel, {330, 600}, {40, 40});
         },
         Kind::LabelUnderPicture},
        {"white text on cream",
         [&cream](LayoutCheck& t, layout_check::Options& o) {
             // The label keeps its default white, which on 255, 250, 215 leaves hardly any
             // contrast.
             t.label(t.panel, "Worn Cloak", {480, 320});
             o.backdrop = cream.get();
         },
         Kind::LowContrast},
        {"a picture with words flipped",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Sprite* sign = t.picture(t.panel, {480, 320}, {120, 50});
             sign->setFlipX(true);
             // The callback names the pictures that have words painted into them. Without it a
             // flip says nothing, since pictures may be mirrored on purpose, as the table of
             // look-alikes shows.
             o.carriesWords = [sign](const engine::Sprite& s) { return &s == sign; };
         },
         Kind::MirroredPicture},
    };
    for (Case& c : cases) {
        // Nodes left on the panel by the case before would bring findings of their own.
        panel->removeAllChildren();
        layout_check::Options options;
        c.build(*this, options);
        const std::vector<Kind> found = kinds(options);
        // It is enough that the expected kind is among those found, because one layout can break
        // several rules at once.
        EXPECT_NE(std::find(found.begin(), found.end(), c.expected), found.end()) << c.shows;
    }
}

// The counterparts of the table above. Here the result must be empty for all kinds, so a
// look-alike may not trip some other rule either.
TEST_F(LayoutCheck, WhatLooksLikeAFaultButIsNotPasses) {
    const engine::RefPtr<engine::Image> dark = stageOfColour(40, 30, 60);
    struct Case {
        const char* shows;
        std::function<void(LayoutCheck&, layout_check::Options&)> build;
    } cases[] = {
        {"a button parked below the window that nothing taps",
         [](LayoutCheck& t, auto&) { t.picture(t.panel, {480, -100}, {120, 50}); }},
        {"a touch rectangle of a node no longer drawn",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Sprite* button = t.picture(t.panel, {480, -100}, {120, 50});
             // The same button and touch rectangle are a fault in the table above. Hidden, the
             // button offers nothing to tap, so its rectangle does not count.
             button->setVisible(false);
             o.tapTargets = [button] {
                 return std::vector<layout_check::TapTarget>{{button, {420, -125, 120, 50}}};
             };
         }},
        {"white text on a dark backing",
         [&dark](LayoutCheck& t, layout_check::Options& o) {
             t.label(t.panel, "Worn Cloak", {480, 320});
             o.backdrop = dark.get();
         }},
        {"a flipped picture without words",
         [](LayoutCheck& t, layout_check::Options& o) {
             t.picture(t.panel, {480, 320}, {120, 50})->setFlipX(true);
             o.carriesWords = [](const engine::Sprite&) { return false; };
         }},
        {"a caption across a banner built of a cap and middle pieces",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* cap = t.picture(t.panel, {300, 300}, {30, 40});
             // The piece spans x 30 to 90 in the cap's coordinates and so begins where the
             // 30-point cap ends. The caption is wider than the cap alone but lies on the two
             // together.
             t.picture(cap, {60, 20}, {60, 40})->setAnchorPoint({0.5f, 0.5f});
             t.label(cap, "Marsh", {45, 20}, 18);
         }},
        {"labels of a screen under a window-wide dim, read by nobody",
         [&dark](LayoutCheck& t, layout_check::Options& o) {
             // Text in the backdrop's own colour would be a contrast fault. The dim, added to the
             // scene after the panel, covers the window and takes the label out of what a player
             // reads.
             t.label(t.panel, "Worn Cloak", {480, 320})->setColor({40, 30, 60});
             engine::LayerColor* dim = engine::LayerColor::create({0, 0, 0, 128});
             t.scene->addChild(dim);
             o.backdrop = dark.get();
         }},
        {"a label drawn over a picture of its panel added before it",
         [](LayoutCheck& t, auto&) {
             // The same picture and label as in the badge case above, added the other way round:
             // now the label is drawn last and stays readable.
             t.picture(t.panel, {330, 600}, {40, 40});
             t.label(t.panel, "Stamina 120/120", {300, 600});
         }},
    };
    for (Case& c : cases) {
        panel->removeAllChildren();
        layout_check::Options options;
        c.build(*this, options);
        EXPECT_TRUE(kinds(options).empty()) << c.shows;
    }
}

TEST_F(LayoutCheck, APictureOverALabelCoversItOnlyWhereItsPixelsHideTheText) {
    // A quality frame with a see-through middle drawn over a label: where the drawn stage with
    // labels differs from the one without, the text shows.
    label(panel, "Lv.12", {480, 320});
    picture(panel, {480, 320}, {200, 60});
    const engine::RefPtr<engine::Image> without = stageOfColour(40, 30, 60);
    engine::RefPtr<engine::Image> with = stageOfColour(40, 30, 60);
    // Whitens every second pixel of each row in a patch around the label's middle. The picture has
    // a quarter of the window's size and counts rows from the top, so (480, 320) is column 480 / 4
    // = 120 and row (640 - 320) / 4 = 80, inside columns 112 to 126 and rows 75 to 84.
    for (int y = 75; y < 85; ++y) {
        for (int x = 112; x < 128; x += 2) std::fill_n(with->getData() + (y * 240 + x) * 3, 3, 255);
    }
    layout_check::Options options;
    options.drawn = with.get();
    options.backdrop = without.get();
    EXPECT_TRUE(kinds(options).empty());
    // With both pictures the same, nothing of the label shows on the stage, so the frame over it
    // does hide it.
    options.drawn = without.get();
    EXPECT_EQ(kinds(options), std::vector<Kind>{Kind::LabelUnderPicture});
}

// Where a label's lines lie in window points.
engine::Rect textRect(const engine::LabelTTF& label) {
    // The label's own transform and those of its parents are applied, so the result can be
    // compared with rectangles from other panels. Cases derive their positions from it, which
    // keeps them independent of the font's exact widths.
    return label.nodeToWorldTransform().applyToRect(label.getTextRect());
}

TEST_F(LayoutCheck, TextIsReadAgainstWhatLiesUnderItNotWhatAnotherPanelDrawsOverIt) {
    // The text's colour is the stage's: read on its own it is a fault.
    const engine::RefPtr<engine::Image> dark = stageOfColour(40, 30, 60);
    struct Case {
        const char* shows;
        std::function<void(LayoutCheck&, engine::Node* screen, engine::Node* over, engine::Rect text)> build;
        bool fault;
    } cases[] = {
        {"the text alone", [](LayoutCheck&, engine::Node*, engine::Node*, engine::Rect) {}, true},
        {"a box of another panel over all of it but a sliver",
         [](LayoutCheck& t, engine::Node*, engine::Node* over, engine::Rect r) {
             // The box is 20 wider than the text and starts 2.5 points right of its left edge, so
             // only that sliver stays uncovered. The rest cannot be read anyway, so its contrast
             // is no fault.
             t.picture(over, {r.getMinX() + 2.5f + (r.size.width + 20) / 2, r.getMidY()}, {r.size.width + 20, r.size.height + 20});
         },
         false},
        {"a tutorial's nodding hand over its top half and a dimmer band over its bottom half",
         [](LayoutCheck& t, engine::Node*, engine::Node* over, engine::Rect r) {
             // The band runs from 10 below the text up to its middle: r.getMinY() - 10 plus half
             // the height plus 10. It covers only the lower half, and the hand has to do the rest.
             engine::LayerColor* band = engine::LayerColor::create({0, 0, 0, 150}, r.size.width + 20, r.size.height / 2 + 10);
             band->setPosition({r.getMinX() - 10, r.getMinY() - 10});
             over->addChild(band);
             // Centred on the text's top edge with the text's height plus 2, the hand reaches 1
             // point below the middle and so meets the band without a gap.
             engine::Sprite* hand = t.picture(over, {r.getMidX(), r.getMaxY()}, {r.size.width + 20, r.size.height + 2});
             // The running action makes the hand a moving node. Such nodes are not judged
             // themselves, yet they still hide what lies under them.
             hand->runAction(engine::MoveBy::create(1, {0, 5}));
         },
         false},
        {"a dimmer band over its bottom half only",
         [](LayoutCheck&, engine::Node*, engine::Node* over, engine::Rect r) {
             // The same band without the hand leaves the upper half of the words in view, so their
             // contrast still counts.
             engine::LayerColor* band = engine::LayerColor::create({0, 0, 0, 150}, r.size.width + 20, r.size.height / 2 + 10);
             band->setPosition({r.getMinX() - 10, r.getMinY() - 10});
             over->addChild(band);
         },
         true},
        {"a picture of its own panel drawn over it",
         [](LayoutCheck& t, engine::Node* screen, engine::Node*, engine::Rect r) {
             // This picture belongs to the label's own panel. Unlike a box of another panel, it
             // does not excuse the text beneath it.
             t.picture(screen, {r.getMidX(), r.getMidY()}, {r.size.width + 20, r.size.height + 20})
                 ->runAction(engine::MoveBy::create(1, {0, 5}));
         },
         true},
    };
    for (Case& c : cases) {
        panel->removeAllChildren();
        engine::Layer* screen = engine::Layer::create();
        engine::Layer* over = engine::Layer::create();
        panel->addChild(screen);
        // Added after screen, so whatever a case puts into over is drawn above the label.
        panel->addChild(over);
        engine::LabelTTF* text = label(screen, "Arena", {300, 300});
        // Text and stage share one colour, so the label is a contrast fault unless the case's
        // nodes cover it.
        text->setColor({40, 30, 60});
        // The build step runs after the label is placed and coloured, because it sizes its covers
        // by the text's measured rectangle.
        c.build(*this, screen, over, textRect(*text));
        layout_check::Options options;
        options.backdrop = dark.get();
        const std::vector<Kind> found = kinds(options);
        EXPECT_EQ(std::count(found.begin(), found.end(), Kind::LowContrast), c.fault ? 1 : 0) << c.shows;
    }
}

TEST_F(LayoutCheck, ABoxOverAScreensLabelHidesItWhereItsPixelsDo) {
    // A box opened over a screen cuts one of its labels; the box's words meet the label's hidden part.
    engine::LabelTTF* cut = label(panel, "Accepted today: 1/15 tasks", {330, 300});
    const engine::Rect r = textRect(*cut);
    engine::Layer* opened = engine::Layer::create();
    scene->addChild(opened);
    // The box starts at the middle of the text and is 300 wide, so it cuts the label in half, with
    // 40 points to spare above and below.
    const engine::Rect box(r.getMidX(), r.getMinY() - 40, 300, r.size.height + 80);
    // Inside the box, y 40 + r.size.height / 2 is the height of the cut label's middle, so the
    // box's word meets the hidden half of the label.
    label(picture(opened, {box.getMidX(), box.getMidY()}, box.size), "Tasks", {40, 40 + r.size.height / 2});
    EXPECT_TRUE(kinds().empty());

    // Where the box is see-through, the screen's words run through its own (both texts drawn).
    const engine::RefPtr<engine::Image> without = stageOfColour(40, 30, 60);
    engine::RefPtr<engine::Image> with = stageOfColour(40, 30, 60);
    // Marks the right half of the screen's label as visible. Each window point is turned into a
    // pixel of the quarter-size picture, with rows counted from the top: (480, 320) gives row 80
    // and column 120, hence byte (80 x 240 + 120) x 3 = 57960.
    for (float y = r.getMinY() + 4; y < r.getMaxY() - 4; y += 4) {
        for (float x = box.getMinX() + 12; x < r.getMaxX() - 4; x += 8) {
            std::fill_n(with->getData() + (int((640 - y) / 4) * 240 + int(x / 4)) * 3, 3, 255);
        }
    }
    layout_check::Options options;
    options.drawn = with.get();
    options.backdrop = without.get();
    // The scene has not changed since the empty result above. The pixels alone show that the box
    // hides nothing, so the two texts now count as written over each other.
    EXPECT_EQ(kinds(options), std::vector<Kind>{Kind::LabelsOverlap});
}

TEST_F(LayoutCheck, ABoxTiledFromPiecesHidesAScreensLabelAsOnePictureWould) {
    // The box is a row of 60-point tiles over the screen's label, none of which holds the whole
    // meeting of the two texts.
    const struct {
        const char* shows;
        float gap;  // between the tiles
        bool fault;
    } cases[] = {
        {"tiles that meet", 0, false},
        {"tiles with a gap through which the screen's words show", 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        // Everything goes, including the box layer of the case before. The old panel goes with it,
        // so the pointer must be set anew before label uses it.
        scene->removeAllChildren(true);
        panel = engine::Layer::create();
        scene->addChild(panel);
        engine::LabelTTF* under = label(panel, "Accepted today: 1/15 tasks", {330, 300});
        const engine::Rect r = textRect(*under);
        engine::Layer* opened = engine::Layer::create();
        scene->addChild(opened);
        // The tiles are 60 wide and x is their left edge. With gap 0 they start at 0, 60, 120 and
        // touch; with gap 30 they start at 0, 90, 180 and leave strips where the screen's label
        // shows. They run 20 points past the text on the left and at least to its end on the
        // right.
        for (float x = r.getMinX() - 20; x < r.getMaxX() + 20; x += 60 + c.gap) {
            picture(opened, {x + 30, r.getMidY()}, {60, r.size.height + 40});
        }
        // Centred on the covered label, so the two texts are sure to meet; only the tiles between
        // them decide whether that is a fault.
        label(opened, "Tasks and their rewards", {r.getMidX(), r.getMidY()});
        const std::vector<Kind> found = kinds();
        EXPECT_EQ(std::count(found.begin(), found.end(), Kind::LabelsOverlap), c.fault ? 1 : 0);
    }
}

// The kinds below each come with a look-alike that is not a fault: the table builds both.
struct KindCase {
    const char* shows;
    std::function<void(LayoutCheck&, layout_check::Options&)> build;
    // True stands for exactly one finding of the kind under test, false for none of that kind.
    bool fault;
};

// Builds each case on an emptied panel and counts the findings of one kind. Exactly one is
// demanded for a fault, so reporting the same fault twice fails as well. Findings of other kinds
// are ignored, which lets a table include layouts that break a different rule.
void expectKind(LayoutCheck& t, Kind kind, std::vector<KindCase>& cases) {
    for (KindCase& c : cases) {
        t.panel->removeAllChildren();
        layout_check::Options options;
        c.build(t, options);
        const std::vector<Kind> found = t.kinds(options);
        EXPECT_EQ(std::count(found.begin(), found.end(), kind), c.fault ? 1 : 0) << c.shows;
    }
}

// Whether a caption belongs to a picture is judged by place and order: it is centred on the
// picture and drawn after it. A caption elsewhere on the cell answers to the cell alone.
TEST_F(LayoutCheck, ACaptionPlacedOnAPictureOfItsCellMustStayOnIt) {
    std::vector<KindCase> cases = {
        {"a name running past its portrait's disc",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* cell = t.picture(t.panel, {480, 320}, {240, 80});
             t.picture(cell, {70, 40}, {50, 50});
             // The disc is 50 wide and centred on the same point, {70, 40}, so the longer name
             // sticks out on both sides although it stays on the 240-point cell.
             t.label(cell, "Warrior", {70, 40});
         },
         true},
        {"a short mark on the disc",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* cell = t.picture(t.panel, {480, 320}, {240, 80});
             t.picture(cell, {70, 40}, {50, 50});
             t.label(cell, "W", {70, 40});
         },
         false},
        {"a name beside the disc, on the cell",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* cell = t.picture(t.panel, {480, 320}, {240, 80});
             t.picture(cell, {40, 40}, {50, 50});
             // The disc spans x 15 to 65, and the name's middle lies at 150, so the name is not
             // placed on it.
             t.label(cell, "Warrior", {150, 40});
         },
         false},
        {"a disc drawn over the name (a fault of another kind)",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* cell = t.picture(t.panel, {480, 320}, {240, 80});
             // The name is added first and the disc covers it. That makes it a covered label
             // rather than a caption running off its picture.
             t.label(cell, "Warrior", {70, 40});
             t.picture(cell, {70, 40}, {50, 50});
         },
         false},
    };
    expectKind(*this, Kind::TextOffPicture, cases);
}

// Two sibling cells of one row, the second's label set `gap` points right of the first's.
void twoCellsApart(LayoutCheck& t, float gap) {
    engine::Layer* left = engine::Layer::create();
    engine::Layer* right = engine::Layer::create();
    t.panel->addChild(left);
    t.panel->addChild(right);
    const engine::Rect first = textRect(*t.label(left, "Arena Guard", {300, 400}));
    // Placed at x 0 for now: its width has to be measured before its final place can be worked
    // out.
    engine::LabelTTF* second = t.label(right, "Arena Guard", {0, 400});
    // Positions are middles, so half the width is added to the wanted left edge. If the first name
    // ends at 365 and the second is 130 wide, a gap of 12 gives 365 + 12 + 65 = 442 and a left
    // edge of 377.
    second->setPosition({first.getMaxX() + gap + textRect(*second).size.width / 2, 400});
}

TEST_F(LayoutCheck, WordsOfNeighbouringCellsKeepAMargin) {
    std::vector<KindCase> cases = {
        {"names of two cells a point apart", [](LayoutCheck& t, auto&) { twoCellsApart(t, 1); }, true},
        {"names of two cells well apart", [](LayoutCheck& t, auto&) { twoCellsApart(t, 12); }, false},
        {"a caption and its figure close in one cell",
         [](LayoutCheck& t, auto&) {
             // Caption and figure sit on the same panel. The 1-point gap that is a fault between
             // two cells is accepted here, since the two are meant to be read together.
             const engine::Rect caption = textRect(*t.label(t.panel, "Gold:", {300, 400}));
             engine::LabelTTF* figure = t.label(t.panel, "99", {0, 400});
             figure->setPosition({caption.getMaxX() + 1 + textRect(*figure).size.width / 2, 400});
         },
         false},
    };
    expectKind(*this, Kind::NeighboursTouch, cases);
}

// A frame's top row: two corners of 30 and an edge piece from x 30 that is `edge` long.
void frameRow(LayoutCheck& t, layout_check::Options& o, float edge) {
    engine::Layer* frame = engine::Layer::create();
    t.panel->addChild(frame);
    // The corners span x 300 to 330 and 470 to 500, so the edge piece has 140 points to fill. A
    // length of 100 stops at 430 and leaves 40 open, 140 just meets the right corner, and 150 runs
    // 10 points under it.
    std::vector<const engine::Sprite*> pieces = {t.picture(frame, {315, 500}, {30, 40}),
                                                 t.picture(frame, {330 + edge / 2, 500}, {edge, 40}),
                                                 t.picture(frame, {485, 500}, {30, 40})};
    // The list is captured by value, because the callback runs after this function has returned.
    o.isFramePiece = [pieces](const engine::Sprite& s) { return std::find(pieces.begin(), pieces.end(), &s) != pieces.end(); };
}

TEST_F(LayoutCheck, TheEdgePiecesOfAFrameMeetItsCorners) {
    std::vector<KindCase> cases = {
        {"an edge too short for its corners", [](LayoutCheck& t, auto& o) { frameRow(t, o, 100); }, true},
        {"an edge that meets both corners", [](LayoutCheck& t, auto& o) { frameRow(t, o, 140); }, false},
        {"an edge that runs under a corner", [](LayoutCheck& t, auto& o) { frameRow(t, o, 150); }, false},
        {"two corners a side apart, the side a fill",
         [](LayoutCheck& t, layout_check::Options& o) {
             // Both corners have the same x and lie 260 points apart in height, y 220 to 480. No
             // edge piece belongs between them, so the distance is no gap.
             engine::Sprite* top = t.picture(t.panel, {315, 500}, {30, 40});
             engine::Sprite* bottom = t.picture(t.panel, {315, 200}, {30, 40});
             o.isFramePiece = [top, bottom](const engine::Sprite& s) { return &s == top || &s == bottom; };
         },
         false},
        {"buttons in a row with room between them, not pieces of a frame",
         [](LayoutCheck& t, layout_check::Options& o) {
             t.picture(t.panel, {300, 100}, {80, 40});
             t.picture(t.panel, {500, 100}, {80, 40});
             // The buttons leave 120 points between them, x 340 to 460, but none is named a piece
             // of a frame, so the rule does not apply to them.
             o.isFramePiece = [](const engine::Sprite&) { return false; };
         },
         false},
    };
    expectKind(*this, Kind::FrameGap, cases);
}

// A picture of a 40 x 40 texture whose middle 20 x 20 is see-through.
engine::Sprite* ringPicture() {
    std::vector<unsigned char> pixels(40 * 40 * 4, 200);
    for (int y = 0; y < 40; ++y) {
        // Only the fourth byte of each pixel is set here, to 0 for x and y from 10 to 29 and to
        // 255 outside. The colour bytes keep the 200 they were filled with.
        for (int x = 0; x < 40; ++x) pixels[(y * 40 + x) * 4 + 3] = x >= 10 && x < 30 && y >= 10 && y < 30 ? 0 : 255;
    }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    image->initWithRawData(pixels.data(), 40, 40, true);
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithImage(image.get()));
    return engine::Sprite::createWithTexture(texture.get());
}

TEST_F(LayoutCheck, APopupsWordsLieOnItsOwnOpaquePictures) {
    std::vector<KindCase> cases = {
        {"a message in the gap between a box's two bars",
         [](LayoutCheck& t, auto&) {
             t.picture(t.panel, {480, 400}, {300, 60});
             // The bars span y 370 to 430 and 210 to 270, so the message at 320 lies in the open
             // strip between them.
             t.picture(t.panel, {480, 240}, {300, 60});
             t.label(t.panel, "Buy all four?", {480, 320});
         },
         true},
        {"a message on a box with a see-through middle",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* box = ringPicture();
             // Ten times 40 makes the box 400 points wide and high, and its hole 200, from (380,
             // 220) to (580, 420). The message in the middle therefore has no opaque pixel under
             // it, although it lies within the picture's rectangle.
             box->setScale(10);
             box->setPosition({480, 320});
             t.panel->addChild(box);
             t.label(t.panel, "Buy all four?", {480, 320});
         },
         true},
        {"a message on the box's opaque rim",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* box = ringPicture();
             box->setScale(10);
             box->setPosition({480, 320});
             t.panel->addChild(box);
             // The rim above the hole spans y 420 to 520, so at y 470 the short word has solid
             // pixels beneath it.
             t.label(t.panel, "Buy", {480, 470}, 18);
         },
         false},
        {"a message on a nearly opaque fill",
         [](LayoutCheck& t, auto&) {
             // Alpha 235 of 255 is about 92 %. That is solid enough to pass, so the rule does not
             // demand a fully opaque ground.
             engine::LayerColor* fill = engine::LayerColor::create({0, 0, 0, 235}, 300, 200);
             fill->setPosition({330, 220});
             t.panel->addChild(fill);
             t.label(t.panel, "Buy all four?", {480, 320});
         },
         false},
    };
    for (KindCase& c : cases) {
        // Copied before c.build is replaced. A lambda that referred to c.build itself would end up
        // calling itself without end.
        const auto build = c.build;
        c.build = [build](LayoutCheck& t, layout_check::Options& o) {
            build(t, o);
            engine::Node* popup = t.panel;
            // Marks the whole panel as a popup for every case, so the rows above need to state
            // only what lies on it.
            o.isPopup = [popup](const engine::Node& node) { return &node == popup; };
        };
    }
    expectKind(*this, Kind::PopupSeeThrough, cases);
}

// The skill button of one panel and, over it, a button of another panel at that offset.
void buttonOverButton(LayoutCheck& t, layout_check::Options& o, engine::Point offset, bool samePanel, bool dimBetween) {
    engine::Layer* bar = engine::Layer::create();
    // With samePanel both names stand for one layer, so the second button is a sibling of the
    // first rather than part of another panel.
    engine::Layer* mercenary = samePanel ? bar : engine::Layer::create();
    t.panel->addChild(bar);
    // The dim must go in between the two layers: over the bar, which it puts out of use, and under
    // the layer that opened.
    if (dimBetween) t.panel->addChild(engine::LayerColor::create({0, 0, 0, 128}));
    if (!samePanel) t.panel->addChild(mercenary);
    engine::Sprite* skill = t.picture(bar, {480, 100}, {120, 50});
    engine::Sprite* swap = t.picture(mercenary, {480 + offset.x, 100 + offset.y}, {60, 40});
    // The rectangles follow the pictures: 480 - 60 = 420 and 100 - 25 = 75 for the first, 480 - 30
    // = 450 and 100 - 20 = 80 for the second. Offset {10, 10} makes them share 60 x 35 points,
    // while {85, 40} leaves a shared corner of 5 x 5, which counts as a graze.
    o.tapTargets = [skill, swap, offset] {
        return std::vector<layout_check::TapTarget>{{skill, {420, 75, 120, 50}},
                                                    {swap, {450 + offset.x, 80 + offset.y, 60, 40}}};
    };
}

// The rule is about different panels competing for one place. Siblings are left to the rule on
// shared tap places, and a bar behind a window-wide dim is out of play.
TEST_F(LayoutCheck, WhatIsTappedIsNotCoveredByAnotherPanelsButton) {
    std::vector<KindCase> cases = {
        {"a swap button over the skill button",
         [](LayoutCheck& t, auto& o) { buttonOverButton(t, o, {10, 10}, false, false); }, true},
        {"a swap button that only grazes its corner",
         [](LayoutCheck& t, auto& o) { buttonOverButton(t, o, {85, 40}, false, false); }, false},
        {"two buttons of one panel laid over each other",
         [](LayoutCheck& t, auto& o) { buttonOverButton(t, o, {10, 10}, true, false); }, false},
        {"a box opened over the bar behind a dim",
         [](LayoutCheck& t, auto& o) { buttonOverButton(t, o, {10, 10}, false, true); }, false},
    };
    expectKind(*this, Kind::TapCovered, cases);
}

// A list's window at (100, 100), 400 x 300, on the panel.
ClipLayer* listWindow(LayoutCheck& t) {
    ClipLayer* list = ClipLayer::layerWithClipWidthHeight(400, 300);
    list->setPosition({100, 100});
    // tapEach reads a node's content size to get its touch rectangle, so the list has to state its
    // size here for the case in which it is tapped.
    list->setContentSize({400, 300});
    t.panel->addChild(list);
    return list;
}

// Two buttons of one panel that share a part of the window, `offset` apart, each tapped.
void twoTappedButtons(LayoutCheck& t, layout_check::Options& o, engine::Point offset) {
    engine::Sprite* first = t.picture(t.panel, {480, 100}, {120, 50});
    engine::Sprite* second = t.picture(t.panel, {480 + offset.x, 100 + offset.y}, {120, 50});
    // Both rectangles match their pictures. At offset {60, 0} they share x 480 to 540, half of
    // each button; at {124, 0} the second starts at 544 and leaves 4 points free.
    o.tapTargets = [first, second, offset] {
        return std::vector<layout_check::TapTarget>{{first, {420, 75, 120, 50}},
                                                    {second, {420 + offset.x, 75 + offset.y, 120, 50}}};
    };
}

// Every node given is tapped where it is drawn, tried in the order given.
void tapEach(layout_check::Options& o, std::vector<engine::Node*> nodes) {
    o.tapTargets = [nodes] {
        std::vector<layout_check::TapTarget> targets;
        for (engine::Node* node : nodes) {
            // Takes the node's own rectangle from its origin to its content size and carries it
            // through all parents into window points, so nodes at any depth can be listed
            // together.
            const engine::Rect drawn = node->nodeToWorldTransform().applyToRect(engine::Rect({0, 0}, node->getContentSize()));
            // The last value is the node's rank in the order of trying. The size is read before
            // the push, so the first node gets 0 and the second 1.
            targets.push_back({node, drawn, nullptr, int(targets.size())});
        }
        return targets;
    };
}

// Sharing a place is accepted where the player can tell which thing is meant: the upper one is
// tried first, one node holds the other, a dim lies between them, or one of them is invisible.
TEST_F(LayoutCheck, TwoThingsToTapDoNotShareAPlace) {
    std::vector<KindCase> cases = {
        {"two buttons of one panel laid half over each other",
         [](LayoutCheck& t, auto& o) { twoTappedButtons(t, o, {60, 0}); }, true},
        {"a close button of a later panel over a row's corner",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Sprite* row = t.picture(t.panel, {480, 300}, {400, 60});
             engine::Layer* head = engine::Layer::create();
             t.panel->addChild(head);
             engine::LayerColor* close = engine::LayerColor::create({200, 0, 0, 255}, 40, 40);
             // The row ends at x 680 and y 330, and the square starts at (660, 310), so they share
             // a corner of 20 x 20 points.
             close->setPosition({660, 310});
             head->addChild(close);
             // The row is tried first although the close button is drawn over it, so a tap on the
             // shared corner would go to the thing the player does not see there.
             tapEach(o, {row, close});
         },
         true},
        {"two buttons side by side", [](LayoutCheck& t, auto& o) { twoTappedButtons(t, o, {124, 0}); }, false},
        {"touch rectangles wider than their pictures, meeting in the gap between them",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Sprite* ok = t.picture(t.panel, {420, 100}, {100, 50});
             engine::Sprite* cancel = t.picture(t.panel, {540, 100}, {100, 50});
             o.tapTargets = [ok, cancel] {
                 // The pictures end at 470 and begin at 490, while the touch rectangles share x
                 // 475 to 485. That shared strip lies wholly in the gap and covers neither
                 // picture.
                 return std::vector<layout_check::TapTarget>{{ok, {370, 75, 115, 50}}, {cancel, {475, 75, 115, 50}}};
             };
         },
         false},
        {"a button drawn over its card, tried before the card",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Sprite* card = t.picture(t.panel, {480, 300}, {300, 200});
             engine::Layer* over = engine::Layer::create();
             t.panel->addChild(over);
             engine::Sprite* buy = t.picture(over, {560, 240}, {100, 50});
             // The button lies wholly on the card and is tried first, so the order of trying
             // agrees with the order of drawing.
             tapEach(o, {buy, card});
         },
         false},
        {"a button on the cell it belongs to",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Sprite* cell = t.picture(t.panel, {480, 300}, {400, 60});
             // The second node is a child of the first. A button inside its own cell is a usual
             // arrangement, so a shared place is no fault between holder and held.
             tapEach(o, {cell, t.picture(cell, {360, 30}, {60, 40})});
         },
         false},
        {"a list and the cells it scrolls",
         [](LayoutCheck& t, layout_check::Options& o) {
             ClipLayer* list = listWindow(t);
             // Both rows are children of the list and lie inside its window. They span y 220 to
             // 280 and 150 to 210, so they do not meet each other either.
             tapEach(o, {list, t.picture(list, {200, 250}, {380, 60}), t.picture(list, {200, 180}, {380, 60})});
         },
         false},
        {"a box's button over the screen's behind a dim",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Sprite* button = t.picture(t.panel, {480, 100}, {120, 50});
             // Without this layer the two buttons would be a fault, since the box's button lies
             // over most of the screen's. The dim says that the lower one is out of use.
             t.panel->addChild(engine::LayerColor::create({0, 0, 0, 128}));
             engine::Layer* box = engine::Layer::create();
             t.panel->addChild(box);
             tapEach(o, {button, t.picture(box, {500, 110}, {120, 50})});
         },
         false},
        {"a tutorial's see-through hole over the button it points at",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Sprite* button = t.picture(t.panel, {480, 100}, {120, 50});
             engine::Layer* tutorial = engine::Layer::create();
             t.panel->addChild(tutorial);
             engine::Sprite* hole = t.picture(tutorial, {480, 100}, {140, 70});
             // With opacity 0 the picture covers nothing the player sees. It may therefore lie
             // over the button it points at and still be tapped.
             hole->setOpacity(0);
             tapEach(o, {button, hole});
         },
         false},
    };
    expectKind(*this, Kind::TapsOverlap, cases);
}

// A screen of two sibling panels: a label in the first and, in the second, a picture centred
// `shift` points right of the label's middle, of that size.
engine::LabelTTF* labelAndLaterPicture(LayoutCheck& t, float shift, engine::Size size) {
    engine::Layer* words = engine::Layer::create();
    engine::Layer* later = engine::Layer::create();
    t.panel->addChild(words);
    t.panel->addChild(later);
    // The caption is centred on x 400 and the picture on 400 + shift. A 60-point badge at shift
    // 110 spans 480 to 540 and takes the caption's end; at shift 200 it starts at 570, beyond the
    // words.
    engine::LabelTTF* text = t.label(words, "Highest floor reached", {400, 400});
    t.picture(later, {400 + shift, 400}, size);
    return text;
}

// The fault is a cut that leaves part of the words standing. A picture over the whole caption
// reads as a page laid on top, and a box behind a dim or in a layer of the scene itself is a new
// screen.
TEST_F(LayoutCheck, APictureOfALaterPanelOfTheScreenDoesNotCutWords) {
    std::vector<KindCase> cases = {
        {"a number badge of a later panel over the caption's end",
         [](LayoutCheck& t, auto&) { labelAndLaterPicture(t, 110, {60, 40}); }, true},
        {"a popup's title strip over a line of its body",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Layer* popup = engine::Layer::create();
             t.panel->addChild(popup);
             engine::Layer* body = engine::Layer::create();
             engine::Layer* title = engine::Layer::create();
             popup->addChild(body);
             popup->addChild(title);
             // The body box spans y 150 to 450, so {250, 280} inside it is the window point (480,
             // 430).
             t.label(t.picture(body, {480, 300}, {500, 300}), "Attack +120", {250, 280});
             // The strip spans y 430 to 490 and so takes the upper half of the line at 430. Body
             // and title are sibling layers of one popup, hence a fault within that popup.
             t.picture(title, {480, 460}, {520, 60});
             o.isPopup = [popup](const engine::Node& node) { return &node == popup; };
         },
         true},
        {"the badge beside the caption", [](LayoutCheck& t, auto&) { labelAndLaterPicture(t, 200, {60, 40}); }, false},
        {"a later page laid over the whole caption", [](LayoutCheck& t, auto&) { labelAndLaterPicture(t, 0, {500, 100}); },
         false},
        {"a picture that hides the whole window", [](LayoutCheck& t, auto&) { labelAndLaterPicture(t, 560, {960, 640}); },
         false},
        {"a box cutting the caption behind a window-wide dim",
         [](LayoutCheck& t, auto&) {
             // A picture of size 0 covers nothing, so the caption alone is left for the box below
             // to cut.
             labelAndLaterPicture(t, 0, {0, 0});
             t.panel->addChild(engine::LayerColor::create({0, 0, 0, 128}));
             engine::Layer* box = engine::Layer::create();
             t.panel->addChild(box);
             t.picture(box, {510, 400}, {60, 40});
         },
         false},
        {"a box opened as a screen of its own over the caption's end",
         [](LayoutCheck& t, auto&) {
             t.label(t.panel, "Highest floor reached", {400, 400});
             engine::Layer* box = engine::Layer::create();
             // Added to the scene, not to the panel, which makes it a screen of its own. The same
             // picture in a layer of the panel would be the badge fault of the first case.
             t.scene->addChild(box);
             t.picture(box, {510, 400}, {60, 40});
         },
         false},
    };
    expectKind(*this, Kind::LabelUnderPanel, cases);
}

// Rows of 380 x 60 from the top of a list's window, `pitch` apart, in a content layer the list
// scrolls.
std::vector<engine::Sprite*> listRows(LayoutCheck& t, float pitch, int rows = 3) {
    ClipLayer* list = listWindow(t);
    engine::Layer* content = engine::Layer::create();
    list->addChild(content);
    std::vector<engine::Sprite*> cells;
    // The window is 300 high, so the first row, centred on 270, touches its top and spans 240 to
    // 300. At pitch 50 the next row spans 190 to 250 and overlaps it by 10, at 60 the two meet at
    // 240, and at 70 they stand 10 apart.
    for (int k = 0; k < rows; ++k) cells.push_back(t.picture(content, {200, 270 - k * pitch}, {380, 60}));
    return cells;
}

TEST_F(LayoutCheck, TheCellsOfAListDoNotLieOverEachOther) {
    std::vector<KindCase> cases = {
        {"rows set 50 apart, 60 high", [](LayoutCheck& t, auto&) { listRows(t, 50, 2); }, true},
        {"rows that meet", [](LayoutCheck& t, auto&) { listRows(t, 60); }, false},
        {"rows with room between them", [](LayoutCheck& t, auto&) { listRows(t, 70); }, false},
        {"two rows over each other, scrolled below the window",
         [](LayoutCheck& t, auto&) {
             std::vector<engine::Sprite*> rows = listRows(t, 70);
             // Rows centred on -100 and -120 overlap by 40 points, but both lie wholly below the
             // list's window, so nothing of the overlap is ever shown there.
             rows[1]->setPosition({200, -100});
             rows[2]->setPosition({200, -120});
         },
         false},
        {"an icon and its badge inside one row",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* row = listRows(t, 70)[0];
             // Icon and badge share a corner of the row. They are parts of one cell, and the rule
             // compares cells with each other, not what a cell holds.
             t.picture(row, {30, 30}, {50, 50});
             t.picture(row, {50, 45}, {20, 20});
         },
         false},
    };
    expectKind(*this, Kind::CellsOverlap, cases);
}

// A picture is measured against the cell that holds it, at whatever depth it hangs. Labels are
// left to other kinds, and a single panel in a list's window is not taken for a row of cells.
TEST_F(LayoutCheck, TheCellsPicturesStayOnTheCell) {
    std::vector<KindCase> cases = {
        {"a row's icon running past its right end",
         [](LayoutCheck& t, auto&) { t.picture(listRows(t, 70)[0], {370, 30}, {60, 40}); }, true},
        {"a star of a row's icon, two levels down, past its bottom",
         [](LayoutCheck& t, auto&) {
             engine::Sprite* icon = t.picture(listRows(t, 70)[1], {40, 30}, {50, 50});
             // The icon starts at y 5 of the row, and the star spans -15 to 5 in the icon, which
             // is -10 to 10 in the row. It hangs 10 points below the row, a fault seen only when
             // both levels are added up.
             t.picture(icon, {25, -5}, {20, 20});
         },
         true},
        {"a cell that is a layer, its backing the largest picture it holds, with an icon past the backing",
         [](LayoutCheck& t, auto&) {
             ClipLayer* list = listWindow(t);
             for (int k = 0; k < 2; ++k) {
                 engine::Layer* cell = engine::Layer::create();
                 cell->setPosition({10, 220.0f - 70.0f * float(k)});
                 list->addChild(cell);
                 // The cell is a bare layer, so this largest picture in it sets the bounds, x 0 to
                 // 380 and y 0 to 60.
                 t.picture(cell, {190, 30}, {380, 60});
                 // In the first cell the icon spans y 44 to 84 and stands 24 points above the
                 // backing. In the second it stays inside, so exactly one finding is due.
                 t.picture(cell, {30, k == 0 ? 64.0f : 30.0f}, {40, 40});
             }
         },
         true},
        {"an icon inside the row", [](LayoutCheck& t, auto&) { t.picture(listRows(t, 70)[0], {340, 30}, {60, 40}); },
         false},
        {"a row's name running past its end (words, another kind)",
         [](LayoutCheck& t, auto&) { t.label(listRows(t, 70)[0], "Konstantinos the Bold", {360, 30}); }, false},
        {"a picture past the edge of a lone panel in a list's window, no cell of a list",
         [](LayoutCheck& t, auto&) { t.picture(listRows(t, 70, 1)[0], {370, 30}, {60, 40}); }, false},
    };
    expectKind(*this, Kind::PictureOffCell, cases);
}

TEST_F(LayoutCheck, PathsTellSiblingsOfOneTypeAndTagApart) {
    engine::Sprite* first = picture(panel, {100, 100}, {10, 10});
    engine::Sprite* second = picture(panel, {200, 100}, {10, 10});
    second->setTag(7);
    engine::Sprite* third = picture(panel, {300, 100}, {10, 10});
    EXPECT_EQ(layout_check::nodePath(*first), "Scene#-1/Layer#-1/Sprite#-1.0");
    // A path gives each node's type and tag, and a running number only where siblings share both.
    // The tag 7 makes the second sprite unique, so it gets no number and is not counted, and the
    // third sprite is number 1 rather than 2.
    EXPECT_EQ(layout_check::nodePath(*second), "Scene#-1/Layer#-1/Sprite#7");
    EXPECT_EQ(layout_check::nodePath(*third), "Scene#-1/Layer#-1/Sprite#-1.1");
}

TEST_F(LayoutCheck, APopupsLabelsMustLieOnWhatItsPicturesCover) {
    layout_check::Options options;
    // The test captures the fixture itself, so the callback compares with the panel of the moment
    // and not with a copied pointer.
    options.isPopup = [this](const engine::Node& node) { return &node == panel; };
    picture(panel, {400, 320}, {200, 300});  // a frame drawn as two halves
    picture(panel, {600, 320}, {200, 300});
    // The halves meet at x 500, in the middle of the words. Neither picture holds the label alone,
    // so the check has to judge by the area they cover together.
    label(panel, "Across both halves", {500, 320});
    EXPECT_TRUE(kinds(options).empty());

    // The halves end at y 170, so a label centred on y 120 has no picture of the popup beneath it.
    label(panel, "Below the frame", {500, 120});
    EXPECT_EQ(kinds(options), std::vector<Kind>{Kind::PopupFrame});
}

TEST_F(LayoutCheck, LabelsCoveredByABoxOpenedOverThemAreNotJudged) {
    label(panel, "Break Defence:", {300, 300});
    // These two labels in these places are the overlap fault of the first table. Only the box
    // opened below makes them pass.
    label(panel, "10", {330, 300});
    engine::Layer* opened = engine::Layer::create();  // a panel of its own, drawn after both labels
    scene->addChild(opened);
    // The box spans x 120 to 520 and y 200 to 400 and so hides both labels completely. Nobody can
    // read them, so their meeting does not count.
    engine::Sprite* box = picture(opened, {320, 300}, {400, 200});
    label(box, "Buy the pack?", {200, 100});
    EXPECT_TRUE(kinds().empty());
}

TEST_F(LayoutCheck, MovingNodesScrolledListsAndSkippedSubtreesAreNotJudged) {
    engine::Sprite* flying = picture(panel, {950, 320}, {80, 80});
    // The sprite reaches x 990, past the window's edge at 960. While an action runs, its place is
    // only a stage on its way and is not held against it.
    flying->runAction(engine::MoveBy::create(1, {-100, 0}));

    ClipLayer* list = ClipLayer::layerWithClipWidthHeight(300, 200);
    list->setPosition({100, 100});
    panel->addChild(list);
    label(list, "Scrolled half out of the list", {150, 110});  // cut by the list's window

    engine::Layer* map = engine::Layer::create();
    panel->addChild(map);
    picture(map, {-100, 320}, {400, 400});
    layout_check::Options options;
    // The map's picture reaches 300 points past the left edge. Naming the layer is enough to leave
    // out everything below it.
    options.skipSubtree = [map](const engine::Node& node) { return &node == map; };
    EXPECT_TRUE(kinds(options).empty());
}

// A picture of a w x h texture whose alpha at each pixel (from the top-left) `alpha` gives.
engine::Sprite* texturedPicture(engine::Node* parent, engine::Point centre, int w, int h,
                                const std::function<unsigned char(int, int)>& alpha) {
    std::vector<unsigned char> pixels(std::size_t(w) * h * 4, 120);
    for (int y = 0; y < h; ++y) {
        // The alpha of each pixel comes from the callback, while the colour bytes keep their
        // filling of 120. Cases can thus shape a picture's see-through parts without caring about
        // its colour.
        for (int x = 0; x < w; ++x) pixels[(std::size_t(y) * w + x) * 4 + 3] = alpha(x, y);
    }
    engine::RefPtr<engine::Image> image(engine::Image::create());
    image->initWithRawData(pixels.data(), w, h, true);
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithImage(image.get()));
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setPosition(centre);
    parent->addChild(sprite);
    return sprite;
}

// A list's window at (100, 100), 400 x 300, that rests at its start or not, with a name in a row
// at the point (window points).
engine::LabelTTF* nameInList(LayoutCheck& t, layout_check::Options& o, engine::Point at, bool atStart,
                             const char* name = "Konstantinos the Bold") {
    ClipLayer* list = ClipLayer::layerWithClipWidthHeight(400, 300);
    list->setPosition({100, 100});
    t.panel->addChild(list);
    // Stands in for the list's scroll position. The check needs it to decide whether words cut at
    // the top could still be scrolled into view.
    o.listAtStart = [atStart](const engine::Node&) { return atStart; };
    // The caller thinks in window points, so the list's corner is subtracted: {480, 300} becomes
    // {380, 200} inside the list.
    return t.label(list, name, {at.x - 100, at.y - 100});
}

// The fault is a label cut by the edge, neither one parked wholly outside nor one that starts
// exactly on the edge. What the player can scroll may reach past it.
TEST_F(LayoutCheck, WordsStayInsideTheWindow) {
    std::vector<KindCase> cases = {
        {"a caption half past the left edge", [](LayoutCheck& t, auto&) { t.label(t.panel, "Refills left today", {20, 300}); },
         true},
        {"a line wider than the window, centred on it",
         [](LayoutCheck& t, auto&) { t.label(t.panel, "Refill your stamina to keep walking the boards today", {480, 300}, 48); },
         true},
        {"a name in a list window that runs past the window's right edge",
         [](LayoutCheck& t, auto&) {
             ClipLayer* strip = ClipLayer::layerWithClipWidthHeight(1100, 100);
             strip->setPosition({0, 300});
             t.panel->addChild(strip);
             // The strip is 1100 wide and would let the name through. It is the window's edge at
             // 960 that runs through the name's middle.
             t.label(strip, "Konstantinos", {960, 50});
         },
         true},
        {"a caption parked wholly past the left edge", [](LayoutCheck& t, auto&) { t.label(t.panel, "Refills", {-300, 300}); },
         false},
        {"a caption that ends on the edge", [](LayoutCheck& t, auto&) {
             engine::LabelTTF* caption = t.label(t.panel, "Refills", {0, 300});
             // With the anchor on the left the text begins exactly at x 0. Centred there, half of
             // it would lie outside.
             caption->setAnchorPoint({0, 0.5f});
         },
         false},
        {"a caption on a map the player scrolls",
         [](LayoutCheck& t, layout_check::Options& o) {
             engine::Layer* map = engine::Layer::create();
             t.panel->addChild(map);
             t.label(map, "Tower", {950, 300});
             // Part of a map may lie outside the window at any moment, because the player can move
             // it in.
             o.isScrolled = [map](const engine::Node& node) { return &node == map; };
         },
         false},
    };
    expectKind(*this, Kind::OutsideWindow, cases);
}

// The list spans x 100 to 500 and y 100 to 400 and scrolls up and down. A cut at the side can
// never be scrolled away, and one at the top only if the list is not at its start. A cut at the
// far end is an ordinary row half in view.
TEST_F(LayoutCheck, AListCutsWordsOnlyWhereScrollingBringsThemBack) {
    std::vector<KindCase> cases = {
        {"a name past the list's right edge", [](LayoutCheck& t, auto& o) { nameInList(t, o, {480, 300}, false); }, true},
        {"a name cut by the top of a list at its start", [](LayoutCheck& t, auto& o) { nameInList(t, o, {250, 400}, true); },
         true},
        {"a row half shown at the list's far end", [](LayoutCheck& t, auto& o) { nameInList(t, o, {250, 100}, true); }, false},
        {"a name cut by the top of a list the player scrolled", [](LayoutCheck& t, auto& o) { nameInList(t, o, {250, 400}, false); },
         false},
        {"a name set wholly beside the list, in a row it shows", [](LayoutCheck& t, auto& o) { nameInList(t, o, {700, 300}, true); },
         true},
        {"a row scrolled wholly above the list", [](LayoutCheck& t, auto& o) { nameInList(t, o, {250, 450}, false); }, false},
        {"a name inside the list", [](LayoutCheck& t, auto& o) { nameInList(t, o, {250, 300}, true); }, false},
        {"a name past the right edge of a clipped layer that is no list",
         [](LayoutCheck& t, auto& o) {
             nameInList(t, o, {480, 300}, false);
             // The same name as in the first case, but the layer is declared not to be a list, so
             // clipping its contents is taken as intended.
             o.isList = [](const engine::Node&) { return false; };
         },
         false},
    };
    expectKind(*this, Kind::TextCutByList, cases);
}

// Two tabs of one panel, 120 x 50 and `apart` between their middles, the second drawn `scale`
// times its size; each tapped.
void twoTabs(LayoutCheck& t, layout_check::Options& o, float apart, float scale) {
    engine::Sprite* first = t.picture(t.panel, {400, 500}, {120, 50});
    engine::Sprite* second = t.picture(t.panel, {400 + apart, 500}, {120, 50});
    // The scale works around the middle: at 1.25 the second tab is 150 wide and spans x 449 to
    // 599, 11 points over the first, which ends at 460.
    second->setScale(scale);
    o.tapTargets = [first, second] {
        // The touch rectangles stay 4 points apart whatever apart and scale say. The cases thus
        // differ in what is drawn alone, which is what this kind is about.
        return std::vector<layout_check::TapTarget>{{first, {340, 475, 120, 50}}, {second, {340 + 124, 475, 120, 50}}};
    };
}

TEST_F(LayoutCheck, PicturesToTapOfOnePanelDoNotLieOverEachOther) {
    std::vector<KindCase> cases = {
        {"the chosen tab drawn larger over the next", [](LayoutCheck& t, auto& o) { twoTabs(t, o, 124, 1.25f); }, true},
        {"two tabs side by side", [](LayoutCheck& t, auto& o) { twoTabs(t, o, 124, 1); }, false},
        {"two tabs that meet", [](LayoutCheck& t, auto& o) { twoTabs(t, o, 120, 1); }, false},
        {"a button on the card it belongs to, both tapped",
         [](LayoutCheck& t, layout_check::Options& o) {
             // The button spans x 400 to 500 and y 230 to 270, wholly within the card. One picture
             // inside another is a button on its card, not two neighbours colliding.
             tapEach(o, {t.picture(t.panel, {450, 250}, {100, 40}), t.picture(t.panel, {400, 300}, {300, 200})});
         },
         false},
        {"two tabs whose pictures meet only in their clear margins",
         [](LayoutCheck& t, layout_check::Options& o) {
             // Ten clear columns on either side leave 120 opaque ones in the middle of the 140.
             const auto margin = [](int x, int) { return static_cast<unsigned char>(x < 10 || x >= 130 ? 0 : 255); };
             // The rectangles overlap from x 452 to 470, but the opaque parts span 340 to 460 and
             // 462 to 582. At no point do two opaque pixels meet, so rectangles alone would give a
             // false alarm.
             tapEach(o, {texturedPicture(t.panel, {400, 500}, 140, 50, margin), texturedPicture(t.panel, {522, 500}, 140, 50, margin)});
         },
         false},
        {"two untapped pictures laid over each other (a badge on a plate)",
         [](LayoutCheck& t, auto&) {
             t.picture(t.panel, {400, 500}, {120, 50});
             // These two do overlap. Neither is listed as tapped, so they count as decoration laid
             // on purpose.
             t.picture(t.panel, {450, 520}, {40, 40});
         },
         false},
    };
    expectKind(*this, Kind::PicturesOverlap, cases);
}

// A caption of the panel at (480, 320) and a picture of `size` drawn under it, its middle `dy`
// points above the caption's middle.
engine::Sprite* lineUnderCaption(LayoutCheck& t, engine::Size size, float dy) {
    // Added before the caption, so the line lies under the words. A dy of 0 runs it through their
    // middle, and negative values move it down towards their lower edge and beyond.
    engine::Sprite* line = t.picture(t.panel, {480, 320 + dy}, size);
    t.label(t.panel, "Highest floor reached", {480, 320});
    return line;
}

// What counts as a line is thin in one direction, upright or level. A thicker band counts only
// when it is named a piece of a frame, because otherwise it may be a plate made for the words to
// sit on.
TEST_F(LayoutCheck, WordsDoNotRunAcrossALineOfTheirPanel) {
    std::vector<KindCase> cases = {
        {"a separator through the words' middle", [](LayoutCheck& t, auto&) { lineUnderCaption(t, {400, 2}, 0); }, true},
        {"a border running down through the words", [](LayoutCheck& t, auto&) { lineUnderCaption(t, {3, 200}, 0); }, true},
        {"a frame's edge band across the words",
         [](LayoutCheck& t, layout_check::Options& o) {
             const engine::Sprite* band = lineUnderCaption(t, {400, 16}, 0);
             // The band is 16 points high. The same band without this callback passes further
             // down, so this callback alone turns it into a fault.
             o.isFramePiece = [band](const engine::Sprite& s) { return &s == band; };
         },
         true},
        {"a one-point separator colour of the screen drawn over words of a layer it holds",
         [](LayoutCheck& t, auto&) {
             engine::Layer* words = engine::Layer::create();
             t.panel->addChild(words);
             t.label(words, "Highest floor reached", {480, 320});
             engine::LayerColor* line = engine::LayerColor::create({90, 70, 40, 255}, 400, 1);
             line->setPosition({280, 320});
             // The line joins the panel after the layer with the words, so it is drawn over them.
             // It also sits one level higher in the tree than the label, which must not keep the
             // two from being compared.
             t.panel->addChild(line);
         },
         true},
        {"a separator of the screen under a box opened over it, the box's words on the box",
         [](LayoutCheck& t, auto&) {
             t.picture(t.panel, {480, 320}, {400, 2});
             engine::Layer* box = engine::Layer::create();
             t.panel->addChild(box);
             // The box hides the separator under the words, although its line crosses the same
             // place. Only lines the player sees near the words matter.
             t.picture(box, {480, 320}, {500, 200});
             t.label(box, "Highest floor reached", {480, 320});
         },
         false},
        {"a separator below the words", [](LayoutCheck& t, auto&) { lineUnderCaption(t, {400, 2}, -16); }, false},
        {"a separator grazing the words' bottom", [](LayoutCheck& t, auto&) { lineUnderCaption(t, {400, 2}, -9); }, false},
        {"a plate under the words", [](LayoutCheck& t, auto&) { lineUnderCaption(t, {400, 40}, 0); }, false},
        {"a band of 16 that is no piece of a frame (a strip the words sit on)",
         [](LayoutCheck& t, auto&) { lineUnderCaption(t, {400, 16}, 0); }, false},
        {"a separator that ends before the words", [](LayoutCheck& t, auto&) {
             // The separator ends at x 300, left of where the words begin, so sharing their height
             // is harmless.
             t.picture(t.panel, {200, 320}, {200, 2});
             t.label(t.panel, "Highest floor reached", {480, 320});
         },
         false},
        {"a caption on its own thin strip", [](LayoutCheck& t, auto&) {
             engine::Sprite* strip = t.picture(t.panel, {480, 320}, {400, 6});
             // The label is a child of the strip, so the 6-point strip is its holder and not a
             // line that happens to cross it.
             t.label(strip, "Highest", {200, 3}, 12);
         },
         false},
    };
    expectKind(*this, Kind::WordsOnLine, cases);
}

// Two slices of one plate's texture (60 x 40, alpha `alpha` everywhere), side by side, the
// second `overlap` points over the first, both drawn at `opacity`; the first holds the second
// when `held`, as a banner holds its middle slices.
void plateSlices(LayoutCheck& t, unsigned char alpha, float overlap, unsigned char opacity = 255, bool held = false) {
    const auto flat = [alpha](int, int) { return alpha; };
    engine::Sprite* left = texturedPicture(t.panel, {300, 300}, 60, 40, flat);
    // Reuses the first slice's texture object, since sharing a texture is what marks two pictures
    // as pieces of one plate.
    engine::Sprite* right = engine::Sprite::createWithTexture(left->getTexture());
    if (held) {
        // In the first slice's own coordinates its right edge is at x 60, so a middle of 90 -
        // overlap starts the second slice at 60 - overlap.
        right->setPosition({90 - overlap, 20});
        left->addChild(right);
    } else {
        // The same arrangement in the panel's coordinates: the first slice ends at x 330 and the
        // second starts at 330 - overlap.
        right->setPosition({360 - overlap, 300});
        t.panel->addChild(right);
    }
    left->setOpacity(opacity);
    right->setOpacity(opacity);
}

TEST_F(LayoutCheck, PiecesOfAPlateDoNotDrawADarkerSeam) {
    std::vector<KindCase> cases = {
        {"see-through slices overlapping by two points", [](LayoutCheck& t, auto&) { plateSlices(t, 150, 2); }, true},
        {"opaque slices of a plate drawn at 70 %, overlapping by one point",
         [](LayoutCheck& t, auto&) { plateSlices(t, 255, 1, 178); }, true},
        {"a slice held by the plate's first slice, overlapping it", [](LayoutCheck& t, auto&) { plateSlices(t, 150, 2, 255, true); },
         true},
        {"opaque slices overlapping", [](LayoutCheck& t, auto&) { plateSlices(t, 255, 2); }, false},
        {"see-through slices that abut", [](LayoutCheck& t, auto&) { plateSlices(t, 150, 0); }, false},
        {"a see-through picture of the same texture laid half over the other",
         [](LayoutCheck& t, auto&) { plateSlices(t, 150, 30); }, false},
        {"see-through slices of two textures (a badge on a plate)",
         [](LayoutCheck& t, auto&) {
             const auto flat = [](int, int) { return static_cast<unsigned char>(150); };
             // A second call makes a second texture, so these two overlap by the same 2 points as
             // the first case and still are not pieces of one plate.
             texturedPicture(t.panel, {300, 300}, 60, 40, flat);
             texturedPicture(t.panel, {358, 300}, 60, 40, flat);
         },
         false},
    };
    expectKind(*this, Kind::Seam, cases);
}

TEST_F(LayoutCheck, WithTheStagesPixelsASeamIsOneTheyShow) {
    // The slices overlap in x 328-330: the surface's columns 328 and 329 are drawn by both.
    const struct {
        const char* shows;
        int seamColour;  // of the two columns, -1 for the ground's
        bool fault;
    } cases[] = {
        {"the shared columns darker than the plate beside them", 60, true},
        {"the shared columns lighter than the plate beside them", 250, true},
        {"the shared columns as the plate beside them (a band that holds no pixel's middle)", -1, false},
    };
    for (const auto& c : cases) {
        panel->removeAllChildren();
        // All cases build the same slices, which are a fault without pixels. What differs is only
        // the picture handed over.
        plateSlices(*this, 150, 2);
        // Drawn at the window's full size, so one pixel is one point and a strip of two columns
        // can be painted exactly.
        const engine::RefPtr<engine::Image> drawn = stageOfColour(150, 130, 90, 960, 640);
        // The slices span y 280 to 320, which counted from the top is rows 320 to 359. A
        // seamColour of -1 fails the loop's condition at once and leaves the ground untouched.
        for (int y = 320; y < 360 && c.seamColour >= 0; ++y) {
            for (int x = 328; x < 330; ++x) std::fill_n(drawn->getData() + (std::size_t(y) * 960 + x) * 3, 3, c.seamColour);
        }
        layout_check::Options options;
        // The same picture serves with and without labels, since the scene has no label that could
        // make the two differ.
        options.drawn = drawn.get();
        options.backdrop = drawn.get();
        const std::vector<Kind> found = kinds(options);
        EXPECT_EQ(std::count(found.begin(), found.end(), Kind::Seam), c.fault ? 1 : 0) << c.shows;
    }
}

// A popup whose frame is one 100 x 80 picture drawn at 4 times its size, its outer 8 pixels at
// alpha `band`, its middle at `middle`, its corners' 4 x 4 pixels clear.
void popupFrame(LayoutCheck& t, layout_check::Options& o, unsigned char band, unsigned char middle) {
    engine::Sprite* frame = texturedPicture(t.panel, {480, 320}, 100, 80, [band, middle](int x, int y) {
        // The distance to the nearer edge on each axis lets one test serve both sides: column 97
        // is 99 - 97 = 2 from the right, just as column 2 is from the left.
        const int fromEdgeX = std::min(x, 99 - x), fromEdgeY = std::min(y, 79 - y);
        // Both distances must be small, which picks out the four corners only. The cast gives this
        // return the same type as the one below, as a lambda with a deduced return type requires.
        if (fromEdgeX < 4 && fromEdgeY < 4) return static_cast<unsigned char>(0);
        return fromEdgeX < 8 || fromEdgeY < 8 ? band : middle;
    });
    // Four times 100 x 80 gives 400 x 320 points, x 280 to 680 and y 160 to 480, with a band 32
    // points wide.
    frame->setScale(4);
    engine::Node* popup = t.panel;
    o.isPopup = [popup](const engine::Node& node) { return &node == popup; };
}

TEST_F(LayoutCheck, APopupsFrameBandHidesTheScreenBehind) {
    std::vector<KindCase> cases = {
        {"a frame whose band lets the screen through", [](LayoutCheck& t, auto& o) { popupFrame(t, o, 150, 255); }, true},
        {"a frame built of pieces whose top edge lets the screen through",
         [](LayoutCheck& t, layout_check::Options& o) {
             const auto solid = [](int, int) { return static_cast<unsigned char>(255); };
             // Four pieces make a frame of the same outline as the slices' edges meet: the top
             // spans y 470 to 490 and the sides y 170 to 470. Only the top has an alpha of 120, so
             // one weak side is enough for a fault.
             std::vector<const engine::Sprite*> pieces = {
                 texturedPicture(t.panel, {480, 480}, 400, 20, [](int, int) { return static_cast<unsigned char>(120); }),
                 texturedPicture(t.panel, {480, 160}, 400, 20, solid),
                 texturedPicture(t.panel, {290, 320}, 20, 300, solid), texturedPicture(t.panel, {670, 320}, 20, 300, solid)};
             o.isFramePiece = [pieces](const engine::Sprite& s) { return std::find(pieces.begin(), pieces.end(), &s) != pieces.end(); };
         },
         true},
        {"an opaque band round a see-through middle", [](LayoutCheck& t, auto& o) { popupFrame(t, o, 255, 0); }, false},
        {"an opaque frame with clear rounded corners", [](LayoutCheck& t, auto& o) { popupFrame(t, o, 255, 255); }, false},
        {"a see-through band under an opaque rim of the popup's",
         [](LayoutCheck& t, layout_check::Options& o) {
             popupFrame(t, o, 150, 255);
             engine::Sprite* rim = t.picture(t.panel, {480, 320}, {400, 320});
             // The rim has the frame's full size and is moved below it by the order -1. Behind the
             // see-through band the player now sees the popup's own picture and not the screen.
             t.panel->reorderChild(rim, -1);
         },
         false},
        {"a see-through box that is no popup", [](LayoutCheck& t, auto& o) {
             popupFrame(t, o, 150, 255);
             // The frame is the one from the first case. Once nothing is declared a popup, its
             // thin band breaks no rule.
             o.isPopup = nullptr;
         },
         false},
    };
    expectKind(*this, Kind::FrameSeeThrough, cases);
}

}  // namespace
