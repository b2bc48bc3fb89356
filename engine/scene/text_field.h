#pragma once

#include <string>

#include "engine/scene/label_ttf.h"

namespace engine {

class TextField;

// What a text field asks its owner. Returning true refuses the step.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextField* sender) { (void)sender; return false; }
    virtual bool onTextFieldDetachWithIME(TextField* sender) { (void)sender; return false; }
    // `text` is what is about to be inserted (UTF-8, `length` bytes); "\n" asks to finish.
    virtual bool onTextFieldInsertText(TextField* sender, const char* text, int length) {
        (void)sender, (void)text, (void)length;
        return false;
    }
    // `deletedText` is the character about to be removed.
    virtual bool onTextFieldDeleteBackward(TextField* sender, const char* deletedText, int length) {
        (void)sender, (void)deletedText, (void)length;
        return false;
    }
    // True when the owner drew the field itself; false draws it as usual.
    virtual bool onDraw(TextField* sender) { (void)sender; return false; }
};

// The stand-in for the phone's on-screen keyboard: the host's key events or a test send text
// here, and it goes to the one text field attached to it.
class ImeDispatcher {
public:
    static ImeDispatcher& shared();

    // Text may hold several characters; a line feed asks the field to finish (detach).
    void insertText(const std::string& utf8);
    void deleteBackward();
    TextField* attachedField() const { return attached_; }

private:
    friend class TextField;
    ImeDispatcher() = default;
    TextField* attached_ = nullptr;  // not retained: a field detaches before it goes
};

// A label that takes typed text. It shows its placeholder, in the placeholder colour, while the
// text is empty. getString gives the typed text, never the placeholder.
class TextField : public LabelTTF {
public:
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize,
                             Size dimensions, TextAlignment alignment);
    ~TextField() override;

    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize,
                             Size dimensions = {}, TextAlignment alignment = TextAlignment::Center);

    // Not owned; must outlive the field or be cleared.
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // Starts taking text from the IME dispatcher (another attached field is detached first).
    // False when the delegate refuses.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttachedWithIME() const;

    void setString(const std::string& text) override;
    const std::string& getString() const { return input_; }
    // Characters, not bytes.
    std::size_t getCharCount() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setColor(Color3B color) override;
    void setColorSpaceHolder(Color3B color);

    // What the dispatcher calls; the delegate may refuse either.
    void insertText(const std::string& utf8);
    void deleteBackward();

    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToSurface) override;

    TextField() = default;

private:
    void showText();

    TextFieldDelegate* delegate_ = nullptr;
    std::string input_;
    std::string placeholder_;
    Color3B textColor_ = colors::white;
    Color3B placeholderColor_ = colors::gray;
};

}  // namespace engine
