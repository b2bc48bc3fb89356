// The forge: reinforcing through the chance table with scrolls and then diamonds, resetting and
// blessing, the refusals, and splitting with its full scroll yield.
#include "src/screens/town/map_forge_layer.h"

#include "engine/scene/label_ttf.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/screens/town/forge_tables.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "src/core/utility_nodes.h"
#include "src/screens/town/town_screen_steps.h"
#include "tests/screens/hub/teach_steps.h"
#include "tests/screens/town_services/town_test_support.h"

namespace town_services_test {
namespace {

TEST(ForgeTables, SplitRatesAndYieldsGiveBackEveryPromisedScroll) {
    struct Case {
        int level;
        long draw;
        int rate;
    };
    // Level 10 pays 30 percent plus the draw modulo 5: draws 4 and 29 both give 34, and the
    // largest draw leaves 7 modulo 30, then 2, so 32. The lower levels start lower, at 10 for
    // level 0 and at 25 for level 9.
    const Case rates[] = {{0, 0, 10}, {0, 9, 19}, {0, 19, 19}, {5, 24, 24}, {9, 29, 29}, {9, 24, 29}, {9, 25, 25},
                          {10, 0, 30}, {10, 4, 34}, {10, 29, 34}, {10, 2147483647L, 30 + (2147483647L % 30) % 5}};
    for (const Case& c : rates) EXPECT_EQ(forge::splitRatePercent(c.level, c.draw), c.rate) << c.level << " " << c.draw;
    // The yield is the percentage of the spent count, rounded up: 30 percent of 334 is 100.2 and
    // gives 101, 10 percent of 7 is 0.7 and gives 1. An exact result such as 25 percent of 4000
    // stays 1000, and nothing spent gives nothing back.
    EXPECT_EQ(forge::splitYield(30, 334), 101) << "no wrap-around at 100";
    EXPECT_EQ(forge::splitYield(34, 334), 114);
    EXPECT_EQ(forge::splitYield(10, 7), 1);
    EXPECT_EQ(forge::splitYield(19, 7), 2);
    EXPECT_EQ(forge::splitYield(25, 4000), 1000) << "no wrap-around at 1000";
    EXPECT_EQ(forge::splitYield(30, 0), 0);
    // The diamond price alone tells which operation is being paid for, so the prices of the three
    // operations must stay different from each other.
    EXPECT_EQ(forge::modeOfPrice(10), forge::kReset);
    EXPECT_EQ(forge::modeOfPrice(200), forge::kBless);
    EXPECT_EQ(forge::modeOfPrice(40), forge::kReinforce);
}

class ForgeTest : public TownTest {
protected:
    void SetUp() override {
        TownTest::SetUp();
        hero = makeHero(20);
        // Drop the starting pieces so the list shows only what a test puts in.
        for (RQEquipment* piece : hero->getStorage()) hero->removeEquipFromStorage(piece);
    }
    // A new stored piece of the hero (the bag holds it).
    RQEquipment* storePiece(int type, int quality) {
        RQEquipment* piece = data()->creatEquipmentWith(20, hero->getProfession(), type, quality);
        EXPECT_NE(piece, nullptr);
        if (!piece) return nullptr;
        hero->addEquipToStorage(piece, -1);
        // Drops the creation reference once the bag has the piece. The pointer returned is
        // borrowed and stays good only as long as the hero keeps the piece.
        piece->release();
        return piece;
    }
    // The tests store or wear their pieces before calling this, so that the list the forge opens
    // with already has a cell for them.
    MapForgeLayer* open() {
        MapForgeLayer* forgeLayer = MapForgeLayer::create();
        EXPECT_NE(forgeLayer, nullptr);
        if (!forgeLayer) return nullptr;
        screen->addChild(forgeLayer, 10, 2500);
        forgeLayer->setFatherNode(screen);
        harness->step(0);
        return forgeLayer;
    }
    // Selects the list cell of the piece.
    static void select(MapForgeLayer* forgeLayer, RQEquipment* piece) {
        // Sets the selection directly instead of tapping the cell, and follows the list's own rule
        // of one selected cell by clearing the old one first. If no cell shows the piece, the
        // selection stays as it was and no failure is recorded.
        RQListWidget* list = forgeLayer->getList();
        for (int i = 0; i < list->getListSize(); ++i) {
            auto* cell = dynamic_cast<RQEquipListItem*>(list->getListItem(i));
            if (cell->getEquipment() == piece) {
                if (list->selectItem) list->selectItem->unSelect();
                list->selectItem = cell;
                cell->select();
            }
        }
    }
    // Two and a half seconds outlast the strike effect. The counters, the chance label and the
    // result panel are checked after it, as they change when the effect ends.
    void finishStrike() { harness->advance(2.5f); }
    bool boxOpen(MapForgeLayer* forgeLayer) const {
        return forgeLayer->getChildByTag(ConfirmLayer::kTag) != nullptr;
    }
    // Presses the open confirm box's confirm button as the player would.
    void confirm(MapForgeLayer* forgeLayer) {
        auto* box = dynamic_cast<ConfirmLayer*>(forgeLayer->getChildByTag(ConfirmLayer::kTag));
        // The assertion leaves only this helper: a missing box fails the test, but the calling
        // test goes on with its next line.
        ASSERT_NE(box, nullptr);
        box->composeSelector();
        harness->advance(0.5f);
    }

