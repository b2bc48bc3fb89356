#pragma once

// Where the rich-text panel breaks a text into lines. Texts are UTF-8 bytes: a character's length
// comes from its lead byte, so no character is ever split, whatever the text holds. Text with a
// character of three or more bytes (Chinese) may break after any character; other text breaks
// after spaces.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace widgets {

// The characters of a UTF-8 text. A lead byte without its continuation bytes, and a stray
// continuation byte, count as one-byte characters.
class Utf8Chars {
public:
    explicit Utf8Chars(std::string_view text);
    // The length of the character starting at the byte; 0 for a byte inside a character. The
    // byte after the end counts as a start of length 0.
    int lengthAt(std::size_t byte) const { return byte < lengths_.size() ? lengths_[byte] : 0; }
    bool isStart(std::size_t byte) const { return byte >= lengths_.size() || lengths_[byte] != 0; }
    bool isWide(std::size_t byte) const { return lengthAt(byte) >= 3; }
    // The start of the character that holds the byte.
    std::size_t startOf(std::size_t byte) const;
    // Whether a wide character starts at or after the byte.
    bool hasWideFrom(std::size_t byte) const { return byte < wideFrom_.size() && wideFrom_[byte]; }

private:
    std::vector<std::uint8_t> lengths_;
    std::vector<bool> wideFrom_;
};

enum class BreakRule {
    Words,             // addLabelTTF: the whole rest is Chinese or word text
    PerPosition,       // addLabelTTF2: decided at the break position, splitting long words
    PerPositionLinks,  // addLabelTTFWithTag: decided at the break position, for link text
};

// Pixels a piece of text takes in the panel's font.
using MeasureText = std::function<float(std::string_view)>;

struct BrokenText {
    bool closeOpenLine = false;      // the first word does not fit after startX: start a new line
    std::vector<std::string> lines;  // at least one; the last may be empty
};

// Breaks the text so that each line fits: the first from startX, the rest from 0, within
// maxWidth (pixels). A font size below 2 is taken as 2 for the search.
BrokenText breakText(const std::string& text, int startX, int maxWidth, int fontSize, BreakRule rule,
                     const MeasureText& measure);

}  // namespace widgets
