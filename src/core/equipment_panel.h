#pragma once

// Utility: the information panel of one piece of equipment (bag, slots, shop, forge): icon, name,
// requirements, base attribute, upgrade state, random attributes and, for suit pieces, the suit
// bonuses and the six pieces, as rows of a rich-text panel 320 pixels wide. Texts come from
// "word/equipmentWord.plist", read on every call; a missing word shows as empty text.

#include <string>

namespace engine {
class Sprite;
}

class RQEquipment;
struct EquipmentPanelData;
struct PanelAttribute;

namespace Utility {

// The panel (autoreleased), or null while no rich-text panel can be made.
engine::Sprite* creatEquipInforPanel(RQEquipment* equipment);
engine::Sprite* creatEquipInforPanel(const EquipmentPanelData& equipment);

// The value as the panel writes it: tenths of a percent for the percent kinds 1, 3, 6 and 8
// ("25" is 2.5%), the integer otherwise.
std::string equipmentValueText(int kind, int value);

}  // namespace Utility
