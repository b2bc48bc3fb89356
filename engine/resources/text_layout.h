#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/resources/image.h"

namespace engine {

// Horizontal alignment of a label's lines inside its box.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// What to lay out. Sizes are in pixels: callers convert from points with the content scale factor.
struct TextStyle {
    std::string fontName = "Helvetica";
    float fontSize = 12;
    float boxWidth = 0;   // 0: no wrapping, as wide as the longest line
    float boxHeight = 0;  // 0: as high as the lines; otherwise lines below the box are cut off
    TextAlignment alignment = TextAlignment::Left;
};

// Text broken into lines and measured with the real font files (FreeType; no window needed).
// Lines break at "\n"; in a box they also break after a space, around CJK characters, and inside a
// word that alone is wider than the box. Spaces at a wrapped line's end do not count.
struct TextLayout {
    struct Line {
        std::u32string text;
        float width = 0;  // pixels
    };
    std::vector<Line> lines;
    float lineHeight = 0;  // pixels from one baseline to the next
    float ascent = 0;      // pixels from a line's top to its baseline
    Size size;             // the label's content size in pixels
    TextStyle style;
};

TextLayout layoutText(const std::string& utf8, const TextStyle& style);
// Width in pixels of one line of text, unwrapped.
float measureTextWidth(const std::string& utf8, const std::string& fontName, float fontSize);

// The laid-out text drawn white on transparent (the label's colour tints it), size rounded up to
// whole pixels; null for an empty size. Autoreleased.
Image* renderText(const TextLayout& layout);

}  // namespace engine
