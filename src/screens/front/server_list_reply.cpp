/*
 * Checks a parsed server-list reply and applies it to the global switches and the stored records.
 * applyServerListReply drives the rest: it bounds the server count, stores a new notice, sets the
 * switches, runs the optional record edit and finally writes the server list, falling back on the
 * backup when the stored record lacks keys. Text from the reply passes a length, name or host
 * check before it is used as a notice, a file name, an edit or an address.
 */
#include "src/screens/front/server_list_reply.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/json/elements.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_json.h"
#include "src/save/record.h"
#include "src/save/save_backup_rules.h"
#include "src/screens/front/front_switches.h"

namespace server_list {

namespace {

// A missing member reads as 0, so for the switches assigned directly from it, absent means off.
int intMember(const json::Object& info, const char* name) {
    const auto found = info.find(name);
    return found == info.end() ? 0 : Utility::getIntFromJsonString(found->element);
}

// A member that is not a JSON string counts as missing, so the type is tested before the cast.
std::string textMember(const json::Object& info, const char* name) {
    const auto found = info.find(name);
    if (found == info.end() || !found->element.is<json::String>()) return "";
    return found->element.as<json::String>().value();
}

// Entries of the "servers" array can be of any JSON type. One that is not an object yields empty
// text and zeros here instead of a failed cast, and keeps its place in the list.
std::string textMember(const json::UnknownElement& element, const char* name) {
    if (!element.is<json::Object>()) return "";
    return textMember(element.as<json::Object>(), name);
}

int intMember(const json::UnknownElement& element, const char* name) {
    if (!element.is<json::Object>()) return 0;
    return intMember(element.as<json::Object>(), name);
}

// The error_code overload does not throw on a file system error; such a path simply counts as
// absent.
bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string writable() { return engine::FileUtils::getInstance().getWritablePath(); }

// The notice has the form "version^text" and is ignored unless it splits into exactly two pieces.
// It is stored and flagged for showing only when its version differs from the stored one, so a
// repeated notice does not pop up again.
void applyNotice(const std::string& notice) {
    const std::vector<std::string> pieces = GameTools::splitString(notice, "^");
    if (pieces.size() != 2) return;
    if (pieces[1].size() > kMaxNoticeBytes) {
        engine::log("server list: a notice of %zu bytes is refused", pieces[1].size());
        return;
    }
    Record record(sServerListKey[2], false);
    if (!pieces[1].empty() && record.getStringForKey("version") != pieces[0]) {
        record.setStringForKey("notice", pieces[1]);
        record.setStringForKey("version", pieces[0]);
        isShowNotice = true;
    }
}

void applyRecordEditMember(const std::string& file, const std::string& change) {
    if (file.empty()) return;
    // The name comes from the reply, so it is checked before it becomes part of a path.
    if (!isEditableRecord(file)) {
        engine::log("server list: the record edit of \"%s\" is refused", file.c_str());
        return;
    }
    const bool encrypted = isEncryptedRecord(file);
    // An encrypted record is W + name; a plain one (and test mode) keeps its work file.
    const std::string onDisk = writable() + file + (encrypted && !isTestMode ? "" : "_tmp");
    // Only a file already on disk is edited; a reply cannot start a save in an unused slot.
    if (!fileExists(onDisk)) return;
    Record record(file, encrypted);
    const int changed = applyRecordEdit(record, change);
    // A refused edit returns -1 and leaves iSaveChange as it was.
    if (changed >= 0) iSaveChange = changed;
}

}  // namespace

// A count of 70 with 80 servers listed gives 64; a count of 5 with 3 listed gives 3, which keeps
// the loop over the array within its bounds.
int boundedServerCount(int count, int listedServers) {
    if (count <= 0) return 0;
    return std::min({count, std::max(listedServers, 0), kMaxServers});
}

// The text is cut at the first slash, then at the last colon before it: "host:8080/game" gives the
// name "host" and the port "8080". The path gets only the character check of the first loop.
bool isAcceptableHost(const std::string& host) {
    if (host.empty() || host.size() > 255) return false;
    if (host.find("://") != std::string::npos) return false;
    for (const char c : host) {
        // Without the cast, a byte above 0x7f could be negative where char is signed, and would be
        // taken for a control character.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '\\' || c == '@' || c == '?' || c == '#') return false;
    }
    const std::size_t slash = host.find('/');
    const std::string authority = host.substr(0, slash);
    if (authority.empty()) return false;
    std::string name = authority;
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        name = authority.substr(0, colon);
        // Checking for one to five digits first means std::stoi can neither throw nor overflow on
        // the next line.
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return false;
        if (std::stoi(port) == 0 || std::stoi(port) > 65535) return false;
    }
    if (name.empty() || name.front() == '.' || name.front() == '-') return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; });
}