    RQHero* hero = nullptr;
};

TEST_F(ForgeTest, ReinforcingUsesScrollsFirstThenAsksOnceForDiamonds) {
    RQEquipment* weapon = storePiece(0, 0);
    ASSERT_NE(weapon, nullptr);
    // One scroll pays for the first strike only, so the second has to turn to diamonds. The 100
    // diamonds then cover two strikes at 40 each, going to 60 and 20, and the 20 left are too few
    // for a third.
    hero->addItem(1, 1);
    setMoney(0, 100);
    MapForgeLayer* forgeLayer = open();
    ASSERT_NE(forgeLayer, nullptr);
    select(forgeLayer, weapon);

    forgeLayer->handleReinforce(true);  // level 0: a sure success
    EXPECT_EQ(forgeLayer->getMode(), forge::kReinforce);
    EXPECT_EQ(hero->getItemNum(1), 0) << "the scroll pays";
    EXPECT_FALSE(forgeLayer->isPaidWithDiamonds());
    // Payment and outcome are settled at once, while the effect is still running. Only the display
    // and the running totals wait for its end.
    EXPECT_EQ(weapon->upgradeLevel, 1);
    EXPECT_TRUE(forgeLayer->isEffectRunning());
    // During the effect the label keeps the chance of the strike under way, 100 percent at level
    // 0. Once it ends, the label shows the 70 percent of level 1.
    EXPECT_EQ(forgeLayer->getChanceLabel()->getString(), "Chance: 100%");
    const int reforges = data()->getReforgeTimes();
    finishStrike();
    EXPECT_FALSE(forgeLayer->isEffectRunning());
    EXPECT_EQ(forgeLayer->getChanceLabel()->getString(), "Chance: 70%");
    EXPECT_EQ(data()->getReforgeTimes(), reforges + 1);
    EXPECT_EQ(effectsPlayed("reforge_sucess.mp3"), 1);
    EXPECT_TRUE(hero->isChanged);

    forgeLayer->handleContinue();  // no scroll left: asks
    ASSERT_TRUE(boxOpen(forgeLayer));
    EXPECT_EQ(data()->getDiaNum(), 100);
    confirm(forgeLayer);
    EXPECT_EQ(data()->getDiaNum(), 60);
    EXPECT_TRUE(forgeLayer->isPaidWithDiamonds());
    // Attempts count failures as well as successes. From level 1 on a strike may fail, so the
    // checks use this count and not the level.
    EXPECT_EQ(weapon->upgradeAttempts, 2);
    finishStrike();
    forgeLayer->handleContinue();  // a series paid with diamonds goes on without asking
    EXPECT_FALSE(boxOpen(forgeLayer));
    EXPECT_EQ(data()->getDiaNum(), 20);
    finishStrike();
    forgeLayer->handleContinue();  // too few diamonds now
    EXPECT_TRUE(boxOpen(forgeLayer));
    // Refused for lack of diamonds: nothing is taken and no attempt is counted, although the
    // series was already being paid with diamonds.
    EXPECT_EQ(data()->getDiaNum(), 20);
    EXPECT_EQ(weapon->upgradeAttempts, 3);
}

TEST_F(ForgeTest, AnArmourPieceCostsTwentyDiamondsAndAFailureKeepsTheLevel) {
    RQEquipment* armour = storePiece(1, 0);
    ASSERT_NE(armour, nullptr);
    // Starting at level 9 makes a success rare, so failures can be watched without first forging
    // the piece up.
    armour->upgradeLevel = 9;
    setMoney(0, 1000);
    MapForgeLayer* forgeLayer = open();
    ASSERT_NE(forgeLayer, nullptr);
    select(forgeLayer, armour);
    // Index 0 counts the failures and index 1 the successes, chosen by whether the level has
    // reached 10.
    int outcomes[2] = {};
    // Stops at the first success, or after 30 strikes. At 20 diamonds each that is at most 600, so
    // the 1000 set above cannot run out.
    for (int attempt = 0; attempt < 30 && armour->upgradeLevel == 9; ++attempt) {
        const int diamonds = data()->getDiaNum();
        // False pays with diamonds where true uses a scroll. The price is taken whether or not the
        // strike succeeds.
        forgeLayer->handleReinforce(false);
        EXPECT_EQ(data()->getDiaNum(), diamonds - 20);
        finishStrike();
        ++outcomes[armour->upgradeLevel == 10];
        if (armour->upgradeLevel == 9) {
            EXPECT_NE(forgeLayer->getChildByTag(MapForgeLayer::kAfterPanelTag), nullptr) << "the failure image";
        }
    }
    EXPECT_GT(outcomes[0], 0) << "one percent chance: failures happen";
    EXPECT_GT(effectsPlayed("reforge_failed.mp3"), 0);
    // Holds because a failure counts as an attempt too, while it leaves the level at 9.
    EXPECT_EQ(armour->upgradeAttempts, outcomes[0] + outcomes[1]);
}

TEST_F(ForgeTest, RefusalsLeaveThePieceAlone) {
    RQEquipment* top = storePiece(0, 0);
    ASSERT_NE(top, nullptr);
    // One piece meets all four refusals: it is at the top level, has quality 0, which can be
    // neither reset nor blessed, and has no attempts that a split could give back.
    top->upgradeLevel = 10;
    MapForgeLayer* forgeLayer = open();
    ASSERT_NE(forgeLayer, nullptr);
    select(forgeLayer, top);
    forgeLayer->pressReinforce();
    EXPECT_TRUE(boxOpen(forgeLayer)) << "hadToTop";
    // Each box is removed before the next press; otherwise the check would find the old box and
    // pass without a new refusal.
    forgeLayer->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);
    forgeLayer->pressReset();
    EXPECT_TRUE(boxOpen(forgeLayer)) << "resetQ0";
    forgeLayer->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);
    forgeLayer->pressBless();
    EXPECT_TRUE(boxOpen(forgeLayer)) << "blessQ0";
    forgeLayer->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);
    forgeLayer->pressSplit();
    EXPECT_TRUE(boxOpen(forgeLayer)) << "splitTip: nothing to give back";
    // Still in list mode, so none of the four presses opened an operation page behind its box.
    EXPECT_EQ(forgeLayer->getMode(), forge::kList);
    EXPECT_EQ(top->upgradeLevel, 10);
}

