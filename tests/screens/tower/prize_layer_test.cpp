// The reward popup: what each tutorial reward step shows and pays, what a reward list shows, the
// fireworks, and that every touch stays with the popup.
#include "src/screens/tower/prize_layer.h"

#include <array>
#include <vector>

#include "engine/scene/sprite.h"
#include "src/model/equipment.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/tower/tutorial_test_support.h"

namespace tutorial_test {
namespace {

// Opens the reward popup on a test screen, presses its confirm button and compares gold, diamonds,
// items and the bag before and after. show() hooks a counter to the popup's end and puts it on the
// stage, pressConfirm() taps the button, and saved() reads back what reached the account's file.
// Cases looped within one test share the hero and the account, so payments pile up and are checked
// as differences, with ended set back to 0 before each tutorial step.
class PrizeLayerTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        hero = makeHero(20);
    }

    // The end callback is hooked before the popup joins the stage. The zero-length frame lets it
    // settle without using up time, which the firework test relies on to stand at exactly 0.5 s.
    // EXPECT_NE does not stop the test, hence the separate null return.
    PrizeLayer* show(PrizeLayer* popup) {
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->setEndCallBack(nullptr, [this] { ++ended; });
        screen->addChild(popup, 10000);
        harness->step(0);
        return popup;
    }
    void pressConfirm(PrizeLayer* popup) {
        // The first touch rectangle is taken as the confirm button, so the popup must have one. It
        // is copied before the tap, because confirming takes the popup off the stage.
        const engine::Rect button = popup->getTouchRects().front().rect;
        harness->tap({button.getMidX(), button.getMidY()});
        harness->advance(0.2f);
    }
    // The left panel half (z 200) holds the title, the two rules, the button and the tiles.
    static engine::Node* leftHalf(PrizeLayer* popup) {
        for (engine::Node* child : popup->getChildren())
            if (child->getZOrder() == 200) return child;
        return nullptr;
    }
    static bool hasRuleAt(engine::Node* half, float y) {
        // Positions are compared exactly. That works because the expected heights are whole
        // numbers, which a float holds without rounding.
        for (engine::Node* child : half->getChildren())
            if (child->getPositionInPixels().y == y) return true;
        return false;
    }
    // Returns a copy indexed by item id, so a snapshot taken before a payment does not change with
    // it.
    std::array<int, 7> items() const {
        std::array<int, 7> counts{};
        for (int id = 0; id < 7; ++id) counts[static_cast<std::size_t>(id)] = hero->getItemNum(id);
        return counts;
    }
    // What was saved, read back from the account's file.
    static int saved(const char* key) {
        // Dropping the shared instance makes the next call build a new one. Without this, a value
        // set in memory but never written could pass as saved.
        RQUserDefault::purgeSharedUserDefault();
        return RQUserDefault::sharedUserDefault()->getIntegerForKey(key);
    }

    RQHero* hero = nullptr;
    int ended = 0;
};

// The amounts are gains from this one step, not totals. For halfNodes, step 7 pays five kinds of
// item: 4 fixed nodes + 5 tiles = 9.
struct StepCase {
    int step;
    int gold;
    int diamonds;
    // Indexed by item id: step 2 gives 3 of item 0, 5 of item 4 and 10 of item 5.
    std::array<int, 7> items;
    int pieces;      // equipment added to the bag
    int halfNodes;   // 4 fixed nodes, one per tile (three for a tile built in place)
    // Chooses the expected heights of the two rules: 108 and 368 when tall, otherwise 161 and 347.
    bool tall;
};

