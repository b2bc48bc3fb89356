/*
 * Holds the one table of function pointers for the device id and MAC address; netLinks() returns
 * it by reference, so a replaced slot serves every later call made through it.
 */
#include "src/net/net_links.h"

#include "engine/base/log.h"

namespace RQNet {

namespace {

void noteStandIn([[maybe_unused]] bool& logged, [[maybe_unused]] const char* slot) {
#ifndef NDEBUG
    if (!logged) {
        logged = true;
        engine::log("tobrenk net link %s not installed; using its default", slot);
    }
#endif
}

std::string defaultDeviceId() {
    // One flag per slot, so each missing link gets its own log line.
    static bool logged = false;
    noteStandIn(logged, "deviceId");
    return {};
}

std::string defaultMacAddress() {
    static bool logged = false;
    noteStandIn(logged, "macAddress");
    return {};
}

NetLinks defaults() { return NetLinks{&defaultDeviceId, &defaultMacAddress}; }

}  // namespace

NetLinks& netLinks() {
    static NetLinks links = defaults();
    return links;
}

void clearNetLinks() { netLinks() = defaults(); }

}  // namespace RQNet
