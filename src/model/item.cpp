/*
 * Builds a consumable item from its row of the item table and makes a sprite of its icon on
 * request.
 */
#include "src/model/item.h"

#include "engine/scene/sprite.h"
#include "src/core/game_tools.h"
#include "src/core/links/save_links.h"
#include "src/core/name_families.h"
#include "src/model/table_rows.h"

// Row and icon are both numbered id + 1: item 4 reads row 5 and takes icon name 5.
RQItem::RQItem(int itemId, int itemCount) : kind(0), id(itemId), count(itemCount) {
    engine::Dictionary* row = tableRow(saveLinks().itemTable(), itemId + 1);
    name = GameTools::valueForKey("itemName", row);
    description = GameTools::valueForKey("description", row);
    goldPrice = GameTools::intForKey("gold", row);
    diamondPrice = GameTools::intForKey("diamond", row);
    iconPath = name_families::kItemIcon.name(itemId + 1);
}

engine::Sprite* RQItem::getIconSprite() { return engine::Sprite::create(iconPath); }
