#pragma once

// The shop's part of TownLinks: shopList (the game data's view of the shop's two equipment lists)
// and deleteShopLists. The town's other slots are filled by the town's other installer.
void installShopLinks();
