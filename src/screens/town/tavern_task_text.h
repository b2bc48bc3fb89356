#pragma once

// The texts of a tavern task's detail panel that follow rules of their own.

#include <string>

class RQTask;

namespace tavern {

// The content line from the kind's word: kind 0 takes the comma-list entry of the target, kind 5
// the second entry for target -1 and the first otherwise; below target 2 a text with "@" takes the
// singular "time" and "box"; the first "@" becomes the target.
std::string taskContentText(const std::string& word, int kind, int target);

}  // namespace tavern
