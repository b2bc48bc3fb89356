/*
 * Builds a hero and changes him through experience, level-ups and a change of profession. Gained
 * experience may lead to a level-up, which raises HP and can teach and master skills; a profession
 * change strips the equipment, asks for a new weapon and deals the skills anew. These steps share
 * the not-learned, mastered and gift lists, which have to stay in agreement.
 */
#include "src/model/hero.h"

#include <algorithm>

#include "src/core/game_tools.h"
#include "src/core/name_families.h"
#include "src/model/hero_tables.h"
#include "src/core/links/net_links.h"
#include "src/core/links/save_links.h"

namespace {

std::vector<int> allSkillIds() {
    std::vector<int> ids;
    for (int id = 1; id <= kSkillCount; ++id) ids.push_back(id);
    return ids;
}

bool contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void eraseFirst(std::vector<int>& list, int id) {
    auto found = std::find(list.begin(), list.end(), id);
    if (found != list.end()) list.erase(found);
}

// Draws one position of a non-empty list, removes it there and returns its id.
int takeRandom(std::vector<int>& list) {
    // An empty list would leave no position to draw, so callers test for that first.
    int position = GameTools::getIntRandom(static_cast<int>(list.size()));
    int id = list[position];
    list.erase(list.begin() + position);
    return id;
}

std::string pictureName(int index) { return name_families::kHeroPictureFile.name(index); }

}  // namespace

RQHero::RQHero(int sex, const std::string& name, int profession, int level) {
    setLevel(level);
    sex_ = sex;
    name_ = name;
    const int row = professionRow(profession);
    // Growth counts from level 1: level 5 adds four times the growth.
    setHp(baseHpArr[row] + (level - 1) * hpGrowthArr[row]);
    setSp(baseSpArr[row]);
    profession_ = profession;
    picture_ = pictureName(getIndex());
    attackType = attackTypeArr[row];
    currentHp_ = static_cast<float>(getHp());
    currentSp_ = static_cast<float>(getSp());
    notLearned_ = allSkillIds();
    equipmentSlots_.resize(6);
    newHeroItems({});
    team_ = {Teammate{0, this}, Teammate{}, Teammate{}};
    isChanged = true;
}

RQHero::~RQHero() {
    // Slots, storage, items, then mercenaries; a piece or hero that someone else retained lives on.
    equipmentSlots_.clear();
    storage_.clear();
    items_.clear();
    mercenaries_.clear();
}

void RQHero::newHeroItems(const std::vector<int>& counts) {
    items_.clear();
    for (int id = 0; id < 7; ++id) {
        int count = id < static_cast<int>(counts.size()) ? counts[id] : 0;
        auto* item = new RQItem(id, count);
        // The list takes its own reference, so release drops the one from new.
        items_.emplace_back(item);
        item->release();
    }
}

// Returns the learned skill, the mastered skill and the new level, with -1 for a skill not given.
// Level 2 gives skill 9 instead of a random one.
std::vector<int> RQHero::levelUp() {
    const int row = professionRow(profession_);
    setLevel(RQRole::getLevel() + 1);
    setHp(baseHp() + hpGrowthArr[row]);
    currentHp_ = static_cast<float>(getHp());
    currentSp_ = static_cast<float>(getSp());

    const int newLevel = RQRole::getLevel();
    std::vector<int> result = {-1, -1, newLevel};
    if (!notLearned_.empty()) {
        if (newLevel == 2) {
            result[0] = 9;
            eraseFirst(notLearned_, 9);
        } else {
            result[0] = takeRandom(notLearned_);
        }
    }
    // Every tenth level masters one learned skill; the one drawn just above is already off
    // notLearned_, so it can be picked at once.
    if (newLevel % 10 == 0) {
        std::vector<int> candidates;
        for (int id = 1; id <= kSkillCount; ++id) {
            if (!contains(notLearned_, id) && !contains(masterList_, id)) candidates.push_back(id);
        }
        // With nothing left to master the level up masters nothing.
        if (!candidates.empty()) {
            result[1] = candidates[GameTools::getIntRandom(static_cast<int>(candidates.size()))];
            masterList_.push_back(result[1]);
        }
    }
    return result;
}

// At most one level per call: with 100 needed, 90 held and 250 gained, 240 stay for the next call.
// An empty result means no level-up, and at the maximum level the gain is dropped.
std::vector<int> RQHero::addExp(int n) {
    std::vector<int> result;
    const int level = RQRole::getLevel();
    if (level < kMaxHeroLevel) {
        exp_ += n;
        const int need = experienceToLeaveLevel(level);
        if (exp_ >= need) {
            exp_ -= need;
            result = levelUp();
            netLinks().heroNeedsUpload();
            isChanged = true;
        }
    }
    if (n != 0) isChanged = true;
    return result;
}

void RQHero::changeProfession(int sex, int profession) {
    sex_ = sex;
    profession_ = profession;
    const int row = professionRow(profession);
    attackType = attackTypeArr[row];
    for (int slot = 0; slot < 6; ++slot) unLoadEquipment(slot, true);

    RQEquipment* weapon = saveLinks().creatEquipmentWith(RQRole::getLevel(), profession, 0, 0);
    loadEquipment(weapon, true);
    if (weapon) weapon->release();  // the slot holds it now, or nothing wanted it

    // Reads profession_ for the talents, so it has to come after the assignment above.
    resetSkillList(true);
    setHp(baseHpArr[row] + (RQRole::getLevel() - 1) * hpGrowthArr[row]);
    setSp(baseSpArr[row]);
    picture_ = pictureName(getIndex());
    currentHp_ = static_cast<float>(getHp());
    currentSp_ = static_cast<float>(getSp());
    isChanged = true;
}

// Keeps how many skills and gifts the hero had but not which, so both counts are taken before the
// lists are refilled.
void RQHero::resetSkillList(bool mark) {
    skillSlots_.fill(-1);
    const int learnedCount = kSkillCount - static_cast<int>(notLearned_.size());
    notLearned_ = allSkillIds();
    const int talentCount = static_cast<int>(giftList_.size());
    giftList_.clear();

    std::vector<int> learned;
    const auto& talents = talentArr[professionRow(profession_)];
    const int start = GameTools::getIntRandom(0, 2);
    for (int i = 0; i < talentCount; ++i) {
        // Walks down the three talents and wraps: start 1 gives 1, 0, 2. Adding 3 keeps the index
        // from going negative.
        const int position = ((start - i) % 3 + 3) % 3;
        addGift(talents[position]);
        learned.push_back(talents[position]);
    }
    for (int i = 0; i < learnedCount - talentCount && !notLearned_.empty(); ++i) {
        learned.push_back(takeRandom(notLearned_));
    }

    masterList_.clear();
    // One mastery per ten levels, 3 at level 35; takeRandom removes each pick, so none is drawn
    // twice.
    for (int i = 0; i < RQRole::getLevel() / 10 && !learned.empty(); ++i) {
        addMaster(takeRandom(learned));
    }
    isChanged = mark;
}
