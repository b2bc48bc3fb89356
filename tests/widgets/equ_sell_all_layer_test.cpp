// The sell-all panel on its shipped script: the five boxes, counting, the question, selling,
// crediting and refilling the hero screen's bag list.
#include "tests/widgets/widget_test_support.h"

#include "engine/scene/label_ttf.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equ_sell_all_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"

namespace {

// Each test starts with a level 30 hero, 1000 gold, an empty bag list and an empty count label.
// The list and the label stand in for those of the hero screen, which the panel refills after a
// sale.
class EquSellAllLayerTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        hero = makeHero(30);
        data()->saveGoldNum(1000);
        bag = RQListWidget::listWidgetWithWidthHeight(500, 400, 450, 90, false, -3);
        screen->addChild(bag);
        countLabel = engine::LabelTTF::create("", "Helvetica", 12);
        screen->addChild(countLabel);
    }
    // A stored piece; the hero holds it.
    RQEquipment* store(int quality, int gold, int suit = -1, int type = 0) {
        // The local reference ends with this function, so the returned pointer stays valid only as
        // long as the hero's storage or another owner keeps the piece. After a sale it must not be
        // read.
        engine::RefPtr<RQEquipment> piece = makePiece(1, gold, quality, type, suit);
        hero->addEquipToStorage(piece.get(), -1);
        return piece.get();
    }
    EquSellAllLayer* open(int typeFilter = -1) {
        auto* panel = new EquSellAllLayer();
        EXPECT_TRUE(panel->init());
        // Gives up the reference from new. The panel lives on through the screen once it is added
        // below, and a test that reads it after it closes needs a reference of its own.
        panel->autorelease();
        panel->setListWidget(bag, countLabel, typeFilter);
        screen->addChild(panel, 1000);
        harness->step();
        return panel;
    }
    void tapTag(EquSellAllLayer* panel, int tag) {
        for (const TouchRect& area : panel->getTouchRects()) {
            if (area.tag == tag) {
                harness->tap({area.rect.getMidX(), area.rect.getMidY()});
                // Leaves at once, because the tap may close the panel whose areas this loop walks.
                return;
            }
        }
        ADD_FAILURE() << "no touch area " << tag;
    }
    // Ticks exactly the given boxes (1 to 5).
    void tick(EquSellAllLayer* panel, std::vector<int> boxes) {
        for (int box = 1; box <= 5; ++box) {
            // The wanted state is compared with the current one, so the helper works whatever the
            // boxes show when the panel opens. An empty list unticks them all. Box n has touch tag
            // n + 1, since tag 1 is the sell button.
            const bool wanted = std::find(boxes.begin(), boxes.end(), box) != boxes.end();
            if (panel->isTicked(box) != wanted) tapTag(panel, box + 1);
        }
    }
    ConfirmLayer* question(EquSellAllLayer* panel) {
        // Null when no box is open on the panel. The tests look the box up anew after each step
        // instead of keeping an old pointer.
        return dynamic_cast<ConfirmLayer*>(panel->getChildByTag(ConfirmLayer::kTag));
    }
    std::string questionText(ConfirmLayer* box) {
        return static_cast<engine::LabelTTF*>(Utility::getNodeByTag(box, std::string("1,0"), 0))->getString();
    }
    void press(ConfirmLayer* box, const char* path) {
        harness->tap(centreOf(Utility::getNodeByTag(box, std::string(path), 0)));
        harness->advance(0.5f);
    }

    RQHero* hero = nullptr;
    RQListWidget* bag = nullptr;
    engine::LabelTTF* countLabel = nullptr;
};

TEST_F(EquSellAllLayerTest, TappingABoxTwiceLeavesItAsItWas) {
    EquSellAllLayer* panel = open();
    ASSERT_EQ(panel->getTouchRects().size(), 7u);
    const bool before = panel->isTicked(3);
    tapTag(panel, 4);
    EXPECT_NE(panel->isTicked(3), before);
    tapTag(panel, 4);
    EXPECT_EQ(panel->isTicked(3), before);
}

// Taps where the player sees each control, not at the touch areas: a box ticks or unticks and the
// panel stays; only the close mark closes it.
TEST_F(EquSellAllLayerTest, ATapOnADrawnBoxTicksItAndOnlyTheCloseMarkCloses) {
    EquSellAllLayer* panel = open();
    auto drawnCentre = [&](int tag) {
        // The drawn nodes have tags of their own: 52 is the close mark and 53 to 57 are boxes 1 to
        // 5, so box 3 is node 55 while its touch area has tag 4.
        engine::Node* node = Utility::getNodeByTag(panel, "0,0," + std::to_string(tag), 0);
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    };
    for (int box = 1; box <= 5; ++box) {
        SCOPED_TRACE(box);
        const bool before = panel->isTicked(box);
        harness->tap(drawnCentre(52 + box));
        ASSERT_EQ(panel->getParent(), screen) << "the tap closed the panel";
        EXPECT_NE(panel->isTicked(box), before);
    }
    // The close mark detaches the panel, and this reference keeps it readable for the last check.
    engine::RefPtr<EquSellAllLayer> held(panel);
    harness->tap(drawnCentre(52));
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(EquSellAllLayerTest, CountsHalfPricesAndAsksWithCountThenGold) {
    store(0, 101);
    store(0, 101);
    store(0, 50);
    // The three pieces of quality 2, one upgraded, one worn and one blessed, must stay out of the
    // count. Any of them would show in the total, adding 250, 40 or 45.
    RQEquipment* upgraded = store(2, 500);
    upgraded->upgradeLevel = 1;
    store(2, 80)->worn = true;
    store(2, 90)->blessed = true;
    EquSellAllLayer* panel = open();
    tick(panel, {1, 2});
    tapTag(panel, 1);
    EXPECT_EQ(panel->getSellCount(), 3);
    // Each price is halved and truncated by itself. Halving the sum of 252 would give 126 instead.
    EXPECT_EQ(panel->getSellCoin(), 125) << "50 + 50 + 25";
    EXPECT_EQ(panel->getQualityList(), (std::vector<int>{0, 1}));
    ConfirmLayer* box = question(panel);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), 20000);
    EXPECT_EQ(touch_priority_confirm, -200);
    EXPECT_EQ(questionText(box), "Sell 3 pieces of equipment for 125 gold?");
}

