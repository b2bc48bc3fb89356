#pragma once

#include "engine/base/geometry.h"

namespace engine {

// The drawing surface's stand-in: its size in pixels and the design size the game lays itself
// out in. The design is stretched to the surface with separate x and y factors ("exact fit"), so
// a design point lands at (x · scaleX, y · scaleY) surface pixels and nothing is letter-boxed.
class GLView {
public:
    enum class ResolutionPolicy { ExactFit };

    GLView() = default;
    GLView(Size frameSizeInPixels, Size designSize) : frameSize_(frameSizeInPixels), designSize_(designSize) {}

    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size getFrameSize() const { return frameSize_; }
    // Points; the director reports this as its window size.
    void setDesignResolutionSize(Size points, ResolutionPolicy policy = ResolutionPolicy::ExactFit);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Surface pixels per design point (1 while either size is unset).
    float getScaleX() const;
    float getScaleY() const;

    // Surface pixels (origin at the top left, as window systems report them) to view points.
    Point surfaceToView(Point surfacePixels) const { return {surfacePixels.x / getScaleX(), surfacePixels.y / getScaleY()}; }
    Point viewToSurface(Point viewPoints) const { return {viewPoints.x * getScaleX(), viewPoints.y * getScaleY()}; }

private:
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace engine
