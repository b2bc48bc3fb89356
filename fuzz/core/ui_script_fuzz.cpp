// A UI script read from bytes and built under a root node, with its touch areas and the action
// texts of its entries decoded: no input may crash the builder or read out of range.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/actions/action.h"
#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "src/core/action_string.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"

namespace {

// Parses the bytes as a property list and, if that yields a dictionary, builds its entries under a
// fresh root in two passes. The second pass also decodes each entry's actions and callback text.
// The tree is then emptied and the pool popped, so only the director's setup carries over to the
// next input.
void bootOnce() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    engine::Director* director = engine::Director::shared();
    auto view = std::make_unique<engine::GLView>();
    view->setFrameSize({1920, 1280});
    view->setDesignResolutionSize({960, 640}, engine::GLView::ResolutionPolicy::ExactFit);
    director->setGLView(std::move(view));
    // Matches the frame to the design: 1920 / 960 and 1280 / 640 are both 2.
    director->setContentScaleFactor(2.0f);
}

// The builder's passes over an already read script, without the file read of addChildFromScript.
void build(engine::Node* root, engine::Dictionary* script) {
    // Layers and "pre_" entries come first, so they are already under the root when the second
    // pass creates the rest. The type is tested before the key, so a "pre_" entry of type "Layer"
    // takes the layer branch.
    for (const std::string& key : script->allKeys()) {
        engine::Dictionary* entry = script->dictionaryForKey(key);
        if (entry == nullptr) continue;
        const std::string type = GameTools::valueForKey("type", entry);
        if (type == "Layer") {
            if (engine::Node* layer = Utility::createLayerWithScript(entry)) root->addChild(layer);
        } else if (key.find("pre_") != std::string::npos) {
            Utility::createNodeWithScript(root, type, entry);
        }
    }
    for (const std::string& key : script->allKeys()) {
        // The match is anywhere in the key: "pre_bg" and "my_pre_bg" are both left to the first
        // pass.
        if (key.find("pre_") != std::string::npos) continue;
        engine::Dictionary* entry = script->dictionaryForKey(key);
        if (entry == nullptr) continue;
        Utility::createNodeWithScript(root, GameTools::valueForKey("type", entry), entry);
        ActionDataList actions;
        Utility::createActions(entry, actions);
        for (const auto& action : actions) Utility::decodeStringToAction(action->text, actions);
        // Only the callback text matters here, so the rectangle is empty and the pointer null; the
        // resulting type is discarded.
        TouchRect record({}, 0, nullptr, GameTools::valueForKey("call_back", entry));
        record.getCallBackType();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bootOnce();
    engine::AutoreleasePool::push();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (engine::Dictionary* script = engine::plist::dictionaryWithData(text, "fuzz")) {
        // The reference holds the root through build and the removal of its children, and ends
        // with this block, before the pool is popped.
        engine::RefPtr<engine::Node> root(engine::Node::create());
        build(root.get(), script);
        root->removeAllChildren(true);
    }
    engine::AutoreleasePool::pop();
    return 0;
}
