#pragma once

// What the network client calls of the subsystems above it (the Java bridge of the town
// services). Each slot starts at a default that gives the documented fallback and, in debug
// builds, logs once that it stood in; whoever links the whole game replaces them.

#include <string>

namespace RQNet {

struct NetLinks {
    // AdrMiddle::getDeviceId: the device id the Java side handed in; "" before that.
    std::string (*deviceId)();
    // AdrMiddle::getMacAddress: the MAC address the Java side handed in; "" before that.
    std::string (*macAddress)();
};

NetLinks& netLinks();
// Puts every slot back to its default.
void clearNetLinks();

}  // namespace RQNet