TEST_F(ForgeTest, TheOperationPageBackButtonReturnsToTheListAndLeavesTheForgeOpen) {
    RQEquipment* weapon = storePiece(0, 0);
    ASSERT_NE(weapon, nullptr);
    hero->addItem(1, 1);
    MapForgeLayer* forgeLayer = open();
    ASSERT_NE(forgeLayer, nullptr);
    select(forgeLayer, weapon);
    forgeLayer->handleReinforce(true);
    finishStrike();
    ASSERT_EQ(forgeLayer->getMode(), forge::kReinforce);
    engine::Node* back = harness->findByTagPath("21,0,39", forgeLayer);
    engine::Node* close = harness->findByTagPath("12,0,10", forgeLayer);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(close, nullptr);
    // Were the two areas to overlap, the tap that leaves the operation page could also close the
    // whole forge.
    EXPECT_FALSE(Utility::getNodeTouchRect(back).intersectsRect(Utility::getNodeTouchRect(close)))
        << "one tap must not reach both buttons";

    engine::Node* closeMark = harness->findByTagPath("21,0,40", forgeLayer);
    ASSERT_NE(closeMark, nullptr) << "the operation page covers the close button and shows its own mark there";
    EXPECT_TRUE(Utility::getNodeTouchRect(closeMark).containsPoint(centreOf(close)));

    // The first tap has to stop at the list with the forge still on the screen; only the second,
    // on the close button, takes the forge off.
    harness->tap(centreOf(back));
    harness->advance(0.3f);
    EXPECT_EQ(forgeLayer->getMode(), forge::kList);
    ASSERT_EQ(screen->getChildByTag(2500), forgeLayer) << "back keeps the forge open";

    harness->tap(centreOf(close));
    harness->advance(0.3f);
    EXPECT_EQ(screen->getChildByTag(2500), nullptr) << "the close button closes";
}

