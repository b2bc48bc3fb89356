// The equipment shop: its offers by level band, buying from each tab with and without money, the
// price factor, the hourly and the paid refresh, and the offer saved and rebuilt across a restart.
#include "src/screens/town/map_shop_layer.h"

#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/core/links/town_links.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/screens/town/shop_offers.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/shop_list_item.h"
#include "tests/screens/town_services/town_test_support.h"

namespace town_services_test {
namespace {

// The lists are reached through the static MapShopLayer::getWidget(), so each test resets that
// shared state at both ends. Lists are numbered from 1 (plain pieces, suit pieces, item packs),
// but setListWidget(), getCurLable() and the tab tags count from 0: the suit tab is 1 and shows
// list 2.
class ShopTest : public TownTest {
protected:
    void SetUp() override {
        TownTest::SetUp();
        hero = makeHero(15);
        MapShopLayer::resetData();
    }
    void TearDown() override {
        MapShopLayer::resetData();
        TownTest::TearDown();
    }
    MapShopLayer* open() {
        MapShopLayer* shop = MapShopLayer::create();
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        screen->addChild(shop, 10, 2500);
        shop->setFatherNode(screen);
        harness->step(0);
        return shop;
    }
    // Gives nullptr for a closed shop, an index past the end or a cell of another type, so it
    // suits lists 1 and 2 only.
    static RQEquipListItem* offer(int list, int index) {
        RQListWidget* widget = MapShopLayer::getWidget(list);
        if (!widget || index >= widget->getListSize()) return nullptr;
        return dynamic_cast<RQEquipListItem*>(widget->getListItem(index));
    }
    // Works on lists 1 and 2, whose cells are RQEquipListItem; list 3 holds RQShopListItem. The
    // result is empty when there is no widget.
    static std::vector<int> offerIds(int list) {
        std::vector<int> ids;
        RQListWidget* widget = MapShopLayer::getWidget(list);
        for (int i = 0; widget && i < widget->getListSize(); ++i) {
            ids.push_back(dynamic_cast<RQEquipListItem*>(widget->getListItem(i))->getEquipment()->id);
        }
        return ids;
    }
    std::string countdown(MapShopLayer* shop) const {
        auto* label = dynamic_cast<engine::LabelTTF*>(shop->getChildByTag(MapShopLayer::kCountdownTag));
        return label ? label->getString() : "";
    }

    // The overlays end through their own buttons; here each step ends as its button would end it.
    void endOverlays(engine::Node* shop) {
        // Gathered first and closed afterwards, because handleBack() may change the child list
        // that the first loop walks.
        std::vector<TeachLayer*> overlays;
        for (engine::Node* child : shop->getChildren())
            if (auto* teach = dynamic_cast<TeachLayer*>(child)) overlays.push_back(teach);
        ASSERT_FALSE(overlays.empty());
        for (TeachLayer* teach : overlays) teach->handleBack();
    }

