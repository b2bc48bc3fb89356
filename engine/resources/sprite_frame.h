#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/resources/texture.h"

namespace engine {

// A rectangle of a texture that a sprite shows. Stored in pixels; the point forms divide by the
// content scale factor. `offset` moves the trimmed picture inside its untrimmed size.
class SpriteFrame : public Ref {
public:
    // Null without a texture. The frame holds a reference to the texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                          Point offsetInPixels, Size originalSizeInPixels);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    Rect getRect() const;  // points
    bool isRotated() const { return rotated_; }
    Point getOffsetInPixels() const { return offsetInPixels_; }
    Point getOffset() const;  // points
    Size getOriginalSizeInPixels() const { return originalSizeInPixels_; }
    Size getOriginalSize() const;  // points

    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rectInPixels, bool rotated, Point offsetInPixels,
              Size originalSizeInPixels);

private:
    RefPtr<Texture2D> texture_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Point offsetInPixels_;
    Size originalSizeInPixels_;
};

}  // namespace engine
