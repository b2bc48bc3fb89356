// The gallery of the main map's popups for a hero at the top of the game: the stamina refill, the
// VIP screen and its help, the task page with three accepted tasks, the sea map, the top list, the
// update notes, the notice, and the friend and notice pages no entry opens.

#include <gtest/gtest.h>

#include "src/core/configuration.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hero/vip_layer.h"
#include "src/screens/hub/map_update_layer.h"
#include "src/screens/hub/physical_layer.h"
#include "src/screens/hub/sea_layer.h"
#include "src/screens/hub/task_layer.h"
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
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->handlePhysical();
    harness->advance(0.5f);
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
    vip->ShowHelpPanel();
    harness->advance(0.5f);
    shoot<VIPLayer>("vip_help");
}

TEST_F(GalleryTest, TheTaskPageWithThreeAcceptedTasks) {
    richHero();
    MainMapLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    hub->handleTavernTak();
    harness->advance(0.5f);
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
