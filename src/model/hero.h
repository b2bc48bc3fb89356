#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "src/core/json/elements.h"
#include "src/model/attribute_value.h"
#include "src/model/equipment.h"
#include "src/model/item.h"
#include "src/model/role.h"

class RQTask;

// The running sums of equipment attributes and upgrade bonuses that the attribute getters add.
enum HeroBonusSum {
    SUM_HP_POINTS, SUM_SP_POINTS, SUM_SPEED_POINTS, SUM_MAX_ATTACK_POINTS, SUM_MIN_ATTACK_POINTS,
    SUM_DEFEND_POINTS, SUM_HIT_POINTS, SUM_DODGE_POINTS, SUM_CRITICAL_POINTS, SUM_BREAK_DEF_POINTS,
    SUM_TOUGHNESS_POINTS, SUM_UPGRADE_HP, SUM_UPGRADE_ATTACK, SUM_HP_PER_MILLE, SUM_SP_PER_MILLE,
    SUM_SPEED_PER_MILLE, SUM_ATTACK_PER_MILLE,
    HERO_BONUS_SUM_COUNT
};

// Order of the level bonuses (levelAdd) and, for the first eleven, of the extra values.
enum HeroFlatBonus {
    ADD_MAX_HP, ADD_MAX_SP, ADD_MAX_ATTACK, ADD_MIN_ATTACK, ADD_SPEED, ADD_DEFEND, ADD_BREAK_DEF,
    ADD_CRITICAL, ADD_TOUGHNESS, ADD_DODGE, ADD_HIT, ADD_HP, ADD_SP,
};

constexpr int kLevelAddCount = 13;
constexpr int kExtraValueCount = 11;

// The player's hero and every mercenary (a hero held in another hero's mercenary list): profession,
// levels and experience, attributes with equipment, team, items, storage, skills and tasks.
//
// Ownership: the hero holds one reference to each piece in its slots and storage, each item and each
// mercenary, and releases them when destroyed (so anything else that retained one keeps it). A piece,
// item or mercenary taken out of the hero is autoreleased, so the caller may keep it by retaining it
// before the pool drains. Tasks are not owned.
class RQHero : public RQRole {
public:
    // A new hero: profession tables for HP and SP, picture "play" + index + ".png", skills 1..40
    // not learned, seven empty items, six empty slots; marked changed.
    RQHero(int sex, const std::string& name, int profession, int level);
    // A hero from a hero dictionary (saved, generated, from a template or the server); not marked
    // changed. Malformed equipment entries are skipped and raise the game data's repaired mark.
    explicit RQHero(const engine::Dictionary* dictionary);
    ~RQHero() override;

    // --- profession, levels and experience ---
    int getProfession() const { return profession_; }
    int getSex() const { return sex_; }
    int getIndex() const { return sex_ + 2 * profession_ + 1; }  // picture index
    int getExp() const { return exp_; }
    void setExp(int n) { exp_ = n; }
    // Adds experience below level 70; at most one level per call. Returns levelUp's list, or empty.
    std::vector<int> addExp(int n);
    // One level up: {skill learned or -1, skill mastered or -1, new level}.
    std::vector<int> levelUp();
    // The class change: equipment to storage, one new weapon, skills reset, full HP and SP.
    void changeProfession(int sex, int profession);
    // Rebuilds learned, talent and mastered skills; the changed mark becomes the argument.
    void resetSkillList(bool mark);

    // --- attributes (base + equipment, per-mille scaled, + level bonus + extra value) ---
    int getHp() override;
    int getSp() override;
    int getSpeed() override;
    int getMaxAttack() override;
    int getMinAttack() override;  // never above getMaxAttack
    int getDefend() override;
    int getDodge() override;
    int getHit() override;
    int getCritical() override;
    int getBreakDef() override;
    int getToughness() override;
    // Adds or subtracts the attribute to its bonus sum; a type outside 0..14 changes nothing.
    void changeAtt(const AttributeValue& attribute, bool add);
    int getBonusSum(HeroBonusSum sum) const { return bonusSums_[sum]; }
    int getCurrentHp() const { return static_cast<int>(currentHp_); }
    int getCurrentSp() const { return static_cast<int>(currentSp_); }
    void setCurrentHp(int n);  // at most getHp(); no lower bound
    void setCurrentSp(int n);  // at most getSp(); no lower bound
    bool canEquipment(const RQEquipment* piece) const;
    // Wears the piece in the slot of its type; with the storage switch the piece that was there goes
    // to the storage and the new one leaves it. False (and nothing changed) when refused.
    bool loadEquipment(RQEquipment* piece, bool storage);
    // Takes off the slot's piece (into the storage with the switch, else autoreleased).
    void unLoadEquipment(int slot, bool storage);
    // Lets go of every worn piece but keeps its bonuses in the sums (a generated mercenary's
    // attributes include its pieces, which it does not carry).
    void dropWornPieces();

    // --- team ---
    void setMember1(Teammate member);
    void setMember2(Teammate member);
    // The hero at team order position 0..2 (0 is the hero himself), null for an empty slot.
    RQHero* getTeamMember(int position);
    // That hero's position in the mercenary list, or -1.
    int getTeamMemberIndex(int position);
    std::array<Teammate, 3>& getTeamList() { return team_; }
    std::array<int, 3>& getTeamOrder() { return teamOrder_; }

