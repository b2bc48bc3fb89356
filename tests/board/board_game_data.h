#pragma once

// The game data a board needs on the shipped content pack: the configuration as shipped (the
// data files' digests not checked), an account's save store, a fixed seed and a level-1 hero; and
// the way back to nothing. The caller has set the asset root and a writable folder first.

#include "src/board/chess_board.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/model/hero.h"
#include "src/presentation/rq_sprite.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "tests/support/fresh_account.h"

namespace board_test {

inline void resetBoardStatics() {
    ChessBoard::curLevel = -1;
    ChessBoard::isReadRecord = false;
    ChessBoard::isReturnOfFight = false;
    ChessBoard::isLastBoss = false;
    ChessBoard::isRemoveSettleMentLayer = false;
    ChessBoard::intEnemyType = 0;
    ChessBoard::isBlessing = false;
    ChessBoard::isSaveEventData = false;
    ChessBoard::clearSaveEventData();
}

inline void prepareBoardGameData() {
    rqtest::startFreshAccount(11);
    resetBoardStatics();
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->deleteHero();
    data->mainHero = new RQHero(0, "Tester", 0, 1);
}

// After the scenes are gone.
inline void releaseBoardGameData() {
    resetBoardStatics();
    RQSpriteCache::purgesharedRQSpriteCache();
    rqtest::endFreshAccount();
}

}  // namespace board_test
