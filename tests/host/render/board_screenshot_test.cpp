// The first board map drawn by the SDL2 renderer after a scripted roll: the map, its squares,
// the interface and the token three squares from the start. Expected picture:
// tests/fixtures/host/board_first_map.png (RQ_UPDATE_SCREENSHOTS=1 rewrites it).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/director/director.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "tests/board/board_test_support.h"
#include "tests/host/render/game_screenshot.h"
#include "tests/host/render/pixels.h"

namespace {

using pixels::at;
using pixels::near;

using game_screenshot::kExpected;

class BoardScreenshot : public game_screenshot::GameScreenshot {};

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
    // The square rolled onto opens a lottery: take the first card's prize so the board shows.
    for (int frame = 0; frame < 900; ++frame) {
        director->step(1.0f / 60);
        if (!board_test::playOpenLottery(board, frame) && board->getIsCanShake() && !board->isChessMoving) break;
    }
    ASSERT_TRUE(board->getIsCanShake());
    ASSERT_EQ(board->mapData->curPoint, engine::Point(5, 12));

    auto frame = draw();
    ASSERT_TRUE(frame);
    // The token stands at design (352, 224), three rows above the map's bottom edge: its cloak is 8
    // design pixels above that, at surface (88, 102).
    EXPECT_TRUE(near(at(*frame, 88, 102), {47, 95, 192, 255}, 12));
    // The map's green ground away from the road and the interface.
    EXPECT_TRUE(near(at(*frame, 130, 60), {70, 128, 62, 255}, 12));
    EXPECT_TRUE(pixels::matchesExpected(*frame, kExpected + "board_first_map.png", 16, 0.02));
}

}  // namespace
