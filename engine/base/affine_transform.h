#pragma once

#include "engine/base/geometry.h"

namespace engine {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn clockwise, as node rotations do on screen (y up).
    static AffineTransform rotationClockwise(float degrees);
    // Skew angles in degrees: skewX leans the y axis towards x, skewY the x axis towards y.
    static AffineTransform skewing(float skewXDegrees, float skewYDegrees);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Maps a rectangle and returns the axis-aligned box around the result.
    Rect applyToRect(const Rect& rect) const;
    // The identity when not invertible (a scale of 0).
    AffineTransform inverted() const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

    // outer * inner applies inner first.
    friend AffineTransform operator*(const AffineTransform& outer, const AffineTransform& inner) {
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                outer.a * inner.tx + outer.c * inner.ty + outer.tx,
                outer.b * inner.tx + outer.d * inner.ty + outer.ty};
    }
    bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
