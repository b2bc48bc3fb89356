#pragma once

namespace engine {
class Scene;
}

namespace host {

// A small scene of engine nodes the host shows while the game's first screen is not linked in:
// coloured layers, one turning and leaning, a marker that follows the finger (or mouse), a
// label; the back key ends the run.
engine::Scene* createDemoScene();  // autoreleased

}  // namespace host
