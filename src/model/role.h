#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "src/model/equipment.h"

// One fighter's data: picture, name, level, base attributes, six skill slots, the worn equipment
// and the mastered and talent skill lists. The battle reads a fighter only through the virtual
// getters, so a hero's equipment and bonuses reach the battle through its overrides.
class RQRole : public engine::Ref {
public:
    RQRole() = default;
    // Reads a role from a dictionary of texts; 0 in a base attribute other than HP and SP means
    // the default. The equipment slots stay empty.
    explicit RQRole(const engine::Dictionary* dictionary);
    ~RQRole() override;

    // Virtual getters in the battle's slot order (dodge before hit).
    virtual std::string getImagePath();  // "skill/headImages/" + the picture file name
    virtual std::string getRoleName();
    virtual int getLevel();
    virtual int getHp();  // maximum HP
    virtual int getSp();  // maximum SP
    virtual int getSpeed();
    virtual int getMaxAttack();
    virtual int getMinAttack();
    virtual int getDefend();
    virtual int getDodge();
    virtual int getHit();
    virtual int getCritical();
    virtual int getBreakDef();
    virtual int getToughness();
    // Turns every 0 slot into -1, then gives the role's own six slots for reading and writing.
    virtual std::array<int, 6>& getSkillTypeList();
    // The pointers of the worn slots (null for an empty slot); the role keeps the pieces.
    virtual std::vector<RQEquipment*> getEquipmentList();

    void setImagePath(const std::string& fileName) { picture_ = fileName; }
    void setLevel(int n) { level_ = n; }
    void setHp(int n) { hp_ = n; }
    void setSp(int n) { sp_ = n; }
    void setSpeed(int n) { speed_ = n; }
    void setMaxAttack(int n) { maxAttack_ = n; }
    void setMinAttack(int n) { minAttack_ = n; }
    void setDefend(int n) { defend_ = n; }
    void setHit(int n) { hit_ = n; }
    void setDodge(int n) { dodge_ = n; }
    void setCritical(int n) { critical_ = n; }
    void setBreakDef(int n) { breakDef_ = n; }
    void setToughness(int n) { toughness_ = n; }

    bool isMaster(int skillId) const;
    bool isGift(int skillId) const;
    std::vector<int> getMasterList() const { return masterList_; }
    std::vector<int> getGiftList() const { return giftList_; }

    // Basic attack animation: 1 monsters; heroes by profession (2, 3, 5 or 0).
    int attackType = 0;
    // 0 heroes and ordinary monsters; bosses above 1.
    int monsterType = 0;

protected:
    // The role's own (non-virtual) base values, for the overrides that build on them.
    int baseLevel() const { return level_; }
    int baseHp() const { return hp_; }
    int baseSp() const { return sp_; }
    int baseSpeed() const { return speed_; }
    int baseMaxAttack() const { return maxAttack_; }
    int baseMinAttack() const { return minAttack_; }
    int baseDefend() const { return defend_; }
    int baseHit() const { return hit_; }
    int baseDodge() const { return dodge_; }
    int baseCritical() const { return critical_; }
    int baseBreakDef() const { return breakDef_; }
    int baseToughness() const { return toughness_; }

    // The worn pieces by slot (the equipment type); the role holds a reference to each.
    std::vector<engine::RefPtr<RQEquipment>> equipmentSlots_;
    std::string picture_;
    std::string name_;
    std::array<int, 6> skillSlots_{-1, -1, -1, -1, -1, -1};
    std::vector<int> masterList_;
    std::vector<int> giftList_;

private:
    int level_ = 1;
    int hp_ = 0;
    int sp_ = 0;
    int speed_ = 100;
    int maxAttack_ = 1;
    int minAttack_ = 1;
    int defend_ = 10;
    int hit_ = 10;
    int dodge_ = 10;
    int critical_ = 10;
    int breakDef_ = 10;
    int toughness_ = 10;
};

// A role subclass that nothing constructs; mercenaries are heroes.
class RQMercenary : public RQRole {
public:
    ~RQMercenary() override = default;
};
