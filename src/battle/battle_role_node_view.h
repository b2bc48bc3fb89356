#pragma once

// The on-screen half of one side of the battle: the nodes that the side's layout file
// "animationScript/battleRole<side>.plist" lays out on the battle layer's root node, filled with
// the fighter's picture, panel, skill icons, equipment, attributes, bars and numbers, and the
// animations of every visible event (battle_role_animations.cpp). The root node owns every node;
// the view only points at them, and never outlives the battle role that owns it.

#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "src/battle/battle_role_view.h"
#include "src/core/name_families.h"

namespace engine {
class LabelTTF;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine
class RQActionScript;
class RQBattleRole;
class RQRole;

// A change of team member, carried from viewReset to playViewReset by the step's action.
class RQRoleAniData : public engine::Ref {
public:
    // Autoreleased.
    static RQRoleAniData* create(RQRole* role, std::vector<std::string> names, int index, int hp, int sp);

    RQRole* role;  // not retained: the battle layer holds its teams
    std::vector<std::string> names;
    int index;
    int hp;
    int sp;

private:
    RQRoleAniData(RQRole* role, std::vector<std::string> names, int index, int hp, int sp);
};

class BattleRoleNodeView : public BattleRoleView {
public:
    static constexpr int kBuffSlots = 20;
    static constexpr int kValueLabelTags = 21;  // the floating numbers' tags run 0..20
    static constexpr int kSpeedButtonTag = 5001;
    static constexpr int kInformationTag = 3000;
    static constexpr int kFloorHolderTag = 614;
    static int hpLabelTag(int side) { return 3100 + 50 * side; }
    static int spLabelTag(int side) { return 3200 + 50 * side; }

    // Builds the whole view on the role's root node.
    explicit BattleRoleNodeView(RQBattleRole& role);

    // --- BattleRoleView ---
    void playAnimation(RQSkill& skill, float t) override;
    void playPassiveAnimation(int kind, float t) override;
    void playKillAnimation(float t) override;
    void playHitAnimation(int kind, float t) override;
    void playDodgeAnimation(float t) override;
    void playBlockAnimation(float t) override;
    void playBuffAppear(RQBuff& buff, float t) override;
    void playBuffTrigger(RQBuff& buff, float t) override;
    void playBuffDisappear(RQBuff& buff, float t) override;
    void playValueChange(const std::string& text, int kind, float t) override;
    void playHpChange(float percent, int hp, float t) override;
    void playSpChange(float percent, int sp, float t) override;
    void playDie(int number, float t) override;
    void viewReset(const std::vector<RQRole*>& team, int index, int hp, int sp) override;

    // Performs a change of member; only the step that viewReset recorded calls it.
    void playViewReset(RQRoleAniData* data);
    // Shows the members other than the current one in the two waiting frames, greyed when they
    // have fought already. Only the part of each name after its last "/" is used.
    void setWaitRole(const std::vector<std::string>& names, int current);
    // Hides every child of the node and stops its actions.
    static void setAllChildVisable(engine::Node* node);

    // --- the nodes, for the battle layer and for tests ---
    engine::ProgressTimer* getHpBar() const { return hpBar_; }
    engine::ProgressTimer* getSpBar() const { return spBar_; }
    engine::LabelTTF* getHpLabel() const { return hpLabel_; }
    engine::LabelTTF* getSpLabel() const { return spLabel_; }
    engine::LabelTTF* getMaxHpLabel() const { return maxHpLabel_; }
    engine::LabelTTF* getNameLabel() const { return nameLabel_; }
    engine::Node* getSkillImages() const { return skillImages_; }
    engine::Node* getBuffSprites() const { return buffSprites_; }
    engine::Node* getListValues() const { return listValues_; }
    engine::Sprite* getMonsterBadge() const { return monsterBadge_; }
    engine::Node* getEquipSlot(int n) const { return equip_[static_cast<std::size_t>(n)]; }
    engine::Node* getWaitFrame(int k) const { return waitFrames_[static_cast<std::size_t>(k - 1)]; }
    const std::array<engine::LabelTTF*, 8>& getAttributeLabels() const { return attributeValues_; }
    int getValueLabelCounter() const { return valueLabelCounter_; }

private:
    void initView();
    engine::Node* layoutNode(const std::string& entry) const;
    void addFloorBadge();
    void fillSkillIcons(RQRole& role, bool atInit);
    // The x-scale at which a skill icon reads left to right: a side whose layout mirrors the icon
    // node (so its columns sit over its touch squares) mirrors each icon back.
    float skillIconScaleX() const;
    void fillEquipment(RQRole& role);
    void fillAttributes(RQRole& role);
    void placeMonsterBadge(RQRole& role);
    void placeLevelNumber(RQRole& role);
    void buildAttributePanel(RQRole& role);
    void buildNumbers(RQRole& role);
    // The side's variant of an animation file name: base + suffix, or base + oppositionSuffix on side 1.
    std::string sideFile(const std::string& base, const std::string& suffix, const std::string& oppositionSuffix) const;
    // The member n of the left or the right role's family, by the role's side.
    std::string sideFile(const name_families::Family& left, const name_families::Family& right, int n) const;
    void addFile(engine::Node* node, const std::string& file, float t) const;
    void addScript(engine::Node* node, RQActionScript* script, float duration, float t) const;
    // A 0.5 s slide of the bar to the percentage and the number label at once.
    void addBarChange(engine::Node* bar, int labelTag, float percent, int value, float t) const;
    engine::Node* buffSlot(const RQBuff& buff) const;
    engine::Point buffIconPosition(int index) const;

    RQBattleRole& role_;
    int side_;
    engine::Sprite* root_;
    float halfWidth_ = 0;
    float windowHeight_ = 0;
    engine::Node* skillPlay_ = nullptr;
    engine::Node* effectPlay_ = nullptr;
    engine::Node* buffSprites_ = nullptr;
    engine::Node* listValues_ = nullptr;
    int valueLabelCounter_ = 0;
    engine::Node* skillImages_ = nullptr;
    engine::Node* roleHead_ = nullptr;
    engine::ProgressTimer* hpBar_ = nullptr;
    engine::ProgressTimer* spBar_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* monsterBadge_ = nullptr;
    engine::LabelTTF* information_ = nullptr;
    engine::LabelTTF* nameLabel_ = nullptr;
    engine::Sprite* levelNumber_ = nullptr;
    engine::LabelTTF* hpLabel_ = nullptr;
    engine::LabelTTF* spLabel_ = nullptr;
    engine::LabelTTF* maxHpLabel_ = nullptr;
    engine::LabelTTF* maxSpLabel_ = nullptr;
    std::array<engine::LabelTTF*, 8> attributeValues_{};
    std::array<engine::Node*, 6> equip_{};
    std::array<engine::Node*, 2> waitFrames_{};
};
