// The hero and equipment JSON shapes both ways, and the arena record objects.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "net_test_support.h"
#include "src/core/game_tools_values.h"
#include "src/model/equipment.h"
#include "src/net/json_factory.h"

namespace net_test {
namespace {

// Checks the JSON factory in both directions: heroes and equipment written as JSON, and server
// objects read into dictionaries and heroes. Most results are compared as written text, so member
// order and the difference between numbers and quoted texts count. The fixture's download and
// dictionaryOf take ownership of what the factory creates, and wearableId finds equipment rows in
// the shared database so that no test depends on a fixed id. Tests whose output contains the MAC
// address, device id or time install fixed sources first.
std::string macForTest() { return "00:11:22:33:44:55"; }
std::string deviceForTest() { return "dev-42"; }
// The same value appears as "time" in the expected arena objects, so the two must be changed
// together.
std::time_t fixedSeconds() { return 1700000123; }
GameTools::ClockReading fixedClock() { return {fixedSeconds(), 0}; }

class JsonFactoryTest : public NetTest {
protected:
    RQNet::JsonFactory& factory() { return *RQNet::JsonFactory::getInstance(); }

    // A hero downloaded from the object, owned by the test.
    engine::RefPtr<RQHero> download(const std::string& text) {
        RQHero* hero = factory().createHeroFromObject(parseObject(text));
        // The factory hands over one reference and RefPtr takes its own, so the release below
        // leaves RefPtr as the sole owner. Releasing first could destroy the hero before it is
        // kept.
        engine::RefPtr<RQHero> kept(hero);
        hero->release();
        return kept;
    }
    engine::RefPtr<engine::Dictionary> dictionaryOf(const std::string& text) {
        // Despite the method's name the result is a dictionary. List elements get numbered keys
        // such as skill0 and equipment0. Ownership is passed on as in download.
        engine::Dictionary* dictionary = factory().createArrayFromJson(parseObject(text));
        engine::RefPtr<engine::Dictionary> kept(dictionary);
        dictionary->release();
        return kept;
    }
    // The id of an equipment row of that type that a level-70 hero of profession 0 can wear.
    int wearableId(int type) {
        engine::Dictionary* table = RQDataBase::sharedDataBase()->equipmentTable;
        if (!table) return -1;
        for (const auto& [key, row] : *table) {
            auto* fields = dynamic_cast<engine::Dictionary*>(row.get());
            if (!fields) continue;
            const int profession = GameTools::intForKey("profession", fields);
            // The limits match the hero built in the round-trip test: a row of level 70 is
            // accepted and one of level 71 is not. Rows with profession -1 count as wearable
            // alongside those with 0.
            if (GameTools::intForKey("equipmenttype", fields) == type && GameTools::intForKey("level", fields) <= 70 &&
                (profession == 0 || profession == -1)) {
                // The table key is the id as text. The first match in the table's own order wins,
                // so callers may rely on the type and limits of the row but not on a particular
                // id.
                return std::atoi(key.c_str());
            }
        }
        // Means that no row fits; callers check for it, or for the failed lookup it leads to,
        // before using the piece.
        return -1;
    }
};

TEST_F(JsonFactoryTest, TheProfileCarriesTheHeroAndTheAccountAsDecimalTexts) {
    townLinks().macAddress = &macForTest;
    townLinks().deviceId = &deviceForTest;
    RQUserDefault* store = RQUserDefault::sharedUserDefault();
    const char* keys[] = {"intDiaNum", "intDiamondBuy", "intGoldNum", "intResetTimes", "intReforgeTimes", "intMerBuy",
                          "intEquBuy", "intBlessBuy", "tower_hightest_floor", "curServerId", "curAccountId", "spend_dollar"};
    // Each key gets its own value, from 11 for intDiaNum to 22 for spend_dollar, so two swapped
    // members would show. For example, intGoldNum is third and must come out as "moneybuy" : "13".
    int value = 11;
    for (const char* key : keys) store->setIntegerForKey(key, value++);

    // The third skill is given as 0 and uploads as -1, like an empty place. The name is read but
    // appears in neither upload.
    engine::RefPtr<RQHero> hero = download(R"({"career" : "2", "sex" : "1", "level" : "12", "name" : "Tester",
        "masterList" : "3,7,", "giftList" : "", "skills" : "5,6,0,-1,-1,-1"})");
    EXPECT_EQ(json::Writer::toString(factory().createJsonObjectForUpdate(*hero)),
              R"({"career" : "2","level" : "12","sex" : "1","mac" : "00:11:22:33:44:55","device" : "dev-42",)"
              R"("diamond" : "11","diamondbuy" : "12","moneybuy" : "13","reset" : "14","reforge" : "15","merbuy" : "16",)"
              R"("equbuy" : "17","blessbuy" : "18","floor" : "19","ver" : "1019","server" : "20","account" : "21",)"
              R"("Dollar" : "22","masterList" : "3,7,","giftList" : "","skills" : "5,6,-1,-1,-1,-1"})");
    // The plain hero form has the same hero members but leaves out the device, account and
    // purchase values that the update form puts between "sex" and "masterList".
    EXPECT_EQ(json::Writer::toString(factory().createJsonObjectFromHero(*hero)),
              R"({"career" : "2","level" : "12","sex" : "1","masterList" : "3,7,","giftList" : "",)"
              R"("skills" : "5,6,-1,-1,-1,-1"})");
}

TEST_F(JsonFactoryTest, EquipmentUploadsItsAttributesAndOnlyTypeFiveItsBase) {
    engine::Dictionary* row = RQDataBase::sharedDataBase()->equipmentTable->dictionaryForKey(std::to_string(wearableId(1)));
    ASSERT_NE(row, nullptr);
    // The fields compared below are overwritten after construction, so the expected text depends
    // on the table only for the id, which is uploaded as "type".
    engine::RefPtr<RQEquipment> piece(new RQEquipment(row, wearableId(1), 0, 3));
    piece->release();
    // Numbers within an attribute are joined by commas and attributes by semicolons, giving
    // "4,30,40;13,5,9".
    piece->randomAttributes = {{4, 30, 40}, {13, 5, 9}};
    piece->quality = 2;
    piece->upgradeLevel = 3;
    piece->baseAttribute1 = {7, 1, 2};
    // The base attribute is already set at this point, so its absence from the first upload comes
    // from the type and not from a missing value.
    piece->equipmentType = 1;
    EXPECT_EQ(json::Writer::toString(factory().createJsonObjectFromEquipment(*piece)),
              R"({"upgradeLevel" : "3","type" : ")" + std::to_string(wearableId(1)) + R"(","attributes" : "4,30,40;13,5,9"})");
    piece->equipmentType = 5;
    // With quality 0 the attributes upload as an empty text, although randomAttributes still holds
    // its two entries.
    piece->quality = 0;
    EXPECT_EQ(json::Writer::toString(factory().createJsonObjectFromEquipment(*piece)),
              R"({"upgradeLevel" : "3","type" : ")" + std::to_string(wearableId(1)) +
                  R"(","attributes" : "","baseAtt" : "7,1,2"})");
}

