#pragma once

// RQNet::JsonFactory: converts the player's hero and its equipment to the server's JSON shapes
// (upload), turns a hero object from the server back into a hero dictionary and a hero
// (download), and builds the arena's record objects. Stateless; GL thread.
//
// Upload scalars are decimal texts in JSON strings. Hero objects from the server are other
// players' uploads relayed to us: a member that is missing or of another type reads as its
// default ("" or "0"), and nothing in the download throws.

#include <string>

#include "src/core/json/elements.h"

namespace engine {
class Dictionary;
}
class RQEquipment;
class RQHero;

namespace RQNet {

class JsonFactory {
public:
    static JsonFactory* getInstance();

    // The hero profile object that "update" and "Register" carry.
    json::Object createJsonObjectForUpdate(RQHero& hero);
    // {"upgradeLevel", "type", "attributes"} and, for equipment type 5, "baseAtt".
    json::Object createJsonObjectFromEquipment(RQEquipment& equipment);
    // Only the profile's "career", "level", "sex", "masterList", "giftList", "skills" and "equs".
    json::Object createJsonObjectFromHero(RQHero& hero);

    // A new hero dictionary in the shape RQHero's dictionary constructor reads; the caller owns
    // one reference.
    engine::Dictionary* createArrayFromJson(const json::Object& hero);
    // A new equipment dictionary; the caller owns one reference.
    engine::Dictionary* createEquipmentFromJson(const json::Object& equipment);
    // A new hero that the caller owns (one reference).
    RQHero* createHeroFromObject(const json::Object& hero);

    // Inserts a string object under the key; an existing key keeps its old value.
    void addObjToCCDict(const std::string& key, const std::string& value, engine::Dictionary* dictionary);
    // Copies the member's JSON string under key (the member's own name when key is null), or "0"
    // when the member is absent or not a string.
    void addIntToArray(const json::Object& object, engine::Dictionary* dictionary, const std::string& member,
                       const char* key);

    // The challenge record of an arena fight: {"e": the opponent's "name", "win", "point", "gold",
    // "time": now, "vip"} with numbers.
    json::Object createEnemy(const json::Object& opponent, int win, int point, int gold, int vip);
    // The same in the shape of a server battle record: {"chType": "I_ch", "e", and the four
    // numbers as decimal texts}, without "time".
    json::Object createRecord(const json::Object& opponent, int win, int point, int gold, int vip);

private:
    JsonFactory() = default;
    // The equipment dictionary, or null when the object lacks a string "attributes" (or, with
    // four members, a string "baseAtt").
    engine::Dictionary* equipmentDictionary(const json::Object& equipment);

    static JsonFactory* s_pSharedJsonFactory;
};

}  // namespace RQNet
