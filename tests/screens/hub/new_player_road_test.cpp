// The new player's road to the first board: splash, menu, role creation, the hub with the
// tutorials skipped (the base tutorial was completed on this device), the first level's flag,
// its prompt frame and the board.

#include "tests/screens/hub/new_player_road.h"

#include <gtest/gtest.h>

#include "src/core/configuration.h"
#include "src/model/hero.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/play_fake_screen.h"

namespace {

using hub_road::NewPlayerRoad;

// Plays a new player's start twice through the real screens, from the splash scene to the first
// level's board. The fixture adds nothing of its own: the harness and the step helpers come from
// NewPlayerRoad. Both tests wait for the main menu, create a hero and end on a ChessBoard with
// enter level 1. The first skips the tutorials, while the second follows the base tutorial and
// checks the saved records on the way.
class NewPlayerRoadTest : public NewPlayerRoad {};

TEST_F(NewPlayerRoadTest, ACreatedHeroReachesTheMapTapsTheFirstLevelAndEntersItsBoard) {
    harness->runScene(PlayFakeScreen::scene());
    ASSERT_NE(until<MainMenuLayer>(), nullptr);
    harness->advance(0.1f);
    MainMapLayer* hub = createHeroAndSkipTutorials();
    ASSERT_NE(hub, nullptr);
    // Read before the level is entered, because the test checks the cost of 3 as a difference and
    // so does not depend on the starting stamina.
    const int stamina = RQUserDefault::getIntegerForKey("physical");

    ChessBoard* board = enterFirstLevel(hub);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(MainMapLayer::getEnterLevel(), 1);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("physical"), stamina - 3);
}

TEST_F(NewPlayerRoadTest, ANewHeroFollowsTheBaseTutorialToTheFirstLevelsPromptFrameAndItsBoard) {
    harness->runScene(PlayFakeScreen::scene());
    ASSERT_NE(until<MainMenuLayer>(), nullptr);
    harness->advance(0.1f);
    MainMapLayer* hub = createHero({}, false);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getChildByTag(ConfirmLayer::kTag), nullptr) << "no skip on a device new to the tutorial";
    EXPECT_TRUE(isTeachStatus);

    std::vector<int> records;
    PromptFrameLayer* frame = followBaseTutorial(records);
    ASSERT_NE(frame, nullptr);
    // The order counts as well as the content: 5 comes directly after 0, ahead of 1 to 4, and -1
    // closes the list.
    EXPECT_EQ(records, (std::vector<int>{0, 5, 1, 2, 3, 4, -1}));
    EXPECT_EQ(frame->getFrameTag(), 21) << "the first level's prompt";
    EXPECT_FALSE(isTeachStatus);
    EXPECT_TRUE(serverRecord().getBoolForKey("isCompleteBaseTeach"));
    EXPECT_EQ(RQDataBase::sharedDataBase()->getTeachReward(), 3) << "the first reward and the gift paid once";
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->getEquipmentList()[2], nullptr) << "the shop's armour is worn";
    EXPECT_NE(hero->getSkillTypeList()[1], -1) << "a skill in the first battle slot";

    ChessBoard* board = enterFrom(frame);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(MainMapLayer::getEnterLevel(), 1);
}

}  // namespace
