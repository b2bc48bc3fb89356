/*
 * Builds rotation and skew matrices from degrees, maps rectangles to bounding boxes and inverts
 * transforms.
 */
#include "engine/base/affine_transform.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
}  // namespace

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // Negated because a positive angle is counter-clockwise with y up. At 90 degrees sinR is -1
    // and cosR 0, so (0, 1) maps to (1, 0).
    const float r = -radians(degrees);
    float sinR = 0;
    float cosR = 1;
    ::sincosf(r, &sinR, &cosR);  // one call for both: nodes turning every frame pay for it
    return {cosR, sinR, -sinR, cosR, 0, 0};
}

AffineTransform AffineTransform::skewing(float skewXDegrees, float skewYDegrees) {
    return {1, std::tan(radians(skewYDegrees)), std::tan(radians(skewXDegrees)), 1, 0, 0};
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // Rotation can make any corner the extreme one, so all four are mapped: a 2 by 1 box at the
    // origin turned 90 degrees clockwise becomes (0, -2, 1, 2).
    const Point corners[4] = {apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
                              apply({rect.getMinX(), rect.getMaxY()}), apply({rect.getMaxX(), rect.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0) {
        return identity();
    }
    const float inv = 1.0f / det;
    // Scaling by 2 with tx 10 has det 4 and inverts to scale 0.5 with tx -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
