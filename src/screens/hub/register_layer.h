#pragma once

// RegisterLayer: the name-input dialog of the arena's registration. A minimal form: a dimmed
// layer with the typed text, a confirm and a cancel handler that both receive the dialog. Typing
// is refused once the field holds more than 12 characters.

#include <string>

#include "engine/scene/layer.h"

class IPromptHandler;

class RegisterLayer : public engine::Layer {
public:
    static constexpr int kMaxTextLength = 12;
    // Autoreleased, for the caller to add; owns both handlers.
    static RegisterLayer* layerWithHandlers(engine::Layer* parent, IPromptHandler* confirm, IPromptHandler* cancel);
    ~RegisterLayer() override;

    // A copy of the typed text.
    std::string getText() const { return text_; }
    // Appends typed characters; false (nothing added) once the field holds more than 12.
    bool insertText(const std::string& characters);
    int handleConfirm();
    int handleCancel();

private:
    RegisterLayer(engine::Layer* parent, IPromptHandler* confirm, IPromptHandler* cancel);

    engine::Layer* parent_;
    IPromptHandler* confirm_;
    IPromptHandler* cancel_;
    std::string text_;
};
