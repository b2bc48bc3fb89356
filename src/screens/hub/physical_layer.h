#pragma once

// PhysicalLayer: the stamina refill popup over the hub (z 10, tag 2500). Three refills a day of
// 100 stamina each, for 10, 20 and 30 diamonds, never above the stamina cap of 400.
//
// Node paths of "UI/uiScript/script_map_physical.plist": "0,0,59" the stamina anchor, "0,0,60,1"
// the explanation text, "0,0,61" the add button with its caption as child 0; touch tags 0 close
// and 1 add.

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class PhysicalLayer : public engine::Layer {
public:
    static constexpr int kRefillsPerDay = 3;
    static constexpr int kStaminaCap = 400;
    static constexpr int kTouchClose = 0;
    static constexpr int kTouchAdd = 1;

    struct Refill {
        int stamina, price;
    };
    // The refill offered with that many refills left today (none left: the first one's row).
    static Refill refillFor(int refillsLeft);

    // new, init, autorelease; null when init fails.
    static PhysicalLayer* create();

    ~PhysicalLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    void refreshContent();
    void handleTouchSpritePool(engine::Point point);
    void handleAddPhysical();
    void handleEnoughPrice();
    void handleNotEnoughDia();
    void handleCharge();
    void handleBack();

    const TouchRectList& getTouchRects() const { return touchRects; }
    engine::Sprite* getPriceBadge() const { return priceBadge; }
    engine::Layer* getTimesLabel() const { return timesLabel; }
    engine::Layer* getStaminaLabel() const { return staminaLabel; }
    engine::Sprite* getAddButton() const { return addButton; }

private:
    TouchRectList touchRects;
    engine::Node* root = nullptr;               // not owned
    engine::Sprite* priceBadge = nullptr;       // on the add button's panel; not owned
    engine::Layer* timesLabel = nullptr;        // on the add button's panel; not owned
    engine::Layer* staminaLabel = nullptr;      // on the stamina anchor; not owned
    engine::Sprite* addButton = nullptr;        // not owned
};
