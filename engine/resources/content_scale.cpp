/*
 * Asks the shared director on each call; nothing is cached here.
 */
#include "engine/resources/content_scale.h"

#include "engine/director/director.h"

namespace engine {

float contentScaleFactor() { return Director::shared()->getContentScaleFactor(); }

}  // namespace engine
