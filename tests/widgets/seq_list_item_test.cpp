// The JSON-described row cell: elements that adjoin, sprite slots, registered sprites and their
// tap targets (which follow a re-registered name), and the fixed column layout.
#include "tests/widgets/widget_test_support.h"

#include "engine/scene/label_ttf.h"
#include "src/core/json/reader.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/seq_list_item.h"
#include "src/widgets/widget_parts.h"

namespace {

// Counts into variables of the test through references, so a deletion can still be read once the
// handler is gone. Those variables must outlive the cell that holds the handler.
struct CountingHandler : IPromptHandler {
    CountingHandler(int& runs, int& deletions) : runs(runs), deletions(deletions) {}
    ~CountingHandler() override { ++deletions; }
    int execute(void* /*sender*/) override {
        ++runs;
        return 1;  // ignored by the cell
    }
    int& runs;
    int& deletions;
};

json::Object row(const char* text) {
    json::Object description;
    json::Reader::read(description, text);
    return description;
}

constexpr char kThreeTexts[] = R"({"SeqList": ["a", "b", "c"],
    "a": {"text": "One", "fontSize": 20, "anchorPoint": [0, 0]},
    "b": {"text": "Two words", "fontSize": 20, "anchorPoint": [0, 0]},
    "c": {"text": "Three", "fontSize": 20, "anchorPoint": [0, 0]}})";

class SeqListItemTest : public widget_test::WidgetTest {
protected:
    // Returns the cell before it enters the screen, so that a test can set texts and register
    // sprites first; enter() then adds it and steps once.
    RQSeqListItem* make(const char* text, bool fixed = false) {
        auto* cell = new RQSeqListItem(row(text), fixed);
        return cell;
    }
    void enter(RQSeqListItem* cell) {
        screen->addChild(cell);
        harness->step();
    }
    // Elements are tagged 101 + i in the order of SeqList. Tag 100 belongs to the start sprite.
    static engine::Node* element(RQSeqListItem* cell, int i) { return cell->getContentLayer()->getChildByTag(101 + i); }
    // A 40 x 40 px tap target with its lower-left corner at x (pixels, in the content layer's space).
    static engine::Sprite* target(float x) {
        engine::Sprite* sprite = widgets::solidSprite({0, 0, 40, 40}, {255, 0, 0});
        sprite->setPositionInPixels({x, 0});
        return sprite;
    }
    // Calls the cell's touch handler directly instead of sending a touch through the harness. The
    // handler expects a point in the space of the cell's parent, so the cell must have entered the
    // screen first.
    void tapAt(RQSeqListItem* cell, engine::Node* node) {
        const engine::Point world = centreOf(node);
        cell->touchEndedCallBack(cell->getParent()->convertToNodeSpace(world));
    }
    int runs = 0, deletions = 0;
};

TEST_F(SeqListItemTest, TextElementsAdjoinInOrderWithTheirTags) {
    RQSeqListItem* cell = make(kThreeTexts);
    cell->setText("b", "Second");
    // A text for a name missing from SeqList must add no element: the count below stays at 3.
    cell->setText("zzz", "never shown");
    enter(cell);
    ASSERT_EQ(cell->getElementCount(), 3u);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        auto* label = dynamic_cast<engine::LabelTTF*>(element(cell, i));
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->getZOrder(), 26);
        EXPECT_EQ(cell->getSprite(i), label);
        shown.push_back(label->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"One", "Second", "Three"}));
    // With the anchors at [0, 0] a position is a left edge, so each element must start exactly
    // where the one before it ends.
    for (int i = 1; i < 3; ++i) {
        engine::Node* before = element(cell, i - 1);
        EXPECT_FLOAT_EQ(element(cell, i)->getPositionInPixels().x,
                        before->getPositionInPixels().x + before->getContentSizeInPixels().width);
    }
    // An index past either end gives null.
    EXPECT_EQ(cell->getSprite(3), nullptr);
    EXPECT_EQ(cell->getSprite(-1), nullptr);
}

TEST_F(SeqListItemTest, ANameWithoutDescriptionIsAnEmptySlotOfNoWidth) {
    RQSeqListItem* cell = make(R"({"SeqList": ["a", "slot", "c"],
        "a": {"text": "One", "fontSize": 20, "anchorPoint": [0, 0]},
        "c": {"text": "Three", "fontSize": 20, "anchorPoint": [0, 0]}})");
    enter(cell);
    // The slot still has a node and uses up tag 102, so the third name keeps tag 103, yet it
    // starts right at the end of the first.
    engine::Node* slot = element(cell, 1);
    ASSERT_NE(slot, nullptr);
    EXPECT_FLOAT_EQ(slot->getContentSizeInPixels().width, 0);
    const engine::Node* first = element(cell, 0);
    EXPECT_FLOAT_EQ(element(cell, 2)->getPositionInPixels().x,
                    first->getPositionInPixels().x + first->getContentSizeInPixels().width);
}

