#pragma once

// ArenaLayer: the arena screen. Only its scene factory is here so far, holding a titled
// placeholder layer; the arena's tabs are still to come.

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

class ArenaLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
};
