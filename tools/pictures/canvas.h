// An RGBA picture with the few drawing operations the content pack's pictures need.
// Coordinates are pixels from the top-left corner; every shape is blended over what is there.
#pragma once

#include <cstdint>
#include <vector>

namespace pictures {

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A colour `amount` (0..1) of the way towards white (positive) or black (negative).
Colour shade(Colour colour, double amount);

class Canvas {
 public:
  Canvas(int width, int height);
  // A canvas holding a copy of 8-bit RGBA pixels, rows packed.
  static Canvas fromRgba(int width, int height, const std::uint8_t* rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgba() const { return pixels_; }

  void blend(int x, int y, Colour colour, double coverage = 1.0);
  void fill(Colour colour);
  void rect(int x, int y, int w, int h, Colour colour);
  void verticalGradient(int x, int y, int w, int h, Colour top, Colour bottom);
  // Rounded rectangle (radius 0 gives a plain one); a thickness above 0 draws only the outline.
  void roundRect(int x, int y, int w, int h, int radius, Colour colour, int thickness = 0);
  void roundGradient(int x, int y, int w, int h, int radius, Colour top, Colour bottom);
  void circle(double cx, double cy, double radius, Colour colour);
  void ring(double cx, double cy, double radius, double thickness, Colour colour);
  void diamond(double cx, double cy, double rx, double ry, Colour colour);
  void star(double cx, double cy, double radius, Colour colour);
  // A shield: flat top, curved sides meeting in a point at the bottom.
  void shield(double cx, double cy, double w, double h, Colour colour);
  void line(double x0, double y0, double x1, double y1, double thickness, Colour colour);
  // Blends another canvas, with its own colours, with its top-left corner at (x, y).
  void draw(const Canvas& other, int x, int y);
  // Draws another RGBA image with its top-left corner at (x, y).
  void paste(const std::uint8_t* rgba, int w, int h, int pitch, int x, int y, Colour tint);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace pictures
