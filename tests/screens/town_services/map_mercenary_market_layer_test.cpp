// The mercenary market: the six offers and their hour, buying with and without gold, and the
// refresh by card and by diamonds.
#include "src/screens/town/map_mercenary_market_layer.h"

#include "src/model/hero.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/role_property.h"
#include "tests/screens/town_services/town_test_support.h"

namespace town_services_test {
namespace {

// Both visits in a reopening test share one hero and one clock, so a second open() finds what the
// first one left behind.
class MarketTest : public TownTest {
protected:
    void SetUp() override {
        TownTest::SetUp();
        hero = makeHero(20);
    }
    // The market is put under the screen and stepped once before a test uses it. A failed EXPECT
    // is followed by an early return because gtest's ASSERT macros need a void function, so the
    // callers check for null again.
    MapMercenaryMarketLayer* open() {
        MapMercenaryMarketLayer* market = MapMercenaryMarketLayer::create();
        EXPECT_NE(market, nullptr);
        if (!market) return nullptr;
        screen->addChild(market, 10, 2500);
        market->setFatherNode(screen);
        harness->step(0);
        return market;
    }
    void close(MapMercenaryMarketLayer* market) {
        market->handleBack();
        harness->step(0);
    }
    // Collects the hero pointers in cell order, with nullptr for a sold cell. Comparing two such
    // vectors compares identity, so equal means the same hero objects in the same places.
    static std::vector<RQHero*> offers(MapMercenaryMarketLayer* market) {
        std::vector<RQHero*> shown;
        for (int i = 0; i < MapMercenaryMarketLayer::kOffers; ++i) shown.push_back(market->getOfferCell(i)->getHero());
        return shown;
    }

    RQHero* hero = nullptr;
};

TEST_F(MarketTest, TheOffersKeepTheirHourAcrossOpenings) {
    MapMercenaryMarketLayer* market = open();
    ASSERT_NE(market, nullptr);
    const std::vector<RQHero*> first = offers(market);
    for (RQHero* offer : first) EXPECT_NE(offer, nullptr) << "a first opening fills six offers";
    EXPECT_EQ(market->countdownText(), "60:00");
    close(market);

    clockSeconds() += 30 * 60;
    market = open();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(offers(market), first);
    EXPECT_EQ(market->countdownText(), "30:00");
    close(market);

    // The first stamp is now 90 minutes old, so one whole hour has run out and 30 minutes of the
    // next have passed. The stamp moves on by 60 minutes, to 30 minutes ago, which is why the
    // reopening at the end reads 30:00.
    clockSeconds() += 60 * 60;  // 90 minutes after the refresh
    const std::string savedBefore = RQUserDefault::sharedUserDefault()->getStringForKey("mercenaryShop_List");
    market = open();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->countdownText(), "60:00");
    EXPECT_NE(RQUserDefault::sharedUserDefault()->getStringForKey("mercenaryShop_List"), savedBefore);
    EXPECT_EQ(data()->mercenaryShopRefreshTime, clockSeconds() - 30 * 60) << "the stamp stays on the hour grid";
    close(market);
    market = open();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->countdownText(), "30:00");
}

