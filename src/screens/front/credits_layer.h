#pragma once

// CreditsLayer: the credits page laid over the main menu; any touch closes it. While it is on
// the stage it swallows every touch at priority 0, so the menu underneath gets none.

#include "engine/scene/layer.h"

class CreditsLayer : public engine::Layer {
public:
    // Autoreleased; null when the layer cannot initialise.
    static CreditsLayer* create();
    bool init() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void handleBack();
};
