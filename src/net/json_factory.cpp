/*
 * Converts heroes, equipment and battle results to the server's JSON, and other players' JSON back
 * to engine dictionaries and heroes. The hero and equipment writers send numbers as decimal text
 * and pack lists into strings: an attribute is "type,value,max", and attributes are joined by ";".
 * The readers take the same strings apart and store some members under other keys, such as "id"
 * for "type", so both directions must change together. A dictionary returned by a reader carries a
 * reference that the caller must release.
 */
#include "src/net/json_factory.h"

#include <algorithm>

#include "engine/base/dictionary.h"
#include "engine/base/string_object.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/core/utility_json.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/net/commands.h"
#include "src/core/links/town_links.h"
#include "src/save/rq_data_base.h"

namespace RQNet {

JsonFactory* JsonFactory::s_pSharedJsonFactory = nullptr;

JsonFactory* JsonFactory::getInstance() {
    if (!s_pSharedJsonFactory) s_pSharedJsonFactory = new JsonFactory();
    return s_pSharedJsonFactory;
}

namespace {

json::String decimal(int value) { return json::String(GameTools::intToString(value)); }

// Type 3, value 12 and max 20 give "3,12,20".
std::string triple(const AttributeValue& attribute) {
    return GameTools::intToString(attribute.type) + "," + GameTools::intToString(attribute.value) + "," +
           GameTools::intToString(attribute.max);
}

// "3,7," : every id followed by a comma.
std::string idListText(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += GameTools::intToString(id) + ",";
    return text;
}

// Joins without a trailing comma, unlike idListText. The order matters: "5,2" is read back as
// skill0 = 5 and skill1 = 2.
std::string skillsText(RQHero& hero) {
    std::string text;
    for (int slot : hero.getSkillTypeList()) {
        if (!text.empty()) text += ",";
        text += GameTools::intToString(slot);
    }
    return text;
}

// The "career" ... "equs" members shared by the profile and the short hero object.
void addHeroMembers(json::Object& object, RQHero& hero, JsonFactory& factory) {
    object["masterList"] = json::String(idListText(hero.getMasterList()));
    object["giftList"] = json::String(idListText(hero.getGiftList()));
    object["skills"] = json::String(skillsText(hero));
    json::Array pieces;
    // Null entries are skipped, so the array keeps the order of the pieces but not their positions
    // in the list; with no pieces at all, "equs" is left out.
    for (RQEquipment* piece : hero.getEquipmentList()) {
        if (piece) pieces.append(factory.createJsonObjectFromEquipment(*piece));
    }
    if (!pieces.empty()) object["equs"] = pieces;
}

// The pointer leads into object and is valid only while that object lives unchanged. Null means
// the member is absent.
const json::UnknownElement* member(const json::Object& object, std::string_view name) {
    auto found = object.find(name);
    return found == object.end() ? nullptr : &found->element;
}

// The member's text, or "" when it is absent or not a string.
std::string textOf(const json::Object& object, std::string_view name) {
    const json::UnknownElement* element = member(object, name);
    return element && element->is<json::String>() ? element->as<json::String>().value() : std::string();
}

bool isText(const json::Object& object, std::string_view name) {
    const json::UnknownElement* element = member(object, name);
    return element && element->is<json::String>();
}

// An absent member reads as 0; a present one goes through Utility, whatever its JSON type.
int intOf(const json::Object& object, std::string_view name) {
    const json::UnknownElement* element = member(object, name);
    return element ? Utility::getIntFromJsonString(*element) : 0;
}

engine::Dictionary* newDictionary() {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    // This reference belongs to the caller, who must release it.
    dictionary->retain();
    return dictionary;
}

}  // namespace

// Career, level, sex and gear come from the hero, the counters and account numbers from the shared
// database as they stand at the call. RegisterCommand and UpdateCommand add the player's name or
// id to the result.
json::Object JsonFactory::createJsonObjectForUpdate(RQHero& hero) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    json::Object profile;
    profile["career"] = decimal(hero.getProfession());
    profile["level"] = decimal(hero.getLevel());
    profile["sex"] = decimal(hero.getSex());
    profile["mac"] = json::String(townLinks().macAddress());
    profile["device"] = json::String(townLinks().deviceId());
    profile["diamond"] = decimal(data->getDiaNum());
    profile["diamondbuy"] = decimal(data->getDiamondBuy());
    profile["moneybuy"] = decimal(data->getGoldNum());
    profile["reset"] = decimal(data->getResetTimes());
    profile["reforge"] = decimal(data->getReforgeTimes());
    profile["merbuy"] = decimal(data->getMerBuy());
    profile["equbuy"] = decimal(data->getEquBuy());
    profile["blessbuy"] = decimal(data->getBlessBuy());
    profile["floor"] = decimal(data->getTowerHighestFloor());
    profile["ver"] = decimal(kClientVersion);
    profile["server"] = decimal(data->getServerId());
    profile["account"] = decimal(data->getAccountId());
    profile["Dollar"] = decimal(data->getDollar());
    addHeroMembers(profile, hero, *this);
    return profile;
}

