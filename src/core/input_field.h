#pragma once

// GameTools::InputField: a text input that the caller polls once per frame (the registration
// agent asks for the player's name through it).

#include <string>

namespace GameTools {

class InputField {
public:
    enum State { kPending = 0, kEntered = 1, kCancelled = 2 };

    virtual ~InputField() = default;

    // The field of this platform, already started. The caller owns it and deletes it.
    static InputField* buildInputField();

    int getState() const { return state_; }
    std::string getText() const { return text_; }
    virtual void input() = 0;

protected:
    int state_ = kPending;
    std::string text_;
};

// Asks nobody: picks a test name from the word folder's "testNames.plist" (array "names") by the
// clock, adds the time's last three digits, and completes at once.
class DummyInputField : public InputField {
public:
    static const std::string sNameMetaData;  // "word/testNames.plist"
    void input() override;
};

}  // namespace GameTools
