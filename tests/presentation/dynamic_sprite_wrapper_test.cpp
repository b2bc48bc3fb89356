// JSON display nodes: placement beside the reference node, the two modes, labels with their
// fonts and colours, sprites, replacement under the same tag and the parameter files.

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/links/links.h"
#include "src/core/json/reader.h"
#include "src/presentation/dynamic_sprite_wrapper.h"
#include "src/link_whole_game.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

json::Object parse(const std::string& text) {
    json::Object object;
    json::Reader::read(object, text);
    return object;
}

// Builds stage, holder and root, one inside the other. A description without a tag path refers to
// root and puts its node in holder, beside root; with a path it refers to a node below root and
// the new node becomes that node's sibling. The tests therefore look for results in holder or in
// root.
class DisplayNodes : public rqtest::PresentationTest {
protected:
    DisplayNodes() {
        holder = engine::Layer::createUnsized();
        stage()->addChild(holder);
        root = engine::Layer::createUnsized();
        holder->addChild(root);
        // Away from the origin, so a position taken over from root can be told from a default one.
        root->setPositionInPixels({100, 50});
    }
    std::unique_ptr<DynamicSpriteWrapper> wrap(const std::string& description) {
        return std::make_unique<DynamicSpriteWrapper>(parse(description), root, nullptr);
    }
    engine::LabelTTF* labelIn(engine::Node* parent, int tag) { return dynamic_cast<engine::LabelTTF*>(parent->getChildByTag(tag)); }

    engine::Layer* holder = nullptr;
    engine::Layer* root = nullptr;
};

