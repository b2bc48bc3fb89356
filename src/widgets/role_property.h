#pragma once

// RQRoleProperty: the modal sheet of one hero object (a mercenary, a team member, another
// player's hero): portrait, name, level, star rank or arena grade, HP and SP, eight attributes,
// six equipment and six skill slots. Its action button does what the opener asks (hire, dismiss,
// take out of the team); the question mark explains the attributes; a slot opens its equipment or
// skill popup. The sheet never changes the hero itself: the opener's callback does, and removes
// the sheet.
//
// Modes: 0 a mercenary for hire, 1 an own mercenary outside the team, 2 one in the team (button
// shown disabled), 3 a team slot of the hero screen, 4 view only (no button; the arena grade).

#include <array>
#include <functional>

#include "engine/base/bind_member.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class Sprite;
}

class RQEquipment;
class RQHero;

class RQRoleProperty : public engine::Layer {
public:
    static constexpr int kTag = 10094;
    static constexpr int kTouchPriority = -102;
    static constexpr int kSkillPopupTag = 10096;

    // The hero is not retained: the opener keeps it while the sheet is open. Autoreleased; the
    // opener adds it (as a rule at z 1000).
    RQRoleProperty(RQHero* hero, int mode);
    ~RQRoleProperty() override;

    // Ignored when the sheet has no action button. The callback gets the sheet.
    void setSelector(engine::Ref* target, std::function<void(engine::Node*)> callback);
    template <class T>
    void setSelector(T* target, void (T::*callback)(engine::Node*)) {
        setSelector(target, engine::bindMember(target, callback));
    }
    // Runs after the sheet has closed through its close area.
    void setCloseCallBack(engine::Ref* target, std::function<void()> callback);
    template <class T>
    void setCloseCallBack(T* target, void (T::*callback)()) {
        setCloseCallBack(target, engine::bindMember(target, callback));
    }

    void handleBtn();
    void handleBack();
    void handleWenhao();
    // The tap at a point in the sheet's coordinates (points).
    void handleTouchSpritePool(engine::Point point);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    engine::Node* getPanelRoot() const { return panelRoot; }
    engine::Sprite* getActionButton() const { return actionButton; }
    const TouchRectList& getTouchRects() const { return touchRects; }
    const std::array<int, 13>& getStatusValues() const { return statusValues; }
    int getMode() const { return mode; }

private:
    void initStatusInfo();
    void addTeachHand();
    void showHiddenHeroPrompt();
    void pressThen(engine::Node* node, void (RQRoleProperty::*then)());
    void openEquipment(int slot);
    void openSkill(int slot);

    engine::Node* panelRoot = nullptr;
    TouchRectList touchRects;
    RQHero* hero = nullptr;
    int mode = 0;
    std::array<RQEquipment*, 6> equipments{};
    std::array<int, 13> statusValues{};
    std::function<void(engine::Node*)> btnCallback;
    engine::Ref* btnTarget = nullptr;
    engine::Sprite* actionButton = nullptr;
    std::function<void()> closeCallback;
    engine::Ref* closeTarget = nullptr;
};
