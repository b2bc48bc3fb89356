#pragma once

#include "engine/director/application.h"

namespace engine {
class Scene;
}

namespace host {

// A small scene of engine nodes the host shows while the game's own start-up is not linked in:
// coloured layers, one turning and leaning, a marker that follows the finger (or mouse); the back
// key ends the run.
engine::Scene* createDemoScene();  // autoreleased

// The application object that runs the demo: pauses and resumes the director with the focus.
class DemoApplication : public engine::Application {
public:
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
};

}  // namespace host
