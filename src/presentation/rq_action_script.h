#pragma once

// RQActionScript: a node script. It names a kind of node, the child of the run-on node it
// addresses (tag -1: the run-on node itself), the properties to set on it and up to two actions.
// Running it finds or makes the node, applies the properties marked as given and starts fresh
// copies of its actions; the script itself never changes, so one script serves any number of
// nodes. Its actions are written in the bracketed action language (creatAction, below).
//
// Node-script dictionary (every value a text; an absent key keeps its default and is not given):
//   every type    "nodeType", "tag", "anchorPosition" "x,y", "position" "x,y" (pixels), "scale",
//                 "scaleX", "scaleY", "skewX", "skewY", "rotation", "zOrder", "visable" (0/1),
//                 "action", "actionForever"
//   sprite        "opacity", "color" "r,g,b", "bolFlipX", "bolFlipY", "texturePath",
//                 "textureRect" "x,y,w,h" (pixels), "textureAliasTexParameters" (presence only)
//   labelTTF      "opacity", "color", "labelStr"
//   labelAtlas    "texturePath" (character map), "labelStr", "startCharMap", "labelWidth", "labelHeight"
//   particeSystem "texturePath" (particle file)
//   progressTimer "texturePath", "progressTimerType" (0..5), "percentage"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/string_object.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

class RQActionScript : public engine::Ref {
public:
    // Both constructors hand the new script to the autorelease pool: keep it by retaining it.
    RQActionScript();
    // Reads the dictionary; with resetAll every property, read or default, counts as given.
    RQActionScript(const engine::Dictionary* dictionary, bool resetAll);
    ~RQActionScript() override;

    // --- setters (each marks its property given, except type, tag and the actions) -------------
    void setNodeType(const std::string& type) { nodeType_ = type; }
    void setTag(int tag) { tag_ = tag; }
    void setAnchorPosition(engine::Point anchor);
    void setPositionInPixels(engine::Point pixels);
    void setScale(float scale);
    void setRotation(float degrees);
    void setVisable(bool visible);
    void setZOrder(int zOrder);
    void setOpacity(std::uint8_t opacity);
    void setColor(engine::Color3B color);
    void setBolFlipX(bool flip);
    void setBolFlipY(bool flip);
    void setLabelStr(const std::string& text);
    // Also marks the texture rectangle given (a loaded texture is then shown whole).
    void setTexturePath(const std::string& path);
    void setStartCharMap(std::uint8_t character);
    void setLabelWidth(std::uint32_t pixels);
    void setLabelHeight(std::uint32_t pixels);
    void setPercentage(float percentage);
    // Null clears the action.
    void setAction(engine::Action* action);
    // Parses the text (creatAction); a text that yields no action leaves none.
    void setActionWith(const std::string& actionText);

    // Applies the script to the node (see the file comment). Null does nothing.
    void runScriptBy(engine::Node* node);

    // --- the action language -------------------------------------------------------------------
    // "(keyword:arguments)". A text that does not begin with "(" and end with ")" is written to
    // standard output followed by "语法错误，缺少括号" and yields null. The result is autoreleased.
    engine::Action* creatAction(const std::string& text);
    // "sequence" and "spawn"; null for any other keyword. These three do not check brackets.
    engine::Action* creatFiniteTimeAction(const std::string& text);
    // The instant keywords, "script" among them.
    engine::Action* creatInstantAction(const std::string& text);
    // The timed keywords, the eases and the repeats.
    engine::Action* creatIntervalAction(const std::string& text);

    // Callbacks of the call-function actions: (node that runs the action, data).
    void frameCallBack1(engine::Node* node, void* spriteFrame);
    void frameCallBack2(engine::Node* node, void* texture);
    void effectframeCallBack2(engine::Node* node, void* modeText);
    void soundCallBack(engine::Node* node, void* fileText);
    void backSoundCallBack(engine::Node* node, void* fileText);
    void particeSystemCallBack(engine::Node* node, void* switchText);
    void scriptCallBack(engine::Node* node, void* pathText);

