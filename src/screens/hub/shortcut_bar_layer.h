#pragma once

// ShortcutBarLayer: the scrollable column of shortcut buttons at the right edge of the hub, plus
// the notice and share buttons at the top right. Buttons are the children of the panel's child 0.

#include "src/screens/hub/hub_touch_layer.h"

namespace engine {
class Sprite;
}

class MainMapLayer;

class ShortcutBarLayer : public HubTouchLayer {
public:
    static constexpr int kPanelTag = 1;

    bool init() override;
    void setMainMapLayer(MainMapLayer* hub) { mainMapLayer = hub; }
    bool handleTouchSpritePool(engine::Point) { return false; }

    engine::Node* getPanel() const { return panel; }
    engine::Sprite* getNoticeButton() const { return noticeBtn; }
    engine::Sprite* getShareButton() const { return shareBtn; }
    bool getIsMoved() const { return isMoved; }

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

private:
    // Presses the button at the path "0,N" of the panel.
    void pressButton(int n, engine::Sprite* button);

    engine::Node* panel = nullptr;
    TouchRectList touchRects;
    MainMapLayer* mainMapLayer = nullptr;
    engine::Point startPos;  // pixels
    bool isMoved = false;
    engine::Sprite* noticeBtn = nullptr;
    engine::Sprite* shareBtn = nullptr;
};
