#pragma once

// RegisterLayer: the name dialog (so far only its text and its two buttons). Typing adds to the
// text; a character is refused once the text holds more than 12. Confirm runs the confirm handler
// with the dialog only for a name of 3 to 12 characters; cancel always runs the cancel handler.

#include <string>

#include "engine/scene/layer.h"

class IPromptHandler;

class RegisterLayer : public engine::Layer {
public:
    // Owns both handlers (either may be null). Autoreleased, for the caller to add; null when the
    // layer cannot be initialised.
    static RegisterLayer* layerWithHandlers(engine::Node* parent, IPromptHandler* confirm, IPromptHandler* cancel);
    ~RegisterLayer() override;

    std::string getText() const { return text_; }
    // One typed character; false when refused.
    bool typeCharacter(char character);
    void setText(const std::string& text);
    void confirm();
    void cancel();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;

private:
    RegisterLayer() = default;
    IPromptHandler* confirmHandler_ = nullptr;
    IPromptHandler* cancelHandler_ = nullptr;
    std::string text_;
};
