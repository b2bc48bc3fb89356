/*
 * Connects the widgets to the tutorial overlay through a function pointer, so that widget code can
 * open one without including TeachLayer.
 */
#include "src/screens/tower/tutorial_links.h"

#include <functional>
#include <string>

#include "src/screens/tower/teach_layer.h"
#include "src/widgets/widget_screen_links.h"

namespace {

engine::Node* teachLayerWithScript(engine::Node* node, const std::string& scriptName, std::function<void()> onEnd) {
    TeachLayer* overlay = TeachLayer::layerWithScript(node, scriptName);
    // The null target is fine because onEnd owns its captures. If no overlay was made, onEnd is
    // not called and the caller sees null.
    if (overlay) overlay->setEndCallBack(nullptr, std::move(onEnd));
    return overlay;
}

}  // namespace

void installTutorialLinks() { widgetScreenLinks().teachLayerWithScript = &teachLayerWithScript; }