TEST_F(ForgeTest, ResettingAndBlessingAWornPiece) {
    RQEquipment* piece = storePiece(0, 3);
    ASSERT_NE(piece, nullptr);
    // The piece is worn before the forge opens, so resetting and blessing must also work on
    // equipment that is not lying in the bag.
    ASSERT_TRUE(hero->loadEquipment(piece, true));
    hero->addItem(3, 1);
    // Enough for one blessing at 200 with 50 left over. The reset before it takes the single
    // scroll and no diamonds.
    setMoney(0, 250);
    MapForgeLayer* forgeLayer = open();
    ASSERT_NE(forgeLayer, nullptr);
    select(forgeLayer, piece);
    // Only the number of attributes is compared with this copy. Their values are drawn anew and
    // could by chance come out the same.
    const std::vector<AttributeValue> before = piece->randomAttributes;
    const int resets = data()->getResetTimes();
    forgeLayer->handleReset(true);
    EXPECT_EQ(hero->getItemNum(3), 0);
    EXPECT_EQ(piece->resetTimes, 1);
    EXPECT_EQ(piece->randomAttributes.size(), before.size());
    finishStrike();
    EXPECT_EQ(data()->getResetTimes(), resets + 1);
    // The reset piece must be back in its slot as the same object, or the hero would lose the
    // weapon to the operation.
    EXPECT_EQ(hero->getEquipmentList()[0], piece) << "taken off and put on again";
    EXPECT_NE(forgeLayer->getChildByTag(MapForgeLayer::kBeforePanelTag), nullptr);

    forgeLayer->handleBackToMain();
    EXPECT_EQ(forgeLayer->getMode(), forge::kList);
    select(forgeLayer, piece);
    const int blessings = data()->getBlessBuy();
    const int maxAttack = hero->getMaxAttack();
    forgeLayer->pressBless();
    ASSERT_NE(forgeLayer->getChildByTag(MapForgeLayer::kBlessDialogTag), nullptr);
    // The price travels by pointer and also selects the operation: 200 means bless. The local
    // variable has to live until the call returns.
    int price = forge::kBlessDiamonds;
    forgeLayer->useDiaInReinforce(nullptr, &price);
    EXPECT_EQ(data()->getDiaNum(), 50);
    EXPECT_TRUE(piece->blessed);
    // Blessing lifts each random attribute to the top of its own range, so the hero's largest
    // attack can rise or stay but not fall.
    for (const AttributeValue& value : piece->randomAttributes) EXPECT_EQ(value.value, value.max);
    finishStrike();
    EXPECT_EQ(data()->getBlessBuy(), blessings + 1);
    EXPECT_GE(hero->getMaxAttack(), maxAttack);
    // The back key works in two stages: on an operation page it returns to the list, and on the
    // list it closes the forge.
    forgeLayer->keyBackClicked();  // on an operation page: back to the list
    EXPECT_EQ(forgeLayer->getMode(), forge::kList);
    // The payment was called directly and not through the dialog's button, so the dialog is still
    // open and has to be removed here before the next back key.
    forgeLayer->getChildByTag(MapForgeLayer::kBlessDialogTag)->removeFromParent(true);
    engine::RefPtr<MapForgeLayer> keep(forgeLayer);
    forgeLayer->keyBackClicked();  // on the list: closes
    EXPECT_EQ(forgeLayer->getParent(), nullptr);
}

