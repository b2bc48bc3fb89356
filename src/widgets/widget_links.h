#pragma once

// What the widgets call outside their folder, as replaceable slots. Slots of the core and the game
// data start filled with the real functions, so the game needs no wiring for them and tests put in
// doubles (resetting the struct brings the real ones back). Slots of later subsystems (the link
// runs one way) and of core helpers that are not built yet start empty: whoever links the whole
// game fills them in once at start. Each comment says what an empty slot does.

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

struct WidgetLinks {
    // --- core helpers -------------------------------------------------------------------------
    // The confirm body (text tag 0, buttons 1 and 2, close mark 3, each button's caption its
    // child 0), centred in the window, autoreleased. Empty: a confirm box cannot be built and its
    // factories give null.
    engine::Node* (*createConfirmAgainFrame)(int width, int height, const std::string& text, int buttonMode,
                                             bool closeMark,
                                             engine::TextAlignment alignment) = &widgets::real::createConfirmAgainFrame;
    // The same tags with a coloured text. Empty: as above.
    engine::Node* (*createNoticeAgainFrame)(int width, int height, const std::string& text, int buttonMode,
                                            bool closeMark, bool dim) = &widgets::real::createNoticeAgainFrame;
    // The coloured-text layer, wrapped into an RQLabelPanel (its child 0) when width > 0. Empty:
    // the notice box cannot be built.
    engine::Node* (*createDiffColorWord)(const std::string& text, const std::string& fontName, int fontSize,
                                         engine::Point anchor, int width,
                                         bool cutLongPieces) = &widgets::real::createDiffColorWord;
    // The framed panel, with a full-window dimming layer behind it when dim is set.
    engine::Layer* (*createGeneralBottomFrame)(int width, int height, bool alternativeCorner,
                                               bool dim) = &widgets::real::createGeneralBottomFrame;
    // The general text button, scaled 0.8, its caption child 0; null when its piece is missing.
    engine::Sprite* (*createGeneralButton2)(const std::string& caption) = &widgets::real::createGeneralButton2;
    // Press feedback on the sprite, calling the callback from inside it; 0 when handled, -1 when
    // refused. Empty: the callback runs at once and the sound plays.
    int (*handleBtnCallBack)(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                             engine::Point anchor, const std::string& sound) = &widgets::real::pressFeedback;
    void (*readSpriteActionFile)(const std::string& file, engine::Sprite* sprite,
                                 const std::string& key) = &widgets::real::readSpriteActionFile;
    // A new autoreleased sprite of the ".sprite" file's entry, or null.
    engine::Sprite* (*spriteWithSpriteFile)(const std::string& file,
                                            const std::string& name) = &widgets::real::spriteWithSpriteFile;
    // The debug overlay of touch areas. Empty: none.
    void (*showTouchRect)(engine::Node* node, const std::vector<engine::Rect>& rects, int z,
                          int baseTag) = &widgets::real::showTouchRect;

    // --- game data ----------------------------------------------------------------------------
    // The skill-description dictionary RQDataBase loaded from "word/SkillDescribe.json". Empty:
    // no skill description is laid out.
    engine::Dictionary* (*skillDescriptions)() = &widgets::real::skillDescriptions;

    // --- the shop screen (MapShopLayer) and the diamond shop (ChargeLayer) ----------------------
    // The shop's price factor (1.0, or 0.7 while its discount runs). Empty: 1.0.
    float (*shopDiscount)(engine::Node* shop) = nullptr;
    // Redraws the shop's refresh button with the refresh cards left. Empty: nothing.
    void (*shopSetRefreshCardNum)(engine::Node* shop) = nullptr;
    // MapShopLayer::refreshFatherMoney: the opener's money display and the shop's own money
    // panel. Empty: nothing is refreshed.
    void (*shopRefreshMoney)(engine::Node* shop) = nullptr;
    // Opens the diamond shop over the shop: ChargeLayer at priority -100, added to the shop's
    // parent at z 50 with tag 50, that parent as its father node, the shop's refreshFatherMoney
    // as its close callback. Empty: nothing opens.
    void (*openDiamondShop)(engine::Node* shop) = nullptr;
    // LogOutputLayer::addChessBoardLog. Empty: the line is dropped.
    void (*addChessBoardLog)(const std::string& line, bool stamp) = nullptr;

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
