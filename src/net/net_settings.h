#pragma once

// Settings of the network client that the host may change before start.

#include <cstddef>

namespace RQNet {

struct NetSettings {
    // Seconds; a stalled connection or transfer ends as a network failure (code 1).
    long connectTimeoutSeconds = 10;
    long transferTimeoutSeconds = 30;
    // Debug switch: print request and reply bodies (" de send ", "recv is ") on standard output.
    // The device id and the MAC address are masked even then.
    bool logTraffic = false;
    // The longest reply body kept; a longer one ends as a network failure (code 1), as a cut
    // connection does. A real reply is a few kilobytes.
    std::size_t maxReplyBytes = 4 * 1024 * 1024;
};

NetSettings& netSettings();

}  // namespace RQNet