    RQHero* hero = nullptr;
};

TEST_F(ShopTest, OfferLevelsFollowTheHeroBand) {
    // A fixed seed makes the draws repeat from run to run, so the share checks below cannot fail
    // by chance now and then.
    GameTools::setFixedRandomSeed(11);
    GameTools::resetRandomSeed();
    for (int level : {1, 5, 10}) EXPECT_EQ(shop_offers::offerLevel(level, 30), 10) << level;
    int lower = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        // Level 11 is just past the first band: about three draws in ten still give 10 and the
        // rest give 20.
        const int offered = shop_offers::offerLevel(11, 30);
        ASSERT_TRUE(offered == 10 || offered == 20) << offered;
        lower += offered == 10;
    }
    // With 4000 draws the tolerance lets 1080 to 1320 low offers pass; the natural spread is about
    // 29 draws, so a wrong share shows.
    EXPECT_NEAR(lower / static_cast<double>(draws), 0.30, 0.03);
    int qualities[5] = {};
    for (int i = 0; i < draws; ++i) ++qualities[shop_offers::offerQuality()];
    EXPECT_EQ(qualities[1], 0) << "quality 1 is never offered";
    EXPECT_NEAR(qualities[0] / static_cast<double>(draws), 0.26, 0.03);
    EXPECT_NEAR(qualities[4] / static_cast<double>(draws), 0.14, 0.03);
}

TEST_F(ShopTest, OpeningBuildsTenOffersPerListAndEighteenItemPacksAndSavesThem) {
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(MapShopLayer::getWidget(1)->getListSize(), 10);
    EXPECT_EQ(MapShopLayer::getWidget(2)->getListSize(), 10);
    EXPECT_EQ(MapShopLayer::getWidget(3)->getListSize(), 18);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(offer(1, i)->getMode(), 2);
        EXPECT_EQ(offer(2, i)->getMode(), 3);
        EXPECT_EQ(offer(1, i)->getEquipment()->profession, hero->getProfession());
        EXPECT_NE(offer(2, i)->getEquipment()->suitId, -1);
    }
    EXPECT_NE(savedText("shopEquList"), "");
    EXPECT_NE(savedText("shopSuitList"), "");
    EXPECT_EQ(data()->getShopRefreshTime(), clockSeconds()) << "the first opening starts the period";
    EXPECT_EQ(countdown(shop), "00:00") << "a full hour is not shown";
    // The label is redrawn on a tick of about a second, so the clock is moved first and then a
    // little more than one second of frames is run: 3600 - 1 seconds gives 59:59.
    clockSeconds() += 1;
    harness->advance(1.1f);
    EXPECT_EQ(countdown(shop), "59:59");
}

TEST_F(ShopTest, BuyingAPlainPieceForGoldAtThePriceFactor) {
    struct Case {
        int price;
        float factor;
        int cost;
    };
    // The cost is price times factor with the fraction dropped: 333 * 0.7 is 233.1 and costs 233.
    // 1000 * 0.7f comes to 700 only in float; in double the product lies just below and would be
    // cut to 699.
    const Case cases[] = {{1000, 0.7f, 700}, {333, 0.7f, 233}, {500, 1.0f, 500}};
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    int index = 0;
    for (const Case& c : cases) {
        shop->setDiscount(c.factor);
        RQEquipListItem* cell = offer(1, index++);
        cell->getEquipment()->goldPrice = c.price;
        // The exact cost, so a charge one gold too high would be refused and one too low would
        // leave gold over.
        setMoney(c.cost, 0);
        const std::size_t bag = hero->getStorage().size();
        shop->buyEquipment(cell);
        EXPECT_EQ(data()->getGoldNum(), 0) << c.price;
        ASSERT_EQ(hero->getStorage().size(), bag + 1);
        RQEquipment* bought = hero->getStorage().back();
        EXPECT_EQ(bought->id, cell->getEquipment()->id);
        EXPECT_EQ(bought->quality, cell->getEquipment()->quality);
        EXPECT_EQ(bought->upgradeLevel, 0);
        EXPECT_TRUE(cell->getEquipment()->sold);
        EXPECT_FALSE(cell->getParentListWidget()->isBusy);
    }
    EXPECT_EQ(savedText("shopEquList").substr(0, 3), "{1,") << "the sold mark is saved";
    EXPECT_EQ(effectsPlayed("get_gold.mp3"), 3);

    // A sold piece cannot be bought again.
    setMoney(5000, 0);
    shop->buyEquipment(offer(1, 0));
    EXPECT_EQ(data()->getGoldNum(), 5000);
}

