#pragma once

// Test seams: the core builders and game-data reads the widgets use, which lie below them and so
// need no link. They start at the real functions, so the game needs no wiring for them; widget
// tests put in doubles with a fixed layout and resetWidgetSeams() brings the real ones back. Calls
// that run upward (to the screens, the board, the Java bridge) are links (src/core/links/links.h).

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/resources/text_layout.h"

namespace engine {
class Dictionary;
class Layer;
class Node;
class Sprite;
}  // namespace engine

namespace widgets::real {
// Utility::handleBtnCallBack (the grey flash for "", else the effect file); the screen's handler
// is kept alive by the feedback.
int pressFeedback(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                  engine::Point anchor, const std::string& sound);
void showTouchRect(engine::Node* node, const std::vector<engine::Rect>& rects, int z, int baseTag);
// RQDataBase's skill descriptions.
engine::Dictionary* skillDescriptions();
// The name of the game data's current hero; "" without one.
std::string heroName();
engine::Node* createConfirmAgainFrame(int width, int height, const std::string& text, int buttonMode, bool closeMark,
                                      engine::TextAlignment alignment);
engine::Node* createNoticeAgainFrame(int width, int height, const std::string& text, int buttonMode, bool closeMark,
                                     bool dim);
// The core's builder, on the widgets' label panel and link registry.
engine::Node* createDiffColorWord(const std::string& text, const std::string& fontName, int fontSize,
                                  engine::Point anchor, int width, bool cutLongPieces);
engine::Layer* createGeneralBottomFrame(int width, int height, bool alternativeCorner, bool dim);
engine::Sprite* createGeneralButton2(const std::string& caption);
engine::Sprite* spriteWithSpriteFile(const std::string& file, const std::string& name);
void readSpriteActionFile(const std::string& file, engine::Sprite* sprite, const std::string& key);
}  // namespace widgets::real

struct WidgetSeams {
    // --- core helpers -------------------------------------------------------------------------
    // The confirm body (text tag 0, buttons 1 and 2, close mark 3, each button's caption its
    // child 0), centred in the window, autoreleased; null when it cannot be built, and the confirm
    // box's factories then give null.
    engine::Node* (*createConfirmAgainFrame)(int width, int height, const std::string& text, int buttonMode,
                                             bool closeMark,
                                             engine::TextAlignment alignment) = &widgets::real::createConfirmAgainFrame;
    // The same tags with a coloured text; null as above.
    engine::Node* (*createNoticeAgainFrame)(int width, int height, const std::string& text, int buttonMode,
                                            bool closeMark, bool dim) = &widgets::real::createNoticeAgainFrame;
    // The coloured-text layer, wrapped into an RQLabelPanel (its child 0) when width > 0.
    engine::Node* (*createDiffColorWord)(const std::string& text, const std::string& fontName, int fontSize,
                                         engine::Point anchor, int width,
                                         bool cutLongPieces) = &widgets::real::createDiffColorWord;
    // The framed panel, with a full-window dimming layer behind it when dim is set.
    engine::Layer* (*createGeneralBottomFrame)(int width, int height, bool alternativeCorner,
                                               bool dim) = &widgets::real::createGeneralBottomFrame;
    // The general text button, scaled 0.8, its caption child 0; null when its piece is missing.
    engine::Sprite* (*createGeneralButton2)(const std::string& caption) = &widgets::real::createGeneralButton2;
    // Press feedback on the sprite, calling the callback from inside it; 0 when handled, -1 when
    // refused.
    int (*handleBtnCallBack)(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                             engine::Point anchor, const std::string& sound) = &widgets::real::pressFeedback;
    void (*readSpriteActionFile)(const std::string& file, engine::Sprite* sprite,
                                 const std::string& key) = &widgets::real::readSpriteActionFile;
    // A new autoreleased sprite of the ".sprite" file's entry, or null.
    engine::Sprite* (*spriteWithSpriteFile)(const std::string& file,
                                            const std::string& name) = &widgets::real::spriteWithSpriteFile;
    // The debug overlay of touch areas.
    void (*showTouchRect)(engine::Node* node, const std::vector<engine::Rect>& rects, int z,
                          int baseTag) = &widgets::real::showTouchRect;

    // --- game data ---------------------------------------------------------------------------
    // The skill-description dictionary RQDataBase loaded from "word/SkillDescribe.json", or null.
    engine::Dictionary* (*skillDescriptions)() = &widgets::real::skillDescriptions;
    // The current hero's name, which every mail to support carries.
    std::string (*heroName)() = &widgets::real::heroName;
};

WidgetSeams& widgetSeams();
// Puts the real functions back.
void resetWidgetSeams();

namespace widgets {

// The press feedback through the seam. The callback may remove the node it belongs to: keep
// whatever it uses alive in the callback itself.
int pressFeedback(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                  engine::Point anchor, const std::string& sound);

}  // namespace widgets
