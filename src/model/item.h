#pragma once

#include <string>

#include "engine/base/ref.h"

namespace engine {
class Sprite;
}

// A consumable item held in a count by a hero, and the base of every piece of equipment.
class RQItem : public engine::Ref {
public:
    // Three empty texts; the deriving equipment sets the rest.
    RQItem() = default;
    // A consumable item read from the item table's row under id + 1.
    RQItem(int id, int count);

    int getNumber() const { return count; }
    // A new autoreleased sprite of the icon; null when the picture cannot be loaded.
    virtual engine::Sprite* getIconSprite();

    int kind = 0;  // 0 consumable, 1 equipment
    int id = 0;
    std::string name;
    int goldPrice = 0;
    int diamondPrice = 0;
    std::string description;  // empty for equipment
    std::string iconPath;
    int count = 0;  // changed by the holding hero; unused by equipment
};
