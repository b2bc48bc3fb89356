/*
 * Routes hero-upload requests to NetCache, looked up at each call.
 */
#include "src/net/install_links.h"

#include "src/core/links/net_links.h"
#include "src/net/net_cache.h"

void installNetLinks() {
    netLinks().heroNeedsUpload = [] { RQNet::NetCache::getInstance()->updateHero(); };
}
