// The first board map drawn by the SDL2 renderer after a scripted roll: the map, its squares,
// the interface and the token three squares from the start. Expected picture:
// tests/fixtures/host/board_first_map.png (RQ_UPDATE_SCREENSHOTS=1 rewrites it).

#include "src/board/chess_board.h"
#include "tests/host/render/game_screenshot.h"

namespace {

using game_screenshot::kExpected;
using pixels::at;
using pixels::near;
using BoardScreenshot = game_screenshot::GameScreenshot;

TEST_F(BoardScreenshot, TheFirstMapWithTheTokenAfterARollOfThree) {
    engine::Director* director = engine::Director::shared();
    director->runWithScene(ChessBoard::sceneWithLevel(1));
    director->step(0);
    ChessBoard* board = nullptr;
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
        if (auto* b = dynamic_cast<ChessBoard*>(child)) board = b;
    }
    ASSERT_NE(board, nullptr);
    board->shakeDice(3);
    for (int frame = 0; frame < 600 && !(board->getIsCanShake() && !board->isChessMoving); ++frame) director->step(1.0f / 60);
    ASSERT_TRUE(board->getIsCanShake());
    ASSERT_EQ(board->mapData->curPoint, engine::Point(5, 12));

    auto frame = draw();
    ASSERT_TRUE(frame);
    // The token stands at design (352, 160) on the map's left edge: its cloak is 8 design pixels
    // above that, at surface (88, 118).
    EXPECT_TRUE(near(at(*frame, 88, 118), {47, 95, 192, 255}, 12));
    // The map's green ground away from the road and the interface.
    EXPECT_TRUE(near(at(*frame, 130, 60), {70, 128, 62, 255}, 12));
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "board_first_map.png", 16, 0.02));
}

}  // namespace
