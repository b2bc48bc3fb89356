/*
 * Paints the stock pictures, each on a fresh Canvas that is returned by value. Later calls cover
 * earlier ones, so the order of painting matters: the plate or backdrop comes first, then details
 * and highlights, with text on top of its own darkened band. Positions and sizes are mostly
 * integer fractions of the width and height, with lower limits that keep corners and captions
 * usable on small pictures. All text goes through outlinedText and the caller's TextPainter, which
 * also records where it landed.
 */
#include "tools/pictures/styles.h"

#include "tools/pictures/text.h"

#include <algorithm>

namespace pictures {
namespace {

constexpr Colour kInk{255, 250, 235, 255};
constexpr Colour kShadow{0, 0, 0, 150};

// Draws the text twice, the shadow first and one pixel right and two down. Both passes get the
// same size and width limit, so they shrink alike and stay aligned. A successful call leaves two
// boxes in the painter's list.
void outlinedText(Canvas& c, TextPainter& text, const std::string& s, int x, int y, int size, int maxWidth) {
  text.draw(c, s, x + 1, y + 2, size, kShadow, TextPainter::Align::Centre, maxWidth);
  text.draw(c, s, x, y, size, kInk, TextPainter::Align::Centre, maxWidth);
}

}  // namespace

// The default caption is a sixth of the height but at least 9: height 96 gives 16, height 48 gives
// 8 and is raised to 9.
Canvas drawIcon(int w, int h, Colour colour, const std::string& glyph, const std::string& caption, TextPainter& text) {
  return drawIcon(w, h, colour, glyph, caption, std::max(9, h / 6), text);
}

Canvas drawIcon(int w, int h, Colour colour, const std::string& glyph, const std::string& caption, int captionSize,
                TextPainter& text) {
  Canvas c(w, h);
  const int radius = std::max(4, w / 8);
  c.roundGradient(1, 1, w - 2, h - 2, radius, shade(colour, 0.35), shade(colour, -0.35));
  c.roundRect(1, 1, w - 2, h - 2, radius, shade(colour, -0.6), 2);
  c.roundRect(4, 4, w - 8, h / 2 - 4, radius - 2, Colour{255, 255, 255, 40});
  // Below 48 pixels of height a caption is dropped even when one is given, and the glyph takes the
  // centre. At height 96 a captioned glyph has size 38 at y 57, an uncaptioned one size 48 at y
  // 48.
  const bool captioned = !caption.empty() && h >= 48;
  // The caption runs along the top: screens put a level tag over an icon's bottom-left corner.
  const int glyphY = captioned ? h * 3 / 5 : h / 2;
  outlinedText(c, text, glyph, w / 2, glyphY, captioned ? h * 2 / 5 : h / 2, w - 8);
  if (captioned) {
    // The band grows with a large caption: at height 96 a caption of 16 gets 24 pixels, a caption
    // of 24 gets 28.
    const int band = std::max(h / 4, captionSize + 4);
    c.rect(3, 3, w - 6, band, Colour{0, 0, 0, 110});
    outlinedText(c, text, caption, w / 2, 3 + band / 2, captionSize, w - 8);
  }
  return c;
}

Canvas drawPiece(int w, int h, Colour colour, const std::string& glyph, const std::string& caption, TextPainter& text) {
  Canvas c(w, h);
  const int radius = std::max(4, w / 8);
  c.roundGradient(1, 1, w - 2, h - 2, radius, shade(colour, 0.35), shade(colour, -0.35));
  c.roundRect(1, 1, w - 2, h - 2, radius, shade(colour, -0.6), 2);
  c.roundRect(4, 4, w - 8, h / 2 - 4, radius - 2, Colour{255, 255, 255, 40});
  // The cells hang an upgrade badge over the top-right corner and a level tag over the bottom-left
  // one: the name runs across the middle, the glyph in the top-left corner beside the badge.
  const int captionSize = std::max(9, h / 6);
  // At height 96 the caption is 16 and the band 22, covering y 37 to 59 around the middle.
  const int band = captionSize + 6;
  c.rect(3, (h - band) / 2, w - 6, band, Colour{0, 0, 0, 110});
  outlinedText(c, text, caption, w / 2, h / 2, captionSize, w - 8);
  // The width limit of w / 2 keeps the glyph to the left: at width 96 it is centred at 28 and may
  // span 4 to 52.
  outlinedText(c, text, glyph, w * 3 / 10, h * 3 / 20, h / 4, w / 2);
  return c;
}

Canvas drawPortrait(int w, int h, Colour colour, const std::string& shape, const std::string& name,
                    const std::string& mark, TextPainter& text) {
  Canvas c(w, h);
  c.roundGradient(0, 0, w, h, w / 10, Colour{48, 44, 60, 255}, Colour{18, 16, 24, 255});
  // The figure is laid out from its centre and this one size, so it scales as a whole; a 100x100
  // picture gives centre (50, 45) and size 34.
  const double cx = w / 2.0, cy = h * 0.45, size = std::min(w, h) * 0.34;
  const Colour body = colour, dark = shade(colour, -0.45);
  // The dark shape is painted slightly larger than the body and shows as a rim. A shape name other
  // than diamond or shield gets the circle.
  if (shape == "diamond") {
    c.diamond(cx, cy, size * 1.05, size * 1.2, dark);
    c.diamond(cx, cy, size * 0.95, size * 1.1, body);
  } else if (shape == "shield") {
    // The shield takes a full width and height where the others take radii, hence factors about
    // twice as large.
    c.shield(cx, cy + size * 0.1, size * 2.1, size * 2.4, dark);
    c.shield(cx, cy + size * 0.1, size * 1.9, size * 2.2, body);
    c.star(cx, cy - size * 1.05, size * 0.35, Colour{255, 210, 0, 255});
  } else {
    c.circle(cx, cy, size * 1.05, dark);
    c.circle(cx, cy, size * 0.95, body);
  }
  c.circle(cx, cy - size * 0.35, size * 0.55, Colour{255, 255, 255, 45});
  // One eye per side: the white first, then a smaller pupil set slightly lower.
  for (const double side : {-1.0, 1.0}) {
    c.circle(cx + side * size * 0.35, cy - size * 0.1, size * 0.16, Colour{255, 255, 255, 255});
    c.circle(cx + side * size * 0.35, cy - size * 0.07, size * 0.08, Colour{20, 20, 30, 255});
  }
  c.line(cx - size * 0.3, cy + size * 0.4, cx + size * 0.3, cy + size * 0.4, std::max(2.0, size * 0.08),
         Colour{20, 20, 30, 220});
  if (!name.empty()) {
    c.rect(0, h - h / 5, w, h / 5, Colour{0, 0, 0, 170});
    outlinedText(c, text, name, w / 2, h - h / 10, std::max(10, h / 9), w - 8);
  }
  if (!mark.empty()) {
    c.roundRect(w / 2 - w / 5, 4, w * 2 / 5, h / 8, 6, Colour{170, 30, 30, 230});
    outlinedText(c, text, mark, w / 2, 4 + h / 16, std::max(9, h / 12), w * 2 / 5 - 6);
  }
  // Comes last so that the border lies over the name band, which runs to the picture's edges.
  c.roundRect(0, 0, w, h, w / 10, shade(colour, 0.2), 3);
  return c;
}

Canvas drawButton(int w, int h, Colour colour, const std::string& caption, TextPainter& text) {
  Canvas c(w, h);
  const int radius = h / 3;
  c.roundGradient(1, 1, w - 2, h - 2, radius, shade(colour, 0.3), shade(colour, -0.3));
  c.roundRect(1, 1, w - 2, h - 2, radius, shade(colour, -0.55), 2);
  c.roundRect(4, 3, w - 8, h / 2 - 3, radius - 2, Colour{255, 255, 255, 50});
  if (!caption.empty()) outlinedText(c, text, caption, w / 2, h / 2, h / 2, w - 10);
  return c;
}

}  // namespace pictures
