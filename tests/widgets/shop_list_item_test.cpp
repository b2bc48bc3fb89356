#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "src/model/item.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/shop_list_item.h"
#include "widget_doubles.h"
#include "widget_test_support.h"

namespace {

std::vector<std::string> logLines;

// The shop's list on the shop screen, its cell an offer of ten of item 0 at 1500 gold each.
class ShopCell : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        widgetSeams().createConfirmAgainFrame = widgettest::confirmBody;
        widgetSeams().handleBtnCallBack = widgettest::pressFeedback;
        screen->discount = 0.7f;
        boardLinks().addChessBoardLog = [](const std::string& line, bool) { logLines.push_back(line); };
        logLines.clear();
        makeHero(5);
        auto* item = new RQItem(0, 10);
        item->goldPrice = 1500;
        cell_ = new RQShopListItem(item, 0, 0, 0, 0);
        list_ = RQListWidget::listWidgetWithWidthHeight(600, 400, 600, 80, false, -3);
        list_->addItem(cell_);
        list_->setPosition(100, 100);
        screen->addChild(list_);
        harness->step(0);
        cell_->setPriceDiscount(0.7f);
    }
    // A point of the cell's row, x from the hit rectangle's left edge (pixels = points here).
    engine::Point onRow(int x) {
        const engine::Point cell = cell_->convertToWorldSpace({0, 0});
        return {cell.x + static_cast<float>(cell_->getCollx() + x), cell.y};
    }
    engine::Point onBuyStrip() { return onRow(cell_->getCollw() + 30); }
    std::string price() {
        return static_cast<engine::LabelTTF*>(Utility::getNodeByTag(cell_, "333,401", 0))->getString();
    }

    RQShopListItem* cell_ = nullptr;
    RQListWidget* list_ = nullptr;
};

TEST_F(ShopCell, TheDiscountedPriceIsShownAndAnExactBalanceBuys) {
    EXPECT_EQ(price(), "10500");
    EXPECT_GT(cell_->getCollw(), 0);
    data()->setGoldNum(10500);
    const int before = data()->getHero()->getItemNum(0);
    harness->tap(onBuyStrip());
    EXPECT_EQ(data()->getGoldNum(), 10500);  // the purchase waits for the press feedback
    harness->advance(0.2f);
    EXPECT_EQ(data()->getGoldNum(), 0);
    EXPECT_EQ(data()->getHero()->getItemNum(0), before + 10);
    EXPECT_EQ(effectsPlayed("UI_click.wav"), 1);
    EXPECT_EQ(effectsPlayed("get_gold.mp3"), 1);
    // The shop redraws its refresh button and its money.
    EXPECT_EQ(screen->refreshCardRedraws, 1);
    EXPECT_EQ(screen->moneyRefreshes, 1);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("#FF0000" + cell_->getItem()->name + " x 10#EDD488"), std::string::npos);
    EXPECT_NE(Utility::getNodeByTag(cell_, "333,989", 0)->numberOfRunningActions(), 0u);
}

TEST_F(ShopCell, ShortGoldOffersTheDiamondShop) {
    data()->setGoldNum(10499);
    const int before = data()->getHero()->getItemNum(0);
    harness->tap(onBuyStrip());
    harness->advance(0.2f);
    EXPECT_EQ(data()->getGoldNum(), 10499);
    EXPECT_EQ(data()->getHero()->getItemNum(0), before);
    auto* box = static_cast<ConfirmLayer*>(screen->getChildByTag(ConfirmLayer::kTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), 20000);
    harness->tap(centreOf(Utility::getNodeByTag(box, "1,1", 0)));
    harness->advance(0.3f);
    EXPECT_EQ(screen->diamondShopsOpened, 1);
    EXPECT_EQ(screen->getChildByTag(ConfirmLayer::kTag), nullptr);
}

TEST_F(ShopCell, OnlyTheBuyStripBuys) {
    data()->setGoldNum(50000);
    harness->tap(onRow(50));
    harness->advance(0.2f);
    EXPECT_EQ(data()->getGoldNum(), 50000);
    EXPECT_EQ(effectsPlayed("UI_click.wav"), 0);
    harness->tap(onBuyStrip());
    harness->advance(0.2f);
    EXPECT_EQ(data()->getGoldNum(), 50000 - 10500);
}

}  // namespace

namespace {

// The cells find the shop (and panels the hero screen) by what their holder implements; any other
// holder is none, and the cells fall back to the full price and no refreshes.
TEST(ScreenInterfaces, OnlyAHolderThatImplementsTheScreenIsOne) {
    engine::RefPtr<engine::Layer> plain = engine::adopt(new engine::Layer());
    engine::RefPtr<widget_test::TestScreen> screen = engine::adopt(new widget_test::TestScreen());
    EXPECT_EQ(shopScreenOf(plain.get()), nullptr);
    EXPECT_EQ(heroScreenOf(plain.get()), nullptr);
    EXPECT_EQ(shopScreenOf(nullptr), nullptr);
    EXPECT_EQ(shopScreenOf(screen.get()), static_cast<ShopScreen*>(screen.get()));
    EXPECT_EQ(heroScreenOf(screen.get()), static_cast<HeroScreen*>(screen.get()));
}

}  // namespace
