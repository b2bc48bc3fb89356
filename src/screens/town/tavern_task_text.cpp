/*
 * Turns a kind's word into the content line: picks the list entry, adjusts the plural, then puts
 * the number in.
 */
#include "src/screens/town/tavern_task_text.h"

#include "src/core/game_tools_text.h"

namespace tavern {

namespace {

std::string replaceFirst(const std::string& text, const std::string& pattern, const std::string& replacement) {
    const std::size_t at = text.find(pattern);
    if (at == std::string::npos) return text;
    return text.substr(0, at) + replacement + text.substr(at + pattern.size());
}

}  // namespace

std::string taskContentText(const std::string& word, int kind, int target) {
    std::string text = word;
    if (kind == 0 || kind == 5) {
        const std::vector<std::string> entries = GameTools::splitString(word, ",");
        std::size_t index = 0;
        // Target 2 of "a,b,c" picks "c"; a negative target points past the end, which gives an
        // empty text below.
        if (kind == 0) index = target < 0 ? entries.size() : static_cast<std::size_t>(target);
        if (kind == 5) index = target == -1 ? 1 : 0;
        text = index < entries.size() ? entries[index] : "";
    }
    // Must run while the "@" is still there, since it marks a counted text: "Win @ times" with
    // target 1 becomes "Win 1 time".
    if (target < 2 && text.find('@') != std::string::npos) {
        text = replaceFirst(text, "times", "time");
        text = replaceFirst(text, "boxes", "box");
    }
    return replaceFirst(text, "@", std::to_string(target));
}

}  // namespace tavern
