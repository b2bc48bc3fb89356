/*
 * Turns a JSON row description into a chain of display wrappers, then shows them once the cell
 * enters a scene. Construction only prepares the wrappers; texts and sprites supplied by name are
 * stored in a wrapper or in the sprite table, and onEnter hands them over and places the nodes.
 * Wrappers and sprite table are joined by name, so both sides must use the same spelling. Taps run
 * against a separate list of entries that point into the sprite table, which is why every sprite
 * change also updates that list.
 */
#include "src/widgets/seq_list_item.h"

#include <algorithm>

#include "engine/base/dictionary.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/json/reader.h"
#include "src/core/utility_keys.h"
#include "src/core/utility_nodes.h"
#include "src/presentation/dynamic_sprite_wrapper.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/touch_area.h"

namespace {

constexpr engine::Point kFixedPositions[9] = {{45, 10}, {95, 0}, {135, 0}, {180, 5}, {215, 0},
                                              {430, 0}, {510, 0}, {560, 0}, {640, 0}};

}  // namespace

RQSeqListItem::TouchWrapper::TouchWrapper(std::string entryName, engine::Sprite* target, IPromptHandler* owned)
    : name(std::move(entryName)), sprite(target), handler(owned) {}

// The handler lives exactly as long as its entry, so whoever holds a reference to the entry also
// keeps the handler usable.
RQSeqListItem::TouchWrapper::~TouchWrapper() { delete handler; }

RQSeqListItem::RQSeqListItem(const json::Object& rowDescription, bool fixed)
    : RQListItem(0, 0, 0, 0), fixedLayout(fixed), description(rowDescription), spriteTable(engine::Dictionary::create()) {
    json::Array names;
    // A missing list, or a value that is not an array, leaves names empty and gives a cell without
    // elements.
    const auto list = description.find(Utility::sKeySeqList);
    if (list != description.end() && list->element.is<json::Array>()) names = list->element.as<json::Array>();

    json::Object placeholder;
    try {
        json::Reader::read(placeholder, Utility::sNULLObjectStr);
    } catch (const json::Exception&) {
        // A failed read may have left the object half filled, so it is reset to an empty one.
        placeholder = json::Object();
    }

    contentLayer = engine::Layer::createUnsized();
    addChild(contentLayer);
    contentLayer->addChild(engine::Sprite::create(), 0, 100);

    for (std::size_t i = 0; i < names.size(); ++i) {
        const json::UnknownElement& entry = names[i];
        const std::string name = entry.is<json::String>() ? entry.as<json::String>().value() : std::string();
        DynamicSpriteWrapper* element = nullptr;
        if (description.find(name) != description.end()) {
            element = DynamicSpriteWrapper::createWrapper(description, name, contentLayer, nullptr);
            element->setParamItem(Utility::sMode, Utility::sMode_adjoin);
        } else {
            element = DynamicSpriteWrapper::createWrapper(placeholder, "null", contentLayer, nullptr);
            element->setName(name);
            // A name without a description gets a blank sprite, so onEnter takes the sprite branch
            // for it until addSprite registers a real one.
            spriteTable->setObject(name, engine::Sprite::create());
        }
        const int index = static_cast<int>(i);
        json::Array path;
        // Each element is positioned relative to the node before it: element 0 refers to tag 100
        // and becomes 101, element 1 refers to 101 and becomes 102. The two numbers must stay one
        // apart or the chain breaks.
        path.append(json::UnknownElement(100 + index));
        element->setRelNodeTagArray(path);
        element->setTargetTag(101 + index);
        element->setParamItem(Utility::sZOrder, json::UnknownElement(26));
        elements.emplace_back(element);
    }
}

RQSeqListItem::~RQSeqListItem() = default;

void RQSeqListItem::setText(const std::string& name, const std::string& text) {
    for (const auto& element : elements) {
        if (element->getName() == name) {
            element->setParamItem(Utility::sKeyText, json::UnknownElement(text));
            return;
        }
    }
}

engine::Sprite* RQSeqListItem::registeredSprite(const std::string& name) const {
    return spriteTable->objectAs<engine::Sprite>(name);
}

void RQSeqListItem::addSprite(const std::string& name, engine::Sprite* sprite) {
    // Registering the same sprite again would otherwise free it when the table drops what may be
    // its last reference.
    engine::RefPtr<engine::Sprite> keep(sprite);
    spriteTable->removeObjectForKey(name);
    if (sprite) spriteTable->setObject(name, sprite);
    // An entry never keeps a sprite the table has let go of.
    for (const auto& entry : touchEntries) {
        if (entry->name == name) entry->sprite = sprite;
    }
}

void RQSeqListItem::addSprite(const std::string& name, engine::Sprite* sprite, IPromptHandler* handler) {
    addSprite(name, sprite);
    auto* entry = new TouchWrapper(name, sprite, handler);
    touchEntries.emplace_back(entry);
    // The list now holds its own reference, so the one from construction is given back.
    entry->release();
}

void RQSeqListItem::setContentPos(engine::Point pixels) { contentLayer->setPositionInPixels(pixels); }

engine::Node* RQSeqListItem::getSprite(int index) {
    if (index < 0 || index >= static_cast<int>(elements.size())) return nullptr;
    return elements[static_cast<std::size_t>(index)]->getTargetSprite();
}

void RQSeqListItem::onEnter() {
    RQListItem::onEnter();
    // In order: each element is placed after the node before it exists.
    for (const auto& element : elements) {
        if (engine::Sprite* sprite = registeredSprite(element->getName())) element->setSprite(sprite);
        else element->setText();
    }
    if (!fixedLayout) return;
    // Rows shorter than nine use only the first positions; elements from the tenth on stay where
    // the chain put them.
    const std::size_t fixed = std::min<std::size_t>(9, elements.size());
    for (std::size_t i = 0; i < fixed; ++i) {
        engine::Node* node = elements[i]->getTargetSprite();
        if (!node) continue;
        node->setPositionInPixels(kFixedPositions[i]);
        if (i == 0) node->setAnchorPoint({0.5f, 0});
    }
}

void RQSeqListItem::touchEndedCallBack(engine::Point point) {
    engine::Node* parent = getParent();
    // The touch rectangles below are compared in world space, so the point is converted first.
    const engine::Point world = parent ? parent->convertToWorldSpace(point) : point;
    // The handler may remove the cell.
    engine::RefPtr<RQSeqListItem> keepAlive(this);
    // Iterating over a copy keeps the loop valid, and the running handler alive, if the handler
    // registers sprites or drops the cell. The first entry hit ends the search, even without a
    // handler.
    const std::vector<engine::RefPtr<TouchWrapper>> entries = touchEntries;
    for (const auto& entry : entries) {
        if (entry->sprite && widgets::rectHolds(Utility::getNodeTouchRect(entry->sprite), world)) {
            if (entry->handler) entry->handler->execute(this);
            return;
        }
    }
}