TEST_F(DisplayNodes, APlainLabelStandsWhereTheRootStands) {
    auto wrapper = wrap(R"({"fontSize": 20})");
    wrapper->setText("Rank");
    engine::LabelTTF* label = labelIn(holder, 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Rank");
    EXPECT_EQ(label->getPositionInPixels(), engine::Point(100, 50));
    EXPECT_EQ(label->getAnchorPoint(), engine::Point(0, 0));
    EXPECT_EQ(label->getZOrder(), 0);
    EXPECT_EQ(label->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextAlignment::Left);
    // Reading changed the description: the absent members now hold their defaults.
    EXPECT_TRUE(wrapper->getDescription().contains("tag"));
    EXPECT_TRUE(wrapper->getDescription().contains("anchorPoint"));

    wrapper->setText("Again");
    EXPECT_EQ(holder->getChildrenCount(), 2u);  // the root and one label
    EXPECT_EQ(labelIn(holder, 0)->getString(), "Again");
}

TEST_F(DisplayNodes, ReplaceHidesTheReferenceAndAdjoinStandsAtItsRightEdge) {
    engine::Sprite* cell = engine::Sprite::create();
    cell->setTextureRect({0, 0, 120, 30});
    cell->setAnchorPoint({0.25f, 1});
    root->addChild(cell, 0, 4);
    cell->setPositionInPixels({40, 10});

    // In replace mode the new node takes the cell's anchor, and the [0, 0] given here is
    // overridden. The pos is an offset from the cell: 40 + 1 = 41 and 10 + 2 = 12.
    auto replace = wrap(R"({"tagArray": [4], "tag": 8, "z": 2, "mode": "replace", "anchorPoint": [0, 0], "pos": [1, 2]})");
    replace->setText("over");
    engine::LabelTTF* over = labelIn(root, 8);
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(cell->isVisible());
    EXPECT_EQ(over->getAnchorPoint(), engine::Point(0.25f, 1));
    EXPECT_EQ(over->getPositionInPixels(), engine::Point(41, 12));
    EXPECT_EQ(over->getZOrder(), 2);

    auto adjoin = wrap(R"({"tagArray": [4], "tag": 9, "mode": "adjoin", "pos": [5, 0]})");
    adjoin->setText("beside");
    ASSERT_NE(labelIn(root, 9), nullptr);
    // The cell's whole width is added to its position, with its anchor of 0.25 not counted: 40 +
    // 120 + 5 = 165.
    EXPECT_FLOAT_EQ(labelIn(root, 9)->getPositionInPixels().x, 165);
    EXPECT_EQ(adjoin->getTargetSprite(), labelIn(root, 9));
}

TEST_F(DisplayNodes, FontsColoursAndWrapping) {
    auto title = wrap(R"({"fontName": "title", "fontSize": 18, "fontSystemColor": 8, "fontColor": [255, 0, 0], "tag": 1})");
    title->setText("Hall");
    ASSERT_NE(labelIn(holder, 1), nullptr);
    // The title font adds a space at the end of the text; the btn font below does not.
    EXPECT_EQ(labelIn(holder, 1)->getString(), "Hall ");
    EXPECT_EQ(labelIn(holder, 1)->getFontName(), "Georgia-BoldItalic");
    EXPECT_EQ(labelIn(holder, 1)->getColor(), (engine::Color3B{255, 255, 255}));  // the system colour wins

    auto button = wrap(R"({"fontName": "btn", "fontSize": 18, "fontColor": [300, 20.9, -1], "alignment": "center", "tag": 2})");
    button->setText("Go");
    EXPECT_EQ(labelIn(holder, 2)->getString(), "Go");
    EXPECT_EQ(labelIn(holder, 2)->getFontName(), "Helvetica-Bold");
    // Each part is cut to a whole number and then to its low 8 bits: 300 gives 300 - 256 = 44,
    // 20.9 gives 20 and -1 gives 255.
    EXPECT_EQ(labelIn(holder, 2)->getColor(), (engine::Color3B{44, 20, 255}));
    EXPECT_EQ(labelIn(holder, 2)->getHorizontalAlignment(), engine::TextAlignment::Center);

    // A system colour outside 1..18 counts as not given.
    auto outside = wrap(R"({"fontSize": 18, "fontSystemColor": 19, "fontColor": [0, 0, 255], "tag": 3})");
    outside->setText("x");
    EXPECT_EQ(labelIn(holder, 3)->getColor(), (engine::Color3B{0, 0, 255}));
    // Zero is also outside the range, and with no fontColor either the label falls back to black.
    auto zero = wrap(R"({"fontSize": 18, "fontSystemColor": 0, "tag": 4})");
    zero->setText("x");
    EXPECT_EQ(labelIn(holder, 4)->getColor(), (engine::Color3B{0, 0, 0}));

    // The dimensions are given as height, then width: 200 is the width checked below, and the text
    // must wrap to fit it.
    auto wrapped = wrap(R"({"fontSize": 16, "dimensions": [30, 200], "tag": 5})");
    wrapped->setText("a text long enough to need more than one line in a box two hundred wide");
    engine::LabelTTF* box = labelIn(holder, 5);
    EXPECT_FLOAT_EQ(box->getDimensions().width, 200);
    EXPECT_GT(box->getLineCount(), 1u);
    EXPECT_FLOAT_EQ(box->getContentSize().width, 200);
}

TEST_F(DisplayNodes, TextsComeFromTheDescriptionOrAWordList) {
    // setText without an argument takes the text member; setWord looks the word up in the named
    // list, where title stands for Arena.
    auto fromText = wrap(R"({"fontSize": 12, "text": "Fixed", "tag": 1})");
    fromText->setText();
    EXPECT_EQ(labelIn(holder, 1)->getString(), "Fixed");
    auto fromWord = wrap(R"({"fontSize": 12, "wordFile": "displayWord.plist", "word": "title", "tag": 2})");
    fromWord->setWord();
    EXPECT_EQ(labelIn(holder, 2)->getString(), "Arena");

    auto empty = wrap(R"({"fontSize": 12, "tag": 3})");
    // hasText only asks whether the member is there, so it must be called before setText, which
    // writes the default into the description.
    EXPECT_FALSE(empty->hasText());
    empty->setText();
    EXPECT_TRUE(empty->hasText());  // reading stored the default text
}

TEST_F(DisplayNodes, SpritesFromFilesImagesAndCallers) {
    // The links are program-wide state: set here for the sprites made by name, and cleared at the
    // end so that later tests do not run with them.
    linkWholeGame();
    rqtest::LogCapture log;
    auto wrapper = wrap(R"({"tag": 6, "anchorPoint": [0.5, 0.5]})");
    wrapper->setSprite("deco.sprite", "plain");
    EXPECT_TRUE(log.contains("spriteName = plain"));
    auto* fromFile = dynamic_cast<engine::Sprite*>(holder->getChildByTag(6));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getAnchorPoint(), engine::Point(0.5f, 0.5f));

    // A sprite that cannot be made leaves the tag empty; the earlier node is gone all the same.
    wrapper->setSprite("deco.sprite", "nothing");
    EXPECT_EQ(holder->getChildByTag(6), nullptr);
    wrapper->setImageByName("images/hit.png");
    ASSERT_NE(holder->getChildByTag(6), nullptr);
    wrapper->setImageByName("images/missing.png");
    EXPECT_EQ(holder->getChildByTag(6), nullptr);

    engine::Sprite* given = engine::Sprite::create();
    given->setPositionInPixels({7, 3});
    wrapper->setSprite(given);
    EXPECT_EQ(holder->getChildByTag(6), given);
    // A sprite handed in keeps its own position as an offset from root: 100 + 7 = 107 and 50 + 3 =
    // 53.
    EXPECT_EQ(given->getPositionInPixels(), engine::Point(107, 53));
    clearLinks();
}

