/*
 * Flattens the map table into one list, skipping blank cells and its last row.
 */
#include "src/core/shared_constants.h"

std::vector<std::string> boardMapNames() {
    std::vector<std::string> names;
    for (int row = 0; row < 17; ++row) {
        for (const char* name : sMapFileTable[row]) {
            if (*name != '\0') names.emplace_back(name);
        }
    }
    return names;
}
