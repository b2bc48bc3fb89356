#pragma once

// RQNet::NetManager: the process-wide network manager. It sends the agents' commands through its
// transport (CurlNetManager), keeps the latest response for the handlers, and keeps the arena's
// server data between scenes with the time stamps that tell the arena when to fetch again.
//
// Responses are shared pointers that only the GL thread creates copies of and drops, so a handler
// that runs over several frames keeps reading the reply of its own request even after the next
// request has replaced the manager's latest one.

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>

#include "src/core/json/elements.h"

namespace RQNet {

class Command;
class Response;

class NetManager {
public:
    static constexpr int kRankListCount = 4;

    // Created on first use (a CurlNetManager).
    static NetManager* getInstance();
    // The instance, or null when none exists; never creates one.
    static NetManager* existingInstance();
    // Destroys the instance; the next getInstance makes a fresh one with empty caches. Safe while
    // a request is in flight: the worker keeps its own request state alive and writes nothing of
    // the manager.
    static void delInstance();

    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;
    virtual ~NetManager();

    // What the handlers read: the response an agent presents while it runs its handlers, else the
    // latest stored one; null before the first.
    virtual Response* getResponse();
    // Starts the request unless one is in flight. Returns the request's serial (never 0), or 0
    // when it was refused because another request has not finished yet. GL thread.
    virtual std::uint64_t sendCommand(Command& command) = 0;
    // Whether the latest request sent has its response stored (acquire order on the worker's flag).
    bool hasResponse();
    // The response of the request with that serial once it has come; null before.
    std::shared_ptr<Response> responseOf(std::uint64_t serial);
    // Makes getResponse return this response (not owned) until it is presented again or cleared
    // with null. The agents use it so that their handlers read their own request's response.
    void presentResponse(Response* response) { presented_ = response; }
    // Stores a response made on the GL thread as the latest (an agent's own error response).
    void keepResponse(std::shared_ptr<Response> response, std::uint64_t serial);
    // A request has been sent and its response is not stored yet.
    virtual bool isRequestInFlight() = 0;

    // --- arena caches; getters give the stored value to read or change in place ---
    json::Object& getUser() { return user; }
    void setUser(const json::Object& object);
    json::Array& getRivals() { return rivals; }
    void setRivals(const json::Array& array);
    // i from 0 to 3.
    json::Array& getRanks(int i) { return ranks[i]; }
    void setRanks(const json::Array& array, int i);
    void clearRanks(int i);
    json::Array& getBattleRecords() { return battleRecords; }
    void setBattleRecords(const json::Array& array);
    // Appends a copy; with stamp, the records count as fetched now.
    void addBattleRecords(const json::Object& record, bool stamp);
    void addBattleRecords(const json::Array& records, bool stamp);
    void setBattleRecordTime();
    void clearRecords();
    json::Object& getEnemy() { return curEnemy; }
    void setCurEnemy(const json::Object& object) { curEnemy = object; }
    json::Object& getArenaParams() { return arenaParams; }

    // Stale as soon as the clock's second has moved on since the stamp, or when never stamped;
    // the rivals stay fresh for 180 s.
    bool isRecordTimeout() const;
    bool isRankTimeout(int i) const;
    bool isRivalsTimeOut() const;
    bool isUserTimeOut() const;

protected:
    NetManager() = default;
    // Moves a response the worker has finished into the latest slot (GL thread).
    virtual void collectResponse() = 0;
    // The serial of the latest request sent; 0 before the first.
    virtual std::uint64_t latestSerial() const = 0;

    std::shared_ptr<Response> response_;
    std::uint64_t responseSerial_ = 0;

private:
    static NetManager* oNetManager;

    json::Object user;
    json::Array rivals;
    std::array<json::Array, kRankListCount> ranks;
    json::Array battleRecords;
    json::Object curEnemy;
    json::Object arenaParams;
    std::time_t userTime = 0;
    std::time_t rivalsTime = 0;
    std::array<std::time_t, kRankListCount> rankTimes{};
    std::time_t recordsTime = 0;
    Response* presented_ = nullptr;
};

}  // namespace RQNet
