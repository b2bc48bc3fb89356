/*
 * Keeps unsent work in memory and mirrors it to files: challenge records, play records and a mark
 * that the hero changed. Work is added piece by piece, packed into one command by
 * getCombinedCommand(), and cleared by removeAllAfterReply() once the server has answered. The
 * adding, packing and clearing methods call follow() first, so a change of account reloads the
 * queues before anything else happens to them.
 */
#include "src/net/net_cache.h"

#include <cstdio>
#include <vector>

#include "engine/base/log.h"
#include "src/core/utility_json.h"
#include "src/net/command.h"
#include "src/net/commands.h"
#include "src/net/net_manager.h"
#include "src/net/response.h"
#include "src/save/rq_data_base.h"

namespace RQNet {

namespace {

const char kChallengeFile[] = "Comchan.json";
const char kPlayFile[] = "ComPlay.json";
const char kMiscFile[] = "ComMisc.json";

// The file's "data" array, or empty with the messages of a missing or broken cache.
json::Array loadQueue(const char* file, const char* logLine) {
    // A missing "data" member, or one of another type, throws just as a parse error does, so all
    // these cases start with an empty queue.
    try {
        const json::Object object = Utility::getJsonObject(file, true);
        return object["data"].as<json::Array>();
    } catch (const json::Exception& error) {
        std::printf("Caught json::Exception: %s\n\n", error.what());
        engine::log("%s", logLine);
        return {};
    }
}

bool loadUpdateMark() {
    try {
        const json::Object object = Utility::getJsonObject(kMiscFile, true);
        return object["update"].as<json::Boolean>().value();
    } catch (const json::Exception& error) {
        std::printf("Caught json::Exception: %s\n\n", error.what());
        engine::log("no misc cache or parse error");
        return false;
    }
}

void writeQueue(const json::Array& queue, const char* file) {
    json::Object object;
    object["data"] = queue;
    Utility::writeJsonToFile(object, file);
}

// The member's text without adding it to the object; "" when absent or not a string.
std::string textOf(const json::Object& object, std::string_view name) {
    auto found = object.find(name);
    return found != object.end() && found->element.is<json::String>() ? found->element.as<json::String>().value()
                                                                       : std::string();
}

}  // namespace

NetCache* NetCache::getInstance() {
    static NetCache cache;
    cache.follow();
    return &cache;
}

NetCache::~NetCache() = default;

void NetCache::follow() {
    const std::string location = Utility::pathBesideSave("");
    // The location changes with the account, so an equal one means the queues in memory already
    // belong to it and the files need no reading.
    if (loaded_ && location == loadedFrom_) return;
    loaded_ = true;
    loadedFrom_ = location;
    challenges_ = loadQueue(kChallengeFile, "no chanllege cache or parse error");
    plays_ = loadQueue(kPlayFile, "no play cache or parse error");
    updatePending_ = loadUpdateMark();
}

void NetCache::reload() {
    loaded_ = false;
    follow();
}

void NetCache::addChanllengeRecord(json::Object record) {
    // Must come before the append: after an account switch the record would otherwise join the old
    // account's queue, and the write would put that whole queue into the new account's file.
    follow();
    challenges_.append(std::move(record));
    writeQueue(challenges_, kChallengeFile);
}

void NetCache::addPlayRecord(json::Object record) {
    follow();
    plays_.append(std::move(record));
    writeQueue(plays_, kPlayFile);
}

void NetCache::updateHero() {
    follow();
    updatePending_ = true;
    json::Object object;
    object["update"] = json::Boolean(true);
    Utility::writeJsonToFile(object, kMiscFile);
}

Command* NetCache::getCombinedCommand() {
    follow();
    if (challenges_.empty() && plays_.empty() && !updatePending_) return nullptr;
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    const json::Object& user = NetManager::getInstance()->getUser();
    const std::string name = textOf(user, "name");
    const std::string id = textOf(user, "_id");
    // Without the server's id the upload would go out as nobody's.
    if (id.empty() || !hero) return nullptr;

    std::vector<Command*> commands;
    if (!challenges_.empty()) commands.push_back(new AddBattleRecordCommand(name, challenges_, false));
    if (!plays_.empty()) commands.push_back(new AddBattleRecordCommand(name, plays_, true));
    // The hero closes every batch, even when only battle records wait: two challenges, no plays
    // and no mark give one AddBattleRecordCommand holding both records, then the UpdateCommand.
    commands.push_back(new UpdateCommand(id, *hero));
    return new CombineCommand(std::move(commands));
}

void NetCache::removeAll() {
    follow();
    plays_.clear();
    challenges_.clear();
    updatePending_ = false;
    Utility::removeFileContent(kChallengeFile);
    Utility::removeFileContent(kPlayFile);
    Utility::removeFileContent(kMiscFile);
}

bool NetCache::removeAllAfterReply(const Response* response) {
    // Any other error code counts as an answer too, so a batch that the server turns down is
    // cleared and not sent again.
    if (!response || response->getError() == Resource::ERROR_NETWORK || response->getError() == Resource::ERROR_HANDLE) {
        return false;
    }
    removeAll();
    return true;
}

}  // namespace RQNet