TEST_F(JsonFactoryTest, AnUploadedHeroDownloadsAsTheSameHero) {
    const int ring = wearableId(5);
    const int armour = wearableId(1);
    // Stops here if the table has no suitable row, since the hero below could not wear a piece
    // with id -1.
    ASSERT_GE(ring, 0);
    ASSERT_GE(armour, 0);
    // The armour comes first and the ring second, but a piece's slot follows its equipment type:
    // array places 0 and 1 end up in slots 1 and 5. Only the ring carries a base attribute.
    const std::string equs = R"([{"upgradeLevel" : "2", "type" : ")" + std::to_string(armour) +
                             R"(", "attributes" : "4,3,40"}, {"upgradeLevel" : "0", "type" : ")" + std::to_string(ring) +
                             R"(", "attributes" : "", "baseAtt" : "7,1,20"}])";
    engine::RefPtr<RQHero> hero = download(R"({"career" : "0", "sex" : "0", "level" : "70", "name" : "Tester",
        "masterList" : "3,", "giftList" : "8,9,", "skills" : "1,2,3,-1,-1,-1", "equs" : )" + equs + "}");
    std::vector<RQEquipment*> worn = hero->getEquipmentList();
    // The list has six places although two pieces are worn, so an index names a slot and the empty
    // ones must be expected when reading it.
    ASSERT_EQ(worn.size(), 6u);
    ASSERT_NE(worn[1], nullptr);
    ASSERT_NE(worn[5], nullptr);
    EXPECT_EQ(worn[1]->upgradeLevel, 2);
    EXPECT_EQ(worn[5]->baseAttribute1, (AttributeValue{7, 1, 20}));

    json::Object profile = factory().createJsonObjectForUpdate(*hero);
    // The pieces in slots 1 and 5 fill array places 0 and 1.
    ASSERT_EQ(profile["equs"].as<json::Array>().size(), 2u);
    // The update form carries no name, so it is added by hand; without it the second hero would
    // have an empty role name.
    profile["name"] = json::String("Tester");
    // Going through text puts the writer and the parser into the round trip as well as the
    // factory.
    engine::RefPtr<RQHero> again = download(json::Writer::toString(profile));
    EXPECT_EQ(json::Writer::toString(factory().createJsonObjectFromHero(*again)),
              json::Writer::toString(factory().createJsonObjectFromHero(*hero)));
    EXPECT_EQ(again->getRoleName(), "Tester");
}

