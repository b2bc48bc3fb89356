// The diamond shop: its buttons, the purchase waiting state, the exchange and the gift packs.
#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/buy_exp_layer.h"
#include "src/screens/town/town_debug.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/town_test_support.h"

namespace {

class ChargeLayerTest : public town_test::TownTest {
protected:
    // The base set-up comes first, since the shop is added to that fixture's screen. The touch
    // priority is set before the shop is created. A failed ASSERT here keeps the test body from
    // running with a null shop.
    void SetUp() override {
        TownTest::SetUp();
        ChargeLayer::setTouchPriority(-100);
        shop = ChargeLayer::node();
        ASSERT_NE(shop, nullptr);
        screen->addChild(shop, 50, 2500);
        shop->setFatherNode(screen);
        harness->step();
    }
    std::string labelText(int tag) const {
        auto* label = dynamic_cast<engine::LabelTTF*>(shop->getChildByTag(tag));
        return label ? label->getString() : "<none>";
    }
    // Looks through the touch areas registered at this moment. The super pack's popup adds areas
    // 222 and 333 and takes them away again, which is how the tests see whether it cleaned up.
    bool hasRect(int tag) const {
        for (const TouchRect& rect : shop->getTouchRects()) {
            if (rect.tag == tag) return true;
        }
        return false;
    }

