#pragma once

// What the lower layers call of the town services (src/screens/town/: the shop, the Java bridge
// AdrMiddle). Their installer belongs in that folder; until it exists every slot stands in. The
// shop screen itself is reached through the ShopScreen interface (src/widgets/shop_screen.h).
// See links.h for the rule.

#include <string>

#include "src/core/links/stand_in.h"

class ShopEquipmentList;

struct TownLinks {
    // MapShopLayer::deleteLists, as the application object ends.
    void (*deleteShopLists)() = StandIn<"TownLinks.deleteShopLists">{};
    // MapShopLayer::getWidget: the shop's list 1 (plain pieces) or any other number (suits), null
    // while no shop list exists. Default null: there is no shop list.
    ShopEquipmentList* (*shopList)(int number) = StandIn<"TownLinks.shopList">{};

    // The Java bridge's native side (AdrMiddle). Defaults: the answer is dropped, nothing is
    // opened or sent.
    void (*buyFailed)() = StandIn<"TownLinks.buyFailed">{};
    void (*buySucceed)(int productTag, int diamonds) = StandIn<"TownLinks.buySucceed">{};
    void (*setDeviceInfo)(const char* deviceId, const char* mac) = StandIn<"TownLinks.setDeviceInfo">{};
    void (*openUrl)(const std::string& address) = StandIn<"TownLinks.openUrl">{};
    void (*sendMail)(const std::string& text) = StandIn<"TownLinks.sendMail">{};
    // AdrMiddle::getDeviceId and getMacAddress: what the Java side handed in at load; "" before.
    std::string (*deviceId)() = StandIn<"TownLinks.deviceId">{};
    std::string (*macAddress)() = StandIn<"TownLinks.macAddress">{};
};

TownLinks& townLinks();
