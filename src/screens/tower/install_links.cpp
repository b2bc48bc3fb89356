/*
 * Hands three tutorial functions to the shared towerLinks() table, so other screens can reach the
 * tutorials without including their classes.
 */
#include "src/screens/tower/install_links.h"

#include <functional>
#include <string>

#include "src/core/links/tower_links.h"
#include "src/screens/tower/teach_layer.h"
#include "src/screens/tower/teach_tmp_layer.h"

namespace {

engine::Node* teachLayerWithScript(engine::Node* node, const std::string& scriptName, std::function<void()> onEnd) {
    TeachLayer* overlay = TeachLayer::layerWithScript(node, scriptName);
    // If no overlay is made, onEnd is never called, and the null result tells the caller so.
    if (overlay) overlay->setEndCallBack(nullptr, std::move(onEnd));
    return overlay;
}

void setTeachFinishFight(bool finished) { TeachTmpLayer::setFinishFight(finished); }

}  // namespace

void installTowerLinks() {
    TowerLinks& links = towerLinks();
    links.teachLayerWithScript = &teachLayerWithScript;
    links.setTeachFinishFight = &setTeachFinishFight;
    links.teachTmpScene = &TeachTmpLayer::scene;
}
