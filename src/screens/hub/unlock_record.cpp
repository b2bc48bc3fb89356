/*
 * Turns the queue of pending unlocks into one line of text and back, keeping its order, so that
 * the save can hold it.
 */
#include "src/screens/hub/unlock_record.h"

#include <cstdlib>

#include "src/core/game_tools_text.h"

std::string unLockQueueText(const std::vector<unLock>& queue) {
    std::string text;
    for (const unLock& record : queue) text += std::to_string(record.type) + "," + std::to_string(record.id) + ";";
    return text;
}

std::vector<unLock> readUnLockQueue(const std::string& text) {
    std::vector<unLock> queue;
    for (const std::string& piece : GameTools::splitArgString(text, ";")) {
        const std::size_t comma = piece.find(',');
        // A record like "0," has no id after the comma and is dropped.
        if (piece.empty() || comma == std::string::npos || comma + 1 >= piece.size()) continue;
        queue.push_back({std::atoi(piece.substr(0, comma).c_str()), std::atoi(piece.substr(comma + 1).c_str())});
    }
    return queue;
}
