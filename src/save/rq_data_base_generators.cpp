// The generators: equipment and suit pieces, the new hero, arena and story heroes, the enemies of
// a board map and a tower floor, skills and buffs for battle fighters.
#include <algorithm>
#include <cstdlib>

#include "engine/resources/plist_reader.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/model/buff.h"
#include "src/model/enemy.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/model/skill.h"
#include "src/save/game_data_internal.h"
#include "src/save/rq_data_base.h"

using game_data::rowInt;

namespace {

// Accepts the negative key of a failed search and turns it into null, so callers can pass the
// result on unchecked. A piece that is returned belongs to the caller.
RQEquipment* pieceFromRow(const engine::Dictionary* table, int key, int quality) {
    if (key < 0) return nullptr;
    return new RQEquipment(table->dictionaryForKey(std::to_string(key)), key, quality, 0);
}

// The rows "1" .. row count of the monster table that belong to the map (they stand together).
template <class Visit>
void walkMapMonsters(const engine::Dictionary* table, int map, Visit visit) {
    if (!table) return;
    const int rows = static_cast<int>(table->count());
    bool matched = false;
    for (int key = 1; key <= rows; ++key) {
        const engine::Dictionary* row = table->dictionaryForKey(std::to_string(key));
        const bool ofMap = row && rowInt(*row, "mapid") == map;
        if (!ofMap) {
            // The first foreign or missing row after a match ends the walk. If rows 1 to 5 belong
            // to maps 1, 1, 2, 2 and 3, a walk for map 2 visits rows 3 and 4 and stops at 5. A map
            // whose rows were split up would lose the later ones.
            if (matched) return;
            continue;
        }
        matched = true;
        visit(*row);
    }
}

}  // namespace

// Finds the best ordinary piece of the type that the level already allows. If the type's unlock
// level were 7, level 25 would fall short of 27 and step back to the piece for 17, while level 5
// would give null.
RQEquipment* RQDataBase::creatEquipmentWith(int level, int profession, int type, int quality) {
    if (type < 0 || type > 5 || !equipmentTable) return nullptr;
    const int unlock = game_data::equipTypeUnlockLevel[type];
    int k = (level - 1) / 10;
    if (level < 10 * k + unlock) --k;
    if (k < 0) return nullptr;
    // Rows with profession -1 are looked up at level 1 whatever the level asked for, but the
    // unlock test above still applies to them.
    const int target = profession == -1 ? 1 : 10 * k + unlock;
    const int key = game_data::firstRowWhere(equipmentTable, [&](const engine::Dictionary& row) {
        return rowInt(row, "profession") == profession && rowInt(row, "level") == target &&
               rowInt(row, "equipmenttype") == type && rowInt(row, "suitId") == -1;
    });
    return pieceFromRow(equipmentTable, key, quality);
}

// Works out a suit number, adds it to the profession's block of 20 and looks for that piece,
// always in quality 4. The suit stays 0 when the level is too low for the branch taken.
RQEquipment* RQDataBase::creatSuitEquipmentWith(int level, int profession, int type, int suitChoice, bool high) {
    if (!equipmentTable) return nullptr;
    int suit = 0;
    if (high) {
        // Level 32 gives 2 + 13 = 15, and level 59 gives 4 + 13 = 17.
        suit = level <= 42 ? std::max((level - 12) / 10, 0) + 13 : (level - 19) / 10 + 13;
    } else if (suitChoice == -1) {
        if (level > 20) {
            // The choice -1 draws one of two neighbouring suits: levels 21 to 30 give 1 or 2,
            // levels 31 to 40 give 3 or 4.
            const int m = ((level - 1) / 10 - 1) * 2;
            suit = GameTools::getIntRandom(m - 1, m);
        }
    } else if (level > 21) {
        // Level 32 gives suit 3 whatever the choice. Levels 29 to 31 share one formula result, 2 -
        // suitChoice, because the last digit 9 already counts with the next ten.
        const int q = level / 10, r = level % 10;
        if (r <= 1) {
            suit = 2 * (q - 2) - suitChoice;
        } else if (r <= 8) {
            suit = 2 * q - 3;
        } else {
            suit = 2 * (q - 1) - suitChoice;
        }
    }
    const int suitId = profession * 20 + suit;
    const int key = game_data::firstRowWhere(equipmentTable, [&](const engine::Dictionary& row) {
        return rowInt(row, "profession") == profession && rowInt(row, "suitId") == suitId &&
               rowInt(row, "equipmenttype") == type;
    });
    return pieceFromRow(equipmentTable, key, 4);
}

RQEquipment* RQDataBase::createEquipmentWith(int quality, int level, int type) {
    // Drawn before anything is checked, so a random number is used up even when the type is given.
    const int drawn = GameTools::getIntRandom(0, 5);
    if (!mainHero) return nullptr;
    // For both level and type, -1 means "choose for me": the hero's level rounded up to ten, and
    // the drawn type.
    if (level == -1) level = game_data::roundUpToTen(mainHero->getLevel());
    if (type == -1) type = drawn;
    return creatEquipmentWith(level, mainHero->getProfession(), type, quality);
}

