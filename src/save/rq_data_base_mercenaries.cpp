// The player's mercenaries ("heroMercenary") and the mercenary market ("mercenaryShop_List") as
// save texts: each mercenary by its attribute values and skills, not by its equipment.
#include <algorithm>
#include <cstdio>

#include "engine/base/log.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/model/hero.h"
#include "src/save/game_data_internal.h"
#include "src/save/rq_data_base.h"

using game_data::store;

namespace {

// The attribute fields that follow profession, sex, level and experience (and the market's gold).
constexpr const char* kAttributeKeys[] = {"hp",     "sp",    "speed", "maxAttack", "minAttack", "defend", "dodge",
                                          "hit",    "critical", "breakDef", "toughness", "curHp", "curSp"};

// The thirteen values must keep the order of kAttributeKeys, since putFields matches them by place
// alone. Each brings its own leading comma, so the result can be appended straight to the identity
// fields.
std::string attributeFields(RQHero& hero) {
    const int values[] = {hero.getHp(),     hero.getSp(),        hero.getSpeed(),    hero.getMaxAttack(),
                          hero.getMinAttack(), hero.getDefend(),  hero.getDodge(),    hero.getHit(),
                          hero.getCritical(),  hero.getBreakDef(), hero.getToughness(), hero.getCurrentHp(),
                          hero.getCurrentSp()};
    std::string text;
    for (int value : values) text += "," + std::to_string(value);
    return text;
}

// Writes six fields, with the name in parentheses that putFields strips again: "0,(Rol),3,1,12,2"
// is position 0, profession 3, sex 1, level 12 and experience 2.
std::string identityFields(int position, RQHero& hero) {
    return std::to_string(position) + ",(" + hero.getRoleName() + ")," + std::to_string(hero.getProfession()) + "," +
           std::to_string(hero.getSex()) + "," + std::to_string(hero.getLevel()) + "," + std::to_string(hero.getExp());
}

std::string skillFields(RQHero& hero) {
    std::string text;
    for (int skill : hero.getSkillTypeList()) text += std::to_string(skill) + ",";
    return text;
}

// Fields 0, 1 and the named keys from field 2 on into the dictionary.
void putFields(engine::Dictionary* dictionary, const std::vector<std::string>& fields,
               const std::vector<const char*>& keys) {
    // Fields 0 and 1 are read unchecked: both callers turn away entries of fewer than 18 or 20
    // fields first.
    RQDataBase::addObjToDict("id", fields[0], dictionary);
    RQDataBase::addObjToDict("roleName", GameTools::getSubStr(fields[1], "(", ")"), dictionary);
    // Key k belongs to field k + 2, so profession is field 2. The loop ends with the shorter list:
    // missing fields leave their keys unset and surplus ones are ignored.
    for (std::size_t k = 0; k < keys.size() && k + 2 < fields.size(); ++k) {
        RQDataBase::addObjToDict(keys[k], fields[k + 2], dictionary);
    }
}

void putSkills(engine::Dictionary* dictionary, const std::string& skillText) {
    const std::vector<std::string> skills = GameTools::splitArgString(skillText, ",");
    for (std::size_t j = 0; j < skills.size(); ++j) RQDataBase::addObjToDict("skill" + std::to_string(j), skills[j], dictionary);
}

// The leading keys differ between the two texts: the market has "gold" after "exp", which moves
// each attribute one field further.
std::vector<const char*> keysAfter(std::initializer_list<const char*> leading) {
    std::vector<const char*> keys(leading);
    keys.insert(keys.end(), std::begin(kAttributeKeys), std::end(kAttributeKeys));
    return keys;
}

}  // namespace

