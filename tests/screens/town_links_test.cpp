// The town's installer fills the link slots it provides, with the bridge's own entry points.
#include <gtest/gtest.h>

#include "src/core/late_links.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/town_links.h"

TEST(TownLinks, TheInstallerFillsTheBridgeAndShopListSlots) {
    const LateLinks saved = lateLinks();
    lateLinks() = LateLinks();
    installTownLinks();
    const LateLinks& links = lateLinks();
    EXPECT_EQ(links.buyFailed, &AdrMiddle::buyFailed);
    EXPECT_EQ(links.buySucceed, &AdrMiddle::buySucceed);
    EXPECT_EQ(links.setDeviceInfo, &AdrMiddle::setDeviceInfo);
    ASSERT_NE(links.deleteShopLists, nullptr);
    links.deleteShopLists();
    lateLinks() = saved;
}
