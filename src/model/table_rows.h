#pragma once

#include <string>

#include "engine/base/dictionary.h"

// The row of a game table under the decimal text of key, or null (also for a null table, which is
// what a table reads as while no game data is loaded).
inline engine::Dictionary* tableRow(const engine::Dictionary* table, int key) {
    return table ? table->dictionaryForKey(std::to_string(key)) : nullptr;
}
