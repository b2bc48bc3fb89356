/*
 * Tests whether a save or server record is complete by finding the first key of a fixed list that
 * it lacks; true means incomplete, so the backup is wanted. The tests differ in their key list and
 * in where they look, the save store or a passed record. The file helpers hand over to save_io.
 */
#include "src/save/save_backup_rules.h"

#include "engine/base/log.h"
#include "src/save/record.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_file_io.h"

namespace Utility {

namespace {

template <class Keys, class HasKey>
const char* firstMissing(const Keys& keys, HasKey hasKey) {
    for (const char* key : keys) {
        if (!hasKey(key)) return key;
    }
    return nullptr;
}

}  // namespace

bool isUseBakRecordFromAccount() {
    const char* missing = firstMissing(sAccountKey, [](const char* key) { return RQUserDefault::isExistNode(key); });
    if (missing) engine::log("存档 关键key %s 不存在", missing);
    return missing != nullptr;
}

// A null record counts as lacking each key, so "heroAtt", the first in the list, is logged and the
// result is true.
bool isUseBakRecordFromAccountWirthRecord(const Record* record) {
    const char* missing = firstMissing(sAccountKey, [record](const char* key) { return record && record->isExistNode(key); });
    if (missing) engine::log("存档withRecord 关键key %s 不存在", missing);
    return missing != nullptr;
}

bool isUseBakRecordFromServer(const Record* record) {
    const char* missing = firstMissing(sServerKey, [record](const char* key) { return record && record->isExistNode(key); });
    if (missing) engine::log("server 关键key %s 不存在", missing);
    return missing != nullptr;
}

bool isExistFile(const std::string& path) { return save_io::canOpenForReading(path); }

int cpfile(const std::string& source, const std::string& destination) {
    return save_io::copyFileReporting(source, destination);
}

}  // namespace Utility