    // --- reading back ----------------------------------------------------------------------------
    const std::string& getNodeType() const { return nodeType_; }
    int getTag() const { return tag_; }
    bool getResetFlag() const { return resetAll_; }
    engine::Point getAnchorPosition() const { return anchor_; }
    engine::Point getPositionInPixels() const { return position_; }
    float getScale() const { return scale_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    float getRotation() const { return rotation_; }
    bool getVisable() const { return visible_; }
    int getZOrder() const { return zOrder_; }
    const std::string& getTexturePath() const { return texturePath_; }
    engine::Rect getTextureRect() const { return textureRect_; }
    std::uint8_t getOpacity() const { return opacity_; }
    engine::Color3B getColor() const { return color_; }
    bool getBolFlipX() const { return flipX_; }
    bool getBolFlipY() const { return flipY_; }
    const std::string& getLabelStr() const { return labelText_; }
    char getStartCharMap() const { return startChar_; }
    std::uint32_t getLabelWidth() const { return cellWidth_; }
    std::uint32_t getLabelHeight() const { return cellHeight_; }
    int getProgressTimerType() const { return progressKind_; }
    float getPercentage() const { return percentage_; }
    engine::Action* getAction() const { return action_; }
    engine::Action* getForeverAction() const { return foreverAction_; }
    std::size_t getCallbackDataCount() const { return callbackData_.size(); }

    // The properties a script can mark as given.
    enum class Property {
        Anchor, Position, Scale, ScaleX, ScaleY, SkewX, SkewY, Rotation, Visible, ZOrder, Texture,
        TextureRect, Opacity, Color, FlipX, FlipY, LabelText, StartChar, CellWidth, CellHeight,
        ProgressKind, Percentage, Count
    };
    bool isGiven(Property property) const { return given_[static_cast<int>(property)]; }

private:
    void markGiven(Property property) { given_[static_cast<int>(property)] = true; }
    void readDictionary(const engine::Dictionary* dictionary);
    // A new engine string of the text, kept in the callback data (so it lives as the script does).
    engine::String* keepCallbackText(const std::string& text);

    void runSprite(engine::Node* node, engine::Node* target);
    void runParticleSystem(engine::Node* node, engine::Node* target);
    void runLabelTTF(engine::Node* node, engine::Node* target);
    void runLabelAtlas(engine::Node* node, engine::Node* target);
    void runProgressTimer(engine::Node* node, engine::Node* target);
    // Anchor, position, rotation, the scales, the skews and visibility, as given.
    void applyPlacement(engine::Node* target) const;
    void applyColour(engine::Node* target) const;
    void applyFlips(engine::Node* target) const;
    void runActions(engine::Node* target) const;

    engine::Action* makeInstant(const std::string& keyword, const std::string& arguments);
    engine::Action* makeInterval(const std::string& keyword, const std::string& arguments);

    std::string nodeType_ = "sprite";
    int tag_ = -1;
    engine::Point anchor_{0.5f, 0.5f};
    engine::Point position_;
    float scale_ = 1;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float skewX_ = 0;
    float skewY_ = 0;
    float rotation_ = 0;
    bool visible_ = true;
    int zOrder_ = 0;
    std::string texturePath_;
    engine::Rect textureRect_;
    std::uint8_t opacity_ = 255;
    engine::Color3B color_ = {255, 255, 255};
    bool flipX_ = false;
    bool flipY_ = false;
    std::string labelText_;
    char startChar_ = '.';
    std::uint32_t cellWidth_ = 0;
    std::uint32_t cellHeight_ = 0;
    int progressKind_ = 0;
    float percentage_ = 0;
    bool resetAll_ = false;
    bool given_[static_cast<int>(Property::Count)] = {};

    engine::Action* action_ = nullptr;         // retained
    engine::Action* foreverAction_ = nullptr;  // retained
    std::vector<engine::RefPtr<engine::String>> callbackData_;
};
