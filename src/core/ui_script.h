#pragma once

// Utility: UI scripts. A UI script is a property list of entries (entry key -> entry dictionary)
// that lists the sprites, layers, colour layers, text labels and particle systems of a screen;
// the builder turns it into nodes under a parent the screen supplies. Entries are built in
// ascending byte order of their keys, in two passes: layers and "pre_" entries first, so later
// entries can name them through the tags their "initProperty" set. All positions and sizes in a
// script are pixels of the 960 x 640 design. The builder keeps no state between calls.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Dictionary;
class Layer;
class LayerColor;
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

// One named action of an entry: "Item " + the index of its text in the entry's "actions".
struct ActionData {
    std::string name;
    std::string verb;  // the text before the first "(", "" when there is none
    std::string text;
};
using ActionDataList = std::vector<std::unique_ptr<ActionData>>;

namespace Utility {

// Builds the script at the asset path (for example "UI/uiScript/" + name) under the parent. A
// script that cannot be read builds nothing and gives false (the file system has told the player).
bool addChildFromScript(engine::Node* parent, const std::string& scriptPath);
// Builds and places one entry of any type but "Layer" and "Touch" (which build nothing here).
// Returns 0.
int createNodeWithScript(engine::Node* root, const std::string& type, engine::Dictionary* entry);

// The entry's picture ("spriteName", else "spriteImage" with "spriteRect", else "spriteFile"),
// with its properties and actions applied; null when the entry names no picture that exists.
engine::Sprite* createSpriteWithScript(engine::Dictionary* entry);
// "color" {r,g,b,a} (default (0, 0, 0, 50)) over "size" (default the window).
engine::LayerColor* createColorLayerWithScript(engine::Dictionary* entry);
// The display layer of "layerFile", or a plain window-sized layer, centred on the window.
engine::Layer* createLayerWithScript(engine::Dictionary* entry);
engine::LabelTTF* createLabelTTFWithScript(engine::Dictionary* entry);
// Special placement against another node (reached from the root); skipped when that node is missing.
void initSpeOption(engine::Node* root, engine::Node* node, engine::Dictionary* speOption);

// "initProperty", then "actions" and "runAction": the sprite set (every property key) or the
// layer set (the first eight: pos, anchor, scale, scaleX, scaleY, rotate, visible, tag).
void setSpriteDatInfo(engine::Node* node, engine::Dictionary* entry);
void setLayerDatInfo(engine::Node* node, engine::Dictionary* entry);
// Applies the dictionary's property keys in ascending order; unknown keys are ignored.
void initSpriteProperty(engine::Node* node, engine::Dictionary* properties);
void initLayerProperty(engine::Node* node, engine::Dictionary* properties);

// Appends one ActionData per text of the entry's "actions".
void createActions(engine::Dictionary* entry, ActionDataList& actions);
// The text of the first action of that name; "" when there is none.
std::string getSActionWithName(const std::string& name, const ActionDataList& actions);
// Runs the decoded action of that name on the node; nothing when it decodes to no action.
void setAction(engine::Node* node, const std::string& name, const ActionDataList& actions);

// Row 1..18 of the label colour table (a "LabelTTF" entry's numbered "color"); white outside it.
engine::Color3B labelTableColor(int number);
// The font of a script's "fontName": "" Helvetica, "btn" Helvetica-Bold, "title"
// Georgia-BoldItalic, anything else as written.
std::string scriptFontName(const std::string& fontName);
// The size of a script's "fontSize": positive as written, 0..-13 custom_font_size[-n], below -13
// as written.
int scriptFontSize(int fontSize);

}  // namespace Utility

namespace ScriptValues {
// The low 8 bits of the value truncated toward zero, as two's complement (300 -> 44, -1 -> 255);
// 0 for a value that is not finite.
unsigned char lowByte(double value);
// {r,g,b} or {r,g,b,a} with each component cut to its low 8 bits; missing components are 0.
engine::Color4B colorFromText(const std::string& text);
}  // namespace ScriptValues
