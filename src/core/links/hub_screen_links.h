#pragma once

// What the lower layers call of the main map hub (src/screens/hub/). Its installer belongs in that
// folder; until it exists every slot stands in. See links.h for the rule.

#include "src/core/links/stand_in.h"

struct HubScreenLinks {
    // MainMapLayer::addUnLockSt ({type, id}): queues and saves one unlock. Default: not queued.
    void (*addUnLockSt)(int type, int id) = StandIn<"HubScreenLinks.addUnLockSt">{};
};

HubScreenLinks& hubScreenLinks();
