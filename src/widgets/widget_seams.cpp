/*
 * Connects the widgets to the core builders and the game data through one shared struct of
 * function pointers. Its slots start at the functions in the real namespace, most of which pass
 * their arguments straight on, while a few adapt them first. A caller goes through widgetSeams()
 * at each call, so a replaced slot takes effect from the next call on.
 */
#include "src/widgets/widget_seams.h"

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/action_string.h"
#include "src/core/button_feedback.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_sound.h"
#include "src/core/sprite_files.h"
#include "src/core/touch_rect.h"
#include "src/save/rq_data_base.h"
#include "src/model/hero.h"

WidgetSeams& widgetSeams() {
    static WidgetSeams seams;
    return seams;
}

// Assigns over the one existing object, so references taken earlier stay valid and see the default
// slots again.
void resetWidgetSeams() { widgetSeams() = WidgetSeams(); }

namespace widgets {

int pressFeedback(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                  engine::Point anchor, const std::string& sound) {
    // The slot is called without a null check, so a double has to be a real function.
    return widgetSeams().handleBtnCallBack(effectFile, sprite, std::move(callback), anchor, sound);
}

namespace real {

int pressFeedback(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                  engine::Point anchor, const std::string& sound) {
    // A missing callback becomes a handler that does nothing, so the feedback gets a callable one
    // either way.
    Utility::PressHandler handler = callback ? std::move(callback) : Utility::PressHandler([] {});
    if (effectFile.empty()) {
        return Utility::handleBtnCallBack(sprite, nullptr, std::move(handler), anchor, sound);
    }
    return Utility::handleBtnCallBack(effectFile, sprite, nullptr, std::move(handler), anchor, sound);
}

void showTouchRect(engine::Node* node, const std::vector<engine::Rect>& rects, int z, int baseTag) {
    TouchRectList list;
    for (const engine::Rect& rect : rects) {
        // Only the geometry is carried over; the other fields of each entry get neutral values, so
        // the overlay learns nothing of an area's tag or node.
        list.emplace_back(rect, 0, nullptr, "");
    }
    Utility::showTouchRect(node, list, z, baseTag);
}

// Hands out the database's own pointer, read anew at each call, with no copy made here.
engine::Dictionary* skillDescriptions() { return RQDataBase::sharedDataBase()->skillDescribe; }

std::string heroName() {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    return hero ? hero->getRoleName() : std::string();
}

// A slot takes a function of exactly its own type, so a changed parameter here must also change in
// the header's declaration and in the slot.
engine::Node* createConfirmAgainFrame(int width, int height, const std::string& text, int buttonMode, bool closeMark,
                                      engine::TextAlignment alignment) {
    return GameTools::createConfirmAgainFrame(width, height, text, buttonMode, closeMark, alignment);
}

engine::Node* createNoticeAgainFrame(int width, int height, const std::string& text, int buttonMode, bool closeMark,
                                     bool dim) {
    return GameTools::createNoticeAgainFrame(width, height, text, buttonMode, closeMark, dim);
}

engine::Node* createDiffColorWord(const std::string& text, const std::string& fontName, int fontSize,
                                  engine::Point anchor, int width, bool cutLongPieces) {
    return GameTools::createDiffColorWord(text, fontName, fontSize, anchor, width, cutLongPieces);
}

engine::Layer* createGeneralBottomFrame(int width, int height, bool alternativeCorner, bool dim) {
    return GameTools::createGeneralBottomFrame(width, height, alternativeCorner, dim);
}

engine::Sprite* createGeneralButton2(const std::string& caption) { return GameTools::createGeneralButton2(caption); }

engine::Sprite* spriteWithSpriteFile(const std::string& file, const std::string& name) {
    return Utility::spriteWithSpriteFile(file, name);
}

void readSpriteActionFile(const std::string& file, engine::Sprite* sprite, const std::string& key) {
    Utility::readSpriteActionFile(file, sprite, key);
}

}  // namespace real
}  // namespace widgets
