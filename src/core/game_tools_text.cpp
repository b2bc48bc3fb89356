/*
 * Cuts byte strings into pieces, takes sub-texts out of them and converts between texts, numbers
 * and points, holding no state between calls. The splitters differ in what ends a piece: a single
 * character, a whole separator outside braces, or a semicolon outside parentheses. Larger
 * functions chain the small ones: the opening/closing form of splitString extracts with getSubStr
 * and cuts with splitArgString, while pointFromString cuts with splitString and reads the pieces
 * with leadingFloat.
 */
#include "src/core/game_tools_text.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace GameTools {

namespace {

constexpr std::size_t kChunkBytes = 100;

// The bytes after the first one of a UTF-8 character have the top bits 10. 0xA9 masks to 0x80,
// while the lead byte 0xC3 masks to 0xC0 and the letter 0x41 to 0x40.
bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

int leadingInt(const std::string& text) {
    // atoi's result with the overflow that atoi leaves undefined clamped instead.
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits, "3000000000" arrives whole and is clamped to 2147483647 here; where
    // it has 32 bits, strtol has already limited it.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// Reading stops at the first character that cannot belong to the number, so "30}" gives 30;
// pointFromString relies on this.
float leadingFloat(const std::string& text) { return static_cast<float>(std::strtod(text.c_str(), nullptr)); }

std::vector<std::string> splitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    if (separator.empty()) return {text};
    const char cut = separator.front();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(cut, start);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        // For "a,b," start becomes 4, the text's size, after "b", so the loop ends without an
        // empty last piece. With no separator left, end is the size and start passes it.
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string> splitArgString(const std::string& text, const std::string& separator) {
    // An empty separator would match at start without ever moving it, and the loop below would not
    // end.
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        std::size_t pieceEnd = end == std::string::npos ? text.size() : end;
        // A missing "{" gives npos, the largest value, so the test fails. In "a,{b,c},d" the
        // second piece starts at 2 and the comma at 4 lies behind the brace; the search resumes
        // from "}" at 6 and cuts at 7.
        if (text.find('{', start) < pieceEnd) {
            // A brace group runs on to its "}" and then to the next separator. Without a "}" the
            // piece runs to the end of the text.
            std::size_t close = text.find('}', start);
            end = close == std::string::npos ? std::string::npos : text.find(separator, close);
            pieceEnd = end == std::string::npos ? text.size() : end;
        }
        pieces.push_back(text.substr(start, pieceEnd - start));
        // Tests end, not pieceEnd: after a trailing separator start equals the size, and one more
        // round stores the empty piece.
        if (end == std::string::npos) break;
        start = end + separator.size();
    }
    return pieces;
}

std::vector<std::string> splitStringSpecial(const std::string& text) {
    std::vector<std::string> pieces;
    std::string rest = text;
    std::size_t searchFrom = 1;
    for (;;) {
        std::size_t cut = rest.find(';', searchFrom);
        if (cut == std::string::npos) {
            pieces.push_back(rest);
            return pieces;
        }
        std::string part = rest.substr(0, cut);
        // Only the counts are compared. In "f(a;b);c" the part "f(a" is unbalanced, so the search
        // goes on to the next ";" and "f(a;b)" becomes the piece. If no later part balances, the
        // remaining text is stored whole.
        if (find_count_of(part, "(") == find_count_of(part, ")")) {
            pieces.push_back(std::move(part));
            rest.erase(0, cut + 1);
            searchFrom = 1;
        } else {
            searchFrom = cut + 1;
        }
    }
}

std::vector<std::string> splitStringByLength(const std::string& text, const std::string& separator) {
    std::vector<std::string> result;
    for (const std::string& piece : splitString(text, separator)) {
        if (piece.size() <= kChunkBytes) {
            result.push_back(piece);
            continue;
        }
        // The colour code in front: "$" within the first ten bytes marks the long form.
        const std::size_t prefixLength = piece.substr(0, 10).find('$') != std::string::npos ? 9 : 6;
        const std::string prefix = piece.substr(0, prefixLength);
        // Starting behind the prefix keeps the first chunk from carrying it twice. An ASCII piece
        // of 206 bytes with a 6-byte prefix gives two chunks of 106 bytes.
        std::size_t start = prefixLength;
        while (start < piece.size()) {
            std::size_t end = std::min(start + kChunkBytes, piece.size());
            while (end < piece.size() && isUtf8Continuation(static_cast<unsigned char>(piece[end]))) ++end;
            result.push_back(prefix + piece.substr(start, end - start));
            start = end;
        }
    }
    return result;
}

std::string getSubStr(const std::string& text, const std::string& opening, const std::string& closing) {
    const std::size_t first = text.find_first_of(opening);
    const std::size_t last = text.find_last_of(closing);
    // Both checks are needed: npos + 1 wraps to 0, so a missing opening would otherwise return
    // text from the very start.
    if (first == std::string::npos || last == std::string::npos) return "";
    if (last <= first) return text.substr(first + 1);
    return text.substr(first + 1, last - first - 1);
}

std::vector<std::string> splitString(const std::string& text, const std::string& opening, const std::string& closing) {
    return splitArgString(getSubStr(text, opening, closing), ",");
}

std::string getSubStrAfter(const std::string& text, const std::string& characters, bool fromLast) {
    const std::size_t at = fromLast ? text.find_last_of(characters) : text.find_first_of(characters);
    if (at == std::string::npos) return "";
    return text.substr(at + 1);
}

std::string getSubStr_endStr(const std::string& text, const std::string& characters, int /*unused*/) {
    const std::size_t at = text.find_first_of(characters);
    if (at == std::string::npos) return "";
    return text.substr(0, at);
}

int find_count_of(const std::string& text, const std::string& pattern) {
    if (pattern.empty()) return 0;
    int count = 0;
    // Moving on by one byte, not by the pattern's length, finds overlaps: "aa" occurs twice in
    // "aaa".
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1)) ++count;
    return count;
}

std::string replaceString(const std::string& text, const std::string& pattern, const std::string& replacement) {
    std::string result = text;
    // An empty pattern would be found at 0 and put the replacement in front.
    if (pattern.empty()) return result;
    const std::size_t at = result.find(pattern);
    if (at != std::string::npos) result.replace(at, pattern.size(), replacement);
    return result;
}

std::string intToString(int value) { return std::to_string(value); }

std::string pointToString(engine::Point point) {
    char text[32];
    std::snprintf(text, sizeof text, "{%d,%d}", static_cast<int>(point.x), static_cast<int>(point.y));
    return text;
}

engine::Point pointFromString(const std::string& text) {
    // substr(1) throws on an empty text, so this case returns first.
    if (text.empty()) return {};
    const std::vector<std::string> pieces = splitString(text.substr(1), ",");
    engine::Point point;
    if (pieces.size() > 0) point.x = leadingFloat(pieces[0]);
    if (pieces.size() > 1) point.y = leadingFloat(pieces[1]);
    return point;
}

std::vector<int> transToIntVector(const std::vector<std::string>& texts) {
    std::vector<int> values;
    values.reserve(texts.size());
    for (const std::string& text : texts) values.push_back(leadingInt(text));
    return values;
}

std::vector<int> transToIntVector(const int* values, int count) {
    // The caller must supply at least count readable integers; only null and non-positive counts
    // are caught.
    if (values == nullptr || count <= 0) return {};
    return std::vector<int>(values, values + count);
}

std::string string_To_UTF8(const std::string& text) { return text; }
std::string UTF8_To_string(const std::string& text) { return text; }

}  // namespace GameTools
