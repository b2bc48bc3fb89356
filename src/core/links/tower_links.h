#pragma once

// What the lower layers call of the tutorials (src/screens/tower/). Their installer belongs in
// that folder; until it exists every slot stands in. See links.h for the rule.

#include <functional>
#include <string>

#include "src/core/links/stand_in.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

struct TowerLinks {
    // TeachLayer::layerWithScript (node, script name) with TeachLayer::setEndCallBack: the overlay
    // calls onEnd once after it has removed itself, and keeps onEnd (and what it holds) until then.
    // The caller adds the overlay. Default null: no overlay, and onEnd is dropped unrun; the caller
    // goes on as if the overlay had ended at once.
    engine::Node* (*teachLayerWithScript)(engine::Node* node, const std::string& scriptName,
                                          std::function<void()> onEnd) = StandIn<"TowerLinks.teachLayerWithScript">{};
    // TeachTmpLayer::setFinishFight and TeachTmpLayer::scene. Defaults: nothing set; no scene.
    void (*setTeachFinishFight)(bool finished) = StandIn<"TowerLinks.setTeachFinishFight">{};
    engine::Scene* (*teachTmpScene)() = StandIn<"TowerLinks.teachTmpScene">{};
};

TowerLinks& towerLinks();
