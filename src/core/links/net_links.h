#pragma once

// What the lower layers call of the network client (src/net/), filled by installNetLinks()
// (src/net/install_links.h). See links.h for the rule.

#include "src/core/links/stand_in.h"

struct NetLinks {
    // Marks that the player's hero must be uploaded to the server again.
    void (*heroNeedsUpload)() = StandIn<"NetLinks.heroNeedsUpload">{};
};

NetLinks& netLinks();
