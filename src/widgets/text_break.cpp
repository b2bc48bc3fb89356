/*
 * Splits UTF-8 text into lines that fit a pixel width. A table of character lengths is built first
 * so that cuts fall between characters. Each round then estimates a byte count, corrects it by
 * measuring, and lets the break rule choose the cut near that point. The first line may start at
 * an offset, and the result tells the caller when that open line has to be closed before any text
 * is placed.
 */
#include "src/widgets/text_break.h"

#include <algorithm>

namespace widgets {

namespace {

// Continuation bytes and values from 0xF8 up cannot start a character and count as one byte, so a
// scan over damaged text still advances.
int leadLength(std::uint8_t byte) {
    if (byte < 0x80) return 1;
    if (byte >= 0xC0 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF7) return 4;
    return 1;
}

bool isContinuation(std::uint8_t byte) { return byte >= 0x80 && byte <= 0xBF; }

}  // namespace

// Lengths stand at the first byte of a character and 0 at the rest: "a" followed by a three-byte
// character gives 1, 3, 0, 0. A cut-off or broken sequence counts byte by byte.
Utf8Chars::Utf8Chars(std::string_view text) : lengths_(text.size(), 0), wideFrom_(text.size() + 1, false) {
    std::size_t i = 0;
    while (i < text.size()) {
        int length = leadLength(static_cast<std::uint8_t>(text[i]));
        for (int k = 1; k < length; ++k) {
            if (i + k >= text.size() || !isContinuation(static_cast<std::uint8_t>(text[i + k]))) {
                length = 1;
                break;
            }
        }
        lengths_[i] = static_cast<std::uint8_t>(length);
        i += length;
    }
    // Filled from the end, so each entry tells whether a character of three or more bytes starts
    // there or later; the extra last entry ends the chain.
    for (std::size_t k = text.size(); k-- > 0;) {
        wideFrom_[k] = wideFrom_[k + 1] || lengths_[k] >= 3;
    }
}

std::size_t Utf8Chars::startOf(std::size_t byte) const {
    if (byte >= lengths_.size()) {
        return byte;
    }
    while (byte > 0 && lengths_[byte] == 0) {
        --byte;
    }
    return byte;
}

BrokenText breakText(const std::string& text, int startX, int maxWidth, int fontSize, BreakRule rule,
                     const MeasureText& measure) {
    const std::string_view all(text);
    const Utf8Chars chars(all);
    // A font size of 0 or 1 (a layout entry without "fontSize") would divide by zero below.
    const int font = std::max(fontSize, 2);
    BrokenText out;
    std::size_t pos = 0;
    long x = startX;
    while (pos < text.size() && static_cast<float>(x) + measure(all.substr(pos)) > static_cast<float>(maxWidth)) {
        const long room = maxWidth - x;
        const long limit = static_cast<long>(text.size() - pos) - 1;
        // First guess of half a font size per byte: 160 pixels of room at size 20 give 16 bytes. A
        // guess that is negative or too long becomes the last byte offset, which keeps text[at(n)]
        // valid.
        long n = room / (font / 2);
        if (n < 0 || n > limit) {
            n = limit;
        }
        const auto at = [&](long offset) { return pos + static_cast<std::size_t>(offset); };
        const bool wideText = chars.hasWideFrom(pos);
        bool shrunk = false;
        bool grew = false;
        for (;;) {
            n = static_cast<long>(chars.startOf(at(n)) - pos);
            const float w = measure(all.substr(pos, static_cast<std::size_t>(n)));
            if (w > static_cast<float>(room) && n > 0) {
                --n;
                shrunk = true;
                continue;
            }
            // After a shrink the first fit is final; growing again could swing between two lengths
            // forever.
            if (static_cast<float>(font) + w > static_cast<float>(room) || shrunk) {
                break;
            }
            long next = n + 1;
            if (rule == BreakRule::Words || chars.isWide(at(n))) {
                next = n + 3;
            }
            // A step that lands inside the same character (a four-byte one) goes to the next one.
            if (static_cast<long>(chars.startOf(at(next)) - pos) <= n) {
                next = n + std::max(1, chars.lengthAt(at(n)));
            }
            if (next > limit) {
                break;
            }
            n = next;
            grew = true;
        }

        const auto lastSpaceBefore = [&](long end) {
            for (long k = end - 1; k >= 0; --k) {
                if (text[at(k)] == ' ') return k;
            }
            return -1L;
        };
        const bool spaceAtN = text[at(n)] == ' ';
        long cut = 0;
        if (rule == BreakRule::Words) {
            if (wideText) {
                cut = n;
            } else if (n == 0) {
                cut = 0;
            } else if (spaceAtN) {
                cut = n + 1;
            } else {
                // Goes back to the start of the word: "hello world" with n = 8 has its space at 5,
                // so the cut is 6. Without a space the result is 0, which is handled below.
                cut = lastSpaceBefore(n) + 1;
            }
        } else if (chars.isWide(at(n))) {
            cut = n;
        } else if (spaceAtN) {
            cut = n + 1;
        } else if (rule == BreakRule::PerPosition) {
            const long space = lastSpaceBefore(n);
            const long wordStart = space + 1;
            // The word moves down whole unless its part before n is at least as long as what
            // precedes it. "hello world" at n = 8 cuts at 6, as 2 < 6; "a wonderful" at 8 cuts at
            // 8, as 6 >= 2.
            cut = (space < 0 || n - wordStart >= wordStart) ? n : wordStart;
        } else {
            cut = n;
            if (!grew && n > 0 && text[at(n - 1)] != ' ') {
                cut = static_cast<long>(chars.startOf(at(n - 1)) - pos);
            }
        }

        // Nothing fits behind the offset, so the same text is tried again with the full width. As
        // x is now 0, this cannot repeat.
        if (cut == 0 && x > 0) {
            out.closeOpenLine = true;
            x = 0;
            continue;
        }
        if (cut == 0) {
            // A fresh line takes at least one character, even one that is too wide, or the loop
            // would not end.
            cut = n > 0 ? n : std::max(1, chars.lengthAt(pos));
        }
        out.lines.emplace_back(all.substr(pos, static_cast<std::size_t>(cut)));
        pos += static_cast<std::size_t>(cut);
        x = 0;
    }
    // The rest fits and may be empty, so the result has at least one line.
    out.lines.emplace_back(all.substr(pos));
    return out;
}

}  // namespace widgets
