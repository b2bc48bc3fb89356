// The property and action passes of script entries, shared by the UI-script builder, the
// sprite-description files and the action files.

#include <cmath>

#include "engine/actions/action.h"
#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/scene/colorable.h"
#include "engine/scene/sprite.h"
#include "src/core/action_string.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/ui_script.h"

namespace ScriptValues {

// Wraps the value while it is still a double, because converting one outside the target type's
// range is undefined. For -300.7, trunc gives -300, fmod gives -44 and adding 256 gives 212.
unsigned char lowByte(double value) {
    if (!std::isfinite(value)) return 0;
    double remainder = std::fmod(std::trunc(value), 256.0);
    if (remainder < 0) remainder += 256.0;
    return static_cast<unsigned char>(remainder);
}

engine::Color4B colorFromText(const std::string& text) {
    // The first character is dropped unread, so the text must start with its brace. The closing
    // brace stays on the last piece, after the number that leadingFloat reads. "{200,103,31}"
    // gives 200, 103, 31 and alpha 0.
    const std::string inside = text.empty() ? text : text.substr(1);
    const std::vector<std::string> pieces = GameTools::splitString(inside, ",");
    unsigned char c[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && i < pieces.size(); ++i) c[i] = lowByte(GameTools::leadingFloat(pieces[i]));
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace ScriptValues

namespace Utility {

namespace {

// Applies one property; the layer set stops after "tag". Keys arrive in ascending byte order.
void applyProperty(engine::Node* node, const std::string& key, engine::Dictionary* properties, bool spriteSet) {
    if (key == "pos") {
        node->setPositionInPixels(GameTools::ccPointForKey(key, properties));
    } else if (key == "anchor") {
        node->setAnchorPoint(GameTools::ccPointForKey(key, properties));
    } else if (key == "scale") {
        // "scale" sorts before "scaleX" and "scaleY", so a value for one axis overrides the
        // uniform one: scale 2 with scaleX 3 ends at 3 across and 2 up.
        node->setScale(GameTools::floatForKey(key, properties));
    } else if (key == "scaleX") {
        node->setScaleX(GameTools::floatForKey(key, properties));
    } else if (key == "scaleY") {
        node->setScaleY(GameTools::floatForKey(key, properties));
    } else if (key == "rotate") {
        // The angle is read as an integer, so scripts can set whole degrees only.
        node->setRotation(static_cast<float>(GameTools::intForKey(key, properties)));
    } else if (key == "visible") {
        node->setVisible(GameTools::boolForKey(key, properties));
    } else if (key == "tag") {
        node->setTag(GameTools::intForKey(key, properties));
    } else if (!spriteSet) {
        // The layer set ends here: the keys below have no effect for it, even on a node that could
        // take them. A new key for both sets must go above this branch.
        return;
    } else if (key == "texturerect") {
        // The casts from here on skip a key when the node is not of the kind that can take it.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            sprite->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS(GameTools::ccRectForKey(key, properties)));
        }
    } else if (key == "flipX" || key == "flipY") {
        if (auto* flippable = dynamic_cast<engine::Flippable*>(node)) {
            const bool flip = GameTools::boolForKey(key, properties);
            key == "flipX" ? flippable->setFlipX(flip) : flippable->setFlipY(flip);
        }
    } else if (key == "opacity") {
        if (auto* colorable = dynamic_cast<engine::Colorable*>(node)) {
            // Values out of range wrap and are not clamped: 256 becomes 0, so the node turns fully
            // transparent.
            colorable->setOpacity(ScriptValues::lowByte(GameTools::floatForKey(key, properties)));
        }
    } else if (key == "color") {
        if (auto* colorable = dynamic_cast<engine::Colorable*>(node)) {
            const engine::Color4B c = ScriptValues::colorFromText(GameTools::valueForKey(key, properties));
            colorable->setColor({c.r, c.g, c.b});
        }
    }
}

void applyProperties(engine::Node* node, engine::Dictionary* properties, bool spriteSet) {
    if (node == nullptr || properties == nullptr) return;
    for (const std::string& key : properties->allKeys()) applyProperty(node, key, properties, spriteSet);
}

// Properties come first, so that an action starts from the state the script gives the node. The
// action list is local and is built anew for each entry, so one entry cannot name another's
// actions.
void setDatInfo(engine::Node* node, engine::Dictionary* entry, bool spriteSet) {
    if (node == nullptr || entry == nullptr) return;
    applyProperties(node, entry->dictionaryForKey("initProperty"), spriteSet);
    ActionDataList actions;
    if (entry->objectAs<engine::Array>("actions") != nullptr) createActions(entry, actions);
    const std::string runAction = GameTools::valueForKey("runAction", entry);
    // Only the action named by "runAction" is started. The whole list goes along because
    // decodeStringToAction takes it too.
    if (!runAction.empty()) setAction(node, runAction, actions);
}

}  // namespace

void initSpriteProperty(engine::Node* node, engine::Dictionary* properties) { applyProperties(node, properties, true); }
void initLayerProperty(engine::Node* node, engine::Dictionary* properties) { applyProperties(node, properties, false); }

void setSpriteDatInfo(engine::Node* node, engine::Dictionary* entry) { setDatInfo(node, entry, true); }
void setLayerDatInfo(engine::Node* node, engine::Dictionary* entry) { setDatInfo(node, entry, false); }

// Names follow the position in the array and start again at "Item 0" on each call. A list filled
// from two entries therefore holds equal names, and getSActionWithName finds those of the first
// entry.
void createActions(engine::Dictionary* entry, ActionDataList& actions) {
    if (entry == nullptr) return;
    const engine::Array* texts = entry->objectAs<engine::Array>("actions");
    if (texts == nullptr) return;
    for (std::size_t i = 0; i < texts->count(); ++i) {
        const engine::String* text = texts->objectAs<engine::String>(i);
        auto data = std::make_unique<ActionData>();
        data->name = "Item " + GameTools::intToString(static_cast<int>(i));
        // An element that is not a string keeps its place with an empty text, so the names after
        // it still match their positions.
        data->text = text ? text->getString() : std::string();
        const std::size_t open = data->text.find('(');
        data->verb = open == std::string::npos ? std::string() : data->text.substr(0, open);
        actions.push_back(std::move(data));
    }
}

std::string getSActionWithName(const std::string& name, const ActionDataList& actions) {
    for (const auto& action : actions) {
        if (action->name == name) return action->text;
    }
    return "";
}

void setAction(engine::Node* node, const std::string& name, const ActionDataList& actions) {
    if (node == nullptr) return;
    // A name that is not in the list reaches the decoder as an empty text; the null test below
    // covers a text that yields no action.
    engine::Action* action = decodeStringToAction(getSActionWithName(name, actions), actions);
    if (action != nullptr) node->runAction(action);
}

}  // namespace Utility
