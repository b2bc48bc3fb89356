/*
 * Computes the pixel-per-point factors from the two stored sizes on each call, falling back to 1
 * per axis so that conversions never divide by zero.
 */
#include "engine/director/gl_view.h"

namespace engine {

void GLView::setDesignResolutionSize(Size points, ResolutionPolicy policy) {
    designSize_ = points;
    policy_ = policy;
}

float GLView::getScaleX() const {
    return frameSize_.width > 0 && designSize_.width > 0 ? frameSize_.width / designSize_.width : 1.0f;
}

float GLView::getScaleY() const {
    return frameSize_.height > 0 && designSize_.height > 0 ? frameSize_.height / designSize_.height : 1.0f;
}

}  // namespace engine
