#pragma once

// RoleSkillLayer: the skill screen over the screen that opened it. It shows the 40 skills as a
// grid with their learned, mastered and talent marks and the hero's six battle slots; a learned
// skill or a filled slot is dragged onto a slot (slots swap), off the slots it empties its slot,
// and a tap shows the skill's description. It also resets the skill set (one reset scroll or 10
// diamonds, five animated re-rolls), opens the sixth slot (1000 diamonds) and sells talents (200
// diamonds). Every change goes straight into the hero.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class Ref;
class Sprite;
class Touch;
}  // namespace engine
class RQHero;

class RoleSkillLayer : public engine::Layer {
public:
    static constexpr int kSlotTagBase = 30000;
    static constexpr int kSlotHighlightTag = 40000;
    static constexpr int kGiftDialogTag = 50000;
    static constexpr int kLockDialogTag = 50002;
    static constexpr int kInfoPanelTag = 50005;
    static constexpr int kConfirmTag = 10086;
    static constexpr int kHelpPanelTag = 10088;
    static constexpr int kResetDiamonds = 10;
    static constexpr int kSixthSlotDiamonds = 1000;
    static constexpr int kGiftDiamonds = 200;
    // The only slot that takes a drop while the tutorial runs: the second one.
    static constexpr int kTeachSlot = 1;
    static constexpr int kResetItem = 4;
    // The device's marker of a first reset: the writable folder + this name.
    static constexpr const char* kResetMarkerFile = "reset";

    // New, initialised and autoreleased, as every opener makes it; null when it cannot be built.
    static RoleSkillLayer* create();
    // The three talent candidates of a hero of that profession row (0 to 10).
    static std::array<int, 3> giftCandidatesOf(int professionRow);

    void setFatherNode(engine::Node* node) { fatherNode = node; }
    engine::Node* getFatherNode() const { return fatherNode; }
    // The target is not retained. Cleared by the initialisation: set it afterwards.
    void setCloseCallback(engine::Ref* target, std::function<void()> selector);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    ~RoleSkillLayer() override;

    void run(float dt);
    void handleBack();
    void handleRoleSkillHelp();
    void creatSkillInforPanel(engine::Node* node, int id);
    bool HadLearn(int id) const;
    void setSelectSpriteVisible();
    void GoToShop();
    void SkillIconReset(int masters, int gifts);

    void touchReset();
    void ConfirmToReset();
    void ShowResetTip();
    void ConfirmUseDiaToReset();
    void SkillLock();
    void HandleLockConfirm();
    void HandleLockCancel();
    void OpenGift();
    void HandleOpenConfirm();
    void HandleOpenCancel();
    void addGift(engine::Node* node, int id);

    void showTeachAllSkill();
    void showTeachSixSkill();
    void showTeachDragSkill();
    void completeLoadSkill();
    void completeTeachSkill();

    // For the openers and tests.
    bool isResettingNow() const { return isResetting; }
    bool acceptsTouchesNow() const { return acceptsTouches; }
    const std::vector<int>& getGiftCandidates() const { return giftCandidates; }
    engine::Sprite* getSlotSprite(int k) const { return slotSprites[static_cast<std::size_t>(k)]; }
    engine::Sprite* getSkillIcon(int id) const { return skillIcons[static_cast<std::size_t>(id - 1)]; }
    const TouchRectList& getTouchRects() const { return touchRects; }
    // Pixel rectangles (design) of a grid icon and of a slot, before the screen's offsets.
    engine::Rect gridRect(int id) const;
    engine::Rect slotRect(int k) const;
    // Where the tutorial step of the script points, in GL points (empty: nowhere on this screen).
    engine::Rect teachHole(const std::string& script) const;

private:
    RoleSkillLayer() = default;
    void buildGrid();
    void buildSlots();
    engine::Sprite* slotSpriteFor(int k);
    engine::Sprite* slotFrameSprite(int k) const;
    void handleTouchSpritePool(engine::Point point);
    void pressEffect(engine::Node* node, void (RoleSkillLayer::*handler)());
    void showConfirm(const std::string& text, int width, int height, int buttonMode, void (RoleSkillLayer::*confirm)());
    void startResetAnimation();
    // The last re-roll: paid and saved in one batch.
    void finishReset();
    void pay(int diamonds);
    int slotUnder(engine::Point point) const;
    engine::Rect toScreen(engine::Rect pixels) const;
    bool touchOnDialogButton(int dialogTag, int buttonTag, engine::Point point);
    void addTeachLayer(const std::string& script, void (RoleSkillLayer::*next)());
    // The learnt skill the tutorial's drag step moves into its slot; 0 when there is none.
    int teachSkill() const;
    // The tutorial's drop done for the player, then its last step.
    void placeTeachSkillForPlayer();
    void greyGiftButton();

    engine::Ref* closeTarget = nullptr;
    std::function<void()> closeSelector;
    engine::Node* scriptRoot = nullptr;
    TouchRectList touchRects;
    engine::Node* fatherNode = nullptr;
    std::array<engine::Sprite*, 40> skillIcons{};
    std::array<engine::Sprite*, 6> slotSprites{};
    RQHero* hero = nullptr;
    int dragSkill = 0;
    int tappedSkill = 0;
    engine::Sprite* dragSprite = nullptr;
    bool isDragging = false;
    int dragSlot = -1;
    bool acceptsTouches = true;
    short lockState = 0;
    engine::Point touchDownPoint;
    bool isPulsing = false;
    bool isResetting = false;
    enum class ResetPayment { None, Scroll, Diamonds };
    ResetPayment resetPayment = ResetPayment::None;
    float resetTimer = 0;
    int resetStep = 0;
    engine::Sprite* giftHighlight = nullptr;
    std::vector<int> giftCandidates;
    float resetCooldown = 0;
    bool resetReady = true;
    bool askDiamondReset = true;
    bool showItemResetTip = true;
    int offsetX = 0;
    int offsetY = 0;
};
