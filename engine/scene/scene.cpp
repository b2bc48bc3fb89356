/*
 * Centres the anchor but excludes it from positioning, and takes the director's window size when
 * init() runs.
 */
#include "engine/scene/scene.h"

#include "engine/director/director.h"

namespace engine {

Scene::Scene() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
}

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setContentSize(Director::shared()->getWinSize());
    return true;
}

}  // namespace engine
