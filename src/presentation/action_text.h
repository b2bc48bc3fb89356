#pragma once

// The grammar of one action text "(" keyword ":" arguments ")", and the ways its arguments split.

#include <string>
#include <vector>

namespace action_text {

struct Parts {
    std::string keyword;    // between the first character and the first ":"
    std::string arguments;  // after that ":", without the text's last character
};

// A text without ":" takes everything after its first character as keyword (so it matches no
// keyword) and has no arguments. An empty text has neither.
Parts split(const std::string& text);

// Whether the text begins with "(" and ends with ")".
bool hasBrackets(const std::string& text);

// Plain values, split at every ",". A missing value reads as 0 (and as "" for texts), so a short
// list still gives a whole action.
class Values {
public:
    explicit Values(const std::string& arguments);
    std::size_t size() const { return values_.size(); }
    const std::string& text(std::size_t index) const;
    float number(std::size_t index) const;  // strtod
    int integer(std::size_t index) const;   // atoi, clamped to the int range

private:
    std::vector<std::string> values_;
};

// Action lists (sequence, spawn, repeat): split at each ";" outside brackets.
std::vector<std::string> splitActionList(const std::string& arguments);
// Rate pairs (the eases with a parameter): split at every ";", brackets or not.
std::vector<std::string> splitRatePair(const std::string& arguments);

}  // namespace action_text
