// The equipment and item cells in a grid list: their looks by mode, and what a tap does in each.
#include "tests/widgets/widget_test_support.h"

#include "engine/scene/label_ttf.h"
#include "src/core/game_tools_values.h"
#include "src/model/item.h"
#include "src/widgets/equ_item.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"

namespace {

// Gives each test a level 10 hero and an empty list on the screen. Cells are added one at a time,
// and popups and panels are looked up on the screen, where a tap on a cell puts them.
class EquipListItemTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        hero = makeHero(10);
        list = RQListWidget::listWidgetWithWidthHeight(600, 500, 560, 110, false, -3);
        list->setPositionInPixels({20, 60});
        screen->addChild(list);
        harness->step();
    }

    RQEquipListItem* addCell(RQEquipment* piece, int mode) {
        auto* cell = new RQEquipListItem(piece, mode, 0, 0, 0, 0);
        list->addItem(cell);
        // Runs a frame so that the new cell is in place before a test measures or taps it.
        harness->step();
        return cell;
    }
    // Searches the screen on every call and gives null once the popup has closed, so a test never
    // holds on to a popup that a button has removed.
    RQEquipInforPanel* popup() const { return dynamic_cast<RQEquipInforPanel*>(screen->getChildByTag(RQEquipInforPanel::kTag)); }
    // A point of the cell, in pixels from its centre (the hit rectangle's frame of reference).
    engine::Point at(RQListItem* cell, float x, float y) const {
        // The offsets are in pixels while the node conversion works in points, so they are
        // converted first.
        return cell->convertToWorldSpace(GameTools::RQ_POINT_PIXELS_TO_POINTS({x, y}));
    }
    // Inside the piece's part of the cell (the hit rectangle), near its left edge.
    engine::Point iconOf(RQEquipListItem* cell) const { return at(cell, static_cast<float>(cell->getCollx() + 20), 0); }
    // The middle of the buy strip: right of the background's edge and its 20-pixel gap.
    engine::Point buyStripOf(RQEquipListItem* cell) const {
        // 55 is the 20-pixel gap plus 35 into the strip. With collx -200 and collw 300 the tap
        // lands 155 right of the cell's centre.
        return at(cell, static_cast<float>(cell->getCollx() + cell->getCollw() + 55), 0);
    }
    static std::string textOf(RQEquipListItem* cell, int tag) {
        // The cast is unchecked, so the tag must belong to a label that exists in this cell's
        // mode.
        return static_cast<engine::LabelTTF*>(cell->getCellSprite()->getChildByTag(tag))->getString();
    }

    RQHero* hero = nullptr;
    RQListWidget* list = nullptr;
};

TEST_F(EquipListItemTest, NameColoursByQualityAndSuit) {
    struct Case {
        int quality, suit;
        engine::Color3B colour;
    } cases[] = {
        {0, -1, {255, 241, 210}}, {2, -1, {5, 220, 0}}, {3, -1, {16, 122, 186}}, {4, -1, {183, 90, 255}},
        {4, 7, {243, 109, 0}},  // a suit piece of quality 4 is orange, not violet
    };
    for (const Case& c : cases) {
        engine::RefPtr<RQEquipment> piece = makePiece(1, 10, c.quality, 0, c.suit);
        // The static function and the label of a real cell are both checked, so the two cannot
        // drift apart.
        EXPECT_EQ(RQEquipListItem::nameColour(piece.get()), c.colour) << "quality " << c.quality;
        EXPECT_EQ(addCell(piece.get(), 0)->getNameLabel()->getColor(), c.colour);
    }
}