json::Object JsonFactory::createJsonObjectFromEquipment(RQEquipment& equipment) {
    json::Object object;
    object["upgradeLevel"] = decimal(equipment.upgradeLevel);
    object["type"] = decimal(equipment.id);
    std::string attributes;
    // A damaged piece may hold fewer attributes than its quality; only real ones are written.
    const std::size_t count = std::min<std::size_t>(equipment.quality < 0 ? 0 : equipment.quality,
                                                    equipment.randomAttributes.size());
    // Quality 3 with five attributes writes three, quality 3 with two writes two, and a negative
    // quality writes an empty text.
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) attributes += ";";
        attributes += triple(equipment.randomAttributes[i]);
    }
    object["attributes"] = json::String(attributes);
    // Only type 5 carries a fourth member. equipmentDictionary recognises a base attribute by the
    // count of four, so another member added to this object would upset that test.
    if (equipment.equipmentType == 5) object["baseAtt"] = json::String(triple(equipment.baseAttribute1));
    return object;
}

json::Object JsonFactory::createJsonObjectFromHero(RQHero& hero) {
    json::Object object;
    object["career"] = decimal(hero.getProfession());
    object["level"] = decimal(hero.getLevel());
    object["sex"] = decimal(hero.getSex());
    addHeroMembers(object, hero, *this);
    return object;
}

void JsonFactory::addObjToCCDict(const std::string& key, const std::string& value, engine::Dictionary* dictionary) {
    // The first value under a key wins; a later call with the same key changes nothing.
    dictionary->addObjectIfAbsent(key, engine::String::create(value));
}

void JsonFactory::addIntToArray(const json::Object& object, engine::Dictionary* dictionary, const std::string& name,
                                const char* key) {
    // Only text is taken over: an absent member or a JSON number becomes "0". A null key keeps the
    // member's own name.
    addObjToCCDict(key ? std::string(key) : name, isText(object, name) ? textOf(object, name) : "0", dictionary);
}

engine::Dictionary* JsonFactory::createArrayFromJson(const json::Object& hero) {
    engine::Dictionary* dictionary = newDictionary();
    const int career = intOf(hero, "career");
    const int sex = intOf(hero, "sex");
    // Wide arithmetic: other players' values are not bounded.
    const long long picture = 2LL * career + sex + 1;
    // With sex 0 or 1 each career gets two picture numbers of its own: career 0 has 1 and 2, and
    // career 2 with sex 1 gives 2 * 2 + 1 + 1 = 6.
    addObjToCCDict("imagePath", name_families::kHeroPictureFile.name(picture), dictionary);
    addIntToArray(hero, dictionary, "sex", nullptr);
    addIntToArray(hero, dictionary, "level", nullptr);
    addObjToCCDict("masterList", textOf(hero, "masterList"), dictionary);
    addObjToCCDict("giftList", textOf(hero, "giftList"), dictionary);
    addObjToCCDict("roleName", textOf(hero, "name"), dictionary);
    addIntToArray(hero, dictionary, "career", "profession");

    const std::vector<std::string> skills = GameTools::splitString(textOf(hero, "skills"), ",");
    for (std::size_t i = 0; i < skills.size(); ++i) addObjToCCDict("skill" + std::to_string(i), skills[i], dictionary);

    // The pieces up to the first unusable element are kept, as the server's data allows.
    const json::UnknownElement* pieces = member(hero, "equs");
    if (pieces && pieces->is<json::Array>()) {
        int index = 0;
        for (const json::UnknownElement& element : pieces->as<json::Array>()) {
            if (!element.is<json::Object>()) break;
            engine::Dictionary* piece = equipmentDictionary(element.as<json::Object>());
            if (!piece) break;
            // index counts accepted pieces, so the keys run from equipment0 without gaps. The
            // release then drops the local reference, as the dictionary now holds the piece.
            dictionary->setObject("equipment" + std::to_string(index++), piece);
            piece->release();
        }
    }
    return dictionary;
}

