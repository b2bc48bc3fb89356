#include "src/screens/town/town_links.h"

#include "src/core/late_links.h"
#include "src/screens/town/adr_middle.h"

namespace {

// Each shop screen builds and frees its own lists, so the purge has nothing left to free.
void deleteShopLists() {}

}  // namespace

void installTownLinks() {
    LateLinks& links = lateLinks();
    links.buyFailed = &AdrMiddle::buyFailed;
    links.buySucceed = &AdrMiddle::buySucceed;
    links.setDeviceInfo = &AdrMiddle::setDeviceInfo;
    links.deleteShopLists = &deleteShopLists;
}
