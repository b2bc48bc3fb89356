#pragma once

#include <string>

#include "data_base_test_support.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"

namespace save_test {

// The game data over the generator fixture tables (tests/fixtures/save/generators): plain pieces
// of professions 0..7 for every type at the levels 10k + unlock (k 0..6), suit pieces of
// professions 1 and 2 (suit indices 0..16), a seven-row monster table, two tower floors, every
// task kind at levels 1..5 and the mercenary name list.
class GameDataTest : public DataBaseTest {
protected:
    void SetUp() override {
        DataBaseTest::SetUp();
        engine::FileUtils::getInstance().setAssetRoot(std::string(RQ_TEST_FIXTURES) + "/save/generators");
    }

    // The fixture's key of the plain piece of a profession, level band k and type.
    static int plainKey(int profession, int k, int type) { return profession * 42 + k * 6 + type; }
    // The fixture's key of a suit piece of profession 1 or 2.
    static int suitKey(int profession, int suit, int type) { return 336 + (profession - 1) * 102 + suit * 6 + type; }

    // A piece of the row with the given random attributes; the caller owns it.
    RQEquipment* piece(int key, std::vector<AttributeValue> attributes, int upgradeLevel = 0) {
        auto* made = new RQEquipment(data()->equipmentTable->dictionaryForKey(std::to_string(key)), key,
                                     static_cast<int>(attributes.size()), upgradeLevel);
        made->randomAttributes = std::move(attributes);
        return made;
    }

    // Installs a new hero as the game data's hero.
    RQHero* installHero(int sex, const std::string& name, int profession, int level) {
        data()->deleteHero();
        data()->mainHero = new RQHero(sex, name, profession, level);
        return data()->mainHero;
    }
};

}  // namespace save_test
