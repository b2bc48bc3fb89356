/*
 * Cuts an action text into keyword and arguments, and splits the arguments as the action needs:
 * into plain values, nested actions or rate pairs. split checks no brackets and simply drops the
 * outer characters, so callers that care ask hasBrackets.
 */
#include "src/presentation/action_text.h"

#include "src/core/game_tools_text.h"

namespace action_text {

Parts split(const std::string& text) {
    Parts parts;
    if (text.empty()) return parts;
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        parts.keyword = text.substr(1);
        return parts;
    }
    // With the colon at 0 there is no keyword, and colon - 1 would wrap to a huge count.
    if (colon > 0) parts.keyword = text.substr(1, colon - 1);
    const std::size_t argumentsStart = colon + 1;
    const std::size_t argumentsEnd = text.size() - 1;  // the closing bracket, whatever it is
    // "(a:1,2)" has start 3 and end 6, giving "1,2". "(a:" has start 3 and end 2, where the
    // unsigned difference would wrap.
    if (argumentsEnd > argumentsStart) {
        parts.arguments = text.substr(argumentsStart, argumentsEnd - argumentsStart);
    }
    return parts;
}

bool hasBrackets(const std::string& text) { return !text.empty() && text.front() == '(' && text.back() == ')'; }

Values::Values(const std::string& arguments) : values_(GameTools::splitString(arguments, ",")) {}

const std::string& Values::text(std::size_t index) const {
    // Static, because the returned reference must outlive the call.
    static const std::string empty;
    return index < values_.size() ? values_[index] : empty;
}

float Values::number(std::size_t index) const { return GameTools::leadingFloat(text(index)); }

int Values::integer(std::size_t index) const { return GameTools::leadingInt(text(index)); }

std::vector<std::string> splitActionList(const std::string& arguments) { return GameTools::splitStringSpecial(arguments); }

std::vector<std::string> splitRatePair(const std::string& arguments) { return GameTools::splitString(arguments, ";"); }

}  // namespace action_text
