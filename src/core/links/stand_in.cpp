#include "src/core/links/stand_in.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/base/log.h"

void linkStandIn([[maybe_unused]] const char* slotName) {
#ifndef NDEBUG
    // Slots may be called from the network worker too.
    static std::mutex guard;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(guard);
    if (reported.insert(slotName).second) engine::log("link stand-in: %s has no provider", slotName);
#endif
}
