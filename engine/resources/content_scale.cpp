#include "engine/resources/content_scale.h"

namespace engine {

float contentScaleFactor() { return 1.0f; }

}  // namespace engine
