/*
 * Takes typed text from a dispatcher, edits a string and shows it through the inherited label.
 * ImeDispatcher forwards insertions and deletions to the one attached field, which asks its
 * delegate first; an answer of true blocks the step. Accepted edits change input_, and showText()
 * then puts either that or the placeholder into the label. The dispatcher does not own the field,
 * so the field clears the pointer when it exits or is destroyed.
 */
#include "engine/scene/text_field.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx. In the pair C3 A9, A9 masks
// to 80 and matches, while C3 masks to C0 and does not.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

ImeDispatcher& ImeDispatcher::shared() {
    static ImeDispatcher dispatcher;
    return dispatcher;
}

void ImeDispatcher::insertText(const std::string& utf8) {
    if (attached_ && !utf8.empty()) {
        RefPtr<TextField> keep(attached_);  // the delegate may remove the field while it answers
        attached_->insertText(utf8);
    }
}

void ImeDispatcher::deleteBackward() {
    if (attached_) {
        RefPtr<TextField> keep(attached_);
        attached_->deleteBackward();
    }
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    return create(placeholder, fontName, fontSize, Size(), TextAlignment::Center);
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize,
                             Size dimensions, TextAlignment alignment) {
    auto* field = new TextField();
    if (!field->initWithPlaceHolder(placeholder, fontName, fontSize, dimensions, alignment)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

TextField::~TextField() {
    if (ImeDispatcher::shared().attached_ == this) {
        ImeDispatcher::shared().attached_ = nullptr;
    }
}

bool TextField::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize,
                                    Size dimensions, TextAlignment alignment) {
    placeholder_ = placeholder;
    if (!initWithString(placeholder, fontName, fontSize, dimensions, alignment)) {
        return false;
    }
    // input_ is still empty here, so this applies the placeholder's colour.
    showText();
    return true;
}

bool TextField::attachWithIME() {
    ImeDispatcher& ime = ImeDispatcher::shared();
    if (ime.attached_ == this) {
        return true;
    }
    // The delegate is asked before the other field is detached, so its refusal leaves that field
    // attached. The other field's delegate can refuse too, and then this attachment fails.
    if (delegate_ && delegate_->onTextFieldAttachWithIME(this)) {
        return false;
    }
    if (ime.attached_ && !ime.attached_->detachWithIME()) {
        return false;
    }
    ime.attached_ = this;
    return true;
}

bool TextField::detachWithIME() {
    ImeDispatcher& ime = ImeDispatcher::shared();
    // Not being attached counts as success, and the delegate is not asked.
    if (ime.attached_ != this) {
        return true;
    }
    if (delegate_ && delegate_->onTextFieldDetachWithIME(this)) {
        return false;
    }
    ime.attached_ = nullptr;
    return true;
}

bool TextField::isAttachedWithIME() const { return ImeDispatcher::shared().attached_ == this; }

// Replaces the text directly, without consulting the delegate.
void TextField::setString(const std::string& text) {
    input_ = text;
    showText();
}

std::size_t TextField::getCharCount() const {
    std::size_t count = 0;
    for (char c : input_) {
        count += isContinuationByte(c) ? 0 : 1;
    }
    return count;
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    showText();
}

void TextField::setColor(Color3B color) {
    // Kept apart from the placeholder's colour; while the placeholder shows, the new colour has no
    // visible effect until there is input.
    textColor_ = color;
    showText();
}

void TextField::setColorSpaceHolder(Color3B color) {
    placeholderColor_ = color;
    showText();
}

void TextField::insertText(const std::string& utf8) {
    const auto lineFeed = utf8.find('\n');
    // Without a line feed this takes the whole string. For "ab\ncd", "ab" is offered for
    // insertion, the line feed then detaches the field unless the delegate answers true, and "cd"
    // is not used.
    const std::string text = utf8.substr(0, lineFeed);
    if (!text.empty() && !(delegate_ && delegate_->onTextFieldInsertText(this, text.c_str(), int(text.size())))) {
        input_ += text;
        showText();
    }
    if (lineFeed != std::string::npos && !(delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1))) {
        detachWithIME();
    }
}

void TextField::deleteBackward() {
    if (input_.empty()) {
        return;
    }
    std::size_t start = input_.size() - 1;
    // Steps back to the first byte of the last character, so a multi-byte character goes as a
    // whole: with bytes 61 C3 A9, start moves from 2 to 1 and two bytes are erased.
    while (start > 0 && isContinuationByte(input_[start])) {
        --start;
    }
    const std::string deleted = input_.substr(start);
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, deleted.c_str(), int(deleted.size()))) {
        return;
    }
    input_.erase(start);
    showText();
}

void TextField::onExit() {
    if (isAttachedWithIME()) {
        // Cleared directly and not through detachWithIME(), where the delegate could refuse.
        ImeDispatcher::shared().attached_ = nullptr;  // off the stage it can take no more text
    }
    LabelTTF::onExit();
}

void TextField::draw(Renderer& renderer, const AffineTransform& nodeToSurface) {
    if (delegate_ && delegate_->onDraw(this)) {
        return;
    }
    LabelTTF::draw(renderer, nodeToSurface);
}

void TextField::showText() {
    // The base classes are named explicitly because this class's own setString() and setColor()
    // call showText() again, and setString() would also store the placeholder as input.
    LabelTTF::setString(input_.empty() ? placeholder_ : input_);
    Colorable::setColor(input_.empty() ? placeholderColor_ : textColor_);
}

}  // namespace engine
