// The gallery of the town for a hero at the top of the game with a full bag: the forge's split
// page and its help, the discounted shop with a piece compared, the mercenary market and the
// reward house.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer_color.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_nodes.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/screens/town/map_reward_house_layer.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/model/hero.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/notice_panel.h"
#include "src/widgets/role_property.h"
#include "tests/host/gallery/gallery_bed.h"

namespace {

using gallery::onStage;
using TownGallery = gallery::GalleryTest;

// The scrolling tip a town screen holds (its 95-point window), or null.
ClipLayer* scrollingTip(engine::Node* screen) {
    for (engine::Node* child : screen->getChildren()) {
        auto* clip = dynamic_cast<ClipLayer*>(child);
        if (clip != nullptr && clip->getRect().size.height == 95) return clip;
    }
    return nullptr;
}

// Whether the tip's window lies on the screen's frame picture, not above it over the head-up strip.
void expectTipOnFrame(engine::Node* screen, const std::string& framePath) {
    ClipLayer* tip = scrollingTip(screen);
    ASSERT_NE(tip, nullptr);
    engine::Node* frame = Utility::getNodeByTag(screen, framePath, 0);
    ASSERT_NE(frame, nullptr);
    const engine::Rect on = gallery::GalleryTest::worldRectOf(*frame, -2);
    const engine::Rect r = tip->getRect();
    EXPECT_TRUE(on.containsPoint({r.getMinX(), r.getMinY()}) && on.containsPoint({r.getMaxX(), r.getMaxY()}))
        << "the tip at (" << r.getMinX() << "," << r.getMinY() << " " << r.size.width << "x" << r.size.height
        << ") is off its frame, which ends at y " << on.getMaxY();
}

TEST_F(TownGallery, TheForgesSplitPageAndItsHelp) {
    RQHero* hero = richHero();
    RQEquipment* piece = hero->getStorage().front();
    piece->upgradeLevel = 10;
    piece->upgradeAttempts = 334;
    piece->resetTimes = 12;
    ASSERT_NE(pressOnHub(&MainMapLayer::handleForge), nullptr);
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
        // The upgrade badge over the icon's top-right corner and the level tag over its bottom-left
        // one leave the piece's name and glyph on the icon readable.
        ASSERT_TRUE(cell->getUpgradeBadge()->isVisible());
        const std::vector<engine::Rect> words = wordRectsOf(*cell->getIconSprite());
        ASSERT_FALSE(words.empty()) << "no words on the icon";
        for (const engine::Rect& word : words) {
            EXPECT_FALSE(word.intersectsRect(worldRectOf(*cell->getUpgradeBadge())))
                << "the \"+10\" badge covers the icon's words at y " << word.getMinY() << " to " << word.getMaxY();
            EXPECT_FALSE(word.intersectsRect(worldRectOf(*cell->getLevelLabel())))
                << "the level covers the icon's words at y " << word.getMinY() << " to " << word.getMaxY();
        }
    }
    // The list stays on the frame of the list page and, under it, of the split page (a pixel or
    // two may match the colour behind).
    engine::Node* listPage = Utility::getNodeByTag(forge, "12", 0);
    ASSERT_NE(listPage, nullptr);
    EXPECT_LT(outsideOf(list, listPage), 1e-3) << "the list runs off the list page's frame";
    forge->pressSplit();
    harness->advance(0.5f);
    ASSERT_EQ(forge->getMode(), forge::kSplit);
    shoot<MapForgeLayer>("forge_split");
    listPage->setVisible(false);  // its frame lies under the page's, drawn alike
    EXPECT_LT(outsideOf(list, Utility::getNodeByTag(forge, "21", 0)), 1e-3)
        << "the list peeks out beside the split page";
    listPage->setVisible(true);
    forge->handleSplitHelp();
    harness->advance(0.5f);
    shoot<RQNoticePanel>("forge_split_help");
}

