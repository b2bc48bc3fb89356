// The gallery of the main map's popups for a hero at the top of the game: the stamina refill, the
// VIP screen and its help, the tower entry, the task page with three accepted tasks, the sea map,
// the top list, the update notes, the notice, and the friend and notice pages no entry opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/resources/image.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"

#include "src/core/configuration.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/rank_tab.h"
#include "src/screens/hero/vip_layer.h"
#include "src/screens/hub/map_update_layer.h"
#include "src/screens/hub/physical_layer.h"
#include "src/screens/hub/sea_layer.h"
#include "src/screens/hub/task_layer.h"
#include "src/screens/tower/map_tower_entry_layer.h"
#include "src/screens/town/map_notice_layers.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/screens/town/map_top_layer.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/notice_panel.h"
#include "src/widgets/seq_list_item.h"
#include "tests/host/gallery/gallery_bed.h"

namespace {

using gallery::GalleryTest;
using gallery::onStage;

TEST_F(GalleryTest, TheStaminaRefillTheUpdateNotesAndTheNotice) {
    richHero();
    data()->savePhysical(150);
    data()->saveAddPhysicalTimesDays(3);
    MainMapLayer* hub = pressOnHub(&MainMapLayer::handlePhysical);
    ASSERT_NE(hub, nullptr);
    shoot<PhysicalLayer>("stamina_refill");
    hub->removeChildByTag(MainMapLayer::kPopupTag);

    hub->handleNotice();
    harness->advance(0.5f);
    shoot<RQNoticePanel>("notice");
    hub->removeChildByTag(RQNoticePanel::kTag);

    hub->handleUpdateUI();
    harness->advance(0.5f);
    shoot<MapUpdateLayer>("update_notes");
}

TEST_F(GalleryTest, TheVipScreenAndItsHelp) {
    richHero();
    registerOnServer();
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->handleVip();
    auto* vip = onStage<VIPLayer>();
    ASSERT_NE(vip, nullptr);
    stepUntil([&] { return !vip->isBusy(); });
    harness->advance(0.5f);
    shoot<VIPLayer>("vip");
    // Each money figure has its icon just left of it, as the player sees it: pixels of the
    // diamond's or the coin's colour within 30 points before the figure starts.
    struct Money {
        int tag;
        engine::Color3B icon;
        const char* name;
    };
    const engine::RefPtr<engine::Image> drawn =
        screen_layout::drawStage(*shots, *engine::Director::shared()->getRunningScene(), {960, 640});
    ASSERT_NE(drawn.get(), nullptr);
    for (const Money& money : {Money{1000, {108, 208, 255}, "diamonds"}, Money{1001, {255, 200, 42}, "gold"}}) {
        engine::Node* figure = vip->getChildByTag(money.tag);
        ASSERT_NE(figure, nullptr) << money.name;
        const engine::Rect at = worldRectOf(*figure);
        const float sx = float(drawn->getWidth()) / 960, sy = float(drawn->getHeight()) / 640;
        int iconPixels = 0;
        for (int y = int((640 - at.getMaxY()) * sy); y < int((640 - at.getMinY()) * sy); ++y) {
            for (int x = std::max(0, int((at.getMinX() - 30) * sx)); x < int(at.getMinX() * sx); ++x) {
                const unsigned char* p = drawn->getData() + (std::size_t(y) * drawn->getWidth() + x) * drawn->bytesPerPixel();
                if (std::abs(p[0] - money.icon.r) < 24 && std::abs(p[1] - money.icon.g) < 24 && std::abs(p[2] - money.icon.b) < 24) {
                    ++iconPixels;
                }
            }
        }
        EXPECT_GE(iconPixels, 40) << "the " << money.name << " figure has no icon before it";
    }
    // Each card holds its own title, text, days, price and buy button.
    for (int k = 0; k < 4; ++k) {
        engine::Node* panel = harness->findByTagPath("0," + std::to_string(VIPLayer::kPanelTagBase + k) + ",0", vip);
        ASSERT_NE(panel, nullptr);
        engine::Node* card = panel->getChildByTag(1);
        ASSERT_NE(card, nullptr);
        const engine::Rect cardRect = worldRectOf(*card);
        std::vector<engine::LabelTTF*> words;
        const std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) words.push_back(label);
            for (engine::Node* child : node->getChildren()) collect(child);
        };
        collect(panel->getParent());
        EXPECT_GE(words.size(), 6u) << "card " << k;
        for (engine::LabelTTF* label : words) {
            const engine::Rect text = worldRectOf(*label);
            EXPECT_TRUE(cardRect.containsPoint({text.getMinX(), text.getMinY()}) &&
                        cardRect.containsPoint({text.getMaxX(), text.getMaxY()}))
                << "card " << k << ": \"" << label->getString() << "\" off its card";
        }
    }
    vip->ShowHelpPanel();
    harness->advance(0.5f);
    shoot<VIPLayer>("vip_help");
}