TEST_F(EquSellAllLayerTest, QualityFourWithoutSuitAndSuitPiecesAreSeparateBoxes) {
    store(4, 100);
    RQEquipment* suitPiece = store(4, 200, 3);
    EquSellAllLayer* panel = open();
    tick(panel, {4});
    tapTag(panel, 1);
    ASSERT_NE(question(panel), nullptr);
    press(question(panel), "1,1");
    // Box 4 sold the plain piece for 100 / 2 = 50 and left the suit piece, although both have
    // quality 4. Box 5 below then sells that one for 100, which makes 1150.
    EXPECT_EQ(hero->getStorage(), std::vector<RQEquipment*>{suitPiece});
    EXPECT_EQ(data()->getGoldNum(), 1050);

    // The sale closed the first panel, so the second half needs a new one.
    EquSellAllLayer* again = open();
    tick(again, {5});
    tapTag(again, 1);
    press(question(again), "1,1");
    EXPECT_TRUE(hero->getStorage().empty());
    EXPECT_EQ(data()->getGoldNum(), 1150);
}

TEST_F(EquSellAllLayerTest, ASaleRefillsTheBagOfTheFilterUpdatesTheCountAndCloses) {
    // Two types with a piece of quality 0 and one of quality 3 each. The filter passed to open()
    // limits what the bag shows afterwards, not what is sold: both quality 0 pieces go, for 5 gold
    // each.
    store(0, 10, -1, 1);
    RQEquipment* keptArmour = store(3, 10, -1, 1);
    store(3, 10, -1, 2);
    store(0, 10, -1, 2);
    // The hero screen's opener shows the money; the panel refreshes it through the hero screen.
    static engine::Node* opener;
    opener = engine::Node::create();
    // Tag 1001 marks the money label, whose text must turn from "old" into the new amount.
    opener->addChild(engine::LabelTTF::create("old", "Helvetica", 12), 0, 1001);
    screen->addChild(opener);
    screen->father = opener;
    EquSellAllLayer* panel = open(1);
    tick(panel, {1});
    tapTag(panel, 1);
    press(question(panel), "1,1");
    EXPECT_EQ(screen->getChildByTag(ConfirmLayer::kTag), nullptr);
    EXPECT_EQ(dynamic_cast<EquSellAllLayer*>(screen->getChildren().back()), nullptr) << "the panel closed";
    ASSERT_EQ(bag->getListSize(), 1) << "only the remaining pieces of type 1";
    EXPECT_EQ(static_cast<RQEquipListItem*>(bag->getListItem(0))->getEquipment(), keptArmour);
    // The count covers the whole storage, so it says 2 although the filtered bag lists 1 piece.
    EXPECT_EQ(countLabel->getString(), "2/40");
    EXPECT_EQ(data()->getGoldNum(), 1010);
    EXPECT_EQ(static_cast<engine::LabelTTF*>(opener->getChildByTag(1001))->getString(), "1010");
}

TEST_F(EquSellAllLayerTest, CancellingSellsNothingAndALaterConfirmCountsAfresh) {
    store(0, 40);
    EquSellAllLayer* panel = open();
    tick(panel, {1});
    tapTag(panel, 1);
    press(question(panel), "1,2");
    EXPECT_EQ(question(panel), nullptr);
    EXPECT_EQ(hero->getStorage().size(), 1u);
    EXPECT_EQ(data()->getGoldNum(), 1000);
    // Asks again on the same panel. Totals carried over from the cancelled question would give 2
    // pieces and 40 gold.
    tapTag(panel, 1);
    EXPECT_EQ(panel->getSellCount(), 1);
    EXPECT_EQ(panel->getSellCoin(), 20);
}

TEST_F(EquSellAllLayerTest, NoTickClosesAtOnceAndTicksWithoutMatchesOnlyTell) {
    store(0, 40);
    EquSellAllLayer* quiet = open();
    tick(quiet, {3});
    tapTag(quiet, 1);
    ConfirmLayer* notice = question(quiet);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(questionText(notice), "No equipment matches the ticked qualities.");
    EXPECT_EQ(Utility::getNodeByTag(notice, std::string("1,2"), 0), nullptr) << "one button";
    EXPECT_EQ(quiet->getParent(), screen) << "the panel stays open";
    // The first panel is still open and has to make way, so that the taps below reach the second
    // one.
    quiet->removeFromParent();

    engine::RefPtr<EquSellAllLayer> none(open());
    tick(none.get(), {});
    tapTag(none.get(), 1);
    EXPECT_EQ(none->getParent(), nullptr);
    EXPECT_EQ(hero->getStorage().size(), 1u);
}

}  // namespace
