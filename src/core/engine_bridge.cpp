#include "src/core/engine_bridge.h"

// PENDING(director): read the director's content scale factor once the director exists. The
// design maps one point to one pixel, so 1 is the value the director will report too.
float contentScaleFactor() { return 1.0f; }