// The text is "count;{entries};{team};{order};{skills};". Entries end with ";" inside their
// braces, the same sign that parts the sections, so the reader depends on a split that leaves
// braces whole. The order of the sections is fixed, as addSavedMercenaries fetches them by number.
void RQDataBase::saveMercenary() {
    if (!mainHero) return;
    const std::vector<RQHero*> mercenaries = mainHero->getMercenaryList();
    std::string text = std::to_string(mercenaries.size()) + ";{";
    for (std::size_t j = 0; j < mercenaries.size(); ++j) {
        RQHero& mercenary = *mercenaries[j];
        // The flag is up only while this mercenary's getters are read, so the saved figures are
        // those it reports in that state. Leaving the loop body in between would leave the flag
        // set on a live hero.
        mercenary.isNoLevelAdd = true;
        text += identityFields(static_cast<int>(j), mercenary) + attributeFields(mercenary) + ";";
        mercenary.isNoLevelAdd = false;
    }
    text += "};{";
    // Only team places 1 and 2 are written. A member is saved as its position in the mercenary
    // list, since a pointer means nothing after a restart, and -1 stands for an empty place. The
    // second mercenary with index 4, then an empty place with index 0, give "1,4,-1,0,".
    for (int m = 1; m <= 2; ++m) {
        const Teammate& member = mainHero->getTeamList()[m];
        auto found = std::find(mercenaries.begin(), mercenaries.end(), member.hero);
        const int position = member.hero && found != mercenaries.end() ? static_cast<int>(found - mercenaries.begin()) : -1;
        text += std::to_string(position) + "," + std::to_string(member.index) + ",";
    }
    text += "};{";
    for (int entry : mainHero->getTeamOrder()) text += std::to_string(entry) + ",";
    text += "};{";
    // The skills follow the same order as the entries above, because the reader joins entry i with
    // skill list i.
    for (RQHero* mercenary : mercenaries) text += skillFields(*mercenary) + "|";
    text += "};";
    store()->setStringForKey("heroMercenary", text);
}

namespace game_data {

// Rebuilds the list under the keys "mercenary0", "mercenary1" and so on. An empty or damaged entry
// still takes its key, with an empty text, so that later mercenaries keep the positions the team
// section refers to.
void addSavedMercenaries(engine::Dictionary* hero, const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> sections = GameTools::splitArgString(text, ";");
    // A section beyond the end of a shortened text reads as empty instead of indexing past the
    // vector.
    auto section = [&](std::size_t i) { return i < sections.size() ? sections[i] : std::string(); };
    RQDataBase::addObjToDict("mercenary_size", section(0), hero);
    const std::vector<std::string> skills = GameTools::splitArgString(GameTools::getSubStr(section(4), "{", "}"), "|");
    const std::vector<std::string> entries = GameTools::splitArgString(GameTools::getSubStr(section(1), "{", "}"), ";");
    // The longer of the two lists sets the loop, so skill lists without an entry are reported in
    // the log, though they add nothing.
    const std::size_t count = std::max(entries.size(), skills.size());
    engine::log("佣兵数量 = %d,技能size = %d", static_cast<int>(entries.size()), static_cast<int>(skills.size()));

    static const std::vector<const char*> keys = keysAfter({"profession", "sex", "level", "exp"});
    engine::Dictionary* list = engine::Dictionary::create();
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= entries.size()) {
            engine::log("佣兵异常1");
            continue;
        }
        const std::string key = "mercenary" + std::to_string(i);
        if (entries[i].empty()) {
            RQDataBase::addObjToDict(key, "", list);
            continue;
        }
        const std::vector<std::string> fields = GameTools::splitArgString(entries[i], ",");
        // The writer makes 19 fields: six of identity and thirteen attributes. With 18 only
        // "curSp" is absent and is filled below from field 7, the "sp" value; a twentieth field
        // has no key and is ignored.
        if (fields.size() < 18 || fields.size() > 20) {
            engine::log("佣兵异常 i = %d", static_cast<int>(i));
            RQDataBase::addObjToDict(key, "", list);
            continue;
        }
        engine::Dictionary* mercenary = engine::Dictionary::create();
        putFields(mercenary, fields, keys);
        // An entry without its last field comes back with a full SP bar.
        if (fields.size() == 18) RQDataBase::addObjToDict("curSp", fields[7], mercenary);
        // The writer never leaves a skill entry empty: an empty one is as good as none.
        if (i < skills.size() && !skills[i].empty()) {
            putSkills(mercenary, skills[i]);
        } else {
            engine::log("身上佣兵技能列表异常,随机分配技能");
            // One skill is drawn per slot, and as the ranges don't overlap, the six can't repeat.
            constexpr int ranges[6][2] = {{1, 6}, {7, 12}, {13, 18}, {19, 24}, {25, 30}, {31, 39}};
            for (int j = 0; j < 6; ++j) {
                RQDataBase::addObjToDict("skill" + std::to_string(j),
                                         std::to_string(GameTools::getIntRandom(ranges[j][0], ranges[j][1])), mercenary);
            }
        }
        list->setObject(key, mercenary);
    }
    hero->setObject("mercenaryList", list);
    RQDataBase::addObjToDict("teamList", GameTools::getSubStr(section(2), "{", "}"), hero);
    RQDataBase::addObjToDict("teamIndex", GameTools::getSubStr(section(3), "{", "}"), hero);
}

}  // namespace game_data

