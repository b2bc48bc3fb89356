#pragma once

// TransferLayer: the class transfer screen over the hub. The left side shows the hero's present
// profession, a strip of 22 options (ten professions in both sexes and two placeholders) scrolls
// along the top, and the right side shows the selected option with its diamond price. The
// transfer button asks once more; confirming pays and changes the hero's profession and sex,
// which re-equips the hero and re-rolls the skills. The screen stays open afterwards.

#include <array>
#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class LabelTTF;
class Ref;
class Sprite;
class Touch;
}  // namespace engine
class ClipLayer;
class RQHero;

class TransferLayer : public engine::Layer {
public:
    static constexpr int kOptionCount = 22;
    static constexpr int kQuestionTag = 50000;
    static constexpr int kInfoPanelTag = 50005;
    static constexpr int kShopTag = 50;
    static constexpr int kConfirmTag = 10086;
    static constexpr int kBrowsing = 3;
    static constexpr int kAsking = 31;

    // The diamond price of a transfer to the profession (0 to 10).
    static int transPrice(int profession);
    // The seven ratings (0 to 10, in half stars) of the profession.
    static std::array<int, 7> transStar(int profession);
    // The three talents shown for the profession.
    static std::array<int, 3> transTalent(int profession);
    // The picture of star k (0 to 4) of a row with that rating: 1 full, 2 half, 3 empty.
    static int starPicture(int rating, int k);
    // The profession and sex of an option 1 to 22 (the placeholders 21 and 22 are profession 10).
    static int professionOf(int option) { return (option - 1) / 2; }
    static int sexOf(int option) { return (option - 1) % 2; }
    // The analytics event of a transfer to the option.
    static const char* eventOf(int option);

    // New, initialised and autoreleased; null when it cannot be built.
    static TransferLayer* create();
    void setFatherNode(engine::Node* node) { fatherNode = node; }
    // Called after a transfer and when the screen closes; the target is not retained.
    void setEndSelectorHandler(engine::Ref* target, std::function<void()> selector);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    ~TransferLayer() override;

    void initWithData();
    void DrawMyHeroInfo();
    void DrawSlcHeroInfo(int option);
    void changeSelect(engine::Node* node, int option);
    void changeOK();
    void setStar(int option, std::array<engine::Sprite*, 35>& stars);
    void creatSkillInforPanel(int id);
    void DoTransfer();
    void HandleTransferConfirm() { ConfirmUseDia(); }
    void HandleTransferCancel();
    void ConfirmUseDia();
    void GoToShop();
    void handleBack();
    void handleTouchSpritePool(engine::Point point, bool isTouchEnd);

    int getSelected() const { return selected; }
    int getState() const { return state; }
    const std::vector<int>& getMyTalentIds() const { return myTalentIds; }
    engine::Sprite* getOptionIcon(int option) const { return optionIcons[static_cast<std::size_t>(option - 1)]; }
    engine::Sprite* getSelectedStar(int index) const { return slcStars[static_cast<std::size_t>(index)]; }
    engine::Sprite* getMyStar(int index) const { return myStars[static_cast<std::size_t>(index)]; }
    engine::LabelTTF* getPriceLabel() const { return priceLabel; }
    ClipLayer* getStripClip() const { return stripClip; }
    engine::Layer* getStrip() const { return strip; }
    const TouchRectList& getTouchRects() const { return touchRects; }

private:
    TransferLayer() = default;
    engine::Node* pictureNode();
    engine::Node* infoNode();
    engine::LabelTTF* replaceLabel(engine::LabelTTF* old, const std::string& text, float size, engine::Point at, int tag,
                                   bool wrapped);
    void placeSelectFrame(int option);
    void placeCurrentMark();
    void drawTalentIcons(std::array<engine::Sprite*, 3>& icons, const std::vector<int>& ids, float x0, float step, int tag0);

    RQHero* hero = nullptr;
    TouchRectList touchRects;
    engine::Node* fatherNode = nullptr;
    engine::Ref* endTarget = nullptr;
    std::function<void()> endSelector;
    int state = kBrowsing;
    bool tapPending = false;
    bool isReady = true;
    engine::Point touchStart;
    engine::Point touchLast;
    int selected = 1;
    std::vector<int> myTalentIds;
    std::array<engine::Sprite*, 35> myStars{};
    std::array<engine::Sprite*, 35> slcStars{};
    std::array<engine::Sprite*, 3> myTalentIcons{};
    std::array<engine::Sprite*, 3> slcTalentIcons{};
    engine::Sprite* myHead = nullptr;
    engine::Sprite* slcHead = nullptr;
    engine::LabelTTF* myName = nullptr;
    engine::LabelTTF* slcName = nullptr;
    engine::LabelTTF* myDesc = nullptr;
    engine::LabelTTF* slcDesc = nullptr;
    std::array<engine::Sprite*, kOptionCount> optionIcons{};
    ClipLayer* stripClip = nullptr;
    engine::Layer* strip = nullptr;
    engine::Sprite* selectFrame = nullptr;
    engine::LabelTTF* priceLabel = nullptr;
    engine::Sprite* currentMark = nullptr;
};
