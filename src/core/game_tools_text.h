#pragma once

// Text splitting, sub-texts and conversions between numbers, points and texts. Texts are UTF-8
// byte strings; positions and lengths count bytes. Every function reads within its text: a short
// or malformed text gives the documented fallback.

#include <concepts>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace GameTools {

// Pieces between occurrences of the separator's first character. Adjacent separators and a
// leading one give empty pieces; a trailing separator adds none; "" gives no pieces.
std::vector<std::string> splitString(const std::string& text, const std::string& separator);
// Pieces between occurrences of the whole separator, keeping "{...}" groups whole (no nesting).
// "" gives one empty piece; a trailing separator gives a final empty piece.
std::vector<std::string> splitArgString(const std::string& text, const std::string& separator);
// Pieces between ";" characters that lie outside parentheses; a ";" at the very start of the
// remaining text never splits ("a;;b" gives "a" and ";b").
std::vector<std::string> splitStringSpecial(const std::string& text);
// splitString, with pieces over 100 bytes cut into chunks of at least 100 bytes that never split a
// UTF-8 character, each chunk carrying the piece's colour-code prefix.
std::vector<std::string> splitStringByLength(const std::string& text, const std::string& separator);

// The text between the first of the opening characters and the last of the closing ones; "" when
// either is missing; from the opening to the end when the closing one lies before it.
std::string getSubStr(const std::string& text, const std::string& opening, const std::string& closing);
// splitArgString at "," of that sub-text.
std::vector<std::string> splitString(const std::string& text, const std::string& opening, const std::string& closing);
// The text after the first (fromLast false) or last occurrence of any of the characters; "" when none.
// Takes exactly a bool, so that a literal third argument picks the opening/closing form above.
std::string getSubStrAfter(const std::string& text, const std::string& characters, bool fromLast);
template <class Bool>
    requires std::same_as<Bool, bool>
std::string getSubStr(const std::string& text, const std::string& characters, Bool fromLast) {
    return getSubStrAfter(text, characters, fromLast);
}
// The text before the first occurrence of any of the characters; "" when none occurs.
std::string getSubStr_endStr(const std::string& text, const std::string& characters, int unused);
// Occurrences of the pattern, overlapping ones included; 0 for an empty pattern.
int find_count_of(const std::string& text, const std::string& pattern);
// The first occurrence replaced; the text unchanged when the pattern does not occur.
std::string replaceString(const std::string& text, const std::string& pattern, const std::string& replacement);

std::string intToString(int value);
// "{x,y}" with both coordinates truncated toward zero.
std::string pointToString(engine::Point point);
// Two numbers after the first character (whatever it is), separated by ",": "{12.5,30}".
engine::Point pointFromString(const std::string& text);
// The leading integer of each text (atoi).
std::vector<int> transToIntVector(const std::vector<std::string>& texts);
// The first count integers; empty when count is 0 or less or values is null.
std::vector<int> transToIntVector(const int* values, int count);
// Texts are UTF-8 throughout, so both are plain copies.
std::string string_To_UTF8(const std::string& text);
std::string UTF8_To_string(const std::string& text);

// The value written through a text stream: decimal ints, bools as "1"/"0", floats with six
// significant digits.
template <class T>
std::string ConvertToString(T value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}
// The text followed by the value written through a text stream.
template <class T>
std::string getWord(const std::string& text, T value) {
    std::ostringstream stream;
    stream << text << value;
    return stream.str();
}

// Leading-number readers with C library semantics (atoi, strtod) on a piece of text.
int leadingInt(const std::string& text);
float leadingFloat(const std::string& text);

}  // namespace GameTools
