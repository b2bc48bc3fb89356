/*
 * Creates autoreleased touches and converts their stored view points through the shared director
 * on each call, so no GL position is cached.
 */
#include "engine/director/touch.h"

#include "engine/director/director.h"

namespace engine {

Touch* Touch::create(int id, Point locationInView) {
    auto* touch = new Touch(id, locationInView);
    touch->autorelease();
    return touch;
}

Point Touch::getLocation() const { return Director::shared()->convertToGL(location_); }

Point Touch::getPreviousLocation() const { return Director::shared()->convertToGL(previous_); }

}  // namespace engine
