// The play-through's road as a program of its own, for the benchmark that reads its peak memory:
// the logo, the main menu, role creation, the main map with the tutorials skipped, the first
// level's board, dice until a fight and the fight to its result screen, headless on the loopback
// game server. Each stage's screen (and the fight every second) is drawn by the software renderer
// at 960 x 640, as a device would show it; nothing is written. Exits non-zero when a stage fails.

#include <gtest/gtest.h>

#include "src/battle/battle_layer.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/board/chess_board.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/hub/main_map_layer.h"
#include "tests/host/play_through_support.h"

namespace {

using front_test::screenOnStage;

class PlayThroughRoad : public play_through::PlayThroughTest {
protected:
    void drawStage() {
        engine::Director* director = engine::Director::shared();
        director->setRenderer(shots.get());
        director->step(0);
        director->setRenderer(&harness->renderer());
    }

    ChessBoardResultLayer* resultOf(BattleLayer* battle) {
        for (engine::Node* child : battle->getChildren()) {
            if (auto* result = dynamic_cast<ChessBoardResultLayer*>(child)) return result;
        }
        return nullptr;
    }
};

TEST_F(PlayThroughRoad, FromTheLogoToTheFirstFightsResult) {
    harness->runScene(PlayFakeScreen::scene());
    harness->step();
    ASSERT_NE(screenOnStage<PlayFakeScreen>(), nullptr);
    drawStage();
    ASSERT_NE(until<MainMenuLayer>(), nullptr);
    harness->advance(0.1f);
    drawStage();

    MainMapLayer* hub = createHeroAndSkipTutorials([this](const char*) { drawStage(); }, true);
    ASSERT_NE(hub, nullptr);
    ChessBoard* board = enterFirstLevel(hub);
    ASSERT_NE(board, nullptr);
    harness->advance(0.5f);
    drawStage();

    BattleLayer* battle = rollUntilAFight();
    ASSERT_NE(battle, nullptr);
    ChessBoardResultLayer* result = nullptr;
    for (int frame = 1; frame <= 60 * 600 && result == nullptr; ++frame) {
        harness->step();
        if (frame % 60 == 0) drawStage();
        result = resultOf(battle);
    }
    ASSERT_NE(result, nullptr) << "the fight did not end";
    harness->advance(0.5f);
    drawStage();
}

}  // namespace