// Null tells the caller that the piece is unusable. Both checks come before the dictionary is
// created, so an early return has nothing to release.
engine::Dictionary* JsonFactory::equipmentDictionary(const json::Object& equipment) {
    if (!isText(equipment, "attributes")) return nullptr;
    const bool withBase = equipment.size() == 4;
    if (withBase && !isText(equipment, "baseAtt")) return nullptr;

    engine::Dictionary* dictionary = newDictionary();
    addIntToArray(equipment, dictionary, "type", "id");
    addIntToArray(equipment, dictionary, "upgradeLevel", nullptr);
    const std::string attributes = textOf(equipment, "attributes");
    // Quality is not sent; it is taken from the number of attributes: "3,12,20;5,4,9" has two
    // parts and gives quality 2.
    addObjToCCDict("quality", GameTools::intToString(static_cast<int>(GameTools::splitString(attributes, ";").size())),
                   dictionary);
    addObjToCCDict("attribute", attributes, dictionary);
    if (withBase) {
        const std::string base = textOf(equipment, "baseAtt");
        if (!base.empty()) addObjToCCDict("baseAtt", base, dictionary);
    }
    return dictionary;
}

// Returns a dictionary for any input, unlike the list reader in createArrayFromJson, which stops
// at an unusable piece.
engine::Dictionary* JsonFactory::createEquipmentFromJson(const json::Object& equipment) {
    if (engine::Dictionary* dictionary = equipmentDictionary(equipment)) return dictionary;
    // Without usable attributes the piece is read as one of quality 0.
    engine::Dictionary* dictionary = newDictionary();
    addIntToArray(equipment, dictionary, "type", "id");
    addIntToArray(equipment, dictionary, "upgradeLevel", nullptr);
    addObjToCCDict("quality", "0", dictionary);
    addObjToCCDict("attribute", "", dictionary);
    return dictionary;
}

namespace {

// Another player's numbers go into the hero's tables and arithmetic; a value outside its range
// (a damaged or forged upload) is read as the default that an absent member gets.
void keepInRange(engine::Dictionary* dictionary, const char* key, int low, int high) {
    const int value = GameTools::intForKey(key, dictionary);
    // setObject replaces the value, where addObjToCCDict would leave the present one. With the
    // range 0 to 10, a profession of 11 becomes "0" and 10 stays.
    if (value < low || value > high) dictionary->setObject(key, engine::String::create("0"));
}

}  // namespace

RQHero* JsonFactory::createHeroFromObject(const json::Object& object) {
    engine::Dictionary* dictionary = createArrayFromJson(object);
    // The ranges must be applied before the hero is built from the dictionary. The hero comes from
    // a plain new, so the caller owns it.
    keepInRange(dictionary, "profession", 0, 10);
    keepInRange(dictionary, "sex", 0, 1);
    keepInRange(dictionary, "level", 0, kMaxHeroLevel);
    auto* hero = new RQHero(dictionary);
    dictionary->release();
    return hero;
}

// Stores the results as JSON numbers, together with the current time. The opponent's name is
// copied whatever its type; without one, "e" is still present and holds a default element.
json::Object JsonFactory::createEnemy(const json::Object& opponent, int win, int point, int gold, int vip) {
    json::Object record;
    const json::UnknownElement* name = member(opponent, "name");
    record["e"] = name ? *name : json::UnknownElement();
    record["win"] = win;
    record["point"] = point;
    record["gold"] = gold;
    record["time"] = static_cast<double>(GameTools::secondsNow());
    record["vip"] = vip;
    return record;
}

// Differs from createEnemy in writing its numbers as text, adding a fixed "chType" and leaving out
// the time.
json::Object JsonFactory::createRecord(const json::Object& opponent, int win, int point, int gold, int vip) {
    json::Object record;
    record["chType"] = json::String("I_ch");
    const json::UnknownElement* name = member(opponent, "name");
    record["e"] = name ? *name : json::UnknownElement();
    record["win"] = decimal(win);
    record["point"] = decimal(point);
    record["gold"] = decimal(gold);
    record["vip"] = decimal(vip);
    return record;
}

}  // namespace RQNet
