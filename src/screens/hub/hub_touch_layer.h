#pragma once

// What the hub's touch layers share: registration as a targeted handler at priority 0 that
// swallows (the layer entered last is offered a touch first), the first touch rectangle holding a
// point, and the presses that hand a tap to one of the hub's handlers.

#include <string>

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class Sprite;
}

class MainMapLayer;

class HubTouchLayer : public engine::Layer {
public:
    void onEnter() override;
    void onExit() override;
};

// The tag of the first rectangle of the list that holds the point, and its node; -1 and null.
int firstTouchTag(const TouchRectList& list, engine::Point point, engine::Node** node);

// The press feedback of the map's buttons (the button-effect action, anchor (0.5, 0.5)) calling a
// handler of the hub; `wait` puts the wait overlay on the hub first.
struct HubPress {
    MainMapLayer* hub;
    engine::Sprite* button;
    void operator()(void (MainMapLayer::*handler)(), const char* sound, bool wait = false) const;
    void with(void (MainMapLayer::*handler)(engine::Node*, void*), int data, const char* sound) const;
    // The buildings whose entry depends on their open state, alike on the map and on the bar: a
    // closed one shows its opening conditions, the forge's first tap plays the new forge's unlock.
    void forge() const;
    void market() const;
    void tower() const;
};