// Separators and ".." are refused first, so that an accepted name stays directly inside the
// writable folder.
bool isEditableRecord(const std::string& fileName) {
    if (fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
        fileName.find("..") != std::string::npos || fileName.find('\0') != std::string::npos)
        return false;
    if (fileName == sServerListKey[0]) return true;
    // "a_file_android_" + server + "_" + slot, slot 0 to 4.
    const std::string prefix = sServerListKey[3];
    if (fileName.rfind(prefix, 0) != 0) return false;
    const std::string rest = fileName.substr(prefix.size());
    const std::size_t underscore = rest.find('_');
    // The server number has one to four digits. After the prefix, "12_3" is accepted, while
    // "12_5", "12_34" and "12_3_bak" are refused.
    if (underscore == std::string::npos || underscore == 0 || underscore > 4) return false;
    const std::string server = rest.substr(0, underscore);
    const std::string slot = rest.substr(underscore + 1);
    return std::all_of(server.begin(), server.end(), ::isdigit) && slot.size() == 1 && slot[0] >= '0' &&
           slot[0] <= '4';
}

// The backup is loaded into the caller's own Record and judged by the same key test that found the
// record lacking. With no backup file, nothing is touched.
bool readBackupInstead(Record& record) {
    if (!fileExists(record.getEncryptFilePath() + "_bak")) return false;
    isUserBakRecord = true;
    record.readAndDecrypt(true);
    if (!Utility::isUseBakRecordFromServer(&record)) return true;
    engine::log("server record: its backup lacks a key too; the record is kept as it is");
    // The object holds the backup's contents after the failed try, so it is read again before the
    // caller goes on with it.
    record.readAndDecrypt(true);
    return false;
}

bool isEncryptedRecord(const std::string& fileName) { return isEditableRecord(fileName); }

// Works in two passes: all entries are collected and checked, then written together. A breach of
// the bounds at the last entry therefore still leaves the record unchanged.
int applyRecordEdit(Record& record, const std::string& change) {
    std::vector<std::pair<std::string, std::string>> edits;
    for (const std::string& entry : GameTools::splitString(change, "~")) {
        std::vector<std::string> pieces = GameTools::splitString(entry, "@");
        // Malformed entries are dropped before the limits are tested, so they do not count towards
        // kMaxEditedKeys.
        if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) continue;
        if (edits.size() == kMaxEditedKeys || pieces[0].size() > kMaxEditedKeyBytes ||
            pieces[1].size() > kMaxEditedValueBytes) {
            engine::log("server list: the record edit of %s is refused: more than %zu keys, or a key or value too long",
                        record.name().c_str(), kMaxEditedKeys);
            return -1;
        }
        edits.emplace_back(std::move(pieces[0]), std::move(pieces[1]));
    }
    const int changed = record.setStringsForKeys(edits);
    for (const auto& edit : edits) {
        engine::log("server list: record %s key \"%s\" edited", record.name().c_str(), edit.first.c_str());
    }
    return changed;
}

