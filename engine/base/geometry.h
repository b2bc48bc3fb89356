/*
 * Defines the small value types for positions, sizes, rectangles and colours that other code
 * passes by value. They own nothing and allocate nothing, and their comparisons are exact, member
 * by member, so floats that went through different arithmetic may compare unequal. Rect is built
 * from a Point and a Size and derives its edges on demand.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator-() const { return {-x, -y}; }
    Point& operator+=(Point o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(Point o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Point&) const = default;

    // std::hypot avoids overflow in the squares; (3, 4) gives 5.
    float length() const { return std::hypot(x, y); }
    float distance(Point o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

// Stored as the minimum corner plus a size, so moving origin moves the far edges too: x 10 with
// width 20 has its middle at 20 and its maximum at 30. A negative width is not normalised; it puts
// getMaxX() below getMinX(), and containsPoint() is then false for every point.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges included, as touch areas expect.
    constexpr bool containsPoint(Point p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& o) const {
        // True unless one rectangle lies wholly beyond the other on some axis. The comparisons are
        // strict, so touching edges count: x ranges 0..10 and 10..15 meet.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
};

// Has no alpha; a default-made one is white.
struct Color3B {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// Channels run 0 to 255, and the default alpha of 255 is opaque.
struct Color4B {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;
    unsigned char a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Full intensity is 1 here, not 255, so byte channels need dividing by 255 first. Values are not
// clamped.
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
// Inline constexpr gives one shared object across all the sources that include this header.
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
inline constexpr Color3B red{255, 0, 0};
inline constexpr Color3B green{0, 255, 0};
inline constexpr Color3B blue{0, 0, 255};
inline constexpr Color3B yellow{255, 255, 0};
inline constexpr Color3B gray{166, 166, 166};
}  // namespace colors

}  // namespace engine