TEST_F(PrizeLayerTest, EachTutorialStepShowsItsTilesPaysItsRewardAndSavesTheNextStep) {
    const StepCase cases[] = {
        {0, 0, 0, {}, 0, 7, false},
        {1, 100, 0, {}, 0, 10, false},  // the experience shown is the main map's to add
        {2, 300, 0, {3, 0, 0, 0, 5, 10, 0}, 0, 19, true},
        {3, 1000, 0, {5, 0, 0, 0, 0, 10, 0}, 0, 7, true},
        {4, 0, 20, {}, 0, 5, false},
        {5, 0, 0, {0, 6, 0, 1, 0, 0, 0}, 1, 7, true},
        {6, 0, 0, {}, 1, 5, false},
        {7, 0, 0, {0, 20, 30, 30, 10, 10, 0}, 0, 9, true},
        {8, 500, 0, {}, 0, 5, false},
        {9, 0, 0, {0, 0, 0, 10, 0, 0, 3}, 0, 6, false},
        {12, 0, 0, {}, 0, 4, false},  // past the table: nothing shown or paid
    };
    for (const StepCase& c : cases) {
        ended = 0;
        const int gold = data()->getGoldNum();
        const int diamonds = data()->getDiaNum();
        const std::array<int, 7> before = items();
        const std::size_t bag = hero->getStorage().size();

        // Cleared before the popup is made, so a true value at the end of the pass comes from this
        // step and not an earlier one.
        hero->isChanged = false;
        PrizeLayer* popup = show(PrizeLayer::makePrizeLayer(c.step));
        ASSERT_NE(popup, nullptr);
        // Confirming removes the popup from its parent, which could free it. This reference keeps
        // it alive for the getParent() check.
        engine::RefPtr<PrizeLayer> keep(popup);
        EXPECT_EQ(popup->getTag(), PrizeLayer::kTag);
        engine::Node* half = leftHalf(popup);
        ASSERT_NE(half, nullptr);
        EXPECT_EQ(static_cast<int>(half->getChildren().size()), c.halfNodes) << "step " << c.step;
        EXPECT_TRUE(hasRuleAt(half, c.tall ? 108.0f : 161.0f)) << "step " << c.step;
        EXPECT_TRUE(hasRuleAt(half, c.tall ? 368.0f : 347.0f)) << "step " << c.step;
        RQEquipment* piece = popup->getStepEquipment();
        EXPECT_EQ(piece != nullptr, c.pieces == 1) << "step " << c.step;

        pressConfirm(popup);
        EXPECT_EQ(ended, 1) << "step " << c.step;
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(data()->getGoldNum() - gold, c.gold) << "step " << c.step;
        EXPECT_EQ(data()->getDiaNum() - diamonds, c.diamonds) << "step " << c.step;
        const std::array<int, 7> after = items();
        for (std::size_t id = 0; id < 7; ++id)
            EXPECT_EQ(after[id] - before[id], c.items[id]) << "step " << c.step << " item " << id;
        // This one is an ASSERT because front() below must not be called on an empty bag.
        ASSERT_EQ(hero->getStorage().size(), bag + static_cast<std::size_t>(c.pieces)) << "step " << c.step;
        if (piece) {
            // Step 6 is the telling case: step 5's piece is already in the bag, so a piece added
            // at the back would fail here.
            EXPECT_EQ(hero->getStorage().front(), piece) << "the step's piece goes first into the bag";
        }
        EXPECT_EQ(saved("teachRewardIndex"), c.step + 1) << "step " << c.step;
        EXPECT_EQ(saved("intGoldNum"), data()->getGoldNum());
        EXPECT_EQ(saved("intDiaNum"), data()->getDiaNum());
        // Items and pieces go with the hero's next save, which the opener's tick writes.
        const bool paysHeroThings = c.items != std::array<int, 7>{} || c.pieces > 0;
        if (paysHeroThings) {
            EXPECT_TRUE(hero->isChanged) << "step " << c.step;
        }
    }
}

TEST_F(PrizeLayerTest, AStepWhosePieceCannotBeMadeShowsAndPaysNothingForThatTile) {
    engine::Dictionary* table = data()->equipmentTable;
    data()->equipmentTable = nullptr;
    PrizeLayer* five = show(PrizeLayer::makePrizeLayer(5));
    PrizeLayer* six = show(PrizeLayer::makePrizeLayer(6));
    // The table goes back before the first ASSERT, which could leave the test early with it still
    // null. It is also back before the press, so the empty bag below shows that confirming does
    // not make the missing piece after all.
    data()->equipmentTable = table;
    ASSERT_NE(five, nullptr);
    ASSERT_NE(six, nullptr);
    engine::RefPtr<PrizeLayer> keepFive(five);
    EXPECT_EQ(five->getStepEquipment(), nullptr);
    EXPECT_EQ(leftHalf(five)->getChildren().size(), 6u) << "the two item tiles only";
    EXPECT_EQ(leftHalf(six)->getChildren().size(), 4u) << "no tile";

    // Both popups stand at the same z, so the second is taken away before the tap meant for the
    // first.
    six->removeFromParent(true);
    harness->step(0);
    const std::array<int, 7> before = items();
    pressConfirm(five);
    EXPECT_TRUE(hero->getStorage().empty());
    EXPECT_EQ(items()[1] - before[1], 6) << "the items are still paid";
    EXPECT_EQ(items()[3] - before[3], 1);
    EXPECT_EQ(saved("teachRewardIndex"), 6);
}

