// The main map hub drawn by the SDL2 renderer for a new hero: the land map with the first level's
// flag open and the others locked, the head-up layer (money panel, hero frame, top strip, tip
// line) and the shortcut bar. Expected picture: tests/fixtures/host/hub_land_map.png
// (RQ_UPDATE_SCREENSHOTS=1 rewrites it).

#include "src/board/chess_board.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hub/main_map_layer.h"
#include "tests/host/render/game_screenshot.h"

namespace {

using game_screenshot::kExpected;
using pixels::at;
using pixels::near;
using HubScreenshot = game_screenshot::GameScreenshot;

TEST_F(HubScreenshot, TheLandMapWithItsHeadUpLayerForANewHero) {
    MainMapLayer::clearUnLockQueue();
    ChessBoard::savePlayableMapLevel(1);
    RQDataBase::sharedDataBase()->setTeachRecord(-1);  // past the tutorial, whose overlay dims the map
    engine::Director* director = engine::Director::shared();
    director->runWithScene(MainMapLayer::scene(0));
    director->step(0);
    MainMapLayer* hub = nullptr;
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
        if (auto* h = dynamic_cast<MainMapLayer*>(child)) hub = h;
    }
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->getUILayer(), nullptr);

    auto frame = draw();
    ASSERT_TRUE(frame);
    // The shortcut bar's column darkens the right edge; the map's meadow fills the middle.
    EXPECT_FALSE(near(at(*frame, 236, 80), at(*frame, 120, 80), 12));
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "hub_land_map.png", 16, 0.02));
}

}  // namespace