TEST_F(ForgeTest, SplittingALevelTenPieceGivesItsFullScrollYield) {
    RQEquipment* piece = storePiece(0, 2);
    RQEquipment* other = storePiece(1, 0);
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(other, nullptr);
    piece->upgradeLevel = 10;
    // At level 10 the rate lies between 30 and 34 percent, so 334 attempts give 101 to 114
    // scrolls. The 12 resets give 3.6 to 4.08, rounded up to 4 or 5.
    piece->upgradeAttempts = 334;
    piece->resetTimes = 12;
    MapForgeLayer* forgeLayer = open();
    ASSERT_NE(forgeLayer, nullptr);
    select(forgeLayer, piece);
    // A split takes three steps: this press only opens its page, the continue button then asks,
    // and the confirm box carries it out.
    forgeLayer->pressSplit();
    ASSERT_EQ(forgeLayer->getMode(), forge::kSplit);
    EXPECT_NE(harness->findByTagPath("21,0,58,0", forgeLayer), nullptr) << "the reinforce-scroll side";
    EXPECT_NE(harness->findByTagPath("21,0,58,1", forgeLayer), nullptr) << "the reset-scroll side";
    const int weaponScrolls = hero->getItemNum(1), resetScrolls = hero->getItemNum(3);
    forgeLayer->handleContinue();
    ASSERT_TRUE(boxOpen(forgeLayer));
    confirm(forgeLayer);
    EXPECT_TRUE(forgeLayer->getSplitDone());
    // The rate is random, so the exact yields are read from the layer and then compared with what
    // the hero's items gained.
    const int first = forgeLayer->getSplitYield(0), second = forgeLayer->getSplitYield(1);
    EXPECT_GE(first, 101);
    EXPECT_LE(first, 114);
    EXPECT_GE(second, 4);  // ceil(0.30 x 12)
    EXPECT_LE(second, 5);  // ceil(0.34 x 12)
    EXPECT_EQ(hero->getItemNum(1), weaponScrolls + first);
    EXPECT_EQ(hero->getItemNum(3), resetScrolls + second);
    const std::vector<RQEquipment*> bag = hero->getStorage();
    // From the split on, the piece serves only as an address to search for. It may have been freed
    // with its last reference, so nothing is read through it.
    EXPECT_EQ(std::count(bag.begin(), bag.end(), piece), 0);
    ASSERT_EQ(forgeLayer->getList()->getListSize(), 1) << "the list is rebuilt without the piece";
    EXPECT_EQ(dynamic_cast<RQEquipListItem*>(forgeLayer->getList()->getListItem(0))->getEquipment(), other);
    // The forge must let go of the split piece, or a later press would work on equipment the hero
    // no longer has.
    EXPECT_EQ(forgeLayer->getCurrentEquipment(), nullptr);
    finishStrike();
    auto* amount = dynamic_cast<engine::LabelTTF*>(harness->findByTagPath("21,0,58,0,0", forgeLayer));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "X " + std::to_string(first));
    forgeLayer->handleContinue();  // a second press returns to the list
    EXPECT_EQ(forgeLayer->getMode(), forge::kList);
    EXPECT_EQ(harness->findByTagPath("21,0,58,0", forgeLayer), nullptr);
}

