/*
 * Builds sprites from files, textures or frames and draws the chosen part of a texture as one
 * tinted quad. The initialisers that take a picture end in initWithTexture() with a rectangle; a
 * frame then adds its untrimmed size and offset through setDisplayFrame(). At draw time quadRect()
 * gives the position and the texture rectangle gives the texture coordinates. Rectangles are kept
 * in points and converted to pixels for texture coordinates or for making a new frame.
 */
#include "engine/scene/sprite.h"

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/resources/content_scale.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

namespace {

// Shared by the factories: a sprite whose init fails is deleted before it enters the autorelease
// pool, and a successful one is returned autoreleased, so a caller who keeps it must retain it.
template <class Init>
Sprite* makeSprite(Init init) {
    auto* sprite = new Sprite();
    if (!init(*sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect toPixels(const Rect& points) {
    const float scale = contentScaleFactor();
    return {points.origin * scale, points.size * scale};
}

// Inverse of toPixels(): at scale 2, 256 pixels become 128 points.
Rect toPoints(const Rect& pixels) {
    const float scale = contentScaleFactor();
    return {pixels.origin * (1 / scale), pixels.size * (1 / scale)};
}

}  // namespace

Sprite* Sprite::create(const std::string& imageFile) {
    return makeSprite([&](Sprite& s) { return s.initWithFile(imageFile); });
}
Sprite* Sprite::create(const std::string& imageFile, const Rect& rectInPoints) {
    return makeSprite([&](Sprite& s) { return s.initWithFile(imageFile, rectInPoints); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite([&](Sprite& s) { return s.initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectInPoints) {
    return makeSprite([&](Sprite& s) { return s.initWithTexture(texture, rectInPoints); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (!frame) {
        log("sprite: no sprite frame named %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture2D* texture = TextureCache::getInstance().addImage(imageFile);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& imageFile, const Rect& rectInPoints) {
    Texture2D* texture = TextureCache::getInstance().addImage(imageFile);
    return texture && initWithTexture(texture, rectInPoints);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return texture && initWithTexture(texture, toPoints(Rect(Point(), texture->getContentSizeInPixels())));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPoints) {
    if (!texture || !Sprite::init()) {  // not a subclass's init, which may build on this one
        return false;
    }
    setTexture(texture);
    setTextureRect(rectInPoints);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect())) {
        return false;
    }
    // The initialiser above took the trimmed rectangle's size as content size; this replaces it
    // with the frame's original size and applies the offset.
    setDisplayFrame(frame);
    return true;
}

// Leaves shownFrame_ alone: getDisplayFrame() notices by comparison when that frame no longer
// fits.
void Sprite::setTexture(Texture2D* texture) { texture_.reset(texture); }

Size Sprite::getTextureSize() const {
    return texture_ ? toPoints(Rect(Point(), texture_->getContentSizeInPixels())).size : Size();
}

void Sprite::setTextureRect(const Rect& rectInPoints) { setTextureRect(rectInPoints, rectInPoints.size, Point()); }

void Sprite::setTextureRect(const Rect& rectInPoints, Size untrimmedSize, Point offset) {
    textureRect_ = rectInPoints;
    offset_ = offset;
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    // setTexture() is virtual, so a subclass that overrides it also sees changes of texture made
    // through frames.
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->getOriginalSize(), frame->getOffset());
    shownFrame_.reset(frame);
}

SpriteFrame* Sprite::getDisplayFrame() const {
    if (!texture_) {
        return nullptr;
    }
    // The frame is rebuilt on demand and not at each change of texture or rectangle. shownFrame_
    // is mutable so that this const getter can store it, which keeps the returned pointer alive.
    if (!isFrameDisplayed(shownFrame_.get())) {
        shownFrame_.reset(displayFrame());
    }
    return shownFrame_.get();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Offset and untrimmed size take no part: a frame differing just in those counts as displayed.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == textureRect_;
}

SpriteFrame* Sprite::displayFrame() const {
    const float scale = contentScaleFactor();
    // The frame is made from pixel values, so rectangle, offset and size are all scaled by the
    // same factor.
    return SpriteFrame::createWithTexture(texture_.get(), toPixels(textureRect_), false, offset_ * scale,
                                          getContentSize() * scale);
}

void Sprite::setAliasTexParameters() {
    // Acts on the current texture; the sprite does not remember the choice for a texture set
    // later.
    if (texture_) texture_->setAliasTexParameters();
}

void Sprite::setAntiAliasTexParameters() {
    if (texture_) texture_->setAntiAliasTexParameters();
}

Rect Sprite::quadRect() const {
    const Size content = getContentSize();
    const Size size = textureRect_.size;
    // A trimmed frame sits centred in its untrimmed size, moved by its offset.
    return {Point((content.width - size.width) / 2 + offset_.x, (content.height - size.height) / 2 + offset_.y), size};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToSurface) {
    const Rect area = quadRect();
    if (area.size.width <= 0 || area.size.height <= 0 || opacity_ == 0) {
        return;
    }
    // Order is bottom left, bottom right, top left, top right, as drawSolidRect() implementations
    // read it.
    const Point corners[4] = {nodeToSurface.apply({area.getMinX(), area.getMinY()}),
                              nodeToSurface.apply({area.getMaxX(), area.getMinY()}),
                              nodeToSurface.apply({area.getMinX(), area.getMaxY()}),
                              nodeToSurface.apply({area.getMaxX(), area.getMaxY()})};
    const Color4B color = getDisplayColor();
    // Must come before the texture coordinates, which divide by the texture's size.
    if (!texture_) {
        renderer.drawSolidRect(corners, color);
        return;
    }
    const Rect pixels = toPixels(textureRect_);
    const float width = static_cast<float>(texture_->getPixelsWide());
    const float height = static_cast<float>(texture_->getPixelsHigh());
    float left = pixels.getMinX() / width, right = pixels.getMaxX() / width;
    float top = pixels.getMinY() / height, bottom = pixels.getMaxY() / height;
    // Flipping exchanges texture coordinates and leaves the corners alone, so the picture is
    // mirrored within the same area.
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    Quad quad;
    quad.bottomLeft = {corners[0], {left, bottom}, color};
    quad.bottomRight = {corners[1], {right, bottom}, color};
    quad.topLeft = {corners[2], {left, top}, color};
    quad.topRight = {corners[3], {right, top}, color};
    renderer.drawQuad(texture_.get(), quad);
}

}  // namespace engine
