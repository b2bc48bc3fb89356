#pragma once

// The server-list reply as the start-up applies it, and the checks that keep a reply from a
// faulty or hostile server from hanging the game or damaging files.

#include <cstddef>
#include <string>
#include <vector>

namespace json {
class Object;
}
class Record;

namespace server_list {

// The most servers a reply may list; more are cut off.
inline constexpr int kMaxServers = 64;

// "count" bounded by the servers the reply really holds and by kMaxServers; 0 keeps the stored list.
int boundedServerCount(int count, int listedServers);

// A host the game may send to: a host name or address with an optional port and path, without a
// scheme, blanks or control characters.
bool isAcceptableHost(const std::string& host);

// For a server record that lacks one of its six keys: reads its backup in its place when the
// backup exists and holds all six; otherwise the record stays as it was read, and false. A backup
// as incomplete as the record would only drop what the start-up's repair put back.
bool readBackupInstead(Record& record);

// The records the server may edit: the current layout's save names and the server record.
// Null-terminated names, "/", "\\" and ".." are refused.
bool isEditableRecord(const std::string& fileName);
// Saves and the server record are encrypted; a name the edit accepts is one of those.
bool isEncryptedRecord(const std::string& fileName);

// The most keys one record edit may set, and the longest key and value it may hold. A real edit
// mends a few keys; beyond these bounds the whole edit is refused.
inline constexpr std::size_t kMaxEditedKeys = 64;
inline constexpr std::size_t kMaxEditedKeyBytes = 64;
inline constexpr std::size_t kMaxEditedValueBytes = 16 * 1024;

// The longest notice stored; a longer one is refused (and not shown).
inline constexpr std::size_t kMaxNoticeBytes = 64 * 1024;

// Applies "key@value~key@value" to the record in one write; entries that do not split into two
// non-empty pieces are skipped. Returns the number of keys set, and logs each; -1, with a log
// line and nothing set, for an edit beyond the bounds.
int applyRecordEdit(Record& record, const std::string& change);

// Steps of the reply that need no screen: the notice, the switches, the record edit, the stored
// servers. Returns true when the server record had to be restored from its backup (the caller
// shows "recordError").
bool applyServerListReply(const json::Object& info);

}  // namespace server_list
