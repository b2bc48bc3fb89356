// Readable text on pictures, rasterised from a TrueType font file through SDL2_ttf.
#pragma once

#include "tools/pictures/canvas.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace pictures {

class TextPainter {
 public:
  // `fontFile` is a .ttf path; nothing is drawn (and ok() is false) when it cannot be opened.
  explicit TextPainter(std::string fontFile);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool ok() const { return ok_; }

  enum class Align { Left, Centre };
  // Draws one line of text with its vertical middle at `cy`; the size shrinks until the text
  // fits `maxWidth` pixels (when maxWidth > 0). Returns false when the text could not be drawn.
  bool draw(Canvas& canvas, const std::string& text, int x, int cy, int size, Colour colour,
            Align align = Align::Centre, int maxWidth = 0);

  // Where text was drawn (pixels from the top-left corner) since the last call.
  struct Box {
    int x, y, width, height;
  };
  std::vector<Box> takeDrawn() { return std::exchange(drawn_, {}); }

 private:
  TTF_Font* font(int size);

  std::string fontFile_;
  bool ok_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::vector<Box> drawn_;
};

}  // namespace pictures
