/*
 * Rasterises shapes into an RGBA buffer whose colours are not premultiplied by alpha. The shapes
 * walk a bounding box cut to the canvas, work out how much of each pixel is covered, mostly from a
 * signed distance through coverageOf(), and pass that to blend(), which does the compositing. Each
 * call draws over the result of the earlier ones, so the order of calls decides what ends up on
 * top.
 */
#include "tools/pictures/canvas.h"

#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

// The clamp matters to roundGradient(), which also asks for rows just outside its box.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, double t) {
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * std::clamp(t, 0.0, 1.0)));
}

Colour lerp(Colour a, Colour b, double t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)}; }

// Coverage of a pixel by a shape given as a signed distance (negative inside), antialiased over one pixel.
double coverageOf(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

}  // namespace

Colour shade(Colour colour, double amount) {
  // The target takes the colour's own alpha, so the opacity stays: -0.5 turns a channel of 200
  // into 100.
  const Colour target = amount >= 0 ? Colour{255, 255, 255, colour.a} : Colour{0, 0, 0, colour.a};
  return lerp(colour, target, std::fabs(amount));
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {}

Canvas Canvas::fromRgba(int width, int height, const std::uint8_t* rgba) {
  Canvas c(width, height);
  std::copy(rgba, rgba + c.pixels_.size(), c.pixels_.begin());
  return c;
}

void Canvas::draw(const Canvas& other, int x, int y) {
  for (int j = 0; j < other.height_; ++j) {
    for (int i = 0; i < other.width_; ++i) {
      const std::uint8_t* s = &other.pixels_[(static_cast<std::size_t>(j) * other.width_ + i) * 4];
      if (s[3]) blend(x + i, y + j, Colour{s[0], s[1], s[2], s[3]});
    }
  }
}

void Canvas::blend(int x, int y, Colour c, double coverage) {
  // Pixels off the canvas are dropped here, which lets draw() and paste() run without clipping.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  const double sa = c.a / 255.0 * std::min(coverage, 1.0);
  const double da = p[3] / 255.0;
  const double outA = sa + da * (1.0 - sa);
  // Both layers are fully transparent; going on would divide by zero.
  if (outA <= 0) return;
  const auto channel = [&](std::uint8_t s, std::uint8_t d) {
    // Dividing by outA undoes the alpha weighting. White at coverage 0.5 gives grey 128 over
    // opaque black, but over an empty pixel it stays 255 with alpha 128.
    return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1.0 - sa)) / outA));
  };
  p[0] = channel(c.r, p[0]);
  p[1] = channel(c.g, p[1]);
  p[2] = channel(c.b, p[2]);
  p[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0));
}

void Canvas::fill(Colour colour) { rect(0, 0, width_, height_, colour); }

void Canvas::rect(int x, int y, int w, int h, Colour colour) {
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) blend(i, j, colour);
}

void Canvas::verticalGradient(int x, int y, int w, int h, Colour top, Colour bottom) {
  // Dividing by h - 1 makes the last row exactly `bottom`; a single row takes `top`.
  for (int j = 0; j < h; ++j) rect(x, y + j, w, 1, lerp(top, bottom, h > 1 ? j / double(h - 1) : 0.0));
}

namespace {

// Signed distance from (px, py) to a rounded rectangle.
double roundRectDistance(double px, double py, double x, double y, double w, double h, double r) {
  const double cx = x + w / 2, cy = y + h / 2;
  // Measured from the inner box that joins the centres of the corner arcs. Where both are positive
  // the nearest edge is an arc, otherwise a straight side. For a 10x10 box at 0,0 with r = 2, the
  // point (5, -1) has qy = 6 - 3 = 3, so the distance is 3 - 2 = 1.
  const double qx = std::fabs(px - cx) - (w / 2 - r), qy = std::fabs(py - cy) - (h / 2 - r);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - r;
}

}  // namespace

void Canvas::roundRect(int x, int y, int w, int h, int radius, Colour colour, int thickness) {
  // Arcs larger than half the shorter side would overlap, so a 10x4 box with radius 9 gets 2.
  const double r = std::min<double>(radius, std::min(w, h) / 2.0);
  for (int j = std::max(0, y - 1); j < std::min(height_, y + h + 1); ++j) {
    for (int i = std::max(0, x - 1); i < std::min(width_, x + w + 1); ++i) {
      const double d = roundRectDistance(i + 0.5, j + 0.5, x, y, w, h, r);
      // The outline grows inward: a pixel must lie inside the outer edge and outside one
      // `thickness` further in. With thickness 3, distance -1 is covered and -4 is not.
      const double c = thickness > 0 ? std::min(coverageOf(d), coverageOf(-d - thickness)) : coverageOf(d);
      blend(i, j, colour, c);
    }
  }
}

void Canvas::roundGradient(int x, int y, int w, int h, int radius, Colour top, Colour bottom) {
  const double r = std::min<double>(radius, std::min(w, h) / 2.0);
  for (int j = std::max(0, y - 1); j < std::min(height_, y + h + 1); ++j) {
    const Colour c = lerp(top, bottom, h > 1 ? (j - y) / double(h - 1) : 0.0);
    for (int i = std::max(0, x - 1); i < std::min(width_, x + w + 1); ++i)
      blend(i, j, c, coverageOf(roundRectDistance(i + 0.5, j + 0.5, x, y, w, h, r)));
  }
}