    ChargeLayer* shop = nullptr;  // held by the screen
};

TEST_F(ChargeLayerTest, OpensWithItsAmountsMoneyAndEveryButton) {
    for (int tag : {99, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(hasRect(tag)) << tag;
    EXPECT_EQ(labelText(11), "100");
    EXPECT_EQ(labelText(13), "1150");
    EXPECT_EQ(labelText(16), "10000");
    EXPECT_EQ(labelText(1000), "0");
    // The product index starts at 0 and is not the button's tag: index 3 belongs to tag 4. Its
    // 1150 diamonds are the amount label 13 shows.
    EXPECT_EQ(ChargeLayer::product(3).tag, 4);
    EXPECT_EQ(ChargeLayer::product(3).diamonds, 1150);
}

TEST_F(ChargeLayerTest, AProductWhoseJavaCallCannotGoOutLeavesTheShopUsable) {
    tapPath(shop, "0,4,2");
    EXPECT_FALSE(ChargeLayer::isBuyWaiting()) << "no result will come for a call that did not go out";
    EXPECT_TRUE(purchase_ledger::open().empty());
    // Exactly the 100 diamonds one exchange costs. Spending them for 10000 gold proves that the
    // failed purchase did not leave the buttons locked.
    data()->saveDiaNum(100);
    tapPath(shop, "0,7,2");
    EXPECT_EQ(data()->getDiaNum(), 0) << "the exchange still answers";
    EXPECT_EQ(data()->getGoldNum(), 10000);
}

TEST_F(ChargeLayerTest, TheCloseButtonWorksWhileWaitingAndClearsTheWait) {
    engine::Node* product = harness->findByTagPath("0,2,2", shop);
    // A bare tap with no time advanced after it stops the test between the press, which already
    // sets the waiting state, and the purchase call itself.
    harness->tap(centreOf(product));
    ASSERT_TRUE(ChargeLayer::isBuyWaiting()) << "the press feedback has not reached the purchase yet";
    // Closing removes the shop from the screen, its holder, so this reference is needed to ask for
    // the parent afterwards.
    const engine::RefPtr<ChargeLayer> held(shop);
    harness->tap(centreOf(harness->findByTagPath("0,9,0", shop)));
    // The close button acts only after its press feedback, so time has to pass before the result
    // is checked.
    harness->advance(0.3f);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_FALSE(ChargeLayer::isBuyWaiting());
}

TEST_F(ChargeLayerTest, ANewShopStartsClearAndItsFirstTickConsumesALateResult) {
    shop->removeFromParent(true);
    // The result arrives while no shop is on the screen, as when the player closed it before the
    // answer came.
    ChargeLayer::setBuyResult();
    ChargeLayer* second = ChargeLayer::node();
    ASSERT_NE(second, nullptr);
    engine::Node* marker = engine::Node::create();
    // The marker takes tag 1, the child a shop removes when it handles a result. Its absence after
    // one step shows that the tick really consumed the late result; flags cleared by node() alone
    // would have left it in place.
    second->addChild(marker, 0, 1);
    screen->addChild(second, 60);
    harness->step();
    EXPECT_FALSE(ChargeLayer::isBuyFinished());
    EXPECT_FALSE(ChargeLayer::isBuyWaiting());
    EXPECT_EQ(second->getChildByTag(1), nullptr);
}

TEST_F(ChargeLayerTest, TheExchangeNeedsAHundredDiamonds) {
    // One diamond short of the price: neither balance may move, and a box tells the player.
    data()->saveDiaNum(99);
    tapPath(shop, "0,7,2");
    EXPECT_EQ(data()->getDiaNum(), 99);
    EXPECT_EQ(data()->getGoldNum(), 0);
    EXPECT_NE(shop->getChildByTag(ConfirmLayer::kTag), nullptr);
    // The warning is taken away first so that the next presses reach the shop.
    shop->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);

    // Two presses cost 200 of the 250 diamonds and bring 2 * 10000 gold. The remaining 50 must
    // also appear in the shop's own label.
    data()->saveDiaNum(250);
    tapPath(shop, "0,7,2");
    tapPath(shop, "0,7,2");
    EXPECT_EQ(data()->getDiaNum(), 50) << "every press exchanges once";
    EXPECT_EQ(data()->getGoldNum(), 20000);
    EXPECT_EQ(labelText(1000), "50");
}

TEST_F(ChargeLayerTest, TheSuperPackPopupHoldsTheOtherButtonsUntilItCloses) {
    tapPath(shop, "0,1,2");
    ASSERT_NE(shop->getChildByTag(ChargeLayer::kSuperPackTag), nullptr);
    EXPECT_TRUE(hasRect(222));
    EXPECT_TRUE(hasRect(333));
    // Enough for one exchange, so an unchanged balance can only come from the popup holding the
    // button back, not from a refusal over the price. The same tap succeeds once the popup is
    // closed.
    data()->saveDiaNum(100);
    tapPath(shop, "0,7,2");
    EXPECT_EQ(data()->getDiaNum(), 100) << "the exchange under the popup does not react";

    tapPath(shop, std::to_string(ChargeLayer::kSuperPackTag) + ",3");
    EXPECT_EQ(shop->getChildByTag(ChargeLayer::kSuperPackTag), nullptr);
    EXPECT_FALSE(hasRect(222));
    EXPECT_FALSE(hasRect(333));
    tapPath(shop, "0,7,2");
    EXPECT_EQ(data()->getDiaNum(), 0);
}

TEST_F(ChargeLayerTest, BuyingTheSuperPackWithoutJavaClosesThePopupAndLeavesNoOpenPurchase) {
    tapPath(shop, "0,1,2");
    // Child 1 of the popup buys and child 3 closes it. Here the call cannot go out, yet the popup
    // must close and the ledger must hold no entry.
    tapPath(shop, std::to_string(ChargeLayer::kSuperPackTag) + ",1");
    EXPECT_EQ(shop->getChildByTag(ChargeLayer::kSuperPackTag), nullptr);
    EXPECT_TRUE(purchase_ledger::open().empty());
    EXPECT_FALSE(ChargeLayer::isBuyWaiting()) << "the packs never lock the shop";
}

TEST_F(ChargeLayerTest, OnceTheSuperPackIsSoldTheButtonOffersTheDailyPack) {
    // The offer is switched on before the super pack is credited. The shop that is already open
    // then changes its button on the next step, without being reopened.
    isDailyPacketAvailable = true;
    ChargeLayer::buySuperGiftPacket();
    harness->step();
    EXPECT_EQ(labelText(1801), Utility::getWordWithFile("DailyPacketWord.plist", "title"));
    EXPECT_EQ(labelText(1901), Utility::getWordWithFile("DailyPacketWord.plist", "price"));
    // This is the same button that opens the super pack in the other tests; what it opens depends
    // on what has been sold.
    tapPath(shop, "0,1,2");
    EXPECT_NE(shop->getChildByTag(ChargeLayer::kDailyPackTag), nullptr);
}

TEST_F(ChargeLayerTest, SoldOutPacksWithoutADailyOfferOnlyWarn) {
    // The super pack is marked as sold before a second shop is created, so this shop starts in the
    // sold-out state. The daily offer is not switched on in this test, which leaves the button
    // only the warning.
    data()->setGiftPacketSold(0);
    ChargeLayer* reopened = ChargeLayer::node();
    screen->addChild(reopened, 70);
    harness->step();
    tapPath(reopened, "0,1,2");
    EXPECT_EQ(reopened->getChildByTag(ChargeLayer::kSuperPackTag), nullptr);
    EXPECT_EQ(reopened->getChildByTag(ChargeLayer::kDailyPackTag), nullptr);
    EXPECT_NE(reopened->getChildByTag(ConfirmLayer::kTag), nullptr);
}

TEST_F(ChargeLayerTest, TheDailyPackIsRefusedWhenBoughtTodayOrStillBeingBought) {
    isDailyPacketAvailable = true;
    data()->setGiftPacketSold(0);
    struct Case {
        const char* what;
        bool soldToday;
        bool open;
    } cases[] = {{"bought today", true, false}, {"an earlier buy not yet answered", false, true}};
    // Each case has just one reason for the refusal, so neither check can hide behind the other.
    // The daily pack goes by number 9 in both the saved mark and the ledger.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags are reset and the sold mark rewritten each round, so that the first case does
        // not decide the second.
        ChargeLayer::resetPurchaseFlags();
        RQUserDefault::setIntegerForKey("iap9_sold", c.soldToday ? 1 : 0);
        if (c.open) purchase_ledger::started(9, 0);
        ChargeLayer* reopened = ChargeLayer::node();
        screen->addChild(reopened, 70);
        harness->step();
        tapPath(reopened, "0,1,2");
        ASSERT_NE(reopened->getChildByTag(ChargeLayer::kDailyPackTag), nullptr);
        tapPath(reopened, std::to_string(ChargeLayer::kDailyPackTag) + ",1");
        EXPECT_NE(reopened->getChildByTag(ConfirmLayer::kTag), nullptr) << "the warning";
        EXPECT_NE(reopened->getChildByTag(ChargeLayer::kDailyPackTag), nullptr) << "the popup stays";
        // The ledger size must be what the case set up: 0 when bought today, 1 when an earlier
        // purchase is still open. Any increase would mean that the refused tap started a purchase.
        EXPECT_EQ(purchase_ledger::open().size(), c.open ? 1u : 0u) << "no second purchase";
        // Removing this shop keeps the next round from stacking a second one over it.
        reopened->removeFromParent(true);
    }
}

TEST_F(ChargeLayerTest, ThePackCreditsPayTheirContents) {
    RQHero* hero = data()->getHero();
    // The credits are called directly, without a popup or a payment, and they add up on the same
    // hero, so the later numbers depend on this order.
    ChargeLayer::buySuperGiftPacket();
    EXPECT_EQ(data()->getDiaNum(), 200);
    EXPECT_EQ(data()->getGoldNum(), 50000);
    EXPECT_EQ(hero->getItemNum(0), 5);
    EXPECT_EQ(hero->getItemNum(3), 10);
    EXPECT_EQ(hero->getItemNum(6), 3);
    EXPECT_EQ(data()->getGiftPacketSold(0), 1);

    ChargeLayer::buyDailyGiftPacket();
    EXPECT_EQ(data()->getDiaNum(), 200) << "the daily pack holds no diamonds";
    // The daily pack adds 50000 gold to the 50000 already there, and 20 of item 0 to the first 5.
    EXPECT_EQ(data()->getGoldNum(), 100000);
    EXPECT_EQ(hero->getItemNum(0), 25);
    EXPECT_EQ(hero->getItemNum(5), 35);
    EXPECT_EQ(data()->getGiftPacketSold(9), 1);
}

TEST_F(ChargeLayerTest, MailAndExperiencePacksOpenTheirLayersAndBackRespectsThem) {
    tapPath(shop, "0,9,14");
    ASSERT_NE(shop->getChildByTag(ChargeLayer::kMailBoxTag), nullptr);
    shop->keyBackClicked();
    EXPECT_NE(shop->getParent(), nullptr) << "back does nothing while the mail box is open";
    // The mail box has to go before the next tap, because the second half tests the experience
    // packs alone.
    shop->getChildByTag(ChargeLayer::kMailBoxTag)->removeFromParent(true);

    tapPath(shop, "0,0,42");
    ASSERT_NE(dynamic_cast<BuyExpLayer*>(shop->getChildByTag(ChargeLayer::kExpPacksTag)), nullptr);
    shop->keyBackClicked();
    EXPECT_NE(shop->getParent(), nullptr);
}

TEST_F(ChargeLayerTest, ClosingRefreshesTheOpenerAndCallsItsCallback) {
    engine::LabelTTF* diamonds = engine::LabelTTF::create("?", "Helvetica", 12);
    // The screen plays the opener here. Its label has tag 1000, the same tag as the shop's own
    // diamond label, and closing must write the current balance into it.
    screen->addChild(diamonds, 0, 1000);
    int closed = 0;
    // The lambda only counts, so the check below catches a callback that is run twice as well as
    // one that is never run.
    shop->setCloseCallback(screen, [&closed] { ++closed; });
    data()->saveDiaNum(42);
    const engine::RefPtr<ChargeLayer> held(shop);
    tapPath(shop, "0,9,0");
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(diamonds->getString(), "42");
}

TEST_F(ChargeLayerTest, DebugCreditsFollowTheSwitchOnlyOutsideAReleaseBuild) {
    // The switch is on in both builds. With NDEBUG defined it must have no effect; otherwise a tap
    // on a product credits its 100 diamonds at once and leaves no entry in the ledger.
    isOpenAllLevel = true;
#ifdef NDEBUG
    EXPECT_FALSE(town::debugCreditsAllowed());
#else
    EXPECT_TRUE(town::debugCreditsAllowed());
    tapPath(shop, "0,2,2");
    EXPECT_EQ(data()->getDiaNum(), 100);
    EXPECT_TRUE(purchase_ledger::open().empty());
#endif
}

}  // namespace
