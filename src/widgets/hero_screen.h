#pragma once

// The hero information screen (RoleInfoLayer) as the panels it opens talk to it; the screen
// implements this.

namespace engine {
class Node;
}

class HeroScreen {
public:
    virtual ~HeroScreen() = default;
    // The node that opened the hero screen (it shows the money), or null.
    virtual engine::Node* fatherNode() = 0;
};

// The hero screen that the node is, or null.
HeroScreen* heroScreenOf(engine::Node* node);