// Writes six positions whatever the list holds. An empty one still adds its ";" and "|", so
// entries and skills stay level and a hired mercenary's place remains empty after loading.
void RQDataBase::saveMerShopData() {
    store()->setDoubleForKey("mercenaryShop_refresh_time", static_cast<double>(mercenaryShopRefreshTime));
    std::string entries = "6;{";
    std::string skills = "};{";
    for (std::size_t i = 0; i < 6; ++i) {
        RQHero* mercenary = i < mercenaryList.size() ? mercenaryList[i] : nullptr;
        if (mercenary) {
            entries += identityFields(static_cast<int>(i), *mercenary) + "," + std::to_string(mercenary->getGold()) +
                       attributeFields(*mercenary);
            skills += skillFields(*mercenary);
        }
        entries += ";";
        skills += "|";
    }
    store()->setStringForKey("mercenaryShop_List", entries + skills + "};");
}

// Fills in only what isn't loaded yet: the time while it is -1, the list while it is empty. A list
// already in memory is kept, so the stored one is read again only after the list has been cleared.
// An unusable text leaves it empty.
void RQDataBase::readMerShopData() {
    if (mercenaryShopRefreshTime == -1) {
        mercenaryShopRefreshTime = game_data::wholeSeconds(store()->getDoubleForKey("mercenaryShop_refresh_time"));
    }
    if (!mercenaryList.empty()) return;
    const std::string text = store()->getStringForKey("mercenaryShop_List");
    if (text.empty()) return;
    const std::vector<std::string> sections = GameTools::splitArgString(text, ";");
    if (sections.size() < 3) return;
    const std::vector<std::string> entries = GameTools::splitArgString(GameTools::getSubStr(sections[1], "{", "}"), ";");
    const std::vector<std::string> skills = GameTools::splitArgString(GameTools::getSubStr(sections[2], "{", "}"), "|");
    // Each entry uses the skill list of the same number, so with unequal counts skills[i] could
    // lie outside its vector.
    if (entries.size() != skills.size()) {
        engine::log("error at mercenaryShop");
        return;
    }
    static const std::vector<const char*> keys = keysAfter({"profession", "sex", "level", "exp", "gold"});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The piece after the last ";" is no position of the market.
        if (i == entries.size() - 1 && entries[i].empty() && skills[i].empty()) break;
        // A full market entry has exactly 20 fields: six of identity, the gold and thirteen
        // attributes.
        const std::vector<std::string> fields = GameTools::splitArgString(entries[i], ",");
        // A hired position, or an entry too short to be a mercenary (a damaged save), is empty.
        if (entries[i].empty() || fields.size() < 20) {
            mercenaryList.push_back(nullptr);
            continue;
        }
        engine::Dictionary* dictionary = engine::Dictionary::create();
        putFields(dictionary, fields, keys);
        putSkills(dictionary, skills[i]);
        mercenaryList.push_back(new RQHero(dictionary));
    }
}
