/*
 * Turns script entries into scene nodes. addChildFromScript walks the keys and hands entries to
 * createNodeWithScript, where a creator makes a sprite, colour layer or label and applies its
 * properties and actions, and place then attaches it. Layers go straight under the parent, while
 * particles and changes to existing nodes have their own branches. Entries find each other by tag
 * paths at the moment they are built, so a node must be in the tree with its tag set before
 * another entry refers to it.
 */
#include "src/core/ui_script.h"

#include "engine/base/dictionary.h"
#include "engine/director/director.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/picture_sprite.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"

namespace Utility {

namespace {

// Scripts number the rows from 1, so row n is element n - 1. The count 18 is repeated in
// labelTableColor and createLabelTTFWithScript; all three must change together.
constexpr engine::Color3B kLabelColorTable[18] = {
    {241, 200, 58},  {76, 191, 244},  {71, 29, 16},    {200, 103, 31},  {236, 228, 171}, {249, 141, 75},
    {211, 176, 109}, {255, 255, 255}, {237, 212, 136}, {255, 210, 153}, {160, 184, 188}, {255, 248, 214},
    {150, 150, 150}, {124, 247, 255}, {255, 162, 0},   {255, 247, 216}, {255, 210, 0},   {0, 0, 0}};

// Points: about the size of the pack's smaller buttons.
constexpr engine::Size kStandInSize{120, 50};

// Matches "pre_" anywhere in the key, not just at its start. Both passes of addChildFromScript
// must use this same test, or an entry could be built twice or left out.
bool isPreKey(const std::string& key) { return key.find("pre_") != std::string::npos; }

// An empty path gives null, so callers handle a path that is not given just like a node that is
// not found.
engine::Node* nodeAtPath(engine::Node* root, const std::string& path) {
    return path.empty() ? nullptr : getNodeByTag(root, path, 0);
}

// The entry's text: "wordString", else the word of "key" in "wordFile" ("word.plist" when empty).
std::string entryText(engine::Dictionary* entry) {
    std::string text = GameTools::valueForKey("wordString", entry);
    if (!text.empty()) return text;
    std::string wordFile = GameTools::valueForKey("wordFile", entry);
    if (wordFile.empty()) wordFile = sDefaultWordFile;
    return getWordWithFile(wordFile, GameTools::valueForKey("key", entry));
}

// Placement of sprites, colour layers and labels: under the root, under the "fatherTagArray" node,
// or nowhere ("isChild" without a father); then the special placement.
void place(engine::Node* root, engine::Node* node, engine::Dictionary* entry, int z) {
    if (node == nullptr) return;
    const std::string father = GameTools::valueForKey("fatherTagArray", entry);
    if (!father.empty()) {
        engine::Node* parent = nodeAtPath(root, father);
        // A father that is named but missing leaves the node unattached and skips "speOption" as
        // well.
        if (parent == nullptr) return;
        parent->addChild(node, z);
    } else if (GameTools::valueForKey("isChild", entry).empty()) {
        if (root == nullptr) return;
        root->addChild(node, z);
    }
    // Runs last because it sets the position anew, replacing a "pos" the creator applied, and may
    // change the parent. An "isChild" node without a father has no parent yet at this point; an
    // option with "z" can still give it one.
    if (engine::Dictionary* speOption = entry->dictionaryForKey("speOption")) initSpeOption(root, node, speOption);
}

// Moves the node under the new parent at z, keeping it alive across the move.
void reparent(engine::Node* node, engine::Node* parent, int z) {
    if (parent == nullptr || parent == node->getParent()) {
        if (parent != nullptr) parent->reorderChild(node, z);
        return;
    }
    // The old parent's reference may be the last one, so keep holds another until the new parent
    // has the node.
    const engine::RefPtr<engine::Node> keep(node);
    if (node->getParent() != nullptr) node->removeFromParent(false);
    parent->addChild(node, z);
}

// True when the node lies in the new parent's subtree, which would make the tree a cycle.
bool isAncestorOrSelf(const engine::Node* node, const engine::Node* of) {
    // Climbs from "of" through its parents. Meeting the node means that "of" is the node itself or
    // lies below it, so hanging the node under "of" would close a loop.
    for (const engine::Node* n = of; n != nullptr; n = n->getParent()) {
        if (n == node) return true;
    }
    return false;
}

}  // namespace

engine::Color3B labelTableColor(int number) {
    if (number < 1 || number > 18) return engine::colors::white;
    return kLabelColorTable[number - 1];
}

std::string scriptFontName(const std::string& fontName) {
    if (fontName.empty()) return sFontNormal;
    if (fontName == "btn") return sFontButton;
    if (fontName == "title") return sFontTitle;
    return fontName;
}

int scriptFontSize(int fontSize) {
    // Sizes 0 to -13 are table indexes with the sign turned: -3 reads custom_font_size[3]. The
    // lower bound keeps the index at 13 or less, so the table needs at least 14 elements.
    if (fontSize <= 0 && fontSize >= -13) return custom_font_size[-fontSize];
    return fontSize;
}

bool addChildFromScript(engine::Node* parent, const std::string& scriptPath) {
    engine::Dictionary* script = engine::plist::dictionaryWithContentsOfFile(scriptPath);
    if (script == nullptr) return false;
    // The result tells whether the script was read, so a null parent still gives true.
    if (parent == nullptr) return true;
    const std::vector<std::string> keys = script->allKeys();
    for (const std::string& key : keys) {
        engine::Dictionary* entry = script->dictionaryForKey(key);
        if (entry == nullptr) continue;
        const std::string type = GameTools::valueForKey("type", entry);
        // Layers are built in this pass whatever their key. They are added here because
        // createNodeWithScript has no branch for "Layer", which is also why the second pass can
        // meet them again without effect.
        if (type == "Layer") {
            if (engine::Layer* layer = createLayerWithScript(entry)) {
                parent->addChild(layer, GameTools::intForKey("z", entry));
            }
        } else if (isPreKey(key)) {
            createNodeWithScript(parent, type, entry);
        }
    }
    for (const std::string& key : keys) {
        if (isPreKey(key)) continue;
        engine::Dictionary* entry = script->dictionaryForKey(key);
        if (entry != nullptr) createNodeWithScript(parent, GameTools::valueForKey("type", entry), entry);
    }
    return true;
}

int createNodeWithScript(engine::Node* root, const std::string& type, engine::Dictionary* entry) {
    if (entry == nullptr) return 0;
    const int z = GameTools::intForKey("z", entry);
    if (type == "Sprite" || type.empty()) {
        place(root, createSpriteWithScript(entry), entry, z);
    } else if (type == "ColorLayer") {
        place(root, createColorLayerWithScript(entry), entry, z);
    } else if (type == "LabelTTF") {
        place(root, createLabelTTFWithScript(entry), entry, z);
    } else if (type == "initExistNode") {
        // The path is resolved now, so the node must already be under the root, put there by an
        // earlier entry or by the screen. It gets the layer set of properties, and its actions run
        // as for a new node.
        if (engine::Node* node = nodeAtPath(root, GameTools::valueForKey("tagArray", entry))) setLayerDatInfo(node, entry);
    } else if (type == "initExistTTF") {
        // Changes the text and nothing else; a path that leads to another kind of node fails the
        // cast and is skipped.
        auto* label = dynamic_cast<engine::LabelTTF*>(nodeAtPath(root, GameTools::valueForKey("tagArray", entry)));
        if (label != nullptr) label->setString(entryText(entry));
    } else if (type == "Particle") {
        const std::string file = GameTools::valueForKey("fileName", entry);
        if (file.empty()) return 0;
        const std::string father = GameTools::valueForKey("fatherTagArray", entry);
        engine::Node* parent = father.empty() ? root : nodeAtPath(root, father);
        if (parent == nullptr) return 0;
        engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
        if (particles == nullptr) return 0;
        parent->addChild(particles, z);
        // Particles join their parent before their properties and actions are applied, the reverse
        // of the order for sprites, and "speOption" is not read for them.
        setLayerDatInfo(particles, entry);
    }
    return 0;
}

engine::Sprite* createSpriteWithScript(engine::Dictionary* entry) {
    if (entry == nullptr) return nullptr;
    engine::Sprite* sprite = nullptr;
    const std::string frameName = GameTools::valueForKey("spriteName", entry);
    const std::string image = GameTools::valueForKey("spriteImage", entry);
    const std::string spriteFile = GameTools::valueForKey("spriteFile", entry);
    // The first name present decides. When its picture fails, the names after it are not tried.
    if (!frameName.empty()) {
        sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    } else if (!image.empty()) {
        const bool whole = GameTools::valueForKey("spriteRect", entry).empty();
        const engine::Rect part =
            whole ? engine::Rect{} : GameTools::RQ_RECT_PIXELS_TO_POINTS(GameTools::ccRectForKey("spriteRect", entry));
        sprite = whole ? pictureSprite(image) : pictureSprite(image, part);
        // A picture that cannot be read stands in empty (it draws nothing) but keeps a size: its
        // rectangle's, else about a button's. Its box is then a button's touch area, and what the
        // script places inside it lands near where it would on the picture (with no size, a button
        // placed on another missing picture would stand off by half that picture).
        if (sprite->getTexture() == nullptr) sprite->setContentSize(whole ? kStandInSize : part.size);
    } else if (!spriteFile.empty()) {
        sprite = spriteWithSpriteFile(spriteFile, GameTools::valueForKey("spriteFile_spriteName", entry));
        // A sheet that cannot be read leaves its buttons standing in as a missing picture does.
        if (sprite == nullptr) {
            sprite = engine::Sprite::create();
            sprite->setContentSize(kStandInSize);
        }
    }
    if (sprite != nullptr) setSpriteDatInfo(sprite, entry);
    return sprite;
}

engine::LayerColor* createColorLayerWithScript(engine::Dictionary* entry) {
    // The default colour holds when the entry has no "color" text; a colour given with three
    // components gets alpha 0, not 50.
    engine::Color4B color{0, 0, 0, 50};
    if (!GameTools::valueForKey("color", entry).empty()) {
        color = ScriptValues::colorFromText(GameTools::valueForKey("color", entry));
    }
    engine::LayerColor* layer = nullptr;
    if (GameTools::valueForKey("size", entry).empty()) {
        layer = engine::LayerColor::create(color);
    } else {
        const engine::Point size = GameTools::pointFromString(GameTools::valueForKey("size", entry));
        layer = engine::LayerColor::create(color, GameTools::RQ_NUM_PIXELS_TO_POINTS(size.x),
                                           GameTools::RQ_NUM_PIXELS_TO_POINTS(size.y));
    }
    setLayerDatInfo(layer, entry);
    return layer;
}

engine::Layer* createLayerWithScript(engine::Dictionary* entry) {
    const std::string mapFile = GameTools::valueForKey("layerFile", entry);
    engine::Layer* layer = mapFile.empty() ? engine::Layer::create() : layerWithFile(mapFile, false);
    if (layer == nullptr) return nullptr;
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    // Centres the 960 x 640 design: a window of 1024 x 768 pixels gives (32, 64), and a smaller
    // window gives negative offsets. A "pos" in "initProperty" replaces this, since the properties
    // are applied afterwards.
    layer->setPositionInPixels({(window.width - 960) / 2, (window.height - 640) / 2});
    setLayerDatInfo(layer, entry);
    return layer;
}

engine::LabelTTF* createLabelTTFWithScript(engine::Dictionary* entry) {
    const std::string font = scriptFontName(GameTools::valueForKey("fontName", entry));
    const int size = scriptFontSize(GameTools::intForKey("fontSize", entry));
    engine::Color3B color = engine::colors::white;
    const std::string colorText = GameTools::valueForKey("color", entry);
    // A leading number from 1 to 18 picks a table row, so "3" gives {71, 29, 16}. Other text that
    // is not empty is read as colour components, and their alpha is dropped.
    const int colorNumber = GameTools::leadingInt(colorText);
    if (colorNumber >= 1 && colorNumber <= 18) {
        color = labelTableColor(colorNumber);
    } else if (!colorText.empty()) {
        const engine::Color4B c = ScriptValues::colorFromText(colorText);
        color = {c.r, c.g, c.b};
    }
    std::string text = entryText(entry);
    // The test is on the resolved font, so a script that writes the title font's own name gets the
    // trailing space just as "title" does.
    if (font == sFontTitle) text += " ";

    engine::LabelTTF* label = nullptr;
    const std::string dimensions = GameTools::valueForKey("dimensions", entry);
    if (dimensions.empty()) {
        label = engine::LabelTTF::create(text, font, static_cast<float>(size));
    } else {
        // Only the width of "dimensions" is used; the height is passed as 0. An "align" other than
        // "right" or "left", or none at all, centres the text.
        const float width = GameTools::RQ_NUM_PIXELS_TO_POINTS(GameTools::pointFromString(dimensions).x);
        const std::string align = GameTools::valueForKey("align", entry);
        const engine::TextAlignment alignment = align == "right"  ? engine::TextAlignment::Right
                                                : align == "left" ? engine::TextAlignment::Left
                                                                  : engine::TextAlignment::Center;
        label = engine::LabelTTF::create(text, font, static_cast<float>(size), {width, 0}, alignment);
    }
    if (label == nullptr) return nullptr;
    label->setColor(color);
    setSpriteDatInfo(label, entry);
    return label;
}

// Finds a target by "tagArray", or else by the tags of a map, a layer in it and a node in that
// layer, and sets the node's position from it plus "offsetPos". With a "z" the node moves under
// the target (or the map) and the position counts in that parent's space; without one it keeps its
// parent and the positions are summed from the root down. The early returns come before any
// change, so a failed lookup leaves the node as it was.
void initSpeOption(engine::Node* root, engine::Node* node, engine::Dictionary* speOption) {
    if (root == nullptr || node == nullptr || speOption == nullptr) return;
    const std::string zText = GameTools::valueForKey("z", speOption);
    const int z = GameTools::leadingInt(zText);
    const engine::Point offset = GameTools::ccPointForKey("offsetPos", speOption);
    const std::string path = GameTools::valueForKey("tagArray", speOption);

    engine::Point position;
    if (!path.empty()) {
        const std::vector<int> tags = GameTools::transToIntVector(GameTools::splitString(path, ","));
        engine::Node* target = getNodeByTag(root, tags, 0);
        if (target == nullptr) return;
        // The text is tested, not the number, so a "z" of 0 also moves the node. Here position
        // keeps its default and the offset alone places the node in the target.
        if (!zText.empty()) {
            if (isAncestorOrSelf(node, target)) return;
            reparent(node, target, z);
        } else {
            position = root->getPositionInPixels();
            engine::Node* step = root;
            for (int tag : tags) {
                step = step->getChildByTag(tag);
                // With the root at (10, 0), a panel at (100, 50) and the target at (200, 150), the
                // sum is (310, 200).
                position = position + step->getPositionInPixels();
            }
            const engine::Size size = target->getContentSizeInPixels();
            const engine::Point anchor = target->getAnchorPoint();
            // Steps back from the target's anchor point to its lower left corner: for a target of
            // 100 x 40 with anchor (0.5, 0.5) and scale 1, (310, 200) becomes (260, 180).
            position.x -= size.width * anchor.x * target->getScaleX();
            position.y -= size.height * anchor.y * target->getScaleY();
        }
    } else {
        engine::Node* map = root->getChildByTag(GameTools::intForKey("desMapTag", speOption));
        engine::Node* layer = map ? map->getChildByTag(GameTools::intForKey("desLayerTag", speOption)) : nullptr;
        engine::Node* target = layer ? layer->getChildByTag(GameTools::intForKey("desTag", speOption)) : nullptr;
        if (target == nullptr) return;
        // Layer plus target is a point in the map's space, which suits a node moved under the map.
        // A node that stays where it is needs the root and map positions added below.
        position = layer->getPositionInPixels() + target->getPositionInPixels();
        if (!zText.empty()) {
            if (isAncestorOrSelf(node, map)) return;
            reparent(node, map, z);
        } else {
            position = position + root->getPositionInPixels() + map->getPositionInPixels();
        }
    }
    node->setPositionInPixels(position + offset);
}

}  // namespace Utility