void Canvas::circle(double cx, double cy, double radius, Colour colour) {
  for (int j = std::max(0, int(cy - radius - 1)); j < std::min(height_, int(cy + radius + 2)); ++j)
    for (int i = std::max(0, int(cx - radius - 1)); i < std::min(width_, int(cx + radius + 2)); ++i)
      blend(i, j, colour, coverageOf(std::hypot(i + 0.5 - cx, j + 0.5 - cy) - radius));
}

void Canvas::ring(double cx, double cy, double radius, double thickness, Colour colour) {
  for (int j = std::max(0, int(cy - radius - 1)); j < std::min(height_, int(cy + radius + 2)); ++j) {
    for (int i = std::max(0, int(cx - radius - 1)); i < std::min(width_, int(cx + radius + 2)); ++i) {
      const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
      // `radius` is the outer edge: radius 10 with thickness 3 covers distances 7 to 10.
      blend(i, j, colour, std::min(coverageOf(d - radius), coverageOf(radius - thickness - d)));
    }
  }
}

void Canvas::diamond(double cx, double cy, double rx, double ry, Colour colour) {
  for (int j = std::max(0, int(cy - ry - 1)); j < std::min(height_, int(cy + ry + 2)); ++j) {
    for (int i = std::max(0, int(cx - rx - 1)); i < std::min(width_, int(cx + rx + 2)); ++i) {
      // The bracket has no unit; the shorter half-axis scales it to roughly pixels for
      // coverageOf(). With rx = 20 and ry = 10, one pixel past the lower tip gives 1, but one past
      // the right tip gives 0.5.
      const double d = (std::fabs(i + 0.5 - cx) / rx + std::fabs(j + 0.5 - cy) / ry - 1.0) * std::min(rx, ry);
      blend(i, j, colour, coverageOf(d));
    }
  }
}

void Canvas::star(double cx, double cy, double radius, Colour colour) {
  // Five points; a pixel is inside when it lies inside the polygon (even-odd test, 4x4 samples).
  double xs[10], ys[10];
  for (int k = 0; k < 10; ++k) {
    // Starts at -90 degrees, which is up because y grows downward; odd corners are the inner ones.
    const double angle = -M_PI / 2 + k * M_PI / 5;
    const double r = k % 2 ? radius * 0.45 : radius;
    xs[k] = cx + r * std::cos(angle);
    ys[k] = cy + r * std::sin(angle);
  }
  const auto inside = [&](double px, double py) {
    bool in = false;
    // b trails a by one, so the first edge closes the outline from corner 9 to corner 0. The first
    // test passes only edges that cross the sample's row, hence the division never meets equal ys.
    for (int a = 0, b = 9; a < 10; b = a++)
      if ((ys[a] > py) != (ys[b] > py) && px < (xs[b] - xs[a]) * (py - ys[a]) / (ys[b] - ys[a]) + xs[a]) in = !in;
    return in;
  };
  for (int j = std::max(0, int(cy - radius - 1)); j < std::min(height_, int(cy + radius + 2)); ++j) {
    for (int i = std::max(0, int(cx - radius - 1)); i < std::min(width_, int(cx + radius + 2)); ++i) {
      int hits = 0;
      for (int s = 0; s < 16; ++s) hits += inside(i + (s % 4 + 0.5) / 4, j + (s / 4 + 0.5) / 4);
      blend(i, j, colour, hits / 16.0);
    }
  }
}

void Canvas::shield(double cx, double cy, double w, double h, Colour colour) {
  const double top = cy - h / 2, half = w / 2;
  for (int j = std::max(0, int(top)); j < std::min(height_, int(cy + h / 2 + 1)); ++j) {
    const double t = (j + 0.5 - top) / h;  // 0 at the top, 1 at the tip
    // Straight sides for the top 45%, then a quarter ellipse down to zero width. At t = 0.725 the
    // extent is sqrt(1 - 0.25), about 0.87 of half. The max() covers a last row whose centre lies
    // below the tip.
    const double extent = t < 0.45 ? half : half * std::sqrt(std::max(0.0, 1.0 - std::pow((t - 0.45) / 0.55, 2)));
    for (int i = std::max(0, int(cx - half - 1)); i < std::min(width_, int(cx + half + 2)); ++i)
      blend(i, j, colour, coverageOf(std::fabs(i + 0.5 - cx) - extent));
  }
}

void Canvas::line(double x0, double y0, double x1, double y1, double thickness, Colour colour) {
  const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
  const int minX = int(std::min(x0, x1) - thickness - 1), maxX = int(std::max(x0, x1) + thickness + 2);
  const int minY = int(std::min(y0, y1) - thickness - 1), maxY = int(std::max(y0, y1) + thickness + 2);
  for (int j = std::max(0, minY); j < std::min(height_, maxY); ++j) {
    for (int i = std::max(0, minX); i < std::min(width_, maxX); ++i) {
      const double px = i + 0.5, py = j + 0.5;
      // The nearest point of the segment; clamping it gives round ends, and a line of zero length
      // becomes a dot.
      const double t = length2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0) : 0.0;
      blend(i, j, colour, coverageOf(std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - thickness / 2));
    }
  }
}

void Canvas::paste(const std::uint8_t* rgba, int w, int h, int pitch, int x, int y, Colour tint) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const std::uint8_t* s = rgba + static_cast<std::size_t>(j) * pitch + static_cast<std::size_t>(i) * 4;
      if (s[3] == 0) continue;
      // Only the source's alpha counts, as coverage; the colour comes from `tint`. `pitch` is in
      // bytes and may exceed w * 4.
      blend(x + i, y + j, {tint.r, tint.g, tint.b, tint.a}, s[3] / 255.0);
    }
  }
}

}  // namespace pictures
