#pragma once

// WaitingLayer: an invisible overlay that takes every touch while it is on the stage, so that
// nothing below it can be touched while a popup is being opened.

#include "engine/scene/layer.h"

class WaitingLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -1000;
    // Autoreleased; null when the layer cannot initialise.
    static WaitingLayer* create();
    bool init() override;
    bool ccTouchBegan(engine::Touch* touch) override;
};