TEST_F(TownGallery, TheDiscountedShop) {
    richHero();
    isDiscount = true;
    ASSERT_NE(pressOnHub(&MainMapLayer::handleShop), nullptr);
    MapShopLayer* shop = shoot<MapShopLayer>("shop_discounted");
    ASSERT_NE(shop, nullptr);
    expectTipOnFrame(shop, "11,0");
    RQListWidget* list = MapShopLayer::getWidget(1);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->getListSize(), 1);
    auto* first = dynamic_cast<RQEquipListItem*>(list->getListItem(0));
    ASSERT_NE(first, nullptr);

    // The discount ribbon backs its sign inside the window and covers neither the head-up strip's
    // hero frame nor the offers of the first row.
    engine::Node* ribbon = shop->getChildByTag(MapShopLayer::kDiscountSignTag);
    ASSERT_NE(ribbon, nullptr);
    ASSERT_FALSE(ribbon->getChildren().empty());
    const engine::Rect sign = worldRectOf(*ribbon->getChildren().front());
    const engine::Size window = engine::Director::shared()->getWinSize();
    EXPECT_TRUE(sign.getMinX() >= 0 && sign.getMinY() >= 0 && sign.getMaxX() <= window.width &&
                sign.getMaxY() <= window.height)
        << "the sign at (" << sign.getMinX() << "," << sign.getMinY() << ") leaves the window";
    EXPECT_GT(coveredBy(ribbon, sign), 0.9) << "the ribbon does not back its sign";
    MainMapLayer* hub = onStage<MainMapLayer>();
    ASSERT_NE(hub, nullptr);
    engine::Node* heroFrame = hub->getUILayer()->getChildByTag(UILayer::kHeadFrameTag);
    ASSERT_NE(heroFrame, nullptr);
    EXPECT_EQ(overlapOf(ribbon, heroFrame), 0.0) << "the ribbon lies over the head-up strip's hero frame";
    for (int i : {0, 1}) {
        auto* cell = dynamic_cast<RQEquipListItem*>(list->getListItem(i));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(overlapOf(ribbon, cell->getCellSprite()), 0.0) << "the ribbon lies over offer " << i;
    }

    // Each buy caption stands in the middle of its round frame, and the two tabs not chosen lie
    // side by side, not over each other.
    for (int i : {0, 1}) {
        engine::Sprite* content = dynamic_cast<RQEquipListItem*>(list->getListItem(i))->getCellSprite();
        engine::Node* ring = content->getChildByTag(RQEquipListItem::kBuyFrameTag);
        engine::Node* caption = content->getChildByTag(RQEquipListItem::kBuyCaptionTag);
        ASSERT_TRUE(ring != nullptr && caption != nullptr);
        const engine::Rect r = worldRectOf(*ring), c = worldRectOf(*caption);
        EXPECT_NEAR(c.getMidX(), r.getMidX(), 3) << "offer " << i << "'s buy caption is off its frame's middle";
        EXPECT_NEAR(c.getMidY(), r.getMidY(), 3) << "offer " << i << "'s buy caption is off its frame's middle";
    }
    engine::Node* suitsTab = shop->getChildByTag(MapShopLayer::kFirstTabTag + 1);
    engine::Node* itemsTab = shop->getChildByTag(MapShopLayer::kFirstTabTag + 2);
    EXPECT_EQ(overlapOf(suitsTab, itemsTab), 0.0) << "the suits and items tabs overlap";

    // The first offer of the left column beside what the hero wears.
    RQHero* hero = data()->getHero();
    for (RQEquipment* piece : hero->getStorage()) {
        if (piece->equipmentType == first->getEquipment()->equipmentType && hero->canEquipment(piece)) {
            hero->loadEquipment(piece, true);
            break;
        }
    }
    harness->tap(play_through::centreOf(first->getIconSprite()));
    harness->advance(0.5f);
    auto* panel = shoot<RQEquipInforPanel>("shop_piece_compared");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getComparisonBox(), nullptr) << "the hero wears a piece of the offer's type";

    // The comparing box covers the list's left column to its edge, so no level tag peeks out
    // beside it, and stays inside the window.
    const engine::Rect box = worldRectOf(*panel->getComparisonBox());
    EXPECT_GE(box.getMinX(), 0);
    for (int i = 0; i < list->getListSize(); ++i) {
        auto* cell = dynamic_cast<RQEquipListItem*>(list->getListItem(i));
        if (cell == nullptr || !cell->getLevelLabel()) continue;
        const engine::Rect tag = worldRectOf(*cell->getLevelLabel());
        if (tag.getMaxY() < box.getMinY() || tag.getMinY() > box.getMaxY() || tag.getMinX() > box.getMaxX()) continue;
        EXPECT_LE(box.getMinX(), tag.getMinX()) << "offer " << i << "'s level tag peeks out left of the comparing box";
    }
    // Nothing of the shop runs through the popup's title strip, above its frame.
    const engine::Rect frame = worldRectOf(*panel->getFrameLayer());
    EXPECT_EQ(showThrough(panel, {frame.getMinX() + 4, frame.getMaxY() + 4, frame.size.width - 64, 32}), 0.0)
        << "the shop shows through the title strip";
    EXPECT_FLOAT_EQ(MapShopLayer::getDiscount(), 0.7f);
}

