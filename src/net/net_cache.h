#pragma once

// RQNet::NetCache: arena results and a pending hero upload that wait to go to the server. Every
// change is written through at once to three small files beside the current account's save
// ("Comchan.json", "ComPlay.json", "ComMisc.json"), so a queue survives the end of the process.
// The cache always holds the current account's queue: when the save location has changed since
// it was loaded (another account was chosen), it reloads from the new account's files, so no
// record is uploaded under, or written into the files of, another account. GL thread only.

#include <string>

#include "src/core/json/elements.h"

namespace RQNet {

class Command;
class Response;

class NetCache {
public:
    static NetCache* getInstance();
    virtual ~NetCache();
    NetCache(const NetCache&) = delete;
    NetCache& operator=(const NetCache&) = delete;

    void addChanllengeRecord(json::Object record);
    void addPlayRecord(json::Object record);
    // Marks the hero for upload.
    void updateHero();
    // A new "Combine" command ("AddChan", "AddPlay", then "update") that the caller owns, or null
    // when nothing waits, when the server's "_id" of the player is not known yet, or when there
    // is no hero. The cache is not changed.
    Command* getCombinedCommand();
    // Empties both queues, clears the mark and leaves the three files empty.
    void removeAll();
    // removeAll after a reply of the server; a transport failure (codes 1 and 2) or no response
    // keeps the queue for the next try. Returns whether the cache was emptied.
    bool removeAllAfterReply(const Response* response);

    // Loads the current account's files again, as at the start of the process.
    void reload();

    const json::Array& getChallengeQueue() const { return challenges_; }
    const json::Array& getPlayQueue() const { return plays_; }
    bool isHeroUpdatePending() const { return updatePending_; }

private:
    NetCache() = default;
    // Loads the current account's files when they are not the ones loaded.
    void follow();

    json::Array challenges_;
    json::Array plays_;
    bool updatePending_ = false;
    std::string loadedFrom_;  // the save location the queues belong to
    bool loaded_ = false;
};


}  // namespace RQNet
