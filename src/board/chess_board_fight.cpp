// Leaving the board for a fight and for the main map, and the first tick back from a fight.
#include "engine/scene/sprite.h"
#include "src/board/board_scene_exits.h"
#include "src/board/chess_board.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/presentation/rq_map.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

// Takes the board into a fight or back to the main map, and settles what a fight has changed.
// enterFight records the enemy type, which handleReturnOfFight later reads together with the
// stored fight result to count beaten bosses. handleReturnOfFight returns true when play goes on,
// and false once it has called for the settlement. handleReturn resets the level's values before
// it leaves.
void ChessBoard::enterFight(int ignored, int enemyType) {
    (void)ignored;
    intEnemyType = enemyType;
    BoardSceneExits::leaveBoard(BoardSceneExits::kBoardFightCode);
}

void ChessBoard::handleReturn() {
    RQUserDefault::SaveCounter batch;
    saveGaming(false);
    resetLevelData();
    int code = GameTools::getNextSceneInMainMapWithLevel(curLevel);
    // A win that unlocked a new map leads to the next level's scene, unless the current maximum
    // level is 13.
    if (isGameWin && isNewMapUnlocked && RQDataBase::sharedDataBase()->getMaxLevel(curLevel) != 13) {
        code = GameTools::getNextSceneInMainMapWithLevel(curLevel + 1);
    }
    BoardSceneExits::leaveBoard(code);
}

bool ChessBoard::handleReturnOfFight() {
    isReturnOfFight = false;
    RQUserDefault::SaveCounter batch;
    RQDataBase* data = RQDataBase::sharedDataBase();
    const bool won = data->getLastFightResult();
    if (won) {
        if (intEnemyType == 2 || intEnemyType == 3) {
            saveBeatBossCount(++beatBossCount);
            handleTaskSchedule(0, 0);
            if (beatBossCount >= mapData->bossCount) handleTaskSchedule(0, 2);
        }
        handleTaskSchedule(3, 1);
        const MapWalkWayObject* here = mapData->getWayPoint(mapData->curPoint);
        engine::Node* layer = wayPointLayer();
        if (engine::Node* square = here && layer ? layer->getChildByTag(here->tag) : nullptr) square->setVisible(false);
        setEventData(mapData->curPoint, -1);
        // Other wins return here; a lost fight and a beaten last boss go on to the settlement.
        if (!isLastBoss) return true;
    } else {
        const int type = mapData->getEventType(mapData->curPoint);
        if (type == 2 || type == 11) {
            // After a lost boss fight the piece steps back off the boss's square, which becomes
            // prePoint.
            const engine::Point back = getPrePointByDir(mapData->curPoint, curDir);
            mapData->prePoint = mapData->curPoint;
            mapData->curPoint = back;
            chessSprite->setPositionInPixels(mapData->getPositionInMap(back));
            if (engine::Node* layer = wayPointLayer(); layer && chessSprite->getParent() == layer) {
                layer->reorderChild(chessSprite, getMaxZ(curDir));
            }
        }
    }
    GameTools::stopBgSound();
    isLastBoss = false;
    openLevelSettlement();
    return false;
}
