// The unlock queue: its save text, the pending flags, the played chain after a won board and the
// popups the chain opens or leaves alone.

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "src/core/links/hub_screen_links.h"
#include "src/screens/hub/unlock_record.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/hub/hub_test_support.h"

namespace {

using hub_test::HubTest;

// One unlock takes the camera move, 0.8 + 1.5 + 3 + 0.8 s; ten seconds cover any of them.
constexpr float kOneUnlock = 10.0f;

TEST(UnLockText, WritesAndReadsTheQueueAndSkipsPiecesItNeverWrote) {
    EXPECT_EQ(unLockQueueText({{0, 5}, {1, 3}}), "0,5;1,3;");
    EXPECT_EQ(unLockQueueText({}), "");
    EXPECT_EQ(readUnLockQueue("0,5;1,3;"), (std::vector<unLock>{{0, 5}, {1, 3}}));
    EXPECT_EQ(readUnLockQueue(";;0,5;;"), (std::vector<unLock>{{0, 5}}));
    EXPECT_EQ(readUnLockQueue("7;1,;0,2"), (std::vector<unLock>{{0, 2}}));
}

TEST_F(HubTest, TheLinkQueuesAndSavesAndPendingFlagsFollowTheQueue) {
    hubScreenLinks().addUnLockSt(0, 5);
    MainMapLayer::addUnLockSt({1, 3});
    EXPECT_EQ(RQUserDefault::getStringForKey("unLock"), "0,5;1,3;");
    EXPECT_TRUE(MainMapLayer::getIsLocked(12));
    EXPECT_TRUE(MainMapLayer::getIsLocked(3));
    EXPECT_FALSE(MainMapLayer::getIsLocked(5));
    MainMapLayer::clearUnLockQueue();
    EXPECT_FALSE(MainMapLayer::getIsLocked(12));
    EXPECT_FALSE(MainMapLayer::getIsLocked(3));
}

TEST_F(HubTest, TheNextHubPlaysTheSavedUnlocksInOrderWithTouchesBlocked) {
    // Queued by the board's win in this process.
    MainMapLayer::addUnLockSt({0, 5});
    MainMapLayer::addUnLockSt({1, 3});
    MainMapLayer* hub = openHub(RQDataBase::getMinLevel(5) + 1);
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->getIsUnlocking());
    ASSERT_EQ(MainMapLayer::getUnLockQueue().size(), 2u);
    // Until played, the level-5 flag is locked although the count includes it.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(flag(hub, 12))->getOpacity(), 178);
    // A tap on the head-up layer is swallowed while the queue plays.
    EXPECT_TRUE(hub->getUILayer()->ccTouchBegan(nullptr));

    harness->advance(kOneUnlock, 0.05f);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(flag(hub, 12))->getOpacity(), 255);
    EXPECT_EQ(RQUserDefault::getStringForKey("unLock"), "1,3;");
    EXPECT_TRUE(hub->getIsUnlocking());
    EXPECT_EQ(effectsPlayed("map_unlock.mp3"), 1);

    harness->advance(kOneUnlock, 0.05f);
    EXPECT_FALSE(hub->getIsUnlocking());
    EXPECT_EQ(RQUserDefault::getStringForKey("unLock"), "");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(flag(hub, 3))->getOpacity(), 255);
    // The tavern's unlock after the tutorials starts the task tutorial's record.
    EXPECT_EQ(data()->getTeachRecord(), 6);
    EXPECT_EQ(hub->getMapSprite()->getScale(), 1.0f);
    EXPECT_EQ(hub->getMapSprite()->getAnchorPoint(), engine::Point(0, 0));
}

TEST_F(HubTest, AFreshProcessReadsTheQueueFromTheSave) {
    RQUserDefault::setStringForKey("unLock", "0,2;1,5;");
    MainMapLayer* hub = openHub(RQDataBase::getMinLevel(2) + 1);
    EXPECT_TRUE(hub->getIsUnlocking());
    EXPECT_EQ(MainMapLayer::getUnLockQueue(), (std::vector<unLock>{{0, 2}, {1, 5}}));
}

TEST_F(HubTest, TheDailyRewardHouseOpensOnlyWhenNothingIsQueued) {
    data()->setFirstRewardhouse(true);
    MainMapLayer* hub = openHub(1);
    EXPECT_NE(hub->getChildByTag(MainMapLayer::kPopupTag), nullptr);
    EXPECT_TRUE(hub->getIsBackSwallowed());
    EXPECT_FALSE(data()->getFirstRewardhouse());

    data()->setFirstRewardhouse(true);
    MainMapLayer::addUnLockSt({0, 1});
    hub = openHub(1);
    EXPECT_EQ(hub->getChildByTag(MainMapLayer::kPopupTag), nullptr);
    EXPECT_FALSE(data()->getFirstRewardhouse());
}

TEST_F(HubTest, TheForgesFirstTapQueuesTheNewForgeAndPlaysIt) {
    MainMapLayer* hub = openHub(4);
    ASSERT_TRUE(hub->isOpenCast);
    ASSERT_FALSE(data()->getIsOpenNewCast());
    hub->handleUnLockNewCast();
    EXPECT_TRUE(hub->getIsUnlocking());
    harness->advance(kOneUnlock, 0.05f);
    EXPECT_TRUE(data()->getIsOpenNewCast());
    EXPECT_FALSE(hub->getIsUnlocking());
    EXPECT_NE(hub->getChildByTag(ConfirmLayer::kTag), nullptr);  // "new_cast_info"
}

}  // namespace
