#pragma once

// PlayFakeScreen: the first scene of the game. It shows the partner logo when the edition asks
// for it, then the publisher logo, and hands over to the loading hub's start-up. It cannot be
// skipped: the layer takes no touches.

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

class PlayFakeScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
    void playzand();
    void changstart();
};
