#pragma once

// RegisterLayer: the modal dialog in which the player types a name (the arena's registration and
// the hero's rename). A title, a hint, a one-line text field on the keyboard, confirm and cancel.
// Typed characters fly into the field from the top, deleted ones fly away to the left. Confirm
// hands the dialog to the confirm handler only for a name of 3 to 12 characters and makes the
// hint flash otherwise; the handlers decide the dialog's end and read the name with getText().
//
// Layout: the script "script_arena_register.plist" (touch areas 1 cancel, 2 confirm, 3 the
// field) and the metadata "UI/uiScript/arena_register_metaData.json": "title" and "request"
// (display-node descriptions) and "params" ("pos", "textFontsize", "textPos", "textColor",
// "requestChangeColor"; colours are entries of sColorList).

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/text_field.h"
#include "src/core/json/elements.h"
#include "src/widgets/prompt_layer.h"

namespace engine {
class Action;
}

class RegisterLayer : public RQArenaPromptLayer, public engine::TextFieldDelegate {
public:
    static constexpr int kTextFieldZ = 1000;
    static constexpr int kFlyingZ = 3000;
    static constexpr int kShortestName = 3;
    static constexpr int kLongestName = 12;

    // Owns both handlers; a null one is replaced by one that removes the dialog. Autoreleased,
    // for the caller to add; null when the layer cannot be initialised.
    static RegisterLayer* layerWithHandlers(engine::Layer* opener, IPromptHandler* confirm, IPromptHandler* cancel);
    // Characters of UTF-8 text counted by their lead bytes.
    static int countCharacters(const std::string& utf8);

    // A copy of the field's text (UTF-8).
    std::string getText() const;
    // Puts the text in the field as it is, as a keyboard's committed text would.
    void setText(const std::string& text);
    // What a tap on confirm does: the confirm handler for a name of 3 to 12 characters, otherwise
    // the hint flashes.
    void confirm();
    void cancel();
    // Removes a flying character from the dialog.
    void callbackRemoveNodeWhenDidAction(engine::Node* node);

    void createFrame() override;
    bool onTextFieldAttachWithIME(engine::TextField* sender) override;
    bool onTextFieldDetachWithIME(engine::TextField* sender) override;
    bool onTextFieldInsertText(engine::TextField* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(engine::TextField* sender, const char* deletedText, int length) override;
    bool onDraw(engine::TextField* sender) override;

    void onEnter() override;
    void onExit() override;
    void ccTouchEnded(engine::Touch* touch) override;

    engine::TextField* getTextField() const { return textField_; }
    engine::Node* getHintNode() const { return hintNode_; }
    bool isBlinking() const { return isBlinking_; }
    // Points, in the dialog's own coordinates.
    const engine::Rect& getTextFieldRect() const { return textFieldRect_; }

    ~RegisterLayer() override;

private:
    RegisterLayer(engine::Layer* opener, IPromptHandler* confirm, IPromptHandler* cancel);
    void readMetaData();
    void flashHint();
    engine::Color3B paramColor(const char* key) const;

    json::Object params_;
    engine::TextField* textField_ = nullptr;  // a child
    int fontSize_ = 0;
    engine::RefPtr<engine::Action> blinkAction_;
    bool isBlinking_ = false;
    engine::Rect textFieldRect_;
    engine::Node* hintNode_ = nullptr;  // a child; null when the metadata has no hint
};
