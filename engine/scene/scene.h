#pragma once

#include "engine/scene/node.h"

namespace engine {

// The root of what the director shows: window-sized, its corner at (0, 0).
class Scene : public Node {
public:
    static Scene* create();  // autoreleased
    Scene();
    // Sizes the scene to the window; subclasses call it from their own init.
    bool init() override;
};

}  // namespace engine
