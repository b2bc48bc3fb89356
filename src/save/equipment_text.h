#pragma once

#include <string>

#include "src/model/attribute_value.h"

class RQEquipment;

// The text forms of a piece shared by the hero's save and the shop lists.
namespace equipment_text {

// "{" + per random attribute 0..quality-1: "type,value,max;" + "}"; only the attributes that exist.
std::string randomAttributes(const RQEquipment& piece);
// "type,value,max".
std::string attribute(const AttributeValue& value);
// "type,value,max" read back; missing fields are 0, a missing type -1.
AttributeValue parseAttribute(const std::string& text);

}  // namespace equipment_text
