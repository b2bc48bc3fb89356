/*
 * Forwards unlocks to a static member, so callers need no hub instance.
 */
#include "src/screens/hub/install_links.h"

#include "src/core/links/hub_screen_links.h"
#include "src/screens/hub/main_map_layer.h"

void installHubScreenLinks() {
    hubScreenLinks().addUnLockSt = [](int type, int id) { MainMapLayer::addUnLockSt({type, id}); };
}