    // --- mercenaries (the hero retains them) ---
    bool addMercenary(RQHero* hero);
    void insertMercenary(RQHero* hero, int position);
    // Removes the first occurrence (autoreleased, not destroyed at once); true even when absent.
    // The team entries are left as they are.
    bool delMercenary(RQHero* hero);
    std::vector<RQHero*> getMercenaryList() const;

    // --- items 0..6 ---
    void addItem(int id, int n);
    int getItemNum(int id) const;
    bool useItem(int id);
    RQItem* getItem(int id) const;  // null for an id outside the list
    int getItemSize() const { return static_cast<int>(items_.size()); }

    // --- storage (the hero retains what it holds) ---
    // Position -1 appends, else inserts before it. A null piece is refused.
    bool addEquipToStorage(RQEquipment* piece, int position);
    // Removes the first occurrence (autoreleased, not destroyed at once).
    void removeEquipFromStorage(RQEquipment* piece);
    std::vector<RQEquipment*> getStorage() const;

    // --- arena fields and plain values ---
    void setGrade(int n) { grade_ = n; }
    int getGrade() const { return grade_; }
    void setScorepoint(int n) { point_ = n; }
    int getPoint() const { return point_; }
    void setScorerank(int n) { arenaRank_ = n; }
    int getScorerank() const { return arenaRank_; }
    int getStreak() const { return streak_; }
    std::string getVictories() const { return winningText_; }
    void setGold(int n) { gold_ = n; }
    int getGold() const { return gold_; }
    void setDiamond(int n) { diamond_ = n; }
    int getDiamond() const { return diamond_; }
    void setName(const std::string& text);
    std::string getName() const { return name_; }
    void setUpdate(int n) { update_ = n; }
    int getUpdate() const { return update_; }

    // --- skills and tasks ---
    int getSkillGrid() const { return skillGrid_; }
    void setSkillGrid(int n);
    // Puts a random skill not yet in the usable slots before the first empty one into that empty
    // slot and returns its id; -1 when no usable slot is empty.
    int addRandomSkill();
    void addMaster(int id) { masterList_.push_back(id); }
    void addGift(int id);
    std::vector<int> getNoLearnSkillList() const { return notLearned_; }
    // Reports a game event of a task kind to the first open task of that kind.
    void handleTask(int kind, int value);
    int getCompletedTaskCount() const;
    // Takes the task out of the accepted list; the task itself stays.
    void removeTask(RQTask* task);

    // --- server data ---
    // Name, arena grade, points, rank and winning text of a hero the server sent; marks the hero
    // changed; true. The numbers are strings of decimals (anything else reads 0); a missing or
    // non-string name keeps the current one, a missing or non-string winning text reads empty.
    bool assignNetProperties(json::Object object);

    // --- extra attribute values (saved as "extra_value") ---
    // The eleven values as the save keeps them: decimal integers joined by ",".
    std::string extraValueText() const;
    // Reads that text; missing or malformed fields read as 0.
    void setExtraValueText(const std::string& text);

    bool isChanged = true;                       // the hero's save must be written
    std::array<int, kLevelAddCount> levelAdd{};  // level (board) bonuses, HeroFlatBonus order
    bool isNoLevelAdd = false;                   // leaves the level bonuses out of the getters
    std::array<int, kExtraValueCount> extraValue{};  // extra values, HeroFlatBonus order
    bool isNoExtraValue = false;                 // leaves the extra values out of the getters
    std::vector<RQTask*> taskList;               // accepted tavern tasks; owned by the game data

private:
    // The flat bonuses a getter adds after scaling: level bonus and extra value.
    int flatBonus(HeroFlatBonus which) const;
    void newHeroItems(const std::vector<int>& counts);
    void rescaleCurrent(float hpRatio, float spRatio);
    // Adds or takes away a piece's own attributes and upgrade bonus as worn in the slot (suits apart).
    void changePieceAttributes(const RQEquipment& piece, int slot, bool add);
    float hpRatio();
    float spRatio();
    void readDictionaryEquipment(const engine::Dictionary* dictionary);
    void readDictionaryMercenaries(const engine::Dictionary* dictionary, std::vector<int>& newPositionOf);
    void readDictionaryTeam(const engine::Dictionary* dictionary, const std::vector<int>& newPositionOf);

    float currentHp_ = 0;
    float currentSp_ = 0;
    int profession_ = 0;
    int sex_ = 0;
    int exp_ = 0;
    int gold_ = 0;
    int diamond_ = 0;
    int update_ = 0;
    std::array<int, HERO_BONUS_SUM_COUNT> bonusSums_{};
    std::vector<int> notLearned_;
    std::vector<engine::RefPtr<RQEquipment>> storage_;
    std::vector<engine::RefPtr<RQHero>> mercenaries_;
    std::array<Teammate, 3> team_{};
    std::array<int, 3> teamOrder_{0, 1, 2};
    int skillGrid_ = 5;
    int grade_ = 0;
    int point_ = 0;
    int arenaRank_ = 0;
    std::string winningText_;
    int streak_ = 0;
    std::vector<engine::RefPtr<RQItem>> items_;
};
