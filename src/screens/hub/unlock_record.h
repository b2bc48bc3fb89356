#pragma once

// One pending unlock of the main map and the text form the save keeps the queue in:
// "type,id;" per record, in order ("0,5;1,3;"), the empty text for an empty queue.

#include <string>
#include <vector>

struct unLock {
    int type = 0;  // 0 map level, 1 building
    int id = 0;    // the map level (1..18) or the building (0..7)
    bool operator==(const unLock&) const = default;
    // The flag index on the map: id + 7 for a map level, id for a building.
    int flagIndex() const { return type == 0 ? id + 7 : id; }
};

std::string unLockQueueText(const std::vector<unLock>& queue);
// Pieces without "," or without a number after it are skipped: only well-formed records are read.
std::vector<unLock> readUnLockQueue(const std::string& text);