TEST_F(TownGallery, TheMercenaryMarketAndTheRewardHouse) {
    richHero();
    isDiscount = true;
    MainMapLayer* hub = pressOnHub(&MainMapLayer::handleMercenaryMarket);
    ASSERT_NE(hub, nullptr);
    auto* market = shoot<MapMercenaryMarketLayer>("market_discounted");
    ASSERT_NE(market, nullptr);
    expectTipOnFrame(market, "9,0");
    // Each team member's cell wears the badge of its slot, as on the hero screen.
    RQHero* player = data()->getHero();
    int badges = 0;
    for (int k = 0; k < market->getOwnList()->getListSize(); ++k) {
        auto* cell = dynamic_cast<RQMercenaryListItem*>(market->getOwnList()->getListItem(k));
        ASSERT_NE(cell, nullptr);
        for (int slot : {1, 2}) {
            if (player->getTeamList()[static_cast<std::size_t>(slot)].hero != cell->getHero()) continue;
            ++badges;
            engine::Sprite* badge = Utility::spriteWithSpriteFile("gerenziliao.sprite", slot == 1 ? "clip4" : "clip3");
            ASSERT_NE(badge, nullptr);
            EXPECT_TRUE(cell->getMemberBadge()->isVisible() &&
                        cell->getMemberBadge()->getTextureRect() == badge->getTextureRect())
                << "cell " << k << " of slot " << slot << " wears another slot's badge";
        }
    }
    EXPECT_EQ(badges, 2);
    // An own mercenary's sheet: nothing the sheet's picture writes lies under the worn pieces' slots.
    ASSERT_GT(market->getOwnList()->getListSize(), 0);
    RQListItem* own = market->getOwnList()->getListItem(0);
    own->touchEndedCallBack(own->getPosition());
    harness->advance(0.5f);
    auto* sheet = onStage<RQRoleProperty>();
    ASSERT_NE(sheet, nullptr);
    auto* sheetPicture = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(sheet, "100,0", 0));
    ASSERT_NE(sheetPicture, nullptr);
    for (const char* slot : {"100,0,108", "100,0,106", "100,0,105", "100,0,104", "100,0,109", "100,0,107"}) {
        engine::Node* frame = Utility::getNodeByTag(sheet, slot, 0);
        ASSERT_NE(frame, nullptr) << slot;
        for (const engine::Rect& word : wordRectsOf(*sheetPicture)) {
            EXPECT_FALSE(word.intersectsRect(drawnRectOf(*frame))) << "words of the sheet's picture under slot " << slot;
        }
    }
    EXPECT_EQ(showThrough(sheet, worldRectOf(*sheetPicture, 24)), 0.0) << "the market shows through the mercenary's sheet";
    sheet->removeFromParent();
    hub->removeChildByTag(MainMapLayer::kPopupTag);
    harness->step();
    hub->handleRewardHouse();
    harness->advance(0.5f);
    auto* house = shoot<MapRewardHouseLayer>("reward_house");
    ASSERT_NE(house, nullptr);
    // The chosen tab, drawn larger, stays clear of its neighbours.
    for (int k = 1; k < 4; ++k) {
        ASSERT_TRUE(house->getTabSprite(k - 1) && house->getTabSprite(k));
        EXPECT_LE(worldRectOf(*house->getTabSprite(k - 1)).getMaxX(), worldRectOf(*house->getTabSprite(k)).getMinX())
            << "tabs " << k - 1 << " and " << k << " overlap";
    }
    // The other pages, each opened by a tap on its tab.
    const char* pages[] = {"reward_house_tasks", "reward_house_rank", "reward_house_level"};
    for (int k = 1; k < 4; ++k) {
        const engine::Rect tab = worldRectOf(*house->getTabSprite(k));
        harness->tap({tab.getMidX(), tab.getMidY()});
        harness->advance(0.5f);
        EXPECT_EQ(house->getCurPage(), k) << pages[k - 1];
        shoot<MapRewardHouseLayer>(pages[k - 1]);
    }
}

}  // namespace