TEST_F(JsonFactoryTest, ServerHeroObjectsTakeDefaultsForMissingOrMistypedMembers) {
    struct Case {
        const char* what;
        const char* object;
        std::vector<std::pair<std::string, std::string>> keys;  // expected texts ("<none>" for absent)
    };
    // Numeric members count only as texts: a level of 12 without quotes reads "0", and so does an
    // unquoted upgradeLevel of 2. A missing name or masterList is stored as an empty text, while
    // missing skills or equipment leave no key at all. Equipment reading stops at the first
    // unusable element, so a good piece behind it is dropped too.
    const std::vector<Case> cases = {
        {"career 4 and sex 1", R"({"career" : "4", "sex" : "1", "level" : "3", "name" : "A", "masterList" : "",
                                   "giftList" : "", "skills" : ""})",
         {{"imagePath", "play10.png"}, {"profession", "4"}, {"sex", "1"}, {"level", "3"}, {"roleName", "A"}}},
        {"a numeric level reads 0", R"({"level" : 12})", {{"level", "0"}, {"imagePath", "play1.png"}}},
        {"an empty object", "{}",
         {{"sex", "0"}, {"level", "0"}, {"profession", "0"}, {"roleName", ""}, {"masterList", ""}, {"skill0", "<none>"}}},
        {"mistyped lists and name", R"({"name" : 5, "masterList" : [1], "skills" : {}, "career" : 2})",
         {{"roleName", ""}, {"masterList", ""}, {"profession", "0"}, {"skill0", "<none>"}}},
        {"a trailing comma adds no empty skill", R"({"skills" : "4,5,"})",
         {{"skill0", "4"}, {"skill1", "5"}, {"skill2", "<none>"}}},
        {"no equs, no equipment", R"({"name" : "A"})", {{"equipment0", "<none>"}}},
        {"equipment read up to the first unusable element",
         R"({"equs" : [{"type" : "3", "upgradeLevel" : "1", "attributes" : "1,2,3;4,5,6"}, 7, {"attributes" : ""}]})",
         {{"equipment0", "3/1/2/1,2,3;4,5,6/<none>"}, {"equipment1", "<none>"}}},
        {"a piece without attributes ends the list",
         R"({"equs" : [{"type" : "3", "upgradeLevel" : "1"}, {"type" : "4", "upgradeLevel" : "0", "attributes" : ""}]})",
         {{"equipment0", "<none>"}}},
        {"four members bring the base attribute",
         R"({"equs" : [{"upgradeLevel" : 2, "type" : "9", "attributes" : "", "baseAtt" : "7,1,20"}]})",
         {{"equipment0", "9/0/0//7,1,20"}}},
        {"an empty base attribute is left out",
         R"({"equs" : [{"upgradeLevel" : "2", "type" : "9", "attributes" : "", "baseAtt" : ""}]})",
         {{"equipment0", "9/2/0//<none>"}}},
        {"equs of another type", R"({"equs" : {"type" : "9"}})", {{"equipment0", "<none>"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RefPtr<engine::Dictionary> dictionary = dictionaryOf(c.object);
        for (const auto& [key, expected] : c.keys) {
            SCOPED_TRACE(key);
            // Equipment keys hold a nested dictionary and the others hold text, so the kind of
            // value found decides how the expectation is compared.
            if (engine::Dictionary* piece = dictionary->dictionaryForKey(key)) {
                auto text = [&](const char* name) {
                    return piece->containsKey(name) ? piece->textForKey(name) : std::string("<none>");
                };
                EXPECT_EQ(text("id") + "/" + text("upgradeLevel") + "/" + text("quality") + "/" + text("attribute") + "/" +
                              text("baseAtt"),
                          expected);
            } else {
                EXPECT_EQ(dictionary->containsKey(key) ? dictionary->textForKey(key) : "<none>", expected);
            }
        }
        // The hero builds from whatever came.
        engine::RefPtr<RQHero> hero = download(c.object);
        EXPECT_NE(hero.get(), nullptr);
    }
}

TEST_F(JsonFactoryTest, OutOfRangeNumbersOfAServerHeroReadAsTheirDefaults) {
    // The huge level falls back to the lowest one and is not cut down to the highest; profession
    // and sex fall back to 0.
    engine::RefPtr<RQHero> hero = download(R"({"career" : "2147483647", "sex" : "5", "level" : "2147483647"})");
    EXPECT_EQ(hero->getProfession(), 0);
    EXPECT_EQ(hero->getSex(), 0);
    EXPECT_EQ(hero->getLevel(), 1) << "the lowest level of the table";
    // Ordinary values pass through unchanged, which shows that the defaults above come from the
    // range check.
    engine::RefPtr<RQHero> fine = download(R"({"career" : "10", "sex" : "1", "level" : "70"})");
    EXPECT_EQ(fine->getProfession(), 10);
    EXPECT_EQ(fine->getSex(), 1);
    EXPECT_EQ(fine->getLevel(), 70);
}

TEST_F(JsonFactoryTest, AnEquipmentObjectWithoutAttributesDownloadsAsQualityZero) {
    // Read on its own, a piece without attributes is still usable; inside an "equs" list the same
    // omission ends the list. The caller owns the result, hence the release at the end.
    engine::Dictionary* piece = factory().createEquipmentFromJson(parseObject(R"({"type" : "4"})"));
    EXPECT_EQ(piece->textForKey("id"), "4");
    EXPECT_EQ(piece->textForKey("upgradeLevel"), "0");
    EXPECT_EQ(piece->textForKey("quality"), "0");
    EXPECT_EQ(piece->textForKey("attribute"), "");
    piece->release();
}

TEST_F(JsonFactoryTest, ArenaRecordsKeepTheOpponentsNameAndTheFightsNumbers) {
    // Must be set before createEnemy runs, because that object takes its "time" from the clock.
    // The record form has no time member.
    GameTools::setClock(&fixedClock);
    const json::Object opponent = parseObject(R"({"_id" : "1002", "name" : "Brisk", "grade" : "3"})");
    // The arguments after the opponent are win, point, gold and vip. This form writes them as
    // numbers and createRecord writes them as texts; both take only the name from the opponent and
    // drop its id and grade.
    EXPECT_EQ(json::Writer::toString(factory().createEnemy(opponent, 0, 8, 0, 0)),
              R"({"e" : "Brisk","win" : 0,"point" : 8,"gold" : 0,"time" : 1700000123,"vip" : 0})");
    EXPECT_EQ(json::Writer::toString(factory().createRecord(opponent, 1, 8, 30, 2)),
              R"({"chType" : "I_ch","e" : "Brisk","win" : "1","point" : "8","gold" : "30","vip" : "2"})");
    // A name of another type is copied as it is; a missing one becomes null.
    EXPECT_EQ(json::Writer::toString(factory().createEnemy(parseObject(R"({"name" : 5})"), 1, 1, 1, 1)),
              R"({"e" : 5,"win" : 1,"point" : 1,"gold" : 1,"time" : 1700000123,"vip" : 1})");
    EXPECT_EQ(factory().createEnemy(json::Object(), 1, 1, 1, 1)["e"].type(), json::Type::Null);
}

}  // namespace
}  // namespace net_test
