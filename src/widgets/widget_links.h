#pragma once

// Services the widgets call but cannot link: services of later subsystems (the link runs one way)
// and helpers of the core that are not built yet. Whoever links the whole game fills these in
// once at start; tests fill in what they exercise. Each comment says what an empty slot does.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/resources/text_layout.h"

namespace engine {
class Dictionary;
class Node;
class Sprite;
}  // namespace engine

class RQItem;

struct WidgetLinks {
    // --- core helpers -------------------------------------------------------------------------
    // GameTools::createConfirmAgainFrame: the confirm body (text tag 0, buttons 1 and 2, close
    // mark 3, each button's caption its child 0), centred in the window, autoreleased. Empty: a
    // confirm box cannot be built and its factories give null.
    engine::Node* (*createConfirmAgainFrame)(int width, int height, const std::string& text, int buttonMode,
                                             bool closeMark, engine::TextAlignment alignment) = nullptr;
    // GameTools::createNoticeAgainFrame: the same tags with a coloured text. Empty: as above.
    engine::Node* (*createNoticeAgainFrame)(int width, int height, const std::string& text, int buttonMode,
                                            bool closeMark, bool dim) = nullptr;
    // GameTools::createGeneralBottomFrame: the framed panel (with a full-window dimming layer
    // behind it when dim is set). Empty: the dialogs that need it cannot be built.
    engine::Node* (*createGeneralBottomFrame)(int width, int height, bool alternativeCorner, bool dim) = nullptr;
    // GameTools::createGeneralButton2: the general text button, scaled 0.8, caption child 0.
    engine::Sprite* (*createGeneralButton2)(const std::string& caption) = nullptr;
    // GameTools::createDiffColorWord: the coloured-text layer, wrapped into an RQLabelPanel (its
    // child 0) when width > 0. Empty: the notice box cannot be built.
    engine::Node* (*createDiffColorWord)(const std::string& text, const std::string& fontName, int fontSize,
                                         engine::Point anchor, int width, bool cutLongPieces) = nullptr;
    // Utility::handleBtnCallBack: the press feedback on the sprite, calling the callback from inside
    // it; effectFile "" is the grey flash. 0 when handled, -1 when refused. Empty: the callback runs
    // at once and the sound plays, without feedback and without the refusal of a second press.
    int (*handleBtnCallBack)(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                             engine::Point anchor, const std::string& sound) = nullptr;
    // Utility::readSpriteActionFile. Empty: the sprite is left as it is.
    void (*readSpriteActionFile)(const std::string& file, engine::Sprite* sprite, const std::string& key) = nullptr;
    // Utility::spriteWithSpriteFile: a new autoreleased sprite, or null. Empty: null.
    engine::Sprite* (*spriteWithSpriteFile)(const std::string& file, const std::string& name) = nullptr;
    // Utility::showTouchRect over plain rectangles. Empty: no debug overlay.
    void (*showTouchRect)(engine::Node* node, const std::vector<engine::Rect>& rects, int z, int baseTag) = nullptr;

    // --- game data ----------------------------------------------------------------------------
    // The skill-description dictionary RQDataBase loaded from "word/SkillDescribe.json". Empty:
    // no skill description is laid out.
    engine::Dictionary* (*skillDescriptions)() = nullptr;

    // --- the Java bridge (AdrMiddle) ----------------------------------------------------------
    // Empty: nothing is opened or sent; link taps only show their address.
    void (*openUrl)(const std::string& address) = nullptr;
    void (*sendMail)(const std::string& text) = nullptr;
    // The current hero's name, which every mail to support carries. Empty: "".
    std::string (*heroName)() = nullptr;
};

// The one set of links of the process.
WidgetLinks& widgetLinks();

namespace widgets {

// The press feedback through the link, or the plain fallback its comment names. The callback may
// remove the node it belongs to: keep whatever it uses alive in the callback itself.
int pressFeedback(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                  engine::Point anchor, const std::string& sound);

}  // namespace widgets
