#pragma once

// UILayer: the head-up layer of the hub. Money panel, hero frame (tag 1002) with its stamina bar,
// the VIP button, the top strip, the scrolling tip and the shortcut bar (tag 2000); taps on them
// call the hub's handlers.

#include "src/screens/hub/hub_touch_layer.h"

class ClipLayer;
class MainMapLayer;

class UILayer : public HubTouchLayer {
public:
    static constexpr int kHeadFrameTag = 1002;
    static constexpr int kShortcutBarTag = 2000;

    bool init() override { return engine::Layer::init(); }
    void setMainMapLayer(MainMapLayer* hub) { mainMapLayer = hub; }
    void initLayer();
    void createTip();
    void disappearTip();
    bool handleTouchSpritePool(engine::Point point);

    ClipLayer* getTipClip() const { return tipClip; }
    const TouchRectList& getTouchRects() const { return touchRects; }

    bool ccTouchBegan(engine::Touch* touch) override;

private:
    MainMapLayer* mainMapLayer = nullptr;
    TouchRectList touchRects;
    ClipLayer* tipClip = nullptr;
};
