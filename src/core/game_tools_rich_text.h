#pragma once

// GameTools: coloured rich text. A text is cut at every "#" into pieces; the piece before the
// first "#" is dropped, and each other piece is six hexadecimal colour digits (rrggbb), an
// optional "$" with two hexadecimal digits of font size (kept for later pieces), and a body.
// With a width, bodies flow into a rich-text panel and may hold the markers "/%" (line break),
// "/@" ... "/@" (an e-mail link) and "/!" ... "/!" (a web link; only when the body has no "/@");
// link lines are tagged 900 + n (e-mail) or 1000 + n (web) in the notice box's series and their
// addresses registered there. Texts come from servers too: a piece of fewer than six characters,
// or a size marker without its two digits, is skipped; a text without any mark-up is shown whole
// in white.

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Layer;
}

namespace GameTools {

// A new layer holding a row of labels (width 0; tags 1.. by piece, placed by the anchor around
// the origin) or one panel (tag 0, its top-left corner at the origin). The layer's content size
// (pixels) is the row's width by the size, or the panel's extent.
engine::Layer* createDiffColorWord(const std::string& text, const std::string& fontName, int fontSize,
                                   engine::Point anchor, int width, bool cutLongPieces);

}  // namespace GameTools