TEST_F(ShopTest, ATapOnTheBuyStripBuysAndATapOnThePieceOpensItsPanel) {
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    RQEquipListItem* cell = offer(1, 0);
    ASSERT_NE(cell, nullptr);
    // One cell has two tap areas: the icon opens the panel, while the strip with tag 888 buys at
    // once.
    engine::Node* buy = cell->getCellSprite()->getChildByTag(888);
    ASSERT_NE(buy, nullptr);

    harness->tap(centreOf(cell->getIconSprite()));
    harness->advance(0.5f);
    auto* panel = dynamic_cast<RQEquipInforPanel*>(shop->getChildByTag(RQEquipInforPanel::kTag));
    ASSERT_NE(panel, nullptr) << "the piece's panel";
    EXPECT_FALSE(cell->getEquipment()->sold);
    panel->removeFromParent(true);
    // The panel was removed by hand, so its flag has to be cleared by hand too; while it is set
    // the shop also holds its countdown.
    shop->setIsShowPanel(false);

    setMoney(cell->getEquipment()->goldPrice, 0);
    harness->tap(centreOf(buy));
    harness->advance(0.5f);
    EXPECT_EQ(shop->getChildByTag(RQEquipInforPanel::kTag), nullptr) << "no panel: the strip buys";
    EXPECT_TRUE(cell->getEquipment()->sold);
    EXPECT_EQ(data()->getGoldNum(), 0);
}

TEST_F(ShopTest, ShortMoneyShowsTheWarningAndSpendsNothing) {
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    RQEquipListItem* plain = offer(1, 0);
    plain->getEquipment()->goldPrice = 800;
    setMoney(799, 0);
    const std::size_t bag = hero->getStorage().size();
    shop->buyEquipment(plain);
    EXPECT_TRUE(confirmBoxOpen(shop));
    EXPECT_EQ(data()->getGoldNum(), 799);
    EXPECT_EQ(hero->getStorage().size(), bag);
    EXPECT_FALSE(plain->getEquipment()->sold);
    shop->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);

    // buyEquipment() works for the tab in front, so the suit tab has to be chosen before a suit
    // piece can be tried.
    shop->setListWidget(1);
    RQEquipListItem* suit = offer(2, 0);
    suit->getEquipment()->diamondPrice = 40;
    setMoney(0, 39);
    shop->buyEquipment(suit);
    EXPECT_TRUE(confirmBoxOpen(shop));
    EXPECT_EQ(data()->getDiaNum(), 39);
    EXPECT_FALSE(suit->getEquipment()->sold);
}

TEST_F(ShopTest, BuyingASuitPieceForDiamondsCountsTheEquipmentPurchase) {
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->setListWidget(1);
    RQEquipListItem* suit = offer(2, 3);
    suit->getEquipment()->diamondPrice = 40;
    setMoney(0, 50);
    const int purchases = data()->getEquBuy();
    shop->buyEquipment(suit);
    EXPECT_EQ(data()->getDiaNum(), 10);
    EXPECT_EQ(data()->getEquBuy(), purchases + 1);
    EXPECT_TRUE(suit->getEquipment()->sold);
    EXPECT_EQ(hero->getStorage().back()->id, suit->getEquipment()->id);
    // The plain tab's buy path does nothing on the suit tab's cell from another tab.
    shop->setListWidget(2);
    setMoney(100000, 100000);
    shop->buyEquipment(offer(1, 0));
    EXPECT_FALSE(offer(1, 0)->getEquipment()->sold);
}

TEST_F(ShopTest, BuyingAnItemPackTakesGoldAtTheFactor) {
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->setDiscount(0.7f);
    auto* pack = dynamic_cast<RQShopListItem*>(MapShopLayer::getWidget(3)->getListItem(4));  // item 1, 10 of them
    ASSERT_NE(pack, nullptr);
    // The factor is applied to the whole pack and the fraction dropped once. At a unit price of 33
    // that gives 330 * 0.7 = 231, while cutting each unit to 23 first would give 230.
    const int cost = static_cast<int>(static_cast<float>(pack->getItem()->goldPrice * 10) * 0.7f);
    setMoney(cost, 0);
    const int before = hero->getItemNum(1);
    pack->handleBuyItem();
    EXPECT_EQ(hero->getItemNum(1), before + 10);
    EXPECT_EQ(data()->getGoldNum(), 0);
    setMoney(0, 0);
    if (cost > 0) {
        pack->handleBuyItem();
        EXPECT_EQ(hero->getItemNum(1), before + 10);
        EXPECT_TRUE(confirmBoxOpen(shop));
    }
}

