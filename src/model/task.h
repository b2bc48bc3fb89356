#pragma once

#include <string>
#include <vector>

// One reward of a tavern task: type 0 experience, 1 equipment, 2 gold. An equipment reward's text
// is level, profession, equipment type and quality joined by ",".
struct Streward {
    int type = 0;
    int value = 0;
    std::string text;
};

// One tavern task: what to do, how far the player has come, what it pays. A plain record whose
// fields its users read and write directly.
class RQTask {
public:
    int kind = -1;
    int level = -1;   // difficulty, one star per level
    int target = 0;
    int progress = 0;
    std::vector<Streward> rewards;
    bool accepted = false;
    bool done = false;
    bool keepProgress = false;  // survives the reset of a board level's gains; set only by a saved record
};
