#pragma once

// MapUpdateLayer: the notes on a newer client, over the hub (z 10, tag 2500). It takes every touch
// and has no way out: the update button only shows its press, the close-looking rectangle (tag 10)
// does nothing, and nothing calls handleBack, so the notes stay until the hub scene is left.
//
// Script "UI/uiScript/script_map_update.plist": touch tags 101 the update button, 10 inert.

#include <functional>

#include "src/core/touch_rect.h"
#include "src/screens/hub/hub_touch_layer.h"

class MapUpdateLayer : public HubTouchLayer {
public:
    static constexpr int kTouchUpdate = 101;
    static constexpr int kTouchInert = 10;
    static constexpr int kContentZ = 100;

    // new, init, autorelease; null when init fails.
    static MapUpdateLayer* create();

    ~MapUpdateLayer() override;
    bool init() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    void setFatherNode(engine::Node* node) { fatherNode = node; }
    engine::Node* getFatherNode() const { return fatherNode; }
    void setCloseCallback(engine::Ref* target, std::function<void()> callback);
    // Removes the notes, then runs the close callback when one is set.
    void handleBack();
    void handleUpdate();

    const TouchRectList& getTouchRects() const { return touchRects; }

private:
    TouchRectList touchRects;
    engine::Node* fatherNode = nullptr;  // not owned
    engine::Ref* closeTarget = nullptr;  // not owned
    std::function<void()> closeSelector;
};
