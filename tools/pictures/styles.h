// The common picture kinds, drawn from a colour and a few words so that whole families
// of pictures (icons, portraits, buttons) share one look and stay readable at their size.
#pragma once

#include "tools/pictures/canvas.h"

#include <string>

namespace pictures {

class TextPainter;

// A bevelled plate in `colour` with a large glyph and, when there is room, a caption below it.
Canvas drawIcon(int w, int h, Colour colour, const std::string& glyph, const std::string& caption, TextPainter& text);
// A head portrait: an icon whose caption is large enough to read where the portraits are shown
// at two thirds of their size.
Canvas drawIcon(int w, int h, Colour colour, const std::string& glyph, const std::string& caption, int captionSize,
                TextPainter& text);
// An equipment piece's icon: the plate of an icon with its name across the middle and a small
// glyph in the top-left corner, clear of what the cells hang over two of its corners.
Canvas drawPiece(int w, int h, Colour colour, const std::string& glyph, const std::string& caption, TextPainter& text);
// A figure of the given shape ("circle", "diamond", "shield") with eyes, the name on a band
// at the bottom and an optional mark ("Boss") at the top.
Canvas drawPortrait(int w, int h, Colour colour, const std::string& shape, const std::string& name,
                    const std::string& mark, TextPainter& text);
Canvas drawButton(int w, int h, Colour colour, const std::string& caption, TextPainter& text);

}  // namespace pictures
