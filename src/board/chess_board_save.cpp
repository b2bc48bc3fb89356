// The board's saved state: its keys in the account's save store, the event state of every way
// point, the fresh start, the resume after a fight and the level reset.
#include <string>

#include "src/board/chess_board.h"
#include "src/core/game_tools_text.h"
#include "src/model/hero.h"
#include "src/model/task.h"
#include "src/presentation/rq_map.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

namespace {

// Keeps the board's state in RQUserDefault under plain keys, with one further key per event
// square. saveMapInfo writes a fresh start, readMapInfo loads a saved board back, and setEventData
// keeps the way point, its record and the store in step while play goes on. Event keys are built
// from curLevel, so it must be set before event data is read or written.
constexpr engine::Point kNoPoint{-1, -1};

// Level 3 and point (4, 7) give "m3_4_7". The casts drop the fraction of the float coordinates.
std::string eventKey(int level, engine::Point point) {
    return "m" + GameTools::intToString(level) + "_" + GameTools::intToString(static_cast<int>(point.x)) + "_" +
           GameTools::intToString(static_cast<int>(point.y));
}

}  // namespace

// These accessors go straight to the store and touch no field. A caller that also holds the value
// must change both, as handleEventOver does with saveOpenedBoxCount(++openedBoxCount).
int ChessBoard::readCurMapLevel() { return RQUserDefault::getIntegerForKey("curMapLevel"); }
void ChessBoard::saveCurMapLevel(int level) { RQUserDefault::setIntegerForKey("curMapLevel", level); }
int ChessBoard::readPlayableMapLevel() { return RQUserDefault::getIntegerForKey("playableMapLevel"); }
void ChessBoard::savePlayableMapLevel(int level) { RQUserDefault::setIntegerForKey("playableMapLevel", level); }
bool ChessBoard::readGaming() { return RQUserDefault::getBoolForKey("gaming"); }
void ChessBoard::saveGaming(bool gaming) { RQUserDefault::setBoolForKey("gaming", gaming); }
bool ChessBoard::readLastBossIsFight() { return RQUserDefault::getBoolForKey("lastBossIsFight"); }
void ChessBoard::saveLastBossIsFight(bool fought) { RQUserDefault::setBoolForKey("lastBossIsFight", fought); }
int ChessBoard::getOpenedBoxCount() { return RQUserDefault::getIntegerForKey("openedBoxCount"); }
void ChessBoard::saveOpenedBoxCount(int count) { RQUserDefault::setIntegerForKey("openedBoxCount", count); }
int ChessBoard::getBeatBossCount() { return RQUserDefault::getIntegerForKey("beatBossCount"); }
void ChessBoard::saveBeatBossCount(int count) { RQUserDefault::setIntegerForKey("beatBossCount", count); }

void ChessBoard::saveChessCurPos() {
    RQUserDefault::SaveCounter batch;
    RQUserDefault::setStringForKey("curPos", GameTools::pointToString(mapData->curPoint));
    RQUserDefault::setIntegerForKey("curDir", curDir);
}

// Besides returning the point, this sets curDir from the store.
engine::Point ChessBoard::readChessCurPos() {
    curDir = RQUserDefault::getIntegerForKey("curDir");
    return GameTools::pointFromString(RQUserDefault::getStringForKey("curPos"));
}

void ChessBoard::saveChessPrePos() { RQUserDefault::setStringForKey("prePos", GameTools::pointToString(mapData->prePoint)); }

engine::Point ChessBoard::readChessPrePos() { return GameTools::pointFromString(RQUserDefault::getStringForKey("prePos")); }

void ChessBoard::saveSideRoadPos(engine::Point point) {
    mapData->sideRoadPoint = point;
    RQUserDefault::setStringForKey("sideroadPos", GameTools::pointToString(point));
}

engine::Point ChessBoard::readSideRoadPos() {
    const std::string text = RQUserDefault::getStringForKey("sideroadPos");
    // An empty text means that no side road was saved; readMapInfo then keeps the point the map
    // already has.
    return text.empty() ? kNoPoint : GameTools::pointFromString(text);
}

