#pragma once

// DynamicSpriteWrapper: turns one JSON display-node description into one node on screen, a TTF
// label or a sprite, placed as a sibling of a reference node that a path of tags leads to from a
// root layer. Each set operation first removes the node an earlier call made under the same tag,
// so calling it again replaces the node. The nodes belong to the scene; deleting the wrapper
// leaves them there.
//
// Description members ("Utility::s..." names; absent ones read as their type's default and are
// then stored so, as reading a description changes it):
//   "tagArray" [tags]   the path from the root layer to the reference node ([] the root itself)
//   "tag", "z"          tag and z order of the new node
//   "mode"              "replace" hides the reference node and takes its anchor; "adjoin" puts the
//                       node at its right edge; anything else places the node plainly
//   "pos" [x, y]        pixels added to the reference node's position
//   "anchorPoint" [x,y] the new node's anchor
//   labels: "text", "wordFile" + "word", "fontSize", "fontName" ("" Helvetica, "btn" bold,
//           "title" the title face with one blank appended), "alignment" ("center", "right",
//           else left), "fontSystemColor" 1..18 or "fontColor" [r, g, b] (black without either),
//           "dimensions" [ignored, wrap width]

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "src/core/json/elements.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

// Reads the file and hands back the member `key` of its JSON object (an empty object when that is
// missing or no object). 1 on success; 0 for an empty, unreadable or malformed file, which leaves
// result as it was.
int getParamFromFile(const std::string& fileName, const std::string& key, json::Object& result);

class DynamicSpriteWrapper {
public:
    // The layers are not owned: the wrapper must not outlive its root layer.
    DynamicSpriteWrapper(const json::Object& description, engine::Layer* rootLayer, engine::Layer* secondLayer);
    virtual ~DynamicSpriteWrapper();

    // The wrapper of the member `name` of the descriptions (which gains an empty object under the
    // name when it has none). The caller owns the wrapper.
    static DynamicSpriteWrapper* createWrapper(json::Object& descriptions, const std::string& name,
                                               engine::Layer* rootLayer, engine::Layer* secondLayer);
    // The same from a file (getParamFromFile); null when it cannot be read.
    static DynamicSpriteWrapper* getDynamicSpriteWrapperFromFile(const std::string& fileName, const std::string& key,
                                                                 engine::Layer* rootLayer, engine::Layer* secondLayer);

    // The set operations do nothing while the tag path leads to no node with a parent.
    // A sprite of the image (the path is made a full path first).
    virtual void setImageByName(const std::string& path);
    // The named sprite of a ".sprite" file (Utility::spriteWithSpriteFile).
    virtual void setSprite(const std::string& spriteFile, const std::string& spriteName);
    // The given sprite; its own position (pixels) is added to the computed one.
    virtual void setSprite(engine::Sprite* sprite);
    // A TTF label of the text, in the description's font.
    virtual void setText(const std::string& text);
    // setText with the description's "text".
    virtual void setText();
    // setText with the word "word" of the word list "wordFile".
    virtual void setWord();
    // The placement: false, leaving the outputs alone, when the reference node or its parent is missing.
    virtual bool initParams(engine::Node*& parent, int& tag, int& zOrder, engine::Point& position, engine::Point& anchor);

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getTargetTag();
    // "tag" without changing the description; 0 when it is missing or no number.
    int getTargetSpriteTag() const;
    void setTargetTag(int tag);
    void setRelNodeTagArray(const json::Array& tags);
    // Writes the tags over the first elements of "tagArray", growing it as needed.
    void setRelNodeTagArray(const std::vector<int>& tags);
    void setParamItem(const std::string& key, const json::UnknownElement& value);
    bool hasText() const;

    // The node the tag path leads to from the root layer; null when a step is missing.
    engine::Node* getRelNode();
    // The child with the target tag of the reference node's parent, or null.
    engine::Node* getTargetSprite();
    // The positions (pixels) along the tag path summed, from the root layer's own when asked; the
    // sum stops at the first missing step.
    engine::Point getRelNodePositionByTag(bool fromRoot);
    // Writes the description as JSON into a scratch buffer that is thrown away.
    void printParamsForDebug() const;

    const json::Object& getDescription() const { return description_; }
    engine::Layer* getSecondLayer() const { return secondLayer_; }

private:
    // Removes the earlier node under the tag and adds the new one (null adds nothing).
    void place(engine::Sprite* node, engine::Point offsetInPixels);
    double number(const char* key);
    std::string text(const char* key);
    json::Array& array(const char* key);

    json::Object description_;
    std::string name_;
    engine::Layer* rootLayer_;
    engine::Layer* secondLayer_;
};
