/*
 * Holds the one manager instance, its latest response and the arena's cached data. Handlers read
 * responses through methods that first call collectResponse, which brings a finished reply into
 * response_; that field and responseSerial_ belong together and are set as a pair. The cache
 * setters stamp their data with the current second, and the timeout queries compare those stamps
 * with the clock.
 */
#include "src/net/net_manager.h"

#include "src/core/game_tools_random.h"
#include "src/net/curl_net_manager.h"
#include "src/net/response.h"

namespace RQNet {

NetManager* NetManager::oNetManager = nullptr;

NetManager* NetManager::getInstance() {
    if (!oNetManager) oNetManager = CurlNetManager::init();
    return oNetManager;
}

NetManager* NetManager::existingInstance() { return oNetManager; }

void NetManager::delInstance() {
    delete oNetManager;
    oNetManager = nullptr;
}

NetManager::~NetManager() = default;

Response* NetManager::getResponse() {
    // A presented response wins and skips collectResponse, so a handler's view does not shift when
    // another reply finishes.
    if (presented_) return presented_;
    collectResponse();
    return response_.get();
}

bool NetManager::hasResponse() {
    collectResponse();
    const std::uint64_t latest = latestSerial();
    // Serial 0 means nothing was sent and must not match the initial responseSerial_ of 0. With
    // request 5 sent and response 4 stored, the result is false.
    return latest != 0 && responseSerial_ == latest;
}

std::shared_ptr<Response> NetManager::responseOf(std::uint64_t serial) {
    collectResponse();
    return serial != 0 && responseSerial_ == serial ? response_ : nullptr;
}

void NetManager::keepResponse(std::shared_ptr<Response> response, std::uint64_t serial) {
    response_ = std::move(response);
    responseSerial_ = serial;
}

void NetManager::setUser(const json::Object& object) {
    user = object;
    userTime = GameTools::secondsNow();
}

void NetManager::setRivals(const json::Array& array) {
    rivals = array;
    rivalsTime = GameTools::secondsNow();
}

void NetManager::setRanks(const json::Array& array, int i) {
    ranks[i] = array;
    rankTimes[i] = GameTools::secondsNow();
}

void NetManager::clearRanks(int i) {
    ranks[i].clear();
    // An emptied list still counts as fetched now, while clearRecords zeroes its stamp and so
    // makes the records stale at once.
    rankTimes[i] = GameTools::secondsNow();
}

void NetManager::setBattleRecords(const json::Array& array) {
    battleRecords = array;
    recordsTime = GameTools::secondsNow();
}

void NetManager::addBattleRecords(const json::Object& record, bool stamp) {
    battleRecords.append(record);
    if (stamp) recordsTime = GameTools::secondsNow();
}

void NetManager::addBattleRecords(const json::Array& records, bool stamp) {
    for (const json::UnknownElement& record : records) battleRecords.append(record);
    if (stamp) recordsTime = GameTools::secondsNow();
}

void NetManager::setBattleRecordTime() { recordsTime = GameTools::secondsNow(); }

void NetManager::clearRecords() {
    battleRecords.clear();
    recordsTime = 0;
}

namespace {

bool staleAfter(std::time_t stamp, std::time_t freshSeconds) {
    // With stamp 1000 and freshSeconds 180, second 1180 is still fresh and 1181 is stale.
    return stamp == 0 || GameTools::secondsNow() - stamp > freshSeconds;
}

}  // namespace

bool NetManager::isRecordTimeout() const { return staleAfter(recordsTime, 0); }
bool NetManager::isRankTimeout(int i) const { return staleAfter(rankTimes[i], 0); }
bool NetManager::isRivalsTimeOut() const { return staleAfter(rivalsTime, 180); }
bool NetManager::isUserTimeOut() const { return staleAfter(userTime, 0); }

}  // namespace RQNet