TEST_F(DisplayNodes, APathThatLeadsNowhereMakesNothing) {
    engine::Node* first = engine::Node::create();
    root->addChild(first, 0, 1);
    first->setPositionInPixels({10, 20});
    // Tag 1 exists and tag 2 below it does not, so the path breaks off at its second step.
    auto wrapper = wrap(R"({"tagArray": [1, 2], "fontSize": 12})");
    EXPECT_EQ(wrapper->getRelNode(), nullptr);
    EXPECT_EQ(wrapper->getTargetSprite(), nullptr);
    // The position stops at the last node found, tag 1. With false it is that node's own position;
    // with true the root's is added: 100 + 10 = 110 and 50 + 20 = 70.
    EXPECT_EQ(wrapper->getRelNodePositionByTag(false), engine::Point(10, 20));
    EXPECT_EQ(wrapper->getRelNodePositionByTag(true), engine::Point(110, 70));
    wrapper->setText("lost");
    wrapper->setSprite(engine::Sprite::create());
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildrenCount(), 1u);

    // The root of a tree that is not in a parent has no siblings to be placed among.
    engine::Layer* loose = engine::Layer::createUnsized();
    // An empty description refers to loose itself, so the new node would have to go into a parent
    // that loose does not have.
    DynamicSpriteWrapper orphan(parse("{}"), loose, nullptr);
    orphan.setText("nowhere");
    EXPECT_EQ(loose->getChildrenCount(), 0u);
}

TEST_F(DisplayNodes, TheDescriptionCanBeEditedAndComesFromNamedMembers) {
    json::Object descriptions = parse(R"({"title": {"tag": 5}, "odd": 3})");
    // createWrapper hands over a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<DynamicSpriteWrapper> title(DynamicSpriteWrapper::createWrapper(descriptions, "title", root, nullptr));
    EXPECT_EQ(title->getName(), "title");
    EXPECT_EQ(title->getTargetTag(), 5);
    std::unique_ptr<DynamicSpriteWrapper> missing(DynamicSpriteWrapper::createWrapper(descriptions, "rank", root, nullptr));
    EXPECT_TRUE(missing->getDescription().empty());
    EXPECT_TRUE(descriptions["rank"].is<json::Object>());  // the descriptions gained the name
    std::unique_ptr<DynamicSpriteWrapper> odd(DynamicSpriteWrapper::createWrapper(descriptions, "odd", root, nullptr));
    EXPECT_TRUE(odd->getDescription().empty());

    EXPECT_EQ(missing->getTargetSpriteTag(), 0);
    missing->setTargetTag(44);
    EXPECT_EQ(missing->getTargetSpriteTag(), 44);
    missing->setRelNodeTagArray(parse(R"({"p": [1, 2, 3]})")["p"].as<json::Array>());
    // The vector writes over the elements from the front and does not shorten the array, so [1, 2,
    // 3] with 7 and 8 becomes [7, 8, 3].
    missing->setRelNodeTagArray(std::vector<int>{7, 8});
    EXPECT_EQ(missing->getDescription()["tagArray"], parse(R"({"p": [7, 8, 3]})")["p"]);
    missing->setParamItem("mode", "adjoin");
    EXPECT_EQ(missing->getDescription()["mode"].as<json::String>().value(), "adjoin");
    missing->printParamsForDebug();
}

TEST_F(DisplayNodes, ParameterFilesGiveOneMember) {
    // Earlier content, to tell the two outcomes apart: a failed call returns 0 and leaves it
    // alone, a successful one returns 1 and replaces all of it.
    json::Object result = parse(R"({"kept": 1})");
    EXPECT_EQ(getParamFromFile("UI/two_values.json", "a", result), 0);  // a further token
    EXPECT_TRUE(result.contains("kept"));
    EXPECT_EQ(getParamFromFile("UI/missing.json", "a", result), 0);
    EXPECT_TRUE(result.contains("kept"));

    ASSERT_EQ(getParamFromFile("UI/display_metaData.json", "a", result), 1);
    EXPECT_DOUBLE_EQ(result["z"].as<json::Number>().value(), 3);
    // A return of 1 tells that the file was read, not that the member held anything: the result
    // may be empty.
    ASSERT_EQ(getParamFromFile("UI/display_metaData.json", "none", result), 1);
    EXPECT_TRUE(result.empty());
    ASSERT_EQ(getParamFromFile("UI/display_metaData.json", "b", result), 1);
    EXPECT_TRUE(result.empty());

    std::unique_ptr<DynamicSpriteWrapper> fromFile(
        DynamicSpriteWrapper::getDynamicSpriteWrapperFromFile("UI/display_metaData.json", "a", root, nullptr));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getName(), "a");
    EXPECT_EQ(fromFile->getTargetTag(), 12);
    // A file that cannot be read gives no wrapper at all, whereas a missing name in createWrapper
    // gives one with an empty description.
    EXPECT_EQ(DynamicSpriteWrapper::getDynamicSpriteWrapperFromFile("UI/missing.json", "a", root, nullptr), nullptr);
}

}  // namespace
