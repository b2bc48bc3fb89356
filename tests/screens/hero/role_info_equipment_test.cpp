/*
 * Plays the hero screen's equipment handling by touch and checks the hero, the lists and the
 * labels afterwards: wearing, taking off, selling, and the tutorial that teaches it. Pieces go
 * into the hero's storage first, and the screen fills its bag lists from there when it opens or is
 * refreshed. A touch or a popup button then moves a piece between the storage and the equipment
 * list, and the tests compare both with what the screen shows. A piece stored while the screen is
 * open therefore needs a refresh before the bag is read.
 */
#include "src/widgets/equ_sell_all_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/equip_infor_panel.h"
#include "tests/screens/hero/hero_test_support.h"

namespace hero_test {
namespace {

// Attribute indices as getValueChange takes them. The label tags follow the same index: the
// preview is 401 + index and the value 301 + index, so maximum attack (8) is read at "0,409" and
// "0,309", speed (1) at "0,402" and "0,302".
constexpr int kSpeed = 1, kMaxAttack = 8;

TEST_F(HeroScreenTest, DraggingABagPieceOntoItsSlotWearsItAfterThePreviewShowedItsFigures) {
    RQHero* hero = makeHero(5);
    RQEquipment* helmet = storePiece(1);
    RoleInfoLayer* info = openInfo();
    // Read before the press, as these figures serve twice: the preview must leave them alone, and
    // the wearing must shift them by +12 and -3.
    const int attackBefore = hero->getMaxAttack(), speedBefore = hero->getSpeed();
    RQListWidget* bag = info->getStatusBagList();
    ASSERT_EQ(bag->getListSize(), 1);

    // Only a press, with no move yet: the preview belongs to the press and is gone once the drag
    // begins.
    harness->touchDown(iconPart(bag, 0));
    // The preview: +12 in green at the maximum attack, -3 in red at the speed, nothing elsewhere;
    // the hero himself is unchanged.
    EXPECT_EQ(info->getValueChange(kMaxAttack), 12);
    EXPECT_EQ(info->getValueChange(kSpeed), -3);
    EXPECT_EQ(text(info, "0,409"), "+12");
    EXPECT_TRUE(node(info, "0,409")->isVisible());
    EXPECT_EQ(static_cast<engine::LabelTTF*>(node(info, "0,409"))->getColor(), (engine::Color3B{0, 148, 2}));
    EXPECT_EQ(text(info, "0,402"), "-3");
    EXPECT_EQ(static_cast<engine::LabelTTF*>(node(info, "0,402"))->getColor(), (engine::Color3B{253, 0, 0}));
    EXPECT_FALSE(node(info, "0,403")->isVisible());
    EXPECT_EQ(hero->getMaxAttack(), attackBefore);
    EXPECT_EQ(hero->getSpeed(), speedBefore);

    const engine::Point slot = rectCentre(info, 201);  // helmets
    // The moves are written out instead of using dragTo, which would also release, because the
    // drag icon and the cleared preview can only be checked while the finger is still down.
    for (int i = 1; i <= 4; ++i) harness->touchMove({iconPart(bag, 0).x + (slot.x - iconPart(bag, 0).x) * i / 4.0f,
                                                      iconPart(bag, 0).y + (slot.y - iconPart(bag, 0).y) * i / 4.0f});
    EXPECT_TRUE(info->getDragIcon()->isVisible());
    EXPECT_FALSE(node(info, "0,409")->isVisible()) << "the drag clears the preview";
    harness->touchUp(slot);
    harness->step();

    // The equipment list is indexed by piece type, so a helmet (type 1) lands at index 1.
    EXPECT_EQ(hero->getEquipmentList()[1], helmet);
    EXPECT_TRUE(hero->getStorage().empty());
    EXPECT_EQ(bag->getListSize(), 0);
    EXPECT_FALSE(info->getDragIcon()->isVisible());
    // The values on screen are the hero's new ones.
    EXPECT_EQ(hero->getMaxAttack(), attackBefore + 12);
    EXPECT_EQ(text(info, "0,309"), std::to_string(attackBefore + 12));
    EXPECT_EQ(text(info, "0,302"), std::to_string(speedBefore - 3));
}

TEST_F(HeroScreenTest, ADropOnAnotherSlotOrADragFromTheNameScrollsChangesNothing) {
    RQHero* hero = makeHero(5);
    storePiece(1);
    RoleInfoLayer* info = openInfo();
    RQListWidget* bag = info->getStatusBagList();

    dragTo(iconPart(bag, 0), rectCentre(info, 202));  // necklaces
    EXPECT_EQ(hero->getEquipmentList()[1], nullptr);
    EXPECT_EQ(bag->getListSize(), 1);

    // The target is the slot that would accept the helmet, so the starting point alone decides
    // that nothing is worn.
    dragTo(namePart(bag, 0), rectCentre(info, 201));  // from the name: the list scrolls
    EXPECT_EQ(hero->getEquipmentList()[1], nullptr);
    EXPECT_EQ(hero->getStorage().size(), 1u);
}

// As a mouse drags: a press on the drawn icon, a few moves, a release. Anywhere inside the slot's
// touch rectangle wears the piece; just outside it, or on a slot of another type, nothing changes,
// and either way the drag icon and the slot highlight go.
TEST_F(HeroScreenTest, APieceDraggedFromItsIconIsWornWhereverItIsReleasedInsideItsSlot) {
    RQHero* hero = makeHero(5);
    RoleInfoLayer* info = openInfo();
    // Taken once for all rounds; the release points below are measured from this rectangle, 1
    // point inside its edges or 2 points outside.
    const engine::Rect slot = touchRect(info, 201);  // helmets
    const float left = slot.getMinX(), bottom = slot.getMinY(), right = slot.getMaxX(), top = slot.getMaxY();
    struct Release {
        const char* where;
        engine::Point at;
        bool wears;
    };
    // The corners catch a hit area smaller than the touch rectangle, and the near misses one that
    // is larger. The last point lies in a real slot, but one for another type.
    const Release releases[] = {
        {"lower left corner", {left + 1, bottom + 1}, true},
        {"upper right corner", {right - 1, top - 1}, true},
        {"upper left corner", {left + 1, top - 1}, true},
        {"lower right corner", {right - 1, bottom + 1}, true},
        {"middle", middle(slot), true},
        {"just left of it", {left - 2, slot.getMidY()}, false},
        {"just above it", {slot.getMidX(), top + 2}, false},
        {"on the gloves' slot", rectCentre(info, 203), false},
    };
    for (const Release& release : releases) {
        SCOPED_TRACE(release.where);
        RQEquipment* helmet = storePiece(1);
        // The screen is already open, so the new piece reaches the bag list only through this
        // refresh.
        info->refresh(-1);
        RQListWidget* bag = info->getStatusBagList();
        ASSERT_EQ(bag->getListSize(), 1);
        harness->drag(iconPart(bag, 0), release.at, 6);
        harness->step();
        EXPECT_EQ(hero->getEquipmentList()[1] == helmet, release.wears);
        EXPECT_EQ(bag->getListSize(), release.wears ? 0 : 1);
        EXPECT_FALSE(info->getDragIcon()->isVisible());
        EXPECT_FALSE(info->slotNode(1)->getChildByTag(444)->isVisible()) << "the slot highlight stays";
        // Brings the hero back to no helmet and an empty storage whichever way the round went: the
        // piece is taken off if worn, then removed from the storage. Without this the next round
        // would not find exactly one piece in the bag.
        hero->unLoadEquipment(1, false);
        hero->removeEquipFromStorage(helmet);
        info->setStatusInfo();
    }
}

TEST_F(HeroScreenTest, ThePopupWearsAPieceAndPutsTheOldOneAtTheEndOfTheBag) {
    RQHero* hero = makeHero(5);
    RQEquipment* first = storePiece(1);
    RoleInfoLayer* info = openInfo();
    RQListWidget* bag = info->getStatusBagList();
    dragTo(iconPart(bag, 0), rectCentre(info, 201));
    ASSERT_EQ(hero->getEquipmentList()[1], first);
    // Stored only after the first helmet is worn, so the bag holds just this piece and cell 0 is
    // sure to be it.
    RQEquipment* second = storePiece(1);
    info->refresh(-1);
    ASSERT_EQ(bag->getListSize(), 1);

    // A tap selects the piece and puts the marker beside it; a tap on the marker opens the popup.
    harness->tap(namePart(bag, 0));
    ASSERT_TRUE(info->getInfoMarker()->isVisible());
    harness->tap(centreOf(info->getInfoMarker()));
    auto* popup = dynamic_cast<RQEquipInforPanel*>(info->getChildByTag(RQEquipInforPanel::kTag));
    ASSERT_NE(popup, nullptr);
    // Mode 2 is the popup of a piece in the bag, whose first button wears it; a worn piece gets
    // mode 3, where the same button takes it off.
    EXPECT_EQ(popup->getMode(), 2);
    popup->handleBtn1();
    harness->step();

    EXPECT_EQ(hero->getEquipmentList()[1], second);
    ASSERT_EQ(hero->getStorage().size(), 1u);
    // An exchange, not a loss: the helmet that had to leave the slot is now the storage's only
    // piece.
    EXPECT_EQ(hero->getStorage()[0], first);
    ASSERT_EQ(bag->getListSize(), 1);
    EXPECT_EQ(static_cast<RQEquipListItem*>(bag->getListItem(0))->getEquipment(), first);
    EXPECT_EQ(info->getChildByTag(RQEquipInforPanel::kTag), nullptr);
}

TEST_F(HeroScreenTest, AWornSlotOpensItsTakeOffPopupBesideTheFinger) {
    RQHero* hero = makeHero(5);
    RQEquipment* helmet = storePiece(1);
    RQEquipment* armour = storePiece(2);
    hero->loadEquipment(helmet, true);
    hero->loadEquipment(armour, true);
    RoleInfoLayer* info = openInfo();

    // The tag of the slot to tap and the side of the finger the popup must take, 40 points away
    // from it. With the finger at x 400 and a popup 200 wide, the left side gives 400 - 200 - 40 =
    // 160 and the right side 440. Slot tags do not follow the type numbers: the armour is type 2,
    // yet its slot is 204.
    struct Case {
        int tag;
        bool left;
    };
    for (const Case& c : {Case{201, true}, Case{204, false}}) {
        const engine::Point finger = rectCentre(info, c.tag);
        harness->tap(finger);
        auto* popup = dynamic_cast<RQEquipInforPanel*>(info->getChildByTag(RQEquipInforPanel::kTag));
        ASSERT_NE(popup, nullptr) << c.tag;
        EXPECT_EQ(popup->getMode(), 3);
        const float x = popup->getPositionInPixels().x;
        EXPECT_EQ(x, c.left ? finger.x - popup->getFrameWidth() - 40 : finger.x + 40) << c.tag;
        // The next lookup goes by the same tag, so a popup left open could be taken for the new
        // one.
        popup->removeFromParent(true);
    }
    harness->tap(rectCentre(info, 203));  // an empty slot opens nothing
    EXPECT_EQ(info->getChildByTag(RQEquipInforPanel::kTag), nullptr);

    harness->tap(rectCentre(info, 201));
    static_cast<RQEquipInforPanel*>(info->getChildByTag(RQEquipInforPanel::kTag))->handleBtn1();
    harness->step();
    EXPECT_EQ(hero->getEquipmentList()[1], nullptr);
    EXPECT_EQ(hero->getStorage().back(), helmet);
    EXPECT_EQ(info->getStatusBagList()->getListSize(), 1);
    // The screen's own record of the slot must agree with the hero's list.
    EXPECT_EQ(info->getWornEquipment(1), nullptr);
}

TEST_F(HeroScreenTest, SellingFromTheEquipmentTabCreditsHalfThePriceAndRecountsTheBag) {
    makeHero(5);
    // Types 0 to 5 in turn: type 3 comes up at i = 3, 9, 15, 21, 27, 33 and 39, seven times. With
    // the piece stored next there are eight boots and 41 pieces in all, one above the 40 shown as
    // the bag's size.
    for (int i = 0; i < 40; ++i) storePiece(i % 6);
    RQEquipment* sold = storePiece(3, 75);
    // Stands for the opener's money display, which the sale must update too; it is a child of the
    // harness screen, which openInfo names as the father node.
    engine::LabelTTF* goldLabel = engine::LabelTTF::create("", "Helvetica", 20);
    screen->addChild(goldLabel, 0, 1001);
    RoleInfoLayer* info = openInfo();
    harness->tap(rectCentre(info, 2));
    ASSERT_EQ(info->getCurrentTab(), 1);
    EXPECT_EQ(text(info, "1,0,91,1"), "41/40");

    // The filter buttons' tags are 111 + type: 112 helmets, 114 boots, 115 rings.
    harness->tap(rectCentre(info, 114));  // boots only
    harness->step();
    RQListWidget* bag = info->getEquipBagList();
    ASSERT_EQ(info->getTypeFilter(), 3);
    ASSERT_EQ(bag->getListSize(), 8);
    const int gold = data()->getGoldNum();
    // Holds the sold piece alive to the end of the test, so its address cannot be reused and the
    // pointer comparison in the last loop stays meaningful.
    const engine::RefPtr<RQEquipment> watch(sold);
    // The last boots are below the view: select the cell directly as a touch would.
    bag->selectItem = bag->getListItem(7);
    info->handleEquipSell_equip(nullptr);
    // Half of 75 is 37.5, and the fraction is dropped.
    EXPECT_EQ(data()->getGoldNum(), gold + 37);
    EXPECT_EQ(text(info, "1,0,91,1"), "40/40");
    EXPECT_EQ(bag->getListSize(), 7);
    EXPECT_EQ(goldLabel->getString(), std::to_string(gold + 37)) << "the opener's money display";
    for (RQEquipment* piece : data()->getHero()->getStorage()) EXPECT_NE(piece, sold);
}

TEST_F(HeroScreenTest, ATapInTheEquipmentBagOpensThePopupThatWearsThePiece) {
    RQHero* hero = makeHero(5);
    storePiece(0);
    RQEquipment* ring = storePiece(4);
    RoleInfoLayer* info = openInfo();
    harness->tap(rectCentre(info, 2));
    harness->tap(rectCentre(info, 115));  // rings
    harness->step();
    RQListWidget* bag = info->getEquipBagList();
    ASSERT_EQ(bag->getListSize(), 1);
    // The press is at the cell's origin, a corner and not the middle. In this tab one tap opens
    // the popup, with no marker in between.
    harness->tap(Utility::getNodeTouchRect(bag->getListItem(0)).origin);
    auto* popup = dynamic_cast<RQEquipInforPanel*>(info->getChildByTag(RQEquipInforPanel::kTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMode(), 2);
    popup->handleBtn1();
    harness->step();
    EXPECT_EQ(hero->getEquipmentList()[4], ring);
    EXPECT_EQ(info->getTypeFilter(), -1) << "the bag shows every type again";
    // The piece left is the one of type 0, which the ring filter had hidden.
    EXPECT_EQ(bag->getListSize(), 1);
    EXPECT_EQ(text(info, "1,0,91,1"), "2/40") << "the count waits for the next entry or sale";
}

TEST_F(HeroScreenTest, SellAllRefillsTheBagForTheCurrentFilter) {
    makeHero(5);
    // Two pieces each of types 0, 1 and 2, at the default price of 100.
    for (int i = 0; i < 6; ++i) storePiece(i % 3);
    RoleInfoLayer* info = openInfo();
    harness->tap(rectCentre(info, 2));
    harness->tap(rectCentre(info, 112));  // helmets
    harness->step();
    ASSERT_EQ(info->getEquipBagList()->getListSize(), 2);
    const int gold = data()->getGoldNum();

    harness->tap(rectCentre(info, 117));
    harness->advance(0.3f);
    EquSellAllLayer* panel = nullptr;
    // The panel is looked for by its class among the screen's children.
    for (engine::Node* child : info->getChildren()) {
        if (auto* found = dynamic_cast<EquSellAllLayer*>(child)) panel = found;
    }
    ASSERT_NE(panel, nullptr);
    Utility::getNodeByTag(panel, "0,0,42", 0)->setVisible(true);  // tick the box of plain pieces
    ASSERT_TRUE(panel->isTicked(1));
    panel->handleConfirm();
    // The test makes both calls itself, the confirmation first and then the sale.
    panel->DoSell();
    harness->step();
    EXPECT_TRUE(data()->getHero()->getStorage().empty());
    // All six are sold at 50 each, although the filter showed only the two helmets.
    EXPECT_EQ(data()->getGoldNum(), gold + 6 * 50);
    EXPECT_EQ(info->getEquipBagList()->getListSize(), 0);
    // The filter outlasts the sale, unlike wearing a piece from the popup, which sets it back to
    // -1.
    EXPECT_EQ(info->getTypeFilter(), 1);
    EXPECT_EQ(text(info, "1,0,91,1"), "0/40");
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

// Adds the tutorial overlay to the screen's test bed. The tutorial flag is a global, so it is
// cleared before the base class tears down and cannot leak into the next test.
class EquipmentTutorialTest : public HeroScreenTest {
protected:
    void TearDown() override {
        isTeachStatus = false;
        HeroScreenTest::TearDown();
    }
    TeachLayer* overlay(RoleInfoLayer* info) { return dynamic_cast<TeachLayer*>(info->getChildByTag(TeachLayer::kTag)); }
    // Ends the overlay as its script's close would.
    void endOverlay(RoleInfoLayer* info) {
        TeachLayer* shown = overlay(info);
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_NE(shown, nullptr);
        shown->handleBack();
        harness->step();
    }
};

TEST_F(EquipmentTutorialTest, TheTutorialPreviewsCellZeroAndEndsWithTheArmourWorn) {
    RQHero* hero = makeHero(5);
    // The armour is stored before the helmet so that it becomes cell 0, the cell the tutorial
    // previews.
    RQEquipment* armour = storePiece(2);
    storePiece(1);
    // The flag and the record must be set before the screen opens, since the first overlay is
    // already expected right after openInfo.
    isTeachStatus = true;
    data()->setTeachRecord(2);
    RoleInfoLayer* info = openInfo();
    // The tutorial's end takes the screen off its parent, and the last check still reads it, so a
    // reference is held.
    const engine::RefPtr<RoleInfoLayer> keep(info);
    ASSERT_NE(overlay(info), nullptr) << "teach_equ_3";
    info->keyBackClicked();
    EXPECT_EQ(info->getParent(), screen) << "the back key rests during the tutorial";

    endOverlay(info);  // on to teach_equ_5 with the preview of cell 0
    EXPECT_EQ(info->getValueChange(8), 12);
    ASSERT_NE(overlay(info), nullptr);

    // The drop is handed straight to the screen's handler, with the centre of the armour slot and
    // cell 0, instead of being dragged there under the overlay.
    info->handleTouchCheckEquip(rectCentre(info, 204), info->getStatusBagList()->getListItem(0));
    EXPECT_EQ(hero->getEquipmentList()[2], armour);
    endOverlay(info);  // teach_equ_8 ends the tutorial
    EXPECT_EQ(data()->getTeachRecord(), 3);
    EXPECT_EQ(info->getParent(), nullptr) << "the screen closed";
}

}  // namespace
}  // namespace hero_test