TEST_F(GalleryTest, TheTowerEntry) {
    richHero();
    ASSERT_NE(pressOnHub(&MainMapLayer::handleTower), nullptr);
    auto* entry = shoot<MapTowerEntryLayer>("tower_entry_over_hub");
    ASSERT_NE(entry, nullptr);
    engine::Node* frame = harness->findByTagPath("0,0", entry);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(showThrough(entry, worldRectOf(*frame, 8)), 0.0) << "the hub shows through the entry's frame";
}

TEST_F(GalleryTest, TheTaskPageWithThreeAcceptedTasks) {
    richHero();
    MainMapLayer* hub = pressOnHub(&MainMapLayer::handleTavernTak);
    ASSERT_NE(hub, nullptr);
    auto* tavern = onStage<MapTavernTaskLayer>();
    ASSERT_NE(tavern, nullptr);
    for (int k = 0; k < 3; ++k) {
        tavern->setChoosedTask(k);
        tavern->acceptTask();
    }
    EXPECT_EQ(data()->getHero()->taskList.size(), 3u);
    harness->advance(0.5f);
    shoot<MapTavernTaskLayer>("tavern_three_accepted");
    tavern->handleBack();
    harness->advance(0.5f);
    hub->handleTask();
    harness->advance(0.5f);
    shoot<TaskLayer>("task_page");
}

TEST_F(GalleryTest, TheSeaMap) {
    richHero();
    ASSERT_NE(openHub(18, 1), nullptr);
    harness->advance(0.5f);
    shoot<SeaLayer>("sea_map");
}

TEST_F(GalleryTest, TheTopList) {
    richHero();
    registerOnServer();
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->handleTop();
    stepUntil([&] { return onStage<MapTopLayer>() != nullptr; });
    harness->advance(1.0f);
    auto* top = shoot<MapTopLayer>("top_list");
    ASSERT_NE(top, nullptr);
    // The close button on the panel's corner is drawn over the panel, not under it.
    engine::Node* close = harness->findByTagPath("3," + std::to_string(MapTopLayer::kCloseTag), top);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(showThrough(close, worldRectOf(*close, close->getContentSize().width * 0.3f)), 0.0)
        << "the top list's panel covers its close button";
    auto* tab = dynamic_cast<RQRankTab*>(top->getRankTab());
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->getList(), nullptr);
    // The rows as registerOnServer's players give them, best first: name, level and points.
    struct Row {
        const char* name;
        const char* level;
        const char* points;
    };
    const std::vector<Row> rows = {{gallery::kLongName, "Lv.70", "59999"},
                                   {"Wolfgangerik", "Lv.70", "58888"},
                                   {"Bartholomeus", "Lv.69", "57777"},
                                   {"Konstantinos", "Lv.68", "56666"}};
    ASSERT_EQ(tab->getList()->getListSize(), static_cast<int>(rows.size()));
    // Elements in the row's order: rank, head, VIP, flag, name, level, grade, points, fight button.
    const auto textOf = [](engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : std::string("(no label)");
    };
    engine::Node* ownRowGrade = nullptr;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        auto* row = dynamic_cast<RQSeqListItem*>(tab->getList()->getListItem(static_cast<int>(k)));
        ASSERT_NE(row, nullptr);
        engine::Node* name = row->getSprite(4);
        ASSERT_NE(name, nullptr);
        ASSERT_FALSE(name->getChildren().empty());
        EXPECT_EQ(textOf(name->getChildren().front()), rows[k].name) << "row " << k;
        EXPECT_EQ(textOf(row->getSprite(5)), rows[k].level) << "row " << k;
        EXPECT_EQ(textOf(row->getSprite(7)), rows[k].points) << "row " << k;
        if (k == 0) ownRowGrade = row->getSprite(6);
    }
    // The own line under the rows tells the same points and grade as the own row.
    EXPECT_EQ(textOf(harness->findByTagPath("3,0,63", top)), rows[0].points);
    auto* ownGrade = dynamic_cast<engine::Sprite*>(harness->findByTagPath("3,0,15,0", top));
    auto* rowGrade = dynamic_cast<engine::Sprite*>(ownRowGrade);
    ASSERT_NE(ownGrade, nullptr);
    ASSERT_NE(rowGrade, nullptr);
    EXPECT_TRUE(ownGrade->getTextureRect() == rowGrade->getTextureRect()) << "the own line's grade badge differs from the own row's";
}

TEST_F(GalleryTest, TheFriendAndNoticePagesNoEntryOpens) {
    richHero();
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    MapFriendLayer* friends = MapFriendLayer::node();
    ASSERT_NE(friends, nullptr);
    friends->setFatherNode(hub);
    hub->addChild(friends, 10, MainMapLayer::kPopupTag);
    harness->advance(0.5f);
    shoot<MapFriendLayer>("friend_page");
    hub->removeChildByTag(MainMapLayer::kPopupTag);
    MapNoticeLayer* notice = MapNoticeLayer::node();
    ASSERT_NE(notice, nullptr);
    notice->setFatherNode(hub);
    hub->addChild(notice, 10, MainMapLayer::kPopupTag);
    harness->advance(0.5f);
    shoot<MapNoticeLayer>("notice_page");
}

}  // namespace
