/*
 * Connects the shared TownLinks slots to AdrMiddle and MapShopLayer, so that callers need to know
 * just the slots. installTownLinks must run before a slot is used.
 */
#include "src/screens/town/install_links.h"

#include <string>

#include "src/core/links/town_links.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/map_shop_layer.h"

void installTownLinks() {
    TownLinks& links = townLinks();
    links.buyFailed = &AdrMiddle::buyFailed;
    links.buySucceed = &AdrMiddle::buySucceed;
    links.setDeviceInfo = &AdrMiddle::setDeviceInfo;
    // The lambda adapts the string to a C pointer, which stays valid just for the call.
    links.openUrl = [](const std::string& address) { AdrMiddle::openUrl(address.c_str()); };
    links.sendMail = [](const std::string& text) { AdrMiddle::sendMail(text.c_str()); };
    links.deviceId = [] { return std::string(AdrMiddle::getDeviceId()); };
    links.macAddress = [] { return std::string(AdrMiddle::getMacAddress()); };
    links.shopList = &MapShopLayer::shopEquipmentList;
    links.deleteShopLists = &MapShopLayer::deleteLists;
}
