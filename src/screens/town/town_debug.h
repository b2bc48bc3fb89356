#pragma once

// Debug switches that would hand out currency without a purchase. A release build never lets
// them, whatever the host's command line sets.

#include "src/core/configuration.h"

namespace town {

inline bool debugCreditsAllowed() {
#ifdef NDEBUG
    return false;
#else
    return isOpenAllLevel;
#endif
}

}  // namespace town
