// The reader of the saved hero: every save text into one hero dictionary, with the repairs of
// damaged texts, then the hero, the verification test and the first-run defaults.
#include "engine/base/log.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/model/hero.h"
#include "src/save/game_data_internal.h"
#include "src/save/rq_data_base.h"
#include "src/save/save_settings.h"

using game_data::store;

namespace {

constexpr int kHeroAttFields = 24;
constexpr const char* kHeroAttKeys[] = {"level", "curHp", "curSp", "exp", "profession", "sex", "grade", "point"};

void put(engine::Dictionary* dictionary, const std::string& key, const std::string& value) {
    RQDataBase::addObjToDict(key, value, dictionary);
}

// "heroAtt" into the dictionary; true when the text needed a repair.
bool readAttributes(RQDataBase& data, engine::Dictionary* hero) {
    const std::vector<std::string> fields = GameTools::splitArgString(store()->getStringForKey("heroAtt"), ",");
    bool repaired = false;
    put(hero, "imagePath", fields[0]);
    if (fields.size() > 1) {
        const std::string oldName = GameTools::getSubStr(fields[1], "{", "}");
        if (!oldName.empty()) data.saveHeroName(oldName);
    }
    put(hero, "roleName", data.readHeroName());
    for (std::size_t k = 0; k < std::size(kHeroAttKeys) && k + 2 < fields.size(); ++k) put(hero, kHeroAttKeys[k], fields[k + 2]);
    std::string grid = fields.back();
    if (grid != "5" && grid != "6") {
        grid = "5";
        engine::log("开启技能格异常");
        repaired = true;
    }
    if (fields.size() < kHeroAttFields) {
        engine::log("heroAtt 异常");
        repaired = true;
    }
    put(hero, "skillGrid", grid);
    return repaired;
}

// One section of "heroEqu" with its counters; true when a piece had to be left out.
bool readPieces(engine::Dictionary* hero, const std::string& section, const std::string* counters, const std::string& name) {
    bool repaired = false;
    const std::vector<std::string> pieces = GameTools::splitArgString(GameTools::getSubStr(section, "{", "}"), "|");
    const std::vector<std::string> entries = counters ? GameTools::splitArgString(*counters, ";") : std::vector<std::string>();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        const std::vector<std::string> parts = GameTools::splitArgString(pieces[i], ",");
        if (parts.size() < 4) {
            engine::log("装备异常 vEquAtt.size() < 4");
            repaired = true;
            continue;
        }
        if (parts.size() > 5) {
            engine::log("装备异常 vEquAtt.size() > 5");
            repaired = true;
            continue;
        }
        engine::Dictionary* piece = engine::Dictionary::create();
        put(piece, "id", parts[0]);
        put(piece, "quality", parts[1]);
        put(piece, "upgradeLevel", parts[2]);
        put(piece, "attribute", GameTools::getSubStr(parts[3], "{", "}"));
        if (parts.size() == 5) put(piece, "baseAtt", GameTools::getSubStr(parts[4], "{", "}"));
        if (i < entries.size()) {
            const std::vector<std::string> k = GameTools::splitString(entries[i], ",");
            if (k.size() > 0) put(piece, "luckyIndex", k[0]);
            if (k.size() > 1) put(piece, "reforgeTimes", k[1]);
            if (k.size() > 2) put(piece, "resetTimes", k[2]);
        }
        hero->setObject(name + std::to_string(i), piece);
    }
    return repaired;
}

bool readEquipment(engine::Dictionary* hero) {
    const std::vector<std::string> sections = GameTools::splitArgString(store()->getStringForKey("heroEqu"), "^");
    if (!store()->isExistNode("extra_att")) store()->setStringForKey("extra_att", "");
    const std::vector<std::string> counters = GameTools::splitArgString(store()->getStringForKey("extra_att"), "|");
    // The storage count stands last; a text without it holds no storage.
    put(hero, "storage_size", sections.size() > 2 ? sections[2] : "0");
    bool repaired = false;
    const char* names[2] = {"equipment", "storage"};
    for (std::size_t p = 0; p < 2 && p + 1 < sections.size(); ++p) {
        repaired |= readPieces(hero, sections[p], p < counters.size() ? &counters[p] : nullptr, names[p]);
    }
    return repaired;
}

