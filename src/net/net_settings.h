#pragma once

// Settings of the network client that the host may change before start.

namespace RQNet {

struct NetSettings {
    // Seconds; a stalled connection or transfer ends as a network failure (code 1).
    long connectTimeoutSeconds = 10;
    long transferTimeoutSeconds = 30;
    // Debug switch: print request and reply bodies (" de send ", "recv is ") on standard output.
    // The device id and the MAC address are masked even then.
    bool logTraffic = false;
};

NetSettings& netSettings();

}  // namespace RQNet
