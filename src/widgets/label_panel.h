#pragma once

// RQLabelPanel: rich text laid out like a paragraph. Labels, images, rules and nested panels flow
// into lines of a fixed maximum width, top to bottom; long text is broken into lines that fit,
// after any character in Chinese text and after spaces elsewhere. The panel is an empty sprite
// anchored at its top-left corner; children sit at y = -(line top) - their offset, in pixels.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"
#include "src/widgets/text_break.h"

namespace engine {
class Dictionary;
class LabelTTF;
}  // namespace engine

class RQLabelPanel : public engine::Sprite {
public:
    // Autoreleased on construction: the caller only adds it to a parent. Widths in pixels.
    RQLabelPanel(int maxWidth, int rowSpace);
    ~RQLabelPanel() override;

    int getWidth() const { return maxWidth_; }
    // The height down to the open line's bottom (plus one row spacing) when that line holds
    // something, else down to the open line's top.
    int getHeight() const;
    int getCurrenWidth() const { return currentX_; }
    void setCurrenWidth(int x) { currentX_ = x; }
    void setCurrenHeight(int lineTop) { currentLineTop_ = lineTop; }

    // Closes the open line when it has reached the maximum width, or always with force.
    void nextLine(bool force);
    void addEnter() { nextLine(true); }
    void addSpace(int pixels);
    void addLine();
    void addLine(engine::Color3B color, int margin);

    // Items go onto the open line; none of them checks the room that is left.
    void addLabelTTFWithStr(const std::string& text, int fontSize, engine::Color3B color, int offsetY, bool center);
    void addLabelTTFWithLabel(engine::LabelTTF* label, int gap, int offsetY, bool center);
    void addSprite(const std::string& imageFile, int offsetY, bool center);
    void addSprite(engine::Sprite* sprite, int offsetY, bool center, bool countHeight);
    void addSpriteWithSprite(engine::Sprite* sprite, int gap, int offsetY);
    void addSplitLabelTTF(const std::string& text, int fontSize, engine::Color3B color, int offsetY, int nestedMaxWidth,
                          int nestedRowSpace);

    // Wrapped text (UTF-8). The last line stays open, so later items follow it on that line.
    void addLabelTTF(const std::string& text, int fontSize, engine::Color3B color, int offsetY, bool center);
    // The variant for plain text before a link, which decides its break per position.
    void addLabelTTF2(const std::string& text, int fontSize, engine::Color3B color, int offsetY, bool center);
    // With a tag other than 0 every line becomes a link line tagged tag + i and counted in the
    // notice panel's link counters (tags from 1000 are web addresses, others e-mail).
    void addLabelTTFWithTag(const std::string& text, int fontSize, engine::Color3B color, int offsetY, int tag,
                            bool center);
    // Colours the last node of the open line as a link, tags it and underlines it.
    void setLineAndTag(int tag);

    // Layout dictionaries: entries "0", "1", ... of type "sprite", "labelTTF", "labelPanel",
    // "line", "enter" or "space". Both remove all children first.
    void resetPanelWithDict(engine::Dictionary* dictionary);
    // "word/" + the part of path after its first "/"; "word/SkillDescribe.plist" takes the game
    // data's skill descriptions instead of a file.
    void resetPanelWithFile(const std::string& path, const char* key);
    void addSpriteWithData(engine::Dictionary* entry);
    void addLabelTTFWithData(engine::Dictionary* entry);
    void addLabelPanelWithData(engine::Dictionary* entry);

private:
    void wrapText(const std::string& text, int fontSize, engine::Color3B color, int offsetY, bool center,
                  widgets::BreakRule rule, int tag);
    // Puts the node on the open line and advances the line by width and height (pixels).
    void place(engine::Node* node, float width, float centringWidth, float height, int offsetY, bool center);

    int maxWidth_;
    int rowSpace_;
    int currentX_ = 0;
    int currentLineTop_ = 0;
    int lineHeight_ = 0;
    std::vector<engine::Node*> lineNodes_;  // children of the panel, not owned
};
