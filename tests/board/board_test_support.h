#pragma once

// The board's test bed: the headless engine on the shipped content pack with a fixed seed, the
// game data with a level-1 hero, the whole game's links, and helpers that open a board and play
// it frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/board/board_scene_exits.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/links/links.h"
#include "src/core/utility_nodes.h"
#include "src/link_whole_game.h"
#include "src/model/hero.h"
#include "src/presentation/rq_map.h"
#include "src/presentation/rq_sprite.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "tests/board/board_game_data.h"
#include "tests/support/engine_harness.h"

namespace board_test {

// The tag of the lottery the board opens over its interface.
inline constexpr int kBoardLotteryTag = 6;

// The first map's way, as the content generator lays it out.
inline constexpr engine::Point kStart{2, 12};
inline constexpr engine::Point kFork{6, 12};

// A lottery the board opened waits for its player: every half second (30 frames) the first card is
// pressed, which opens it and then takes what it shows. True while a lottery is open.
inline bool playOpenLottery(ChessBoard* board, int frame) {
    auto* lottery = board->boardUI ? dynamic_cast<LotterySysLayer*>(board->boardUI->getChildByTag(kBoardLotteryTag)) : nullptr;
    if (lottery && frame % 30 == 0) lottery->pressCard(0);
    return lottery != nullptr;
}

// At a fork, takes the first way its arrows show; false when the board is not at one.
inline bool takeFirstWay(ChessBoard* board) {
    if (!board->isChooseDir) return false;
    for (int d = 1; d <= 4; ++d) {
        if (board->mapLayer->getChildByTag(10 + d)) {
            board->setChoosedDir(d);
            break;
        }
    }
    return true;
}

// The die may be rolled: no roll, move or step left, and no event holding the turn.
inline bool dieIsFree(ChessBoard* board) {
    return board->getIsCanShake() && !board->isDiceActing && !board->isChessMoving && board->stepCount <= 0 &&
           board->turnStage != 2;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<rqtest::EngineHarness>();
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        clearLinks();
        linkWholeGame();
        audio = new engine::RecordingAudioBackend();
        engine::AudioEngine::getInstance().setBackend(std::unique_ptr<engine::AudioBackend>(audio));
        prepareBoardGameData();
    }

    void TearDown() override {
        harness.reset();
        LoadingLayer::setSceneMaker(nullptr);
        releaseBoardGameData();
        clearLinks();
    }

    // Runs the scene and returns its board.
    ChessBoard* run(engine::Scene* scene) {
        harness->runScene(scene);
        return boardOf(harness->runningScene());
    }
    // A board running before is left first through an empty scene, as the game leaves through the
    // loading hub: a board purges the shared frame and animation caches when it goes.
    ChessBoard* openLevel(int level) {
        if (boardOf(harness->runningScene())) leave();
        return run(ChessBoard::sceneWithLevel(level));
    }
    // The board rebuilt as the loading hub's code 4 builds it after a fight, after its first tick.
    ChessBoard* returnToBoard() {
        if (boardOf(harness->runningScene())) leave();
        ChessBoard* board = run(ChessBoard::scene());
        harness->step();
        return board;
    }
    void leave() {
        harness->runScene(engine::Scene::create());
        harness->step();
    }

    static ChessBoard* boardOf(engine::Node* scene) {
        if (scene == nullptr) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* board = dynamic_cast<ChessBoard*>(child)) return board;
        }
        return nullptr;
    }

    // Frames until the board may roll again and nothing moves (at most `seconds`); false on time-out.
    bool playUntilTurnEnds(ChessBoard* board, float seconds = 20) {
        int frame = 0;
        for (float t = 0; t < seconds; t += rqtest::EngineHarness::kFrame, ++frame) {
            harness->step();
            const bool lotteryOpen = playOpenLottery(board, frame);
            if (!lotteryOpen && board->getIsCanShake() && !board->isDiceActing && !board->isChessMoving && board->stepCount <= 0 &&
                !board->isChooseDir) {
                return true;
            }
        }
        ADD_FAILURE() << "turn still running: canShake " << board->getIsCanShake() << " dice " << board->isDiceActing
                      << " moving " << board->isChessMoving << " steps " << board->stepCount << " fork " << board->isChooseDir
                      << " stage " << board->turnStage << " type " << board->eventType << " at " << board->mapData->curPoint.x
                      << "," << board->mapData->curPoint.y;
        return false;
    }
    // Frames until the fork arrows show (at most `seconds`).
    bool playUntilFork(ChessBoard* board, float seconds = 20) {
        for (float t = 0; t < seconds; t += rqtest::EngineHarness::kFrame) {
            harness->step();
            if (board->isChooseDir) return true;
        }
        return false;
    }

    // Puts the token on a way point as if it had walked there in the direction.
    static void placeToken(ChessBoard* board, engine::Point point, int direction) {
        board->mapData->curPoint = point;
        board->mapData->prePoint = ChessBoard::getPrePointByDir(point, direction);
        board->curDir = direction;
        board->chessSprite->setPositionInPixels(board->mapData->getPositionInMap(point));
    }

    // Whether a play call of the action went to a file whose path ends with the name.
    bool played(const std::string& action, const std::string& name, bool loop) const {
        for (const auto& call : audio->calls()) {
            if (call.action == action && call.loop == loop && call.path.size() >= name.size() &&
                call.path.compare(call.path.size() - name.size(), name.size(), name) == 0) {
                return true;
            }
        }
        return false;
    }

    static engine::Point tokenPixels(ChessBoard* board) { return board->chessSprite->getPositionInPixels(); }
    static engine::Point centreOf(const engine::Node* node) {
        const engine::Rect rect = Utility::getNodeTouchRect(node);
        return {rect.getMidX(), rect.getMidY()};
    }

    std::unique_ptr<rqtest::EngineHarness> harness;
    engine::RecordingAudioBackend* audio = nullptr;
};

}  // namespace board_test
