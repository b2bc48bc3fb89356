#pragma once

// ShowCGLayer: the story pictures, a recorded animation the player can skip with a tap. When it
// has ended or been skipped the game goes on to the start-up, once.

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

class ShowCGLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    ~ShowCGLayer() override;
    bool init() override;
    void run(float dt);
    void ccTouchesBegan(const engine::TouchList& touches) override;
    bool isDone() const { return done_; }

private:
    bool done_ = false;
};