bool applyServerListReply(const json::Object& info) {
    isOffline = false;
    const std::string file = textMember(info, "file");
    const std::string change = textMember(info, "change");
    // An empty array that outlives the expression lets servers be a reference in both cases. A
    // missing or mistyped "servers" then gives a count of 0.
    static const json::Array noServers;
    const auto serversMember = info.find("servers");
    const json::Array& servers = serversMember != info.end() && serversMember->element.is<json::Array>()
                                     ? serversMember->element.as<json::Array>()
                                     : noServers;
    const int count = boundedServerCount(intMember(info, "count"), int(servers.size()));
    if (intMember(info, "count") > count) {
        engine::log("server list: \"count\" %d cut to the %d servers listed", intMember(info, "count"), count);
    }
    const int version = intMember(info, "sversion");
    applyNotice(textMember(info, "notice"));

    iReview = intMember(info, "review");
    // These two switches are only turned on here; a reply without them leaves an earlier setting
    // standing. isOpenSL below works the same way.
    if (intMember(info, "daily") == 1) isDailyPacketAvailable = true;
    if (intMember(info, "discount") == 1) isDiscount = true;
    const int vipDiscount = intMember(info, "disvip");
    if (vipDiscount >= 1 && vipDiscount <= 10) iVipDiscount = vipDiscount;

    // Runs before the server record is opened below, because the edit may name that very record.
    applyRecordEditMember(file, change);

    isCheckVerify = intMember(info, "save") != 0;
    isCheckDataFile = intMember(info, "plist") != 0;
    isCheckDeviceId = intMember(info, "check1") != 0;
    isCheckArea = intMember(info, "check2") != 0;
    isCheckServerId = intMember(info, "check3") != 0;
    // One threshold drives both switches: 4999 turns them off, 5000 turns them on.
    isOpenVip = isOpenNotice = intMember(info, "check5") >= 5000;
    if (intMember(info, "check6") > 0) isOpenSL = true;

    Record record(sServerListKey[0], true);
    // The list is written whole: a kill between its keys would leave a record that lacks some.
    Record::Batch recordBatch(record);
    record.setBoolForKey("openSL", isOpenSL);
    bool restored = false;
    // A record that lacks keys is either replaced by its backup, which makes the result true, or
    // marked isNewUser, which returns false just as an intact record does.
    if (Utility::isUseBakRecordFromServer(&record)) {
        if (readBackupInstead(record)) {
            record.setIntegerForKey("server_count", record.getIntegerForKey("server_count"));
            restored = true;
        } else {
            record.setBoolForKey("isNewUser", true);
        }
    }
    // With no servers to store, the version is left alone too, so it keeps matching the stored
    // list. When the list shrinks, keys of the higher indices stay in the record, but server_count
    // no longer covers them.
    if (count > 0) {
        record.setIntegerForKey("server_version", version);
        record.setIntegerForKey("server_count", count);
        for (int i = 0; i < count; ++i) {
            const json::UnknownElement& server = servers[static_cast<std::size_t>(i)];
            const std::string key = "server_" + std::to_string(i);
            std::string host = textMember(server, "host");
            // The server keeps its index instead of being skipped: the slot lists are keyed by
            // that index, and skipping would shift every later server onto another one's saves.
            if (!isAcceptableHost(host)) {
                engine::log("server list: server %d has an unusable host; it is listed without an address", i);
                host.clear();
            }
            record.setIntegerForKey((key + "_id").c_str(), intMember(server, "no"));
            record.setIntegerForKey((key + "_status").c_str(), intMember(server, "status"));
            // An empty url keeps the server out of the menu.
            record.setStringForKey((key + "_url").c_str(), host.empty() ? "" : host + "/Rivenquest.php");
            record.setStringForKey((key + "_name").c_str(), textMember(server, "name"));
            // Only an empty slot list is filled, with -1 for each of the five slots; an existing
            // one names the player's saves and must survive the update.
            if (record.getStringForKey((key + "_account").c_str()).empty()) {
                record.setStringForKey((key + "_account").c_str(), "-1,-1,-1,-1,-1");
            }
        }
    }
    return restored;
}

}  // namespace server_list
