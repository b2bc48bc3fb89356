/*
 * Fills two link slots with the shop's static functions, so callers reach them through TownLinks.
 */
#include "src/screens/town/shop_links.h"

#include "src/core/links/town_links.h"
#include "src/screens/town/map_shop_layer.h"

void installShopLinks() {
    TownLinks& links = townLinks();
    links.shopList = &MapShopLayer::shopEquipmentList;
    links.deleteShopLists = &MapShopLayer::deleteLists;
}
