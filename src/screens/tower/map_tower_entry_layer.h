#pragma once

// MapTowerEntryLayer: the tower's entry popup that the main map opens over itself (z 10, tag
// 2500). It shows the entries left today and the highest floor ever reached, and sells the next
// entry: 1200 gold for the first of the day, 200 diamonds (100 with the discount) for the second.
// An open run is resumed for nothing. Paying opens the run in the same save batch, then the tower
// scene follows through the loading hub (code 12).
//
// Node paths of "UI/uiScript/script_map_tower.plist": "0,0,54" the enter button with its caption
// "0,0,54,0", "0,0,52" and "0,0,65" the anchors of the texts and the price; touch tags 0 close
// (acts on release) and 1 enter (acts on press).

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

class MapTowerEntryLayer : public engine::Layer {
public:
    static constexpr int kTag = 2500;
    static constexpr int kChargeTag = 100101;
    static constexpr int kHubInterfaceTag = 1600;  // the main map's UILayer, beside the popup

    // new, init, autorelease; null when init fails.
    static MapTowerEntryLayer* create();

    ~MapTowerEntryLayer() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    void keyBackClicked() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    void handleTouchSpritePool(engine::Point point, bool ended);
    void handleEnter();
    void handleEnoughPrice();
    void handleNotEnoughGold();
    void handleNotEnoughDia();
    void handleCharge();
    void handleEnterTower();
    void handleBack();

    int getEntriesLeft() const { return entriesLeft; }
    const TouchRectList& getTouchRects() const { return touchRects; }

private:
    void showShortage(const char* wordKey);
    void addEntryTexts();
    // The opener's interface layer (its money display), or null.
    engine::Node* hubInterface() const;

    TouchRectList touchRects;
    int entriesLeft = 0;
};
