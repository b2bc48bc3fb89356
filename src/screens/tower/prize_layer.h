#pragma once

// PrizeLayer: the modal reward popup. Either one of the fixed tutorial reward steps 0 to 9, paid
// on confirmation with the next step saved under "teachRewardIndex", or a list of up to five
// rewards the caller has already paid, which confirms without paying or saving. Both show a framed
// panel with reward tiles, a confirm button and seven firework bursts, and swallow every touch
// (priority -251) until the player confirms.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/screens/tower/end_callback.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class RQEquipment;

// One reward entry. type 10 currency (id 0 gold, 1 experience, 2 the "reward_5" currency,
// 3 diamonds), 11 item (id 0 to 6), 12 equipment (id -1; text: icon path ";" suit id ";" quality
// ";" "1" for an animated frame, used when no piece is at hand).
struct st_prize {
    int type = 0;
    int id = 0;
    int count = 0;
    std::string text;
};

class PrizeLayer : public engine::Layer {
public:
    static constexpr int kTag = 100104;
    static constexpr int kTouchPriority = -251;
    static constexpr int kFireworkBursts = 7;

    // The popup of a tutorial reward step; autoreleased, not added anywhere; null on failure.
    static PrizeLayer* makePrizeLayer(int step);
    // The popup of a list the caller has paid (at most five entries are laid out).
    static PrizeLayer* layerWidthPrize(std::vector<st_prize> list);

    // Called once after confirmation, when the popup has left its parent. The target is not
    // retained; a null target with a callback still calls it.
    void setEndCallBack(engine::Ref* target, std::function<void()> selector);
    template <class T>
    void setEndCallBack(T* target, void (T::*selector)()) {
        setEndCallBack(target, bindEndCallBack(target, selector));
    }

    static void initLayer(PrizeLayer* popup, int step);
    // One tile: background, icon and count text. equipment may be null (then the text's icon).
    engine::Sprite* createRewardMode(int type, int id, int count, RQEquipment* equipment, const std::string& text);
    // Pays, saves, leaves the parent and calls back; the popup lives until the callback returned.
    void hadleConfirm();
    void run(float dt);
    bool handleTouchSpritePool(engine::Point point);

    int getRewardStep() const { return rewardStep; }
    int getFireworkCount() const { return fireworkCount; }
    RQEquipment* getStepEquipment() const { return stepEquipment.get(); }
    const TouchRectList& getTouchRects() const { return touchRects; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    PrizeLayer() = default;
    ~PrizeLayer() override;

private:
    static PrizeLayer* build(PrizeLayer* popup, int step);
    // The tiles of a fixed step, into the left panel half (W: the panel's centre line).
    void addStepTiles(engine::Node* half, float W);
    void addListTiles(engine::Node* half, float W);
    void payStep();
    void pressConfirm();

    engine::Ref* endTarget = nullptr;
    std::function<void()> endSelector;
    int rewardStep = -1;
    std::vector<st_prize> prizes;
    TouchRectList touchRects;
    float fireworkTime = 0;
    int fireworkCount = 0;
    float nextFireworkTime = 0.5f;
    // Steps 5 and 6: made with the popup, moved into the hero's bag on confirmation; null when
    // the equipment table has no such piece (then that tile is neither shown nor paid).
    engine::RefPtr<RQEquipment> stepEquipment;
};
