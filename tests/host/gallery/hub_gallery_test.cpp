// The gallery of the main map for a hero at the top of the game: its head-up strip with every
// "New" badge, and its popups: the stamina refill, the VIP screen and its help, the tower entry,
// the task page with three accepted tasks, the sea map, the top list, the update notes, the
// notice, and the friend and notice pages no entry opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"

#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hero/vip_layer.h"
#include "src/screens/hub/map_update_layer.h"
#include "src/screens/hub/physical_layer.h"
#include "src/screens/hub/sea_layer.h"
#include "src/screens/hub/task_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/tower/map_tower_entry_layer.h"
#include "src/screens/town/map_notice_layers.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/screens/town/map_top_layer.h"
#include "src/widgets/notice_panel.h"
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

// A top hero who has not yet opened what the "New" badges mark: the head-up strip with its largest
// figures and every badge.
TEST_F(GalleryTest, TheHubsHeadUpStripWithEveryNewBadge) {
    richHero();
    for (auto seen : {&RQDataBase::setIsCheckVip, &RQDataBase::setIsCheckNotice, &RQDataBase::setIsCheckBBS,
                      &RQDataBase::setIsCheckShortCutBar, &RQDataBase::setIsCheckPhysical, &RQDataBase::setIsCheckCharge}) {
        (data()->*seen)(false);
    }
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    harness->advance(0.5f);
    shoot<MainMapLayer>("hub_new_badges");
    // The stamina's badge hangs its word clear of the figures it marks, and they stay whole.
    engine::Sprite* badge = hub->getBadge(MainMapLayer::Badge::Physical);
    ASSERT_NE(badge, nullptr);
    ASSERT_FALSE(badge->getChildren().empty());
    const engine::Rect word = worldRectOf(*badge->getChildren().front());
    engine::Node* figures = Utility::getNodeByTag(hub->getUILayer(), "1002,5,2", 0);
    ASSERT_NE(figures, nullptr);
    ASSERT_GE(figures->getChildren().size(), 2u);
    for (engine::Node* part : figures->getChildren()) {
        const engine::Rect figure = worldRectOf(*part);
        const float apart = std::max({figure.getMinX() - word.getMaxX(), word.getMinX() - figure.getMaxX(),
                                      figure.getMinY() - word.getMaxY(), word.getMinY() - figure.getMaxY()});
        EXPECT_GE(apart, 3.0f) << "\"New\" at y " << word.getMinY() << " to " << word.getMaxY() << " against \""
                               << static_cast<engine::LabelTTF*>(part)->getString() << "\" at y " << figure.getMinY() << " to "
                               << figure.getMaxY();
    }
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
    shoot<MapTopLayer>("top_list");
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
