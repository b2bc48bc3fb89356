#include "src/screens/arena/arena_layer.h"

#include "src/screens/front/screen_factory.h"

engine::Scene* ArenaLayer::scene() { return sceneHolding(createScreen<ArenaLayer>()); }

bool ArenaLayer::init() {
    if (!engine::Layer::init()) return false;
    addCentredTitle(this, "Arena");
    return true;
}
