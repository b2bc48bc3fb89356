// The start-up steps on the save files: the one-time migration of the previous layout, then the
// rebuild of every slot list from the hero saves really on disk. Neither shows anything.

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/shared_constants.h"
#include "src/save/dun_aes.h"
#include "src/save/middle.h"
#include "src/save/record.h"
#include "src/save/save_backup_rules.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/server_list_reply.h"

namespace {

constexpr const char* kArenaJsonFiles[5] = {"npcPractice.json", "npcDefeated.json", "ComPlay.json", "ComMisc.json",
                                            "Comchan.json"};

std::string writable() { return engine::FileUtils::getInstance().getWritablePath(); }

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void removeFile(const std::string& path) { std::remove(path.c_str()); }

// Re-encrypts an old-layout file (default key) as a current one (record key); the old file goes.
void reencrypt(const std::string& from, const std::string& to) {
    const std::string plain = from + "_tmp";
    if (Middle::shared()->getRSA()->Decrypt(from, plain)) Middle::shared()->getAES()->Encrypt(plain, to);
    removeFile(plain);
    removeFile(from);
}

std::string join(const std::vector<std::string>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
    return text;
}

// Whether the save `name` was made for server i, slot j and this edition.
bool isSaveOfSlot(const std::string& name, int server, int slot) {
    Record save(name, true);
    if (!save.isExistNode("user_id")) save.setIntegerForKey("user_id", 0);
    if (!save.isExistNode("tower_hightest_floor")) save.setIntegerForKey("tower_hightest_floor", 0);
    if (!save.isExistNode("extra_att")) save.setStringForKey("extra_att", "");
    std::unique_ptr<Record> backup;
    Record* judged = &save;
    if (!isTestMode && Utility::isUseBakRecordFromAccountWirthRecord(&save)) {
        engine::log("修复存档 使用备份存档");
        backup = std::make_unique<Record>(name + "_bak", true);
        judged = backup.get();
    }
    const int serverId = judged->getIntegerForKey("curServerId");
    const int accountId = judged->getIntegerForKey("curAccountId");
    if (!judged->isExistNode("area")) judged->setIntegerForKey("area", iLanguage);
    int area = judged->getIntegerForKey("area");
    if (area == 0) area = 2;
    if (area == 1) area = 3;
    return serverId == server && accountId == slot + 1 && area == iLanguage;
}

// One past the highest server that a hero save on disk was made for (at most kMaxServers): a
// server record that lost its list must still list those saves.
int serversWithSaves(const std::string& folder) {
    const std::string prefix = sServerListKey[3];
    const std::string suffix = isTestMode ? "_tmp" : "";
    int servers = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        name.resize(name.size() - suffix.size());
        if (name.rfind(prefix, 0) != 0 || !server_list::isEditableRecord(name)) continue;
        const int server = std::atoi(name.c_str() + prefix.size());
        if (server < server_list::kMaxServers) servers = std::max(servers, server + 1);
    }
    return servers;
}

}  // namespace

void LoadingLayer::changeRecord() {
    const std::string w = writable();
    if (exists(w + sServerListKey[0] + (isTestMode ? "_tmp" : ""))) return;
    reencrypt(w + "server_android", w + sServerListKey[0]);

    Record servers(sServerListKey[0], true);
    Record names(sServerListKey[1], false);
    // The server record is written once, whole: a kill between its keys would leave a record
    // without its list that a later start takes for a damaged one. The slot lists it names are
    // rebuilt from the saves on disk right after this, whatever a kill left.
    Record::Batch serversBatch(servers);
    const int count = std::max(servers.getIntegerForKey("server_count"), 5);
    for (int i = 0; i < count; ++i) {
        const std::string key = "server_" + std::to_string(i) + "_account";
        std::vector<std::string> entries = GameTools::splitString(servers.getStringForKey(key.c_str()), ",");
        for (std::string& entry : entries) {
            // A name with a path in it is not one of ours; leave it where it is.
            if (entry == "-1" || entry.empty() || entry.find('/') != std::string::npos || entry.find("..") != std::string::npos)
                continue;
            const std::string moved = "a_" + entry;
            reencrypt(w + entry, w + moved);
            reencrypt(w + entry + "_bak", w + moved + "_bak");
            for (const char* json : kArenaJsonFiles) {
                Utility::cpfile(w + entry + "_tmp" + json, w + moved + "_tmp" + json);
            }
            for (const char* json : kArenaJsonFiles) removeFile(w + entry + "_tmp" + json);
            names.setStringForKey(moved.c_str(), names.getStringForKey(entry.c_str()));
            names.setStringForKey(entry.c_str(), "");
            servers.setStringForKey(moved.c_str(), servers.getStringForKey(entry.c_str()));
            servers.setStringForKey(entry.c_str(), "");
            entry = moved;
        }
        servers.setStringForKey(key.c_str(), join(entries));
    }
}

void LoadingLayer::restoreRecord() {
    const std::string w = writable();
    Record servers(sServerListKey[0], true);
    Record::Batch batch(servers);
    int count = std::min(servers.getIntegerForKey("server_count"), server_list::kMaxServers);
    if (Utility::isUseBakRecordFromServer(&servers)) {
        // Damaged or cut short: the saves on disk say which slots are in use.
        const int withSaves = serversWithSaves(w);
        if (withSaves > count) {
            engine::log("start-up: the server record lists %d server(s); saves are on disk for %d", count, withSaves);
            count = withSaves;
            if (servers.startAfresh()) engine::log("start-up: the server record and its backup are unreadable; it starts again");
        }
    }
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> entries;
        for (int j = 0; j < 5; ++j) {
            const std::string name = sServerListKey[3] + std::to_string(i) + "_" + std::to_string(j);
            if (!exists(w + name + (isTestMode ? "_tmp" : ""))) {
                entries.push_back("-1");
            } else if (isSaveOfSlot(name, i, j)) {
                entries.push_back(name);
            } else {
                engine::log("验证没过");
                entries.push_back("-1");
            }
        }
        servers.setStringForKey(("server_" + std::to_string(i) + "_account").c_str(), join(entries));
    }
}