TEST_F(ShopTest, TheOfferAndItsSoldMarksSurviveARestart) {
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    const std::vector<int> plain = offerIds(1), suits = offerIds(2);
    setMoney(1000000, 0);
    shop->buyEquipment(offer(1, 2));
    // Once the shop is closed, both ways to reach its lists, getWidget() and townLinks(), must
    // answer nullptr instead of an old pointer.
    shop->handleBack();
    harness->step(0);
    EXPECT_EQ(MapShopLayer::getWidget(1), nullptr) << "no list outlives its shop";
    EXPECT_EQ(townLinks().shopList(1), nullptr);
    const std::string saved = savedText("shopEquList");
    data()->saveShopEqu(1);  // no shop open: nothing is written
    EXPECT_EQ(savedText("shopEquList"), saved);

    // The restart: the game data and the save are read again.
    RQDataBase::purgeSharedDataBase();
    // Both singletons are dropped, so the lists can only be rebuilt from the saved text; the hero
    // has to be made again as well.
    RQUserDefault::purgeSharedUserDefault();
    hero = makeHero(15);
    // Ten minutes stay within the hour, so the saved offers are kept and 3600 - 600 seconds leaves
    // 50:00.
    clockSeconds() += 600;
    shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(offerIds(1), plain);
    EXPECT_EQ(offerIds(2), suits);
    EXPECT_TRUE(offer(1, 2)->getEquipment()->sold);
    EXPECT_FALSE(offer(1, 1)->getEquipment()->sold);
    EXPECT_EQ(countdown(shop), "50:00");
}

TEST_F(ShopTest, AShopOpenedAfterALongAbsenceRenewsAtOnceOnTheHourGrid) {
    const std::time_t start = clockSeconds();
    {
        RQUserDefault::SaveCounter batch;
        data()->setShopRefreshTime(static_cast<double>(start));
    }
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->handleBack();
    harness->step(0);
    const std::string before = savedText("shopEquList");
    // This is 2 h 10 min after the stamp: two whole hours are added to it at once, and the 10
    // minutes into the third leave 50:00.
    clockSeconds() = start + 2 * 3600 + 600;
    shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(savedText("shopEquList"), before);
    EXPECT_EQ(data()->getShopRefreshTime(), start + 2 * 3600);
    EXPECT_EQ(countdown(shop), "50:00");

    // The panel flag holds the countdown; the next tick after it clears catches up.
    shop->setIsShowPanel(true);
    // The clock runs on while the panel flag is set, and only the label waits. As the label is
    // worked out from the clock, one tick brings it from 50:00 to 49:00 without counting the
    // missed seconds.
    clockSeconds() += 60;
    harness->advance(1.1f);
    EXPECT_EQ(countdown(shop), "50:00");
    shop->setIsShowPanel(false);
    harness->advance(1.1f);
    EXPECT_EQ(countdown(shop), "49:00");
}

TEST_F(ShopTest, RefreshByCardThenByDiamondsAskingOnlyTheFirstTime) {
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    hero->addItem(5, 1);
    // Two paid refreshes at 5 diamonds each: 12, 7, 2, and 2 are too few for a third.
    setMoney(0, 12);
    // Twenty minutes into the period, so a stamp equal to the clock shows that the card restarted
    // the full hour instead of keeping to the grid.
    clockSeconds() += 1200;
    const std::string first = savedText("shopEquList");
    shop->handleRefresh();
    EXPECT_EQ(hero->getItemNum(5), 0);
    EXPECT_NE(savedText("shopEquList"), first);
    EXPECT_EQ(data()->getShopRefreshTime(), clockSeconds());
    EXPECT_EQ(data()->getDiaNum(), 12);

    shop->handleRefresh();  // no card: asks before spending
    ASSERT_TRUE(confirmBoxOpen(shop));
    EXPECT_EQ(data()->getDiaNum(), 12);
    // The box is removed and its answer given directly through handleDiaRefresh(), which also
    // settles the question for the rest of the visit.
    shop->getChildByTag(ConfirmLayer::kTag)->removeFromParent(true);
    shop->handleDiaRefresh();
    EXPECT_EQ(data()->getDiaNum(), 7);
    shop->handleRefresh();  // the second one in the same visit does not ask
    EXPECT_FALSE(confirmBoxOpen(shop));
    EXPECT_EQ(data()->getDiaNum(), 2);
    shop->handleRefresh();  // too few diamonds
    EXPECT_TRUE(confirmBoxOpen(shop));
    EXPECT_EQ(data()->getDiaNum(), 2);
}

