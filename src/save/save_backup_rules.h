#pragma once

#include <array>
#include <string>

class Record;

// The keys a hero save must hold to be complete, tested in this order.
inline constexpr std::array<const char*, 11> sAccountKey = {
    "heroAtt", "heroEqu", "heroItemList", "heroSkillInfo", "heroMercenary", "intDiaNum",
    "intGoldNum", "playableMapLevel", "tower_hightest_floor", "user_id", "extra_att"};

// The keys the server record must hold to be complete, tested in this order.
inline constexpr std::array<const char*, 6> sServerKey = {
    "server_0_id", "server_0_status", "server_0_url", "server_0_account", "server_0_name", "server_count"};

// Utility's file and backup functions: whether a save or record is complete decides whether its
// write refreshes the "_bak" file, and whether the account screens must read the backup instead.
namespace Utility {

// True when the save store lacks one of the account keys; the first missing one is logged.
bool isUseBakRecordFromAccount();
// The same test on a record opened on a hero save.
bool isUseBakRecordFromAccountWirthRecord(const Record* record);
// True when the record lacks one of the server keys; the first missing one is logged.
bool isUseBakRecordFromServer(const Record* record);
// Whether the file can be opened for reading.
bool isExistFile(const std::string& path);
// Copies a file byte for byte (the destination is replaced whole or not at all); 0, or -1 after
// printing why.
int cpfile(const std::string& source, const std::string& destination);

}  // namespace Utility