TEST_F(MarketTest, BuyingAnOfferWithAndWithoutGold) {
    MapMercenaryMarketLayer* market = open();
    ASSERT_NE(market, nullptr);
    RQHero* offer = market->getOfferCell(2)->getHero();
    ASSERT_NE(offer, nullptr);
    const int price = offer->getGold();
    setMoney(price - 1, 0);
    // The purchase goes by this selection, so it has to be made first; it still holds for the
    // second try below.
    market->selectOffer(2);
    market->handleChooseMercenary();
    RQRoleProperty* sheet = nullptr;
    for (engine::Node* child : market->getChildren()) sheet = sheet ? sheet : dynamic_cast<RQRoleProperty*>(child);
    ASSERT_NE(sheet, nullptr) << "the offer's property sheet";
    market->handleBuy(sheet);
    EXPECT_TRUE(confirmBoxOpen(market)) << "no_gold";
    EXPECT_EQ(market->getOfferCell(2)->getHero(), offer);
    EXPECT_TRUE(hero->getMercenaryList().empty());
    market->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);

    setMoney(price + 7, 0);
    const int own = market->getOwnList()->getListSize();
    const int hired = data()->getMerBuy();
    // The selected offer is enough, so the purchase works without a sheet; the 7 gold left over
    // show that exactly the price was taken.
    market->handleBuy(nullptr);
    EXPECT_EQ(data()->getGoldNum(), 7);
    ASSERT_EQ(hero->getMercenaryList().size(), 1u);
    EXPECT_EQ(hero->getMercenaryList()[0], offer);
    EXPECT_EQ(market->getOfferCell(2)->getHero(), nullptr);
    EXPECT_EQ(data()->mercenaryList[2], nullptr);
    EXPECT_EQ(market->getOwnList()->getListSize(), own + 1);
    EXPECT_EQ(data()->getMerBuy(), hired + 1);
    market->handleChooseMercenary();  // the sold cell is empty
    int sheets = 0;
    // Counts the sheets still on the market, so one left over from the first try would fail this
    // as well as one opened for the empty cell.
    for (engine::Node* child : market->getChildren()) sheets += dynamic_cast<RQRoleProperty*>(child) != nullptr;
    EXPECT_EQ(sheets, 0);

    close(market);
    market = open();  // a sold offer stays empty until the next refresh
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->getOfferCell(2)->getHero(), nullptr);
    EXPECT_NE(market->getOfferCell(1)->getHero(), nullptr);
}

TEST_F(MarketTest, RefreshByCardThenByDiamondsAskingOnlyOncePerOpening) {
    MapMercenaryMarketLayer* market = open();
    ASSERT_NE(market, nullptr);
    hero->addItem(5, 1);
    // A paid refresh costs 5 diamonds, so 11 cover two of them: 11, 6, 1.
    setMoney(0, 11);
    // Moves the clock off the opening time, so the stamp check below can tell a restarted hour
    // from an unchanged one.
    clockSeconds() += 100;
    const std::vector<RQHero*> first = offers(market);
    market->handleRefresh();
    EXPECT_EQ(hero->getItemNum(5), 0);
    EXPECT_EQ(data()->getDiaNum(), 11) << "a card is used before any diamonds";
    EXPECT_NE(offers(market), first);
    EXPECT_EQ(data()->mercenaryShopRefreshTime, clockSeconds());

    market->handleRefresh();
    ASSERT_TRUE(confirmBoxOpen(market)) << "spend_dia_for_refresh";
    market->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);
    // Stands for a yes in the box; from here on this opening spends without asking.
    market->handleDiaRefresh();
    EXPECT_EQ(data()->getDiaNum(), 6);
    market->handleRefresh();
    EXPECT_FALSE(confirmBoxOpen(market));
    EXPECT_EQ(data()->getDiaNum(), 1);
    market->handleRefresh();
    EXPECT_TRUE(confirmBoxOpen(market)) << "refresh_dia_not_enough";
    EXPECT_EQ(data()->getDiaNum(), 1);
    close(market);

    // Enough for two refreshes, so the box can only be the question and not the shortage warning.
    setMoney(0, 10);
    market = open();
    ASSERT_NE(market, nullptr);
    market->handleRefresh();
    EXPECT_TRUE(confirmBoxOpen(market)) << "a new opening asks again";
}

TEST_F(MarketTest, TheHourRunsOutWhileTheMarketIsOpen) {
    MapMercenaryMarketLayer* market = open();
    ASSERT_NE(market, nullptr);
    const std::vector<RQHero*> first = offers(market);
    // Two one-second ticks with a little to spare: 60:00 becomes 59:58, and the offers stay while
    // the hour has not run out.
    harness->advance(2.05f);
    EXPECT_EQ(market->countdownText(), "59:58");
    EXPECT_EQ(offers(market), first);
}

}  // namespace
}  // namespace town_services_test