void readSkills(engine::Dictionary* hero) {
    const std::string text = store()->getStringForKey("heroSkillInfo");
    if (text.empty()) return;
    const std::vector<std::string> sections = GameTools::splitArgString(text, ";");
    const std::vector<std::string> slots = GameTools::splitArgString(sections[0], ",");
    for (std::size_t j = 0; j < slots.size(); ++j) put(hero, "skill" + std::to_string(j), slots[j]);
    const char* lists[3] = {"masterList", "giftList", "noLearnSkillList"};
    for (std::size_t s = 1; s < 4 && s < sections.size(); ++s) put(hero, lists[s - 1], sections[s]);
}

// Builds the hero from the store and runs the verification test: 0, 11 (damaged; the hero stays)
// or 2 (the code differs; the hero stays too, for the caller to delete).
int heroFromStore(RQDataBase& data, bool verify) {
    engine::Dictionary* hero = engine::Dictionary::create();
    hero->retain();

    if (readAttributes(data, hero)) data.isSaveRepaired = true;
    if (readEquipment(hero)) data.isSaveRepaired = true;
    put(hero, "itemList", store()->getStringForKey("heroItemList"));
    readSkills(hero);
    game_data::addSavedMercenaries(hero, store()->getStringForKey("heroMercenary"));
    put(hero, "extra_value", store()->getStringForKey("extra_value"));

    if (!store()->isExistNode("physical")) {
        store()->setIntegerForKey("physical", 200);
        data.saveAddPhysicalTimesDays(3);
    }
    if (game_data::readPlayableMapLevel() <= 3) data.setIsOpenNewCast(true);

    data.mainHero = new RQHero(hero);
    hero->release();
    if (data.isSaveDamaged) return 11;

    data.readVerify_time();
    const bool pending = store()->getIntegerForKey("code") == saveSettings().markerPending;
    if (!pending && isCheckVerify && !data.isSaveRepaired && verify) {
        if (data.getVerificationCode() != store()->getDoubleForKey("mbp")) return 2;
    }
    return 0;
}

// Forgets what a load took from the save, so that another document can be read in its place.
void forgetLoad(RQDataBase& data) {
    data.deleteHero();
    data.forgetCachedSaveValues();
    data.isSaveRepaired = false;
    data.isSaveDamaged = false;
}

}  // namespace

int RQDataBase::readHero(bool verify) {
    if (mainHero) return 0;
    RQUserDefault::SaveCounter batch;
    const int code = heroFromStore(*this, verify);
    if (code == 11) return 11;
    if (code == 2) {
        // A verified save whose code no longer matches was changed outside the game or damaged.
        // A backup that passes is the last save the game made: reading it loses less than
        // deleting the hero.
        forgetLoad(*this);
        const bool fromBackup = RQUserDefault::useBackupIf([this, verify] {
            if (heroFromStore(*this, verify) == 0) return true;
            forgetLoad(*this);
            return false;
        });
        if (!fromBackup) return 2;
        engine::log("tobrenk save %s failed its verification, its backup is read instead",
                    RQUserDefault::getEncryptFilePath().c_str());
    }

    saveVerify_time();
    setVerificationCode();
    readTask();
    setFirstConnect(true);
    if (!store()->isExistNode("tower_enter_times")) saveEnterTowerTimes(2);
    if (!store()->isExistNode("user_id")) store()->setIntegerForKey("user_id", 0);
    if (!store()->isExistNode("tower_hightest_floor")) saveTowerHightestFloor(0);
    return 0;
}
