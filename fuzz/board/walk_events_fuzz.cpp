// A board on a damaged ".map" file: it opens on the map, the die is rolled a few times, the token
// walks, takes the first way at each fork and meets the events of the squares it stops on, with
// the lotteries and prompts those open answered. No map may crash the walk or the dispatch.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "fuzz/game_fuzz_bed.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/board/log_output_layer.h"
#include "src/presentation/rq_sprite.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "tests/board/board_game_data.h"

namespace {

constexpr char kMapFile[] = "ChessBoardRes/map/fuzz.map";
constexpr int kBoardLotteryTag = 6;  // the lottery the board opens over its interface
constexpr int kFramesPerTurn = 300;
constexpr int kFaces[] = {1, 4, 6};

ChessBoard* boardOnStage() {
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* board = dynamic_cast<ChessBoard*>(child)) return board;
    }
    return nullptr;
}

// One turn: frames until the die is free again, the board has gone (a fight, the level's end) or
// the frames run out. Forks take their first arrow, an open lottery its first card, and a tap in
// the middle now and then answers a prompt.
void playTurn(const engine::RefPtr<ChessBoard>& board) {
    for (int frame = 1; frame <= kFramesPerTurn && boardOnStage() == board.get(); ++frame) {
        fuzz_bed::frames(1);
        if (board->isChooseDir) {
            for (int direction = 1; direction <= 4; ++direction) {
                if (board->mapLayer && board->mapLayer->getChildByTag(10 + direction)) {
                    board->setChoosedDir(direction);
                    break;
                }
            }
        }
        auto* lottery = board->boardUI ? dynamic_cast<LotterySysLayer*>(board->boardUI->getChildByTag(kBoardLotteryTag))
                                       : nullptr;
        if (lottery && frame % 30 == 0) lottery->pressCard(0);
        if (frame % 45 == 0) fuzz_bed::tap({480, 320});
        if (board->getIsCanShake() && !board->isDiceActing && !board->isChessMoving && board->stepCount <= 0 &&
            !board->isChooseDir && !lottery) {
            return;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_bed::bootGame(kMapFile);
    fuzz_bed::freshAccount();
    fuzz_bed::writeInput(kMapFile, std::string_view(reinterpret_cast<const char*>(data), size));
    LoadingLayer::setSceneMaker([](int, RQHero*) { return engine::Scene::create(); });
    board_test::resetBoardStatics();
    ChessBoard::vMapName = {"fuzz.map"};

    fuzz_bed::runScene(ChessBoard::sceneWithLevel(1));
    if (ChessBoard* opened = boardOnStage()) {
        const engine::RefPtr<ChessBoard> board(opened);
        for (int face : kFaces) {
            if (boardOnStage() != board.get() || !board->getIsCanShake()) break;
            board->shakeDice(face);
            playTurn(board);
        }
    }
    // The board leaves as the game leaves it, purging what it cached.
    fuzz_bed::runScene(engine::Scene::create());
    fuzz_bed::frames(1);
    RQSpriteCache::purgesharedRQSpriteCache();
    LogOutputLayer::clearStoredLines();
    board_test::resetBoardStatics();
    return 0;
}