TEST_F(PrizeLayerTest, AListIsShownInItsLayoutAndConfirmsWithoutPayingOrSaving) {
    // Puts a known step in the file, so reading 4 again after the confirm shows that the list
    // wrote no step of its own.
    data()->saveTeachReward(4);
    const std::vector<st_prize> three{{10, 1, 50, ""}, {11, 2, 4, ""}, {12, -1, 1, "UIImages/equipIcon/equipIcon00.png;-1;3;0"}};
    const int gold = data()->getGoldNum();
    PrizeLayer* popup = show(PrizeLayer::layerWidthPrize(three));
    ASSERT_NE(popup, nullptr);
    engine::RefPtr<PrizeLayer> keep(popup);
    // A popup made from a list belongs to no tutorial step and reports -1.
    EXPECT_EQ(popup->getRewardStep(), -1);
    engine::Node* half = leftHalf(popup);
    EXPECT_EQ(half->getChildren().size(), 7u);
    EXPECT_TRUE(hasRuleAt(half, 108.0f)) << "three entries use the tall layout";
    pressConfirm(popup);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(data()->getGoldNum(), gold);
    EXPECT_EQ(saved("teachRewardIndex"), 4);

    struct ListCase {
        std::size_t entries;
        std::size_t halfNodes;
        float lowerRule;
    };
    // Each entry adds one node to the 4 fixed ones, and an empty list still gives a popup. Two
    // entries keep the lower rule at 161, so with the three-entry list above the change to the
    // tall layout falls at three.
    for (const ListCase& c : {ListCase{0, 4, 161}, ListCase{2, 6, 161}, ListCase{5, 9, 108}}) {
        PrizeLayer* list = show(PrizeLayer::layerWidthPrize(std::vector<st_prize>(c.entries, st_prize{11, 0, 1, ""})));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(leftHalf(list)->getChildren().size(), c.halfNodes) << c.entries;
        EXPECT_TRUE(hasRuleAt(leftHalf(list), c.lowerRule)) << c.entries;
        list->removeFromParent(true);
    }
    // A malformed equipment text shows the tile without an icon.
    PrizeLayer* odd = show(PrizeLayer::layerWidthPrize({{12, -1, 1, "broken"}}));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(leftHalf(odd)->getChildren().size(), 5u);
}

TEST_F(PrizeLayerTest, EveryTouchStaysWithThePopupAndASecondPressPaysNothing) {
    StandInButton* beneath = addButton({0, 0, 960, 640});
    PrizeLayer* popup = show(PrizeLayer::makePrizeLayer(8));
    engine::RefPtr<PrizeLayer> keep(popup);
    const int gold = data()->getGoldNum();
    // A point near the window's corner, away from the confirm button: the popup must neither close
    // nor let the touch through.
    harness->tap({20, 620});
    EXPECT_EQ(beneath->taps, 0);
    EXPECT_EQ(ended, 0);
    const engine::Rect button = popup->getTouchRects().front().rect;
    harness->tap({button.getMidX(), button.getMidY()});
    // The second tap comes with no time advanced in between, while the first press is still
    // pending. Paying twice would show as 1000 instead of 500.
    harness->tap({button.getMidX(), button.getMidY()});
    harness->advance(0.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(data()->getGoldNum() - gold, 500);
    EXPECT_EQ(beneath->taps, 0);
}

TEST_F(PrizeLayerTest, TheBackKeyConfirmsUnlessATutorialRunsOrAConfirmBoxIsOpen) {
    PrizeLayer* popup = show(PrizeLayer::makePrizeLayer(4));
    // This flag is global and outlives the test. The checks before its reset are EXPECTs, so a
    // failure there still reaches the line that clears it.
    isTeachStatus = true;
    popup->keyBackClicked();
    harness->advance(0.2f);
    EXPECT_EQ(ended, 0);
    isTeachStatus = false;
    // A bare node is enough to hold the back key, because the popup recognises an open confirm box
    // by its tag and not its type.
    engine::Node* box = engine::Node::create();
    popup->addChild(box, 0, ConfirmLayer::kTag);
    popup->keyBackClicked();
    harness->advance(0.2f);
    EXPECT_EQ(ended, 0);
    box->removeFromParent(true);
    popup->keyBackClicked();
    harness->advance(0.2f);
    EXPECT_EQ(ended, 1);
    // The back key takes the same path as the button: step 4 is confirmed and 5 is saved.
    EXPECT_EQ(saved("teachRewardIndex"), 5);
}

TEST_F(PrizeLayerTest, SevenBurstsGoOffFromHalfASecondOnAndThenNoMore) {
    PrizeLayer* popup = show(PrizeLayer::makePrizeLayer(0));
    // Two steps of 0.25 add up to exactly 0.5 in binary, which steps of 1/60 would not, so the
    // boundary itself can be tested.
    harness->step(0.25f);
    harness->step(0.25f);
    EXPECT_EQ(popup->getFireworkCount(), 0) << "not at exactly 0.5 s";
    harness->step(1.0f / 60);
    EXPECT_EQ(popup->getFireworkCount(), 1);
    harness->advance(1.0f);
    EXPECT_EQ(popup->getFireworkCount(), 4);
    // Far longer than the remaining bursts need, so a count that ran past the limit would show.
    harness->advance(10.0f);
    EXPECT_EQ(popup->getFireworkCount(), PrizeLayer::kFireworkBursts);
    // The sound belongs to the popup as a whole: one play for all the bursts.
    EXPECT_EQ(effectsPlayed("teach_reward.mp3"), 1);
}

}  // namespace
}  // namespace tutorial_test
