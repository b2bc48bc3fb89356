/*
 * Supplies the table keys by attribute kind; their order must match AttributeType, so index 9
 * (ATT_DEFEND) gives "defend".
 */
#include "src/model/attribute_value.h"

const std::array<std::string, kAttributeTypeCount>& attributeTypeKeys() {
    static const std::array<std::string, kAttributeTypeCount> keys = {
        "hppoint", "hppercent", "sppoint",  "sppercent", "maxattack",
        "minattack", "attackpercent", "speedpoint", "speedpercent", "defend",
        "breakdef", "critical", "toughness", "dodge", "hit",
    };
    return keys;
}
