/*
 * Narrows a plain node to a shop or hero screen, giving null otherwise.
 */
#include "engine/scene/node.h"
#include "src/widgets/hero_screen.h"
#include "src/widgets/shop_screen.h"

ShopScreen* shopScreenOf(engine::Node* node) { return dynamic_cast<ShopScreen*>(node); }

HeroScreen* heroScreenOf(engine::Node* node) { return dynamic_cast<HeroScreen*>(node); }
