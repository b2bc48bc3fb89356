/*
 * Shows a percentage of a sprite's picture, either as a rectangle cut along one axis or as a sweep
 * around the centre. draw() picks the shape from the type, and both shapes send their points
 * through a Mapper, which derives position, texture coordinate and colour from the same point, so
 * the picture stays put while its visible part grows. Texture, texture rectangle, colour and
 * opacity are read from the held sprite at draw time, whereas the content size is copied when
 * setSprite() runs.
 */
#include "engine/scene/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/resources/content_scale.h"

namespace engine {

namespace {

// Maps points of the sprite's content to surface positions and texture coordinates.
struct Mapper {
    const AffineTransform& toSurface;
    Size size;
    float left, right, top, bottom;  // texture coordinates of the sprite's rectangle
    Color4B color;

    // Interpolates across the texture rectangle: with width 200, left 0.5 and right 1, x = 50
    // gives 0.5 + 0.5 * 0.25 = 0.625. Vertically it starts from bottom, because node y grows
    // upwards and texture y downwards. The size checks avoid dividing by zero.
    QuadVertex vertex(Point p) const {
        const float u = size.width > 0 ? p.x / size.width : 0;
        const float v = size.height > 0 ? p.y / size.height : 0;
        return {toSurface.apply(p), {left + (right - left) * u, bottom + (top - bottom) * v}, color};
    }
};

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

// A failed image load arrives as a null sprite, which initWithSprite() refuses, so the result is
// null as well.
ProgressTimer* ProgressTimer::create(const std::string& imageFile) { return create(Sprite::create(imageFile)); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite) {
        sprite_.reset(sprite);
        setContentSize(sprite->getContentSize());
    }
}

void ProgressTimer::setType(int kind) {
    setType(kind >= 0 && kind <= 5 ? static_cast<ProgressTimerType>(kind) : ProgressTimerType::RadialCCW);
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToSurface) {
    if (!sprite_ || percentage_ <= 0 || sprite_->getOpacity() == 0) {
        return;
    }
    if (type_ == ProgressTimerType::RadialCCW || type_ == ProgressTimerType::RadialCW) {
        drawRadial(renderer, nodeToSurface);
    } else {
        drawBar(renderer, nodeToSurface);
    }
}

namespace {

Mapper mapperFor(const Sprite& sprite, const AffineTransform& toSurface, Size size) {
    Mapper m{toSurface, size, 0, 1, 0, 1, sprite.getDisplayColor()};
    if (const Texture2D* texture = sprite.getTexture()) {
        const float scale = contentScaleFactor();
        const Rect rect = sprite.getTextureRect();
        const float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
        // The rectangle is in points and the texture size in pixels, hence the scale: x = 32 at
        // scale 2 in a texture 256 wide gives 64 / 256 = 0.25.
        m.left = rect.getMinX() * scale / w;
        m.right = rect.getMaxX() * scale / w;
        m.top = rect.getMinY() * scale / h;
        m.bottom = rect.getMaxY() * scale / h;
    }
    return m;
}

}  // namespace

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& nodeToSurface) {
    const Size size = getContentSize();
    const float f = percentage_ / 100;
    Rect shown(0, 0, size.width, size.height);
    switch (type_) {
        case ProgressTimerType::HorizontalBarLR: shown.size.width *= f; break;
        // The right edge stays fixed: at 25% of width 200 the rectangle starts at 150 and is 50
        // wide.
        case ProgressTimerType::HorizontalBarRL: shown = Rect(size.width * (1 - f), 0, size.width * f, size.height); break;
        case ProgressTimerType::VerticalBarBT: shown.size.height *= f; break;
        default: shown = Rect(0, size.height * (1 - f), size.width, size.height * f); break;
    }
    const Mapper m = mapperFor(*sprite_, nodeToSurface, size);
    Quad quad{m.vertex({shown.getMinX(), shown.getMinY()}), m.vertex({shown.getMaxX(), shown.getMinY()}),
              m.vertex({shown.getMinX(), shown.getMaxY()}), m.vertex({shown.getMaxX(), shown.getMaxY()})};
    renderer.drawQuad(sprite_->getTexture(), quad);
}

// The swept area is a fan of triangles from the centre along the outline, from twelve o'clock to
// the sweep's end; each triangle is drawn as a quad whose top corners coincide.
void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& nodeToSurface) {
    const Size size = getContentSize();
    const float cx = size.width / 2, cy = size.height / 2;
    const bool clockwise = type_ == ProgressTimerType::RadialCW;
    // The outline is worked out clockwise for both directions; the other direction reflects x at
    // the last moment. The centre is its own reflection and needs no mirroring.
    auto mirror = [&](Point p) { return clockwise ? p : Point(size.width - p.x, p.y); };
    const float sweep = percentage_ / 100 * 2 * std::numbers::pi_v<float>;
    auto angleOf = [&](Point p) {  // clockwise from twelve o'clock, 0..2pi
        float a = std::atan2(p.x - cx, p.y - cy);
        return a < 0 ? a + 2 * std::numbers::pi_v<float> : a;
    };

    std::vector<Point> outline{{cx, size.height}};
    for (Point corner : {Point(size.width, size.height), Point(size.width, 0), Point(0, 0), Point(0, size.height)}) {
        // Corners are tested in clockwise order, which keeps the fan's triangles adjacent. For a
        // square at 50% the sweep is pi, so the corners at pi/4 and 3pi/4 are kept and the one at
        // 5pi/4 is not.
        if (angleOf(corner) < sweep) outline.push_back(corner);
    }
    const float dx = std::sin(sweep), dy = std::cos(sweep);
    // Length of the ray from the centre to the nearer of the two sides it could hit. For 200 by
    // 100 at 25%, dx is 1 and dy almost 0, so t is 100 and the ray ends at (200, 50). The
    // threshold keeps a near-zero component out of the division.
    float t = std::numeric_limits<float>::max();
    if (std::fabs(dx) > 1e-6f) t = std::min(t, cx / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, cy / std::fabs(dy));
    // A full sweep ends exactly on the starting point instead of relying on the rounded sine of
    // 2pi.
    outline.push_back(percentage_ >= 100 ? Point(cx, size.height) : Point(cx + dx * t, cy + dy * t));

    const Mapper m = mapperFor(*sprite_, nodeToSurface, size);
    const QuadVertex centre = m.vertex({cx, cy});
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        const QuadVertex from = m.vertex(mirror(outline[i]));
        const QuadVertex to = m.vertex(mirror(outline[i + 1]));
        renderer.drawQuad(sprite_->getTexture(), Quad{centre, from, to, to});
    }
}

}  // namespace engine
