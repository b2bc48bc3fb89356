#pragma once

// RQSeqListItem: a grid-list cell whose content is a row described in JSON: the names of
// "SeqList" in display order, each a display node that adjoins the one before it. The screen fills
// in texts and sprites by name before the cell first enters a scene, and registers sprites as tap
// targets with a prompt handler; entering the scene creates every element node.
//
// Content layer: the start sprite (tag 100, z 0), then element i with tag 101 + i at z 26.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "src/core/json/elements.h"
#include "src/widgets/list_widget.h"

namespace engine {
class Dictionary;
class Layer;
class Sprite;
}  // namespace engine

class DynamicSpriteWrapper;
class IPromptHandler;

class RQSeqListItem : public RQListItem {
public:
    // One tap target: a registered sprite and the handler it runs. The sprite is the one the cell
    // has registered under the name; re-registering the name moves the entry to the new sprite.
    class TouchWrapper : public engine::Ref {
    public:
        TouchWrapper(std::string name, engine::Sprite* sprite, IPromptHandler* handler);
        ~TouchWrapper() override;
        std::string name;
        engine::Sprite* sprite = nullptr;  // kept alive by the cell's sprite table
        IPromptHandler* handler = nullptr;  // owned
    };

    // fixedLayout places the first nine elements at fixed x positions. Autoreleased by the base:
    // add it to a list before the pool drains.
    RQSeqListItem(const json::Object& description, bool fixedLayout);
    ~RQSeqListItem() override;

    // The first element of that name gets the text; nothing for an unknown name. Shows when the
    // cell next enters a scene.
    void setText(const std::string& name, const std::string& text);
    // Registers the sprite under the name, releasing any sprite registered there before.
    void addSprite(const std::string& name, engine::Sprite* sprite);
    // The same, and the sprite becomes a tap target running the handler, which the cell owns.
    void addSprite(const std::string& name, engine::Sprite* sprite, IPromptHandler* handler);
    // The content layer's position in pixels.
    void setContentPos(engine::Point pixels);
    // The node of element index, or null.
    engine::Node* getSprite(int index);

    void onEnter() override;
    // The point comes in the list's content coordinates (the cell's parent).
    void touchEndedCallBack(engine::Point point) override;

    engine::Layer* getContentLayer() const { return contentLayer; }
    std::size_t getElementCount() const { return elements.size(); }
    engine::Sprite* registeredSprite(const std::string& name) const;

private:
    engine::Layer* contentLayer = nullptr;
    bool fixedLayout = false;
    json::Object description;
    std::vector<std::unique_ptr<DynamicSpriteWrapper>> elements;
    engine::RefPtr<engine::Dictionary> spriteTable;
    std::vector<engine::RefPtr<TouchWrapper>> touchEntries;
};