TEST_F(EquipListItemTest, TheBagShowsTheUpgradeOnlyWhenThereIsOneAndResetFollows) {
    engine::RefPtr<RQEquipment> plain = makePiece(3, 10);
    RQEquipListItem* cell = addCell(plain.get(), 0);
    EXPECT_EQ(cell->getChildByTag(RQEquipListItem::kCellSpriteTag), cell->getCellSprite());
    EXPECT_FALSE(cell->getUpgradeBadge()->isVisible());
    EXPECT_FALSE(cell->getUpgradeLabel()->isVisible());
    EXPECT_FALSE(cell->getSplitMark()->isVisible());
    EXPECT_EQ(cell->getLevelLabel()->getString(), "Lv.3");

    engine::RefPtr<RQEquipment> upgraded = makePiece(8, 10);
    upgraded->upgradeLevel = 4;
    upgraded->upgradeAttempts = 1;
    upgraded->name = "Upgraded sword";
    cell->reset(upgraded.get());
    EXPECT_EQ(cell->getEquipment(), upgraded.get());
    EXPECT_TRUE(cell->getUpgradeBadge()->isVisible());
    EXPECT_EQ(cell->getUpgradeLabel()->getString(), "+4");
    EXPECT_TRUE(cell->getSplitMark()->isVisible());
    EXPECT_EQ(cell->getLevelLabel()->getString(), "Lv.8");
    EXPECT_EQ(cell->getNameLabel()->getString(), "Upgraded sword");
    // A null piece is ignored and the cell keeps the one it has.
    cell->reset(nullptr);
    EXPECT_EQ(cell->getEquipment(), upgraded.get());
}