TEST_F(ShopTest, TheItemTabHidesTheRefreshAndIgnoresIt) {
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    // With a card in the bag a refresh could go ahead on another tab, so the card still being
    // there shows that this tab blocked it.
    hero->addItem(5, 1);
    engine::Node* tab = shop->getChildByTag(MapShopLayer::kFirstTabTag + 2);
    ASSERT_NE(tab, nullptr);
    harness->tap(centreOf(tab));
    EXPECT_EQ(shop->getCurLable(), 2);
    EXPECT_FALSE(shop->getChildByTag(MapShopLayer::kCountdownTag)->isVisible());
    EXPECT_TRUE(MapShopLayer::getWidget(3)->isVisible());
    EXPECT_FALSE(MapShopLayer::getWidget(1)->isVisible());
    shop->handleRefresh();
    EXPECT_EQ(hero->getItemNum(5), 1);
}

TEST_F(ShopTest, TheDiscountSignShowsOnlyBelowFullPrice) {
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    engine::Node* sign = shop->getChildByTag(MapShopLayer::kDiscountSignTag);
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->isVisible());
    shop->setDiscount(0.7f);
    EXPECT_TRUE(sign->isVisible());
    EXPECT_FLOAT_EQ(shop->shopDiscount(), 0.7f);
}

TEST_F(ShopTest, TheTutorialSellsOnePieceAndEndsTheStep) {
    // Has to be set before open(), which then builds the tutorial stock: a single piece in the
    // plain list and none in the suit list. Ending the last step clears it again.
    isTeachStatus = true;
    setMoney(100000, 0);
    MapShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(MapShopLayer::getWidget(1)->getListSize(), 1);
    engine::RefPtr<RQEquipment> piece(shop->getTeachPiece());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->equipmentType, 2);
    EXPECT_EQ(piece->quality, 0);
    const int price = piece->goldPrice;
    EXPECT_EQ(MapShopLayer::getWidget(2)->getListSize(), 0);
    int closed = 0;
    shop->setCloseCallback(nullptr, [&closed] { ++closed; });
    // The last step takes the shop off the screen; this reference keeps it alive so that its
    // parent can still be read.
    engine::RefPtr<MapShopLayer> keep(shop);
    // Three rounds of overlays drive the tutorial: the first shows the panel, the second buys the
    // piece, the third ends the step and closes the shop. A frame is run after each round before
    // its result is checked.
    endOverlays(shop);
    harness->step(0);
    ASSERT_NE(shop->getChildByTag(RQEquipInforPanel::kTag), nullptr) << "the piece's panel is shown";
    endOverlays(shop);
    harness->step(0);
    EXPECT_EQ(data()->getGoldNum(), 100000 - price);
    ASSERT_FALSE(hero->getStorage().empty());
    EXPECT_EQ(hero->getStorage().front(), piece.get()) << "the tutorial piece goes first into the bag";
    endOverlays(shop);
    harness->step(0);
    EXPECT_FALSE(isTeachStatus);
    EXPECT_EQ(data()->getTeachRecord(), 2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shop->getParent(), nullptr);
}

}  // namespace
}  // namespace town_services_test
