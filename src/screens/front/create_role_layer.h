#pragma once

// CreateRoleLayer: the screen on which the player chooses the hero of a new account slot. It
// shows 18 portraits (slots); choosing one shows the profession's name, description, three
// signature skills and star ratings with a large picture. Confirming creates the hero "Player",
// records the new account in the server record and the save, and goes on to the main map.

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/screens/front/role_creation_tables.h"

namespace engine {
class LabelTTF;
class Scene;
class Sprite;
class Texture2D;
}

class CreateRoleLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    ~CreateRoleLayer() override;
    bool init() override;

    void handleConfirm();
    void handleBack();
    void handleCharge();
    void returnMainMenu();
    void enterArenaScene();

    void ccTouchesBegan(const engine::TouchList& touches) override;
    // The three phases of a touch at a point in GL coordinates.
    void handleTouchSpritePool(engine::Point point);

    int getCurrentSlot() const { return currentSlot_; }
    int getPendingSlot() const { return pendingSlot_; }
    bool isSwitching() const { return pendingSlot_ != currentSlot_; }
    engine::Node* getContentNode() const { return content_; }
    const std::array<int, 3>& getShownSkills() const { return skillIds_; }
    engine::Sprite* getStar(int row, int k) const { return stars_[std::size_t(row * 5 + k)]; }
    engine::Texture2D* getStarImage(int kind) const { return starImages_[std::size_t(kind)]; }
    engine::Sprite* getLargePicture(int roleIndex) const { return largePictures_[std::size_t(roleIndex)]; }
    engine::LabelTTF* getProfessionLabel(int profession) const { return nameLabels_[std::size_t(profession)]; }

private:
    // The new hero and every key of a complete save, in one write of the save.
    void writeNewHero(int profession, int sex, int roleIndex);
    void setSkill();
    void setStar();
    void setRoleinfo();
    void changeProword();
    void changeButton();
    void setlargePos();
    void changeSelect();
    void changeHead();
    void showWarning();
    void creatSkillInforPanel(int skillId);
    engine::Point contentOffset() const;

    TouchRectList touchRects_;
    engine::Node* content_ = nullptr;
    std::array<engine::Sprite*, role_creation::kSlotCount> heads_{};
    std::array<engine::Sprite*, role_creation::kRoleIndexCount> largePictures_{};
    engine::Sprite* selection_ = nullptr;
    std::array<engine::Sprite*, 3> skillIcons_{};
    std::array<int, 3> skillIds_{41, 41, 41};
    std::array<engine::Texture2D*, 42> skillImages_{};  // by skill id 1..41
    std::array<engine::Sprite*, 35> stars_{};
    std::array<engine::Texture2D*, 3> starImages_{};  // empty, half, full
    std::array<engine::LabelTTF*, 9> nameLabels_{};
    engine::Point largeBase_{-15, 147};
    int currentSlot_ = 0;
    int pendingSlot_ = 0;
};