TEST_F(SeqListItemTest, RegisteringANameTwiceShowsTheSecondAndReleasesTheFirst) {
    RQSeqListItem* cell = make(R"({"SeqList": ["icon"]})");
    // The test's own references keep both sprites alive, so the first can still be asked for its
    // count after the cell has let go of it.
    engine::RefPtr<engine::Sprite> first(target(0));
    engine::RefPtr<engine::Sprite> second(target(0));
    cell->addSprite("icon", first.get());
    // Taken after the first registration, so the check needs only the difference and not the
    // absolute count, which includes the test's own reference.
    const unsigned heldOnce = first->retainCount();
    cell->addSprite("icon", second.get());
    EXPECT_EQ(first->retainCount(), heldOnce - 1);
    enter(cell);
    EXPECT_EQ(element(cell, 0), second.get());
}

TEST_F(SeqListItemTest, TheFirstRegisteredOfOverlappingTargetsTakesTheTap) {
    RQSeqListItem* cell = make(R"({"SeqList": ["x", "y"]})");
    int otherRuns = 0, otherDeletions = 0;
    engine::Sprite* a = target(0);
    engine::Sprite* b = target(0);
    cell->addSprite("x", a, new CountingHandler(runs, deletions));
    cell->addSprite("y", b, new CountingHandler(otherRuns, otherDeletions));
    enter(cell);
    // Both targets were created at x 0, so this point could belong to either; the order of the
    // addSprite calls decides.
    tapAt(cell, a);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(otherRuns, 0);
    cell->touchEndedCallBack({-500, -500});
    EXPECT_EQ(runs, 1) << "a tap beside every target does nothing";
    // The second handler counts into locals of this test, so the cell has to be destroyed before
    // they go out of scope.
    cell->removeFromParent();
    harness->step();
    EXPECT_EQ(deletions + otherDeletions, 2) << "the cell owns its handlers";
}

TEST_F(SeqListItemTest, AReRegisteredNameMovesItsTapTargetToTheNewSprite) {
    RQSeqListItem* cell = make(R"({"SeqList": ["button", "spacer"], "spacer": {"text": "x", "fontSize": 20}})");
    cell->addSprite("button", target(0), new CountingHandler(runs, deletions));
    engine::RefPtr<engine::Sprite> replacement(target(300));
    // Registered without a handler, so the run counted below can only come from the handler given
    // with the first sprite.
    cell->addSprite("button", replacement.get());
    enter(cell);
    EXPECT_EQ(cell->registeredSprite("button"), replacement.get());
    tapAt(cell, replacement.get());
    EXPECT_EQ(runs, 1);
}

TEST_F(SeqListItemTest, NoSeqListGivesOnlyTheStartSprite) {
    // The description of "a" alone shows nothing: an element appears only when SeqList names it.
    RQSeqListItem* cell = make(R"({"a": {"text": "lost"}})");
    enter(cell);
    EXPECT_EQ(cell->getElementCount(), 0u);
    ASSERT_EQ(cell->getContentLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(cell->getContentLayer()->getChildren()[0]->getTag(), 100);
}

TEST_F(SeqListItemTest, TheFixedLayoutPlacesWhatThereIsOfTheFirstNine) {
    // Only three of the nine columns have an element here, and the layout must cope with the
    // missing six.
    RQSeqListItem* cell = make(kThreeTexts, true);
    cell->setContentPos({-300, -40});
    enter(cell);
    EXPECT_EQ(element(cell, 0)->getPositionInPixels(), (engine::Point{45, 10}));
    // The fixed layout replaces the anchor from the JSON, [0, 0], with one that centres the first
    // element on its column.
    EXPECT_EQ(element(cell, 0)->getAnchorPoint(), (engine::Point{0.5f, 0}));
    // Columns stand at set positions, here 95 and 135, whatever the width of the text before them.
    EXPECT_EQ(element(cell, 1)->getPositionInPixels(), (engine::Point{95, 0}));
    EXPECT_EQ(element(cell, 2)->getPositionInPixels(), (engine::Point{135, 0}));
    EXPECT_EQ(cell->getContentLayer()->getPositionInPixels(), (engine::Point{-300, -40}));
}

}  // namespace