TEST_F(ForgeTest, AWornPieceCannotBeSplit) {
    RQEquipment* piece = storePiece(0, 0);
    ASSERT_NE(piece, nullptr);
    // Five attempts give the split something to pay back, so the refusal comes from the piece
    // being worn and not from an empty yield.
    piece->upgradeAttempts = 5;
    ASSERT_TRUE(hero->loadEquipment(piece, true));
    MapForgeLayer* forgeLayer = open();
    ASSERT_NE(forgeLayer, nullptr);
    select(forgeLayer, piece);
    forgeLayer->pressSplit();
    EXPECT_TRUE(boxOpen(forgeLayer)) << "splitHadEqu";
    EXPECT_EQ(forgeLayer->getMode(), forge::kList);
    EXPECT_EQ(piece->upgradeAttempts, 5);
}

TEST_F(ForgeTest, TheTutorialReinforcesToLevelFiveWithOneFailureAtFour) {
    isTeachStatus = true;
    data()->saveTeachReward(5);
    RQEquipment* weapon = storePiece(0, 2);
    ASSERT_NE(weapon, nullptr);
    // Twenty scrolls are more than the six strikes need, so the series cannot stop to ask for
    // diamonds.
    hero->addItem(1, 20);
    MapForgeLayer* forgeLayer = open();
    ASSERT_NE(forgeLayer, nullptr);
    EXPECT_EQ(dynamic_cast<RQEquipListItem*>(forgeLayer->getList()->getListItem(0))->getEquipment(), weapon)
        << "the tutorial puts the first stored piece first";
    // The overlays are collected first and ended afterwards, because ending one may remove it from
    // the child list that is being walked.
    auto endOverlays = [&] {
        std::vector<TeachLayer*> overlays;
        for (engine::Node* child : forgeLayer->getChildren())
            if (auto* teach = dynamic_cast<TeachLayer*>(child)) overlays.push_back(teach);
        for (TeachLayer* teach : overlays) teach->handleBack();
        harness->step(0);
    };
    endOverlays();  // the opening overlay; the player then presses reinforce
    forgeLayer->handleReinforce(true);
    // The loop itself never presses reinforce: ending the overlays is what carries the tutorial on
    // to its next strike. The saved step -100 marks the end, and the limit of 20 keeps a stuck
    // tutorial from looping for ever.
    for (int step = 0; step < 20 && data()->getTeachReward() != -100; ++step) {
        finishStrike();
        endOverlays();
    }
    EXPECT_EQ(data()->getTeachReward(), -100);
    EXPECT_EQ(weapon->upgradeLevel, 5);
    EXPECT_EQ(weapon->upgradeAttempts, 6) << "five successes and the one failure at level 4";
}

struct ForgeRow {
    const char* script;
    int reward;     // the saved tutorial reward step when the forge opens
    int touchTag;   // the forge's touch area the hole must hold, -1 for the list's first row
    bool opensBox;  // the tap reaches the real button, which asks before it acts
};
// The three rows with reward 7 belong to one run of overlays. Each is reached by opening the forge
// afresh and tapping through the steps before it.
const ForgeRow kForgeRows[] = {
    {"cast/teach_enter_cast_1.plist", 5, 11, true},
    {"cast/teach_enter_reset_1.plist", 7, -1, false},
    {"cast/teach_enter_reset_5.plist", 7, -1, false},
    {"cast/teach_enter_reset_8.plist", 7, 12, true},
};
// An object at namespace scope is built before the tests start, so the rows are handed over even
// when a filter leaves out the test below.
const teach_steps::HoleRows kForgeRegistered(kForgeRows);

