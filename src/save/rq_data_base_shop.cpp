// The town shop's two equipment lists as save texts: the pieces on offer with their rolled
// attributes and sold marks, so the offer survives until the shop's next refresh.
#include <algorithm>

#include "src/core/game_tools_text.h"
#include "src/core/links/town_links.h"
#include "src/model/equipment.h"
#include "src/save/equipment_text.h"
#include "src/save/game_data_internal.h"
#include "src/save/rq_data_base.h"
#include "src/save/shop_equipment_list.h"

namespace {

// Every number other than 1 selects the suit key, so a caller has to check the range itself where
// that matters, as readShopEquList does.
const char* listKey(int list) { return list == 1 ? "shopEquList" : "shopSuitList"; }

ShopEquipmentList* shopList(int list) {
    return townLinks().shopList(list);
}

}  // namespace

namespace equipment_text {

// The field order type, value, max is the one parseAttribute reads back by position.
std::string attribute(const AttributeValue& value) {
    return std::to_string(value.type) + "," + std::to_string(value.value) + "," + std::to_string(value.max);
}

// Writes at most `quality` attributes, each closed by ";". Quality 3 with two rolled attributes
// writes two, and a negative quality writes "{}".
std::string randomAttributes(const RQEquipment& piece) {
    std::string text = "{";
    const int count = std::min(std::max(piece.quality, 0), static_cast<int>(piece.randomAttributes.size()));
    for (int i = 0; i < count; ++i) text += attribute(piece.randomAttributes[i]) + ";";
    return text + "}";
}

// Fields missing at the end keep the values a new AttributeValue starts with, so a short text is
// not an error.
AttributeValue parseAttribute(const std::string& text) {
    const std::vector<std::string> fields = GameTools::splitString(text, ",");
    AttributeValue value;
    if (fields.size() > 0) value.type = GameTools::leadingInt(fields[0]);
    if (fields.size() > 1) value.value = GameTools::leadingInt(fields[1]);
    if (fields.size() > 2) value.max = GameTools::leadingInt(fields[2]);
    return value;
}

}  // namespace equipment_text

// One piece becomes "sold,id,quality,upgrade,{attributes}|". An unsold piece 1001 of quality 1 and
// upgrade 0 with attribute 2,5,9 gives "0,1001,1,0,{2,5,9;}|". A null piece gives no text at all,
// not even the separator.
std::string RQDataBase::createSaveShopEquFormat(RQEquipment* piece, int /*list*/) {
    if (!piece) return "";
    std::string text = std::string(piece->sold ? "1" : "0") + "," + std::to_string(piece->id) + "," +
                       std::to_string(piece->quality) + "," + std::to_string(piece->upgradeLevel) + "," +
                       equipment_text::randomAttributes(*piece);
    // Only equipment type 5 gets this sixth field. readShopEquList knows it by the field count, so
    // a further optional field would need another way to tell them apart.
    if (piece->equipmentType == 5) text += ",{" + equipment_text::attribute(piece->baseAttribute1) + "}";
    return text + "|";
}

void RQDataBase::saveShopEqu(int list) {
    // Without a shop there is no list to write, and an empty one would wipe the saved offer.
    ShopEquipmentList* cells = shopList(list);
    if (!cells) return;
    std::string text = "{";
    for (int i = 0; i < cells->size(); ++i) text += createSaveShopEquFormat(cells->pieceAt(i), list);
    text += "}";
    game_data::store()->setStringForKey(listKey(list), text);
}

// Returns 0 for an unknown list or when nothing is saved, otherwise 1. The 1 also comes back for a
// saved "{}" or when every piece was left out.
int RQDataBase::readShopEquList(int list) {
    if (list != 1 && list != 2) return 0;
    const std::string saved = game_data::store()->getStringForKey(listKey(list));
    if (saved.empty()) return 0;
    ShopEquipmentList* cells = shopList(list);
    // The pieces contain braces, commas and semicolons of their own. The parsing relies on both
    // helpers respecting nested braces: "0,1001,1,0,{2,5,9;}" has to split into five fields, not
    // seven.
    for (const std::string& pieceText : GameTools::splitArgString(GameTools::getSubStr(saved, "{", "}"), "|")) {
        if (pieceText.empty()) continue;
        const std::vector<std::string> fields = GameTools::splitArgString(pieceText, ",");
        // The shop writes only complete texts; a shorter one (a damaged save) is left out.
        if (fields.size() < 5) continue;
        const bool sold = GameTools::leadingInt(fields[0]) == 1;
        const int id = GameTools::leadingInt(fields[1]);
        const int quality = GameTools::leadingInt(fields[2]);
        const engine::Dictionary* row = equipmentTable ? equipmentTable->dictionaryForKey(std::to_string(id)) : nullptr;
        // A piece is rebuilt from its table row, so an id that is not in the table, or a table
        // that is not loaded, drops the piece.
        if (!row) continue;
        std::vector<AttributeValue> attributes;
        for (const std::string& entry : GameTools::splitArgString(GameTools::getSubStr(fields[4], "{", "}"), ";")) {
            if (!entry.empty()) attributes.push_back(equipment_text::parseAttribute(entry));
        }
        AttributeValue base;
        if (fields.size() == 6) base = equipment_text::parseAttribute(GameTools::getSubStr(fields[5], "{", "}"));
        auto* piece = new RQEquipment(row, id, quality, 0, attributes, base);
        if (sold) piece->sold = true;
        if (cells) cells->addPiece(piece, list == 1 ? 2 : 3, sold);
        // Gives up the reference held since `new`. The list has to hold its own, and without a
        // list the piece is let go here.
        piece->release();
    }
    return 1;
}