void ChessBoard::saveEventData(const EventData& record) {
    if (!isSaveEventData) return;
    // The pair is stored as a point, tag as x and event id as y, and readEventData must unpack it
    // in that order. Tag 12 with a used-up event is saved as (12, -1).
    RQUserDefault::setStringForKey(eventKey(curLevel, record.point).c_str(),
                                   GameTools::pointToString({static_cast<float>(record.tag), static_cast<float>(record.eventId)}));
}

void ChessBoard::readEventData(EventData& record) {
    if (isSaveEventData) {
        const engine::Point saved = GameTools::pointFromString(RQUserDefault::getStringForKey(eventKey(curLevel, record.point).c_str()));
        record.tag = static_cast<int>(saved.x);
        record.eventId = static_cast<int>(saved.y);
    }
    // Runs even when event saving is off, so the way point then takes the id the record already
    // holds.
    if (MapWalkWayObject* way = mapData->getWayPoint(record.point)) way->eventId = record.eventId;
}

void ChessBoard::setEventData(engine::Point point, int id) {
    RQUserDefault::SaveCounter batch;
    // The way point changes even if no record lies on it; in that case nothing is saved.
    if (MapWalkWayObject* way = mapData->getWayPoint(point)) way->eventId = id;
    for (EventData* record : vSaveEventData) {
        if (record->point == point) {
            record->eventId = id;
            saveEventData(*record);
            break;
        }
    }
}

int ChessBoard::getSaveEventIdByTag(int tag) const {
    for (const EventData* record : vSaveEventData) {
        if (record->tag == tag) return record->eventId;
    }
    // -2 means that no record has this tag, which keeps it apart from -1, the id of a used-up
    // square.
    return -2;
}

void ChessBoard::readMapInfo() {
    for (EventData* record : vSaveEventData) readEventData(*record);
    mapData->curPoint = readChessCurPos();
    const engine::Point sideRoad = readSideRoadPos();
    if (!(sideRoad == kNoPoint)) mapData->sideRoadPoint = sideRoad;
    mapData->prePoint = readChessPrePos();
}

void ChessBoard::saveMapInfo() {
    RQUserDefault::SaveCounter batch;
    saveCurMapLevel(curLevel);
    if (isSaveEventData) {
        RQUserDefault::setIntegerForKey("event_size", static_cast<int>(vSaveEventData.size()));
        for (const EventData* record : vSaveEventData) saveEventData(*record);
    }
    saveChessCurPos();
    saveSideRoadPos(mapData->sideRoadPoint);
    // A fresh start has no previous square, so prePoint is cleared before it is saved.
    mapData->prePoint = kNoPoint;
    saveChessPrePos();
    saveGaming(false);
    resetLevelData();
}

// Clears what the level earned and refills the team's HP and SP. Both saveMapInfo and handleReturn
// call it, so it runs at the start and on leaving.
void ChessBoard::resetLevelData() {
    RQUserDefault::SaveCounter batch;
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->setLevelAddExp(0);
    data->setLevelAddGold(0);
    data->setLevelDropTreasure(0);
    if (RQHero* leader = data->getHero()) {
        for (int position = 0; position < 3; ++position) {
            RQHero* member = leader->getTeamMember(position);
            if (member == nullptr) continue;
            member->levelAdd.fill(0);
            member->setCurrentHp(member->getHp());
            member->setCurrentSp(member->getSp());
        }
        for (RQTask* task : leader->taskList) {
            // Unfinished tasks start again from 0, except kinds 15 and 16, which keep their
            // progress; finished tasks are left alone.
            if (task && !task->done && task->kind != 15 && task->kind != 16) task->progress = 0;
        }
    }
    saveBeatBossCount(0);
    saveOpenedBoxCount(0);
    // Saved last, after the loops have changed the tasks and the members.
    data->saveTask();
    data->saveHeroAtt();
}

// Drops just the gaming flag; the level's values are reset later, in handleReturn.
void ChessBoard::gameLost() {
    RQUserDefault::SaveCounter batch;
    saveGaming(false);
}
