// The new player's road to the first board: splash, menu, role creation, the hub with the
// tutorials skipped (the base tutorial was completed on this device), the first level's flag,
// its prompt frame and the board.

#include "tests/screens/hub/new_player_road.h"

#include <gtest/gtest.h>

#include "src/save/rq_user_default.h"
#include "src/screens/front/play_fake_screen.h"

namespace {

using hub_road::NewPlayerRoad;

class NewPlayerRoadTest : public NewPlayerRoad {};

TEST_F(NewPlayerRoadTest, ACreatedHeroReachesTheMapTapsTheFirstLevelAndEntersItsBoard) {
    harness->runScene(PlayFakeScreen::scene());
    ASSERT_NE(until<MainMenuLayer>(), nullptr);
    harness->advance(0.1f);
    MainMapLayer* hub = createHeroAndSkipTutorials();
    ASSERT_NE(hub, nullptr);
    const int stamina = RQUserDefault::getIntegerForKey("physical");

    ChessBoard* board = enterFirstLevel(hub);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(MainMapLayer::getEnterLevel(), 1);
    EXPECT_EQ(RQUserDefault::getIntegerForKey("physical"), stamina - 3);
}

}  // namespace
