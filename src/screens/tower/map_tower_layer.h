#pragma once

// MapTowerLayer: the tower scene. Only what the loading hub needs is here so far: the scene in a
// frame mode (0 entry, 1 floor, 2 fail, 3 succeed, 4 fast-fight information), holding a titled
// placeholder layer, and the statics of the last fast fight for its replay, which stay empty
// until the tower's fast fight sets them.

#include <string>

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}
class RQEnemy;

class MapTowerLayer : public engine::Layer {
public:
    static engine::Scene* scene(int mode);
    static RQEnemy* getReplayEnemy();
    static std::string getReplayVideo();
    static bool getFightResult();

    bool init() override;
    int getMode() const { return mode_; }

private:
    int mode_ = 0;
};