TEST_F(EquipListItemTest, APieceTheHeroMayNotWearIsRedInTheBagOnly) {
    engine::RefPtr<RQEquipment> tooHigh = makePiece(40, 10);
    EXPECT_EQ(addCell(tooHigh.get(), 0)->getIconSprite()->getColor(), (engine::Color3B{255, 0, 0}));
    // The same piece in a shop cell, mode 2, stays untinted, although level 40 is far above the
    // hero's 10.
    EXPECT_EQ(addCell(tooHigh.get(), 2)->getIconSprite()->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(EquipListItemTest, ABagTapOpensThePopupWhoseSellCreditsHalfThePriceAndDropsTheCell) {
    engine::RefPtr<RQEquipment> piece = makePiece(3, 75);
    // The piece has to be in the storage as well as in the cell, because the sale takes it out of
    // both.
    ASSERT_TRUE(hero->addEquipToStorage(piece.get(), -1));
    data()->saveGoldNum(100);
    RQEquipListItem* cell = addCell(piece.get(), 0);
    harness->tap(iconOf(cell));
    ASSERT_NE(popup(), nullptr);
    // Cell modes and popup modes are separate numberings: a bag cell of mode 0 opens a popup of
    // mode 2, with wear and sell.
    EXPECT_EQ(popup()->getMode(), 2);
    EXPECT_EQ(popup()->getZOrder(), 1000);

    harness->tap(centreOf(popup()->getButton2()));
    harness->advance(0.5f);
    EXPECT_EQ(popup(), nullptr);
    // Starts from 100 gold, so 100 + 37 = 137.
    EXPECT_EQ(data()->getGoldNum(), 137) << "75 / 2 = 37";
    EXPECT_TRUE(hero->getStorage().empty());
    EXPECT_EQ(list->getListSize(), 0);
}

TEST_F(EquipListItemTest, WearingFromThePopupPutsThePieceOnAndDropsTheCell) {
    engine::RefPtr<RQEquipment> piece = makePiece(3, 75, 0, 2);
    ASSERT_TRUE(hero->addEquipToStorage(piece.get(), -1));
    RQEquipListItem* cell = addCell(piece.get(), 0);
    harness->tap(iconOf(cell));
    ASSERT_NE(popup(), nullptr);
    harness->tap(centreOf(popup()->getButton1()));
    harness->advance(0.5f);
    EXPECT_EQ(popup(), nullptr);
    // The piece was made with type 2, which is also its index in the list of worn equipment.
    EXPECT_EQ(hero->getEquipmentList()[2], piece.get());
    EXPECT_EQ(list->getListSize(), 0);
}

TEST_F(EquipListItemTest, DiscountsFollowSinglePrecisionAndSkipSoldPieces) {
    struct Case {
        int mode, price;
        float factor;
        const char* shown;
    } cases[] = {{2, 15000, 0.7f, "10500"}, {2, 999, 0.8f, "799"}, {3, 15000, 0.7f, "10500"}, {2, 100, 1.0f, "100"}};
    for (const Case& c : cases) {
        engine::RefPtr<RQEquipment> piece = makePiece(1, c.price);
        // Both prices get the same value, so one expected text serves gold cells of mode 2 and
        // diamond cells of mode 3.
        piece->diamondPrice = c.price;
        RQEquipListItem* cell = addCell(piece.get(), c.mode);
        cell->setPriceDiscount(c.factor);
        const int tag = c.mode == 2 ? RQEquipListItem::kGoldPriceTag : RQEquipListItem::kDiamondPriceTag;
        EXPECT_EQ(textOf(cell, tag), c.shown) << c.factor << " x " << c.price;
    }
    engine::RefPtr<RQEquipment> sold = makePiece(1, 1000);
    RQEquipListItem* cell = addCell(sold.get(), 2);
    cell->setItemSold();
    cell->setPriceDiscount(0.5f);
    // A discount applied after the sale would have shown 500.
    EXPECT_EQ(textOf(cell, RQEquipListItem::kGoldPriceTag), "1000");
}

TEST_F(EquipListItemTest, ResetOnAShopCellReplacesThePieceButNotTheLook) {
    engine::RefPtr<RQEquipment> first = makePiece(1, 10);
    first->name = "First";
    engine::RefPtr<RQEquipment> second = makePiece(9, 20);
    second->name = "Second";
    RQEquipListItem* cell = addCell(first.get(), 2);
    cell->reset(second.get());
    EXPECT_EQ(cell->getEquipment(), second.get());
    // Unlike a bag cell, a shop cell goes on showing the first piece's name and level while
    // getEquipment() already returns the second.
    EXPECT_EQ(cell->getNameLabel()->getString(), "First");
    EXPECT_EQ(cell->getLevelLabel()->getString(), "Lv.1");
}

TEST_F(EquipListItemTest, MarkingSoldHidesTheBuyStripAndPrice) {
    engine::RefPtr<RQEquipment> piece = makePiece(1, 10);
    RQEquipListItem* cell = addCell(piece.get(), 2);
    const std::size_t before = cell->getCellSprite()->getChildrenCount();
    cell->setItemSold();
    // The mark is stored on the piece itself and not just in the cell's look.
    EXPECT_TRUE(piece->sold);
    for (int tag : {888, 889, 400, 401}) EXPECT_FALSE(cell->getCellSprite()->getChildByTag(tag)->isVisible()) << tag;
    EXPECT_EQ(cell->getCellSprite()->getChildrenCount(), before + 1) << "the sold mark";
}

TEST_F(EquipListItemTest, AShopTapOnThePieceOpensTheBuyPopupOrTheSoldView) {
    engine::RefPtr<RQEquipment> piece = makePiece(1, 10);
    RQEquipListItem* cell = addCell(piece.get(), 2);
    harness->tap(iconOf(cell));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMode(), 1);
    // Opening from the shop raises the screen's panel flag. Closing by a touch outside lowers it,
    // which the popup's own tests cover.
    EXPECT_EQ(screen->panelFlags, std::vector<bool>{true});
    harness->tap(centreOf(popup()->getButton1()));
    harness->advance(0.5f);
    EXPECT_EQ(screen->buyHandles, 1);
    EXPECT_EQ(popup(), nullptr);

    cell->setItemSold();
    harness->tap(iconOf(cell));
    ASSERT_NE(popup(), nullptr);
    // Once the piece is sold the same tap opens the view-only mode 4 instead of the buying mode 1.
    EXPECT_EQ(popup()->getMode(), 4);
    EXPECT_FALSE(popup()->getButton1()->isVisible());
}

TEST_F(EquipListItemTest, TheBuyStripBuysOnceWhileBusyAndNeverASoldPiece) {
    engine::RefPtr<RQEquipment> piece = makePiece(1, 10);
    RQEquipListItem* cell = addCell(piece.get(), 2);
    // 10 pixels past the background is the middle of the gap, which belongs to neither the piece
    // nor the buy strip.
    harness->tap(at(cell, static_cast<float>(cell->getCollx() + cell->getCollw() + 10), 0));
    harness->advance(0.5f);
    EXPECT_EQ(screen->purchases, 0) << "the 20-pixel gap does nothing";
    EXPECT_EQ(popup(), nullptr);

    harness->tap(buyStripOf(cell));
    // No time passes between the two taps, so the second arrives while the first is still being
    // handled and must not buy again.
    harness->tap(buyStripOf(cell));
    harness->advance(0.5f);
    EXPECT_EQ(screen->purchases, 1);

    cell->setItemSold();
    harness->tap(buyStripOf(cell));
    harness->advance(0.5f);
    EXPECT_EQ(screen->purchases, 1);
}

TEST_F(EquipListItemTest, TheForgeShowsTheTouchedPiecesPanelAndEmptySpaceRemovesIt) {
    engine::RefPtr<RQEquipment> a = makePiece(1, 10);
    engine::RefPtr<RQEquipment> b = makePiece(2, 10);
    RQEquipListItem* first = addCell(a.get(), 4);
    RQEquipListItem* second = addCell(b.get(), 4);
    harness->tap(iconOf(first));
    engine::Node* panel = screen->getChildByTag(RQEquipListItem::kInfoPanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getZOrder(), 3);
    EXPECT_TRUE(first->getSelectSprite()->isVisible());
    harness->tap(iconOf(second));
    int panels = 0;
    // Adds 1 for each child with the panel's tag. A lookup by tag would find one panel and miss a
    // leftover second.
    for (engine::Node* child : screen->getChildren()) panels += child->getTag() == RQEquipListItem::kInfoPanelTag;
    EXPECT_EQ(panels, 1);
    EXPECT_FALSE(first->getSelectSprite()->isVisible());
    // The list is 500 high and its cells are 110 high in a single column, so two cells fill 220
    // from the top and the bottom left corner is empty.
    const engine::Rect view = Utility::getNodeTouchRect(list);
    harness->tap({view.origin.x + 5, view.origin.y + 5});  // below the two cells
    EXPECT_EQ(screen->getChildByTag(RQEquipListItem::kInfoPanelTag), nullptr);
}

class EquItemTest : public EquipListItemTest {};

TEST_F(EquItemTest, ATapShowsTheItemBoxAndMovesTheHighlight) {
    std::vector<engine::RefPtr<RQItem>> items;
    std::vector<RQEquItem*> cells;
    for (int i = 0; i < 3; ++i) {
        auto* item = new RQItem();
        item->name = "Potion " + std::to_string(i);
        item->description = "Heals a little.";
        item->count = i + 1;
        items.emplace_back(item);
        // The vector's RefPtr now holds the item, so the reference from new can go. The raw
        // pointer stays usable below because the vector outlives the loop.
        item->release();
        // The last argument decides whether the cell starts highlighted, here true for the first
        // one alone.
        cells.push_back(new RQEquItem(item, 3, i == 0));
        list->addItem(cells.back(), i);
    }
    harness->step();
    EXPECT_EQ(list->contentLayer->getTag(), 10000);
    EXPECT_TRUE(cells[0]->isHighlightShown());

    harness->tap(centreOf(cells[2]->getChildByTag(RQEquItem::kContentTag)));
    EXPECT_FALSE(cells[0]->isHighlightShown());
    EXPECT_TRUE(cells[2]->isHighlightShown());
    engine::Node* box = screen->getChildByTag(RQEquItem::kItemBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), 100);
    // Over the plate that lets both the name and the description read, the name comes first.
    engine::LabelTTF* name = nullptr;
    for (engine::Node* child : box->getChildren()) {
        // Keeps the first label in child order and passes over the plate and whatever follows.
        if (name == nullptr) name = dynamic_cast<engine::LabelTTF*>(child);
    }
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Potion 2");

    harness->tap(centreOf(cells[1]->getChildByTag(RQEquItem::kContentTag)));
    EXPECT_TRUE(cells[1]->isHighlightShown());
    EXPECT_FALSE(cells[2]->isHighlightShown());
    int boxes = 0;
    for (engine::Node* child : screen->getChildren()) boxes += child->getTag() == RQEquItem::kItemBoxTag;
    EXPECT_EQ(boxes, 1);
    // One click for each of the two taps, so moving the highlight adds no sound of its own.
    EXPECT_EQ(effectsPlayed("UI_click.wav"), 2);
}

}  // namespace
