/*
 * Keeps a texture rectangle, its trim offset and its untrimmed size in pixels, and converts them
 * to points on each request. The scale factor is read at that moment, so a frame needs no update
 * when it changes.
 */
#include "engine/resources/sprite_frame.h"

#include "engine/resources/content_scale.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    // An untrimmed frame: no offset, and the original size equals the rectangle's.
    return createWithTexture(texture, rectInPixels, false, Point(), rectInPixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                            Point offsetInPixels, Size originalSizeInPixels) {
    return createAutoreleased<SpriteFrame>(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, bool rotated, Point offsetInPixels,
                       Size originalSizeInPixels) {
    if (!texture) {
        return false;
    }
    texture_.reset(texture);
    rectInPixels_ = rectInPixels;
    rotated_ = rotated;
    offsetInPixels_ = offsetInPixels;
    originalSizeInPixels_ = originalSizeInPixels;
    return true;
}

Rect SpriteFrame::getRect() const {
    // With a factor of 2, a 64 x 32 pixel rectangle at (10, 20) becomes 32 x 16 points at (5, 10).
    const float scale = contentScaleFactor();
    return {rectInPixels_.origin * (1 / scale), rectInPixels_.size * (1 / scale)};
}

Point SpriteFrame::getOffset() const { return offsetInPixels_ * (1 / contentScaleFactor()); }

Size SpriteFrame::getOriginalSize() const { return originalSizeInPixels_ * (1 / contentScaleFactor()); }

}  // namespace engine