// The forge's tutorial steps as a player meets them: each hole holds the on-screen touch area of
// the button or list it names, and a tap at the middle of that button does what the step asks
// (the overlay goes, and a pressed button's own dialog opens).
TEST_F(ForgeTest, EveryTutorialHoleHoldsItsButtonAndATapOnTheButtonGoesOn) {
    for (const ForgeRow& row : kForgeRows) {
        SCOPED_TRACE(row.script);
        // The tutorial flag and the saved step must be set before the forge opens, since the
        // overlay that shows on opening depends on them.
        isTeachStatus = true;
        data()->saveTeachReward(row.reward);
        RQEquipment* piece = storePiece(0, 2);
        ASSERT_NE(piece, nullptr);
        MapForgeLayer* forgeLayer = open();
        ASSERT_NE(forgeLayer, nullptr);
        // The steps before this row's are read and tapped through, as the player would.
        TeachLayer* overlay = nullptr;
        for (int step = 0; step < 6; ++step) {
            overlay = teach_steps::findUnder<TeachLayer>(forgeLayer, true);
            ASSERT_NE(overlay, nullptr) << "no overlay before " << row.script;
            // Ends the walk at the overlay under test without tapping it; the tap that counts is
            // made further down, on the real button.
            if (overlay->getScriptName() == row.script) break;
            teach_steps::tapHole(*harness, overlay);
            // A step may put a prize box on the stage, which has to be confirmed before the next
            // overlay can be met.
            if (PrizeLayer* prize = teach_steps::prizeOnStage()) teach_steps::confirmPrize(*harness, prize);
        }
        ASSERT_EQ(overlay->getScriptName(), row.script);
        const engine::Rect target = row.touchTag >= 0 ? town::touchAreaOf(forgeLayer->getTouchRects(), row.touchTag)
                                                      : forgeLayer->getList()->getListItem(0)->hitRectOnScreen();
        // An empty area would make the checks on the hole meaningless, so a button that was not
        // found stops the test here.
        ASSERT_GT(target.size.width, 0);
        // What a player sees: the button's picture, or the first row as far as the list's view shows it.
        engine::Rect seen = target;
        for (const TouchRect& rect : forgeLayer->getTouchRects()) {
            // The drawn picture and the touch area can differ in size, so the hole is checked
            // against both.
            if (row.touchTag >= 0 && rect.tag == row.touchTag && rect.node) seen = teach_steps::drawnPicture(rect.node);
        }
        if (row.touchTag < 0) {
            const engine::Rect drawn = teach_steps::drawnPicture(forgeLayer->getList()->getListItem(0));
            const engine::Rect view = forgeLayer->getList()->viewRect();
            // Cuts the row's picture to the part inside the list's view. A row from 80 to 200 in a
            // view that starts at 100 is seen from 100 on, with a height of 100.
            const float left = std::max(drawn.getMinX(), view.getMinX()), bottom = std::max(drawn.getMinY(), view.getMinY());
            seen = {left, bottom, std::min(drawn.getMaxX(), view.getMaxX()) - left, std::min(drawn.getMaxY(), view.getMaxY()) - bottom};
        }
        EXPECT_TRUE(teach_steps::stepShows(overlay, target, seen));

        // The tap goes to the middle of the button and not of the hole, so a hole that is out of
        // place cannot hide behind its own tap.
        harness->tap(teach_steps::middleOf(target));
        harness->advance(0.3f);
        TeachLayer* after = teach_steps::findUnder<TeachLayer>(forgeLayer, true);
        // Either no overlay is left or a different script has taken over; both mean the step went
        // on.
        EXPECT_TRUE(after == nullptr || after->getScriptName() != row.script) << "the step did not go on";
        if (row.opensBox) {
            EXPECT_TRUE(boxOpen(forgeLayer)) << "the tap did not reach the real button";
        }
        // Each row leaves the screen and the bag as it found them. A forge or piece left behind
        // would share the tag, or the first place in the list, with those of the next row.
        forgeLayer->removeFromParent(true);
        hero->removeEquipFromStorage(piece);
        isTeachStatus = false;
    }
}

}  // namespace
}  // namespace town_services_test
