#pragma once

// MainMapLayer: the main map hub. Only what the front screens need of it is here so far: the
// scene of the land (mode 0) or sea (mode 1) map, holding a titled placeholder layer, and the
// flat board number of the level chosen on the map, the first playable board of a new account,
// and the per-frame tick that writes the hero once screens have marked it changed. The hub's own screens are still to come.

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

class MainMapLayer : public engine::Layer {
public:
    static engine::Scene* scene(int mode);
    // RQDataBase::getMinLevel(intLevel) + intSmallLevel.
    static int getEnterLevel();

    bool init() override;
    void tick(float dt);
    int getMode() const { return mode_; }

private:
    int mode_ = 0;
};