// Does nothing when a hero already exists, so it cannot overwrite one. The first talent also fills
// the first skill slot.
void RQDataBase::createHero(int sex, const std::string& name, int profession, int talent1, int talent2) {
    if (mainHero) return;
    mainHero = new RQHero(sex, name, profession, 1);
    mainHero->addGift(talent1);
    mainHero->getSkillTypeList()[0] = talent1;
    // A second talent above 40 counts as none, and skill slot 1 is left alone.
    if (talent2 <= 40) {
        mainHero->addGift(talent2);
        mainHero->getSkillTypeList()[1] = talent2;
    }
    if (RQEquipment* weapon = creatEquipmentWith(1, profession, 0, 0)) {
        mainHero->loadEquipment(weapon, true);
        // Gives up the reference from creation once the hero has been handed the weapon.
        weapon->release();
    }
}

RQHero* RQDataBase::getRandomHero(const std::string& name, int level) {
    const int profession = GameTools::getIntRandom(0, 9);
    const int sex = GameTools::getIntRandom(0, 1);
    auto* hero = new RQHero(sex, name, profession, 1);
    // The hero starts at level 1 and is raised step by step, so its growth goes through levelUp();
    // a level of 1 or less leaves it as created.
    for (int i = 1; i < level; ++i) hero->levelUp();
    return hero;
}

RQHero* RQDataBase::getHeroFromFile(const std::string& fileName) {
    engine::Dictionary* dictionary = engine::plist::dictionaryWithContentsOfFile("ChessBoardRes/sprite/" + fileName);
    return dictionary ? new RQHero(dictionary) : nullptr;
}

// Keeps the enemies of one map at a time and draws at random among those of the wanted type. The
// result still belongs to mapEnemies and is released when another map is asked for, so the caller
// must not release it.
RQEnemy* RQDataBase::getEnemyFrom(int map, int monsterType) {
    if (map != mapEnemiesMapId || mapEnemies.empty()) {
        mapEnemiesMapId = map;
        for (RQEnemy* enemy : mapEnemies) {
            if (enemy) enemy->release();
        }
        mapEnemies.clear();
        walkMapMonsters(monsterTable, map, [this](const engine::Dictionary& row) { mapEnemies.push_back(new RQEnemy(&row)); });
    }
    std::vector<RQEnemy*> ofType;
    for (RQEnemy* enemy : mapEnemies) {
        if (enemy && enemy->getMonstertype() == monsterType) ofType.push_back(enemy);
    }
    if (ofType.empty()) return nullptr;
    return ofType[GameTools::getIntRandom(0, static_cast<int>(ofType.size()) - 1)];
}

// Unlike getEnemyFrom, this creates a new enemy on each call, and the caller owns it.
RQEnemy* RQDataBase::getEnemyFromTower(int floor) {
    const engine::Dictionary* row = towerTable ? towerTable->dictionaryForKey(std::to_string(floor)) : nullptr;
    return row ? new RQEnemy(row) : nullptr;
}

int RQDataBase::getExpOfCurFloorEnemy(int floor) {
    const engine::Dictionary* row = towerTable ? towerTable->dictionaryForKey(std::to_string(floor)) : nullptr;
    return row ? rowInt(*row, "exp") : 0;
}

RQSkill* RQDataBase::CreatSkillWith(int id, bool mastered, bool talent, RQFighter* role) {
    const engine::Dictionary* row = skillTable ? skillTable->dictionaryForKey(std::to_string(id)) : nullptr;
    // A skill is created even when its id has no row; the constructor then receives null.
    // CreatBuffWith does the same.
    return new RQSkill(row, id, mastered, talent, role);
}

RQBuff* RQDataBase::CreatBuffWith(int id, bool mastered, bool talent, RQFighter* role, float time, int slot) {
    const engine::Dictionary* row = buffTable ? buffTable->dictionaryForKey(std::to_string(id)) : nullptr;
    return new RQBuff(row, id, mastered, talent, role, time, slot);
}

std::vector<std::string> RQDataBase::getMonsterNameFromMap(int map, bool bosses) {
    std::vector<std::string> names;
    walkMapMonsters(monsterTable, map, [&](const engine::Dictionary& row) {
        const int type = rowInt(row, "monstertype");
        // Bosses are the types above 1 and ordinary monsters type 0, so type 1 appears in neither
        // list.
        if (bosses ? type > 1 : type == 0) names.push_back(row.textForKey("roleName"));
    });
    return names;
}

// True while the first of the four fields is later than lastChTime, the hour stamp that
// checkNewday moves forward.
bool RQDataBase::checkHideEnemy(const std::string& text) {
    const std::vector<std::string> fields = GameTools::splitString(text, ",");
    if (fields.size() != 4) return false;
    return std::atoi(fields[0].c_str()) > game_data::store()->getIntegerForKey("lastChTime");
}

void RQDataBase::createMaxAttFile() {
    if (!equipmentTable) return;
    const int rows = static_cast<int>(equipmentTable->count());
    for (int key = 0; key < rows; ++key) {
        // Each piece is released right after it is built, so whatever this loop achieves happens
        // in the two-argument constructor. Equipment keys run from 0, while monster rows start at
        // 1.
        auto* shell = new RQEquipment(equipmentTable->dictionaryForKey(std::to_string(key)), key);
        shell->release();
    }
}
