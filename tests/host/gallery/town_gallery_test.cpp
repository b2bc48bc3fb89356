// The gallery of the town for a hero at the top of the game with a full bag: the forge's split
// page and its help, the discounted shop, the mercenary market and the reward house.

#include <gtest/gtest.h>

#include "src/core/configuration.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/screens/town/map_reward_house_layer.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/notice_panel.h"
#include "tests/host/gallery/gallery_bed.h"

namespace {

using gallery::onStage;
using TownGallery = gallery::GalleryTest;

TEST_F(TownGallery, TheForgesSplitPageAndItsHelp) {
    RQHero* hero = richHero();
    RQEquipment* piece = hero->getStorage().front();
    piece->upgradeLevel = 10;
    piece->upgradeAttempts = 334;
    piece->resetTimes = 12;
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->handleForge();
    harness->advance(0.5f);
    MapForgeLayer* forge = onStage<MapForgeLayer>();
    ASSERT_NE(forge, nullptr);
    RQListWidget* list = forge->getList();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->getListSize(); ++i) {
        auto* cell = dynamic_cast<RQEquipListItem*>(list->getListItem(i));
        if (cell == nullptr || cell->getEquipment() != piece) continue;
        if (list->selectItem) list->selectItem->unSelect();
        list->selectItem = cell;
        cell->select();
    }
    forge->pressSplit();
    harness->advance(0.5f);
    ASSERT_EQ(forge->getMode(), forge::kSplit);
    shoot<MapForgeLayer>("forge_split");
    forge->handleSplitHelp();
    harness->advance(0.5f);
    shoot<RQNoticePanel>("forge_split_help");
}

TEST_F(TownGallery, TheDiscountedShop) {
    richHero();
    isDiscount = true;
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->handleShop();
    harness->advance(0.5f);
    MapShopLayer* shop = shoot<MapShopLayer>("shop_discounted");
    ASSERT_NE(shop, nullptr);
    EXPECT_FLOAT_EQ(MapShopLayer::getDiscount(), 0.7f);
}

TEST_F(TownGallery, TheMercenaryMarketAndTheRewardHouse) {
    richHero();
    isDiscount = true;
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->handleMercenaryMarket();
    harness->advance(0.5f);
    shoot<MapMercenaryMarketLayer>("market_discounted");
    hub->removeChildByTag(MainMapLayer::kPopupTag);
    harness->step();
    hub->handleRewardHouse();
    harness->advance(0.5f);
    shoot<MapRewardHouseLayer>("reward_house");
}

}  // namespace
