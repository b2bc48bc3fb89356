// The name dialog on the shipped pack: the 3-to-12-character rule counted by characters, the
// keyboard with its blink, the flying characters and the touch areas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "engine/scene/text_field.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_json.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/screens/hub/register_layer.h"
#include "src/widgets/prompt_handler.h"
#include "tests/screens/script_checks.h"
#include "tests/widgets/widget_test_support.h"

namespace {

// Counts its runs and keeps the last sender.
class RecordingHandler : public IPromptHandler {
public:
    // Holds a reference to the caller's counter, so the counter must outlive the handler. Here the
    // counters are fixture members.
    explicit RecordingHandler(int& runs) : runs_(runs) {}
    int execute(void* /*sender*/) override {
        ++runs_;
        return 0;
    }

private:
    int& runs_;
};

// Appends the whole string each time, so a character of several bytes stays intact: "中" three
// times is 9 bytes but 3 characters.
std::string repeated(const std::string& character, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += character;
    return text;
}

// Puts one name dialog at a time on the harness screen and drives it through taps and the shared
// keyboard. The recording handlers count confirms and cancels but leave the dialog open, so a test
// can go on looking at it.
class RegisterTest : public widget_test::WidgetTest {
protected:
    void TearDown() override {
        // A test that removes the dialog and opens no other must set the pointer to null, or it
        // would be removed a second time here.
        if (dialog) dialog->removeFromParent(true);
        dialog = nullptr;
        WidgetTest::TearDown();
    }
    // A dialog on the harness screen; recording handlers unless `closing` (null handlers).
    RegisterLayer* open(bool closing = false) {
        // Two null handlers select the dialog's own behaviour, which is to close itself; otherwise
        // each button gets its own counter.
        dialog = closing ? RegisterLayer::layerWithHandlers(screen, nullptr, nullptr)
                         : RegisterLayer::layerWithHandlers(screen, new RecordingHandler(confirms),
                                                            new RecordingHandler(cancels));
        EXPECT_NE(dialog, nullptr);
        screen->addChild(dialog, 10000);
        // One frame runs after the dialog is added, so that callers get it on the stage with the
        // keyboard open.
        harness->step();
        return dialog;
    }
    // The centre of one of the dialog's rectangles on the screen.
    engine::Point onScreen(const engine::Rect& rect) const {
        // The rectangles are relative to the dialog while taps use screen positions, so the
        // dialog's origin is added to the centre.
        const engine::Point origin = Utility::getabsolutePos(dialog);
        return {origin.x + rect.getMidX(), origin.y + rect.getMidY()};
    }
    engine::ImeDispatcher& keyboard() { return engine::ImeDispatcher::shared(); }
    // Types the text one character at a time, as a person would.
    void type(const std::vector<std::string>& characters) {
        for (const std::string& c : characters) keyboard().insertText(c);
    }
    // The title is a label and a direct child too, so the type alone is not enough; the flying
    // depth tells the moving characters apart.
    std::vector<engine::LabelTTF*> flyingLabels() const {
        std::vector<engine::LabelTTF*> found;
        for (engine::Node* child : dialog->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            if (label && child->getZOrder() == RegisterLayer::kFlyingZ) found.push_back(label);
        }
        return found;
    }

    // A plain pointer to the dialog on the screen, null when there is none. It does not keep the
    // dialog alive.
    RegisterLayer* dialog = nullptr;
    int confirms = 0;
    int cancels = 0;
};

TEST_F(RegisterTest, ConfirmTakesThreeToTwelveCharactersCountedByCharacterNotByte) {
    struct Case {
        const char* what;
        std::string character;
        int count;
        bool accepted;
    };
    // The CJK rows separate characters from bytes. "中" takes 3 bytes in UTF-8, so two of them are
    // 6 bytes and would pass a byte count, while twelve are 36 bytes and would fail one.
    const Case cases[] = {
        {"2 ASCII", "a", 2, false},   {"3 ASCII", "a", 3, true},   {"12 ASCII", "a", 12, true},
        {"13 ASCII", "a", 13, false}, {"2 CJK", "中", 2, false},   {"3 CJK (9 bytes)", "中", 3, true},
        {"12 CJK", "中", 12, true},   {"13 CJK", "中", 13, false},
    };
    for (const Case& c : cases) {
        open();
        // Typed one by one, even the 13th character gets in, because only 12 are held when it
        // arrives. The length rule is applied on confirm.
        for (int i = 0; i < c.count; ++i) keyboard().insertText(c.character);
        ASSERT_EQ(dialog->getText(), repeated(c.character, c.count)) << c.what << ": every character is taken";
        engine::Node* hint = dialog->getHintNode();
        ASSERT_NE(hint, nullptr);
        // Cleared for each case, so that the expected 1 or 0 belongs to this tap alone.
        confirms = 0;
        harness->tap(onScreen(dialog->getConfirmRect()));
        EXPECT_EQ(confirms, c.accepted ? 1 : 0) << c.what;
        // A refused name makes the hint flash: near the warning colour and faded out after almost a
        // quarter second.
        harness->advance(0.24f);
        auto* colored = dynamic_cast<engine::Colorable*>(hint);
        ASSERT_NE(colored, nullptr);
        const engine::Color3B warning = sColorList[14];
        if (c.accepted) {
            EXPECT_EQ(colored->getOpacity(), 255) << c.what;
        } else {
            EXPECT_LT(colored->getOpacity(), 30) << c.what;
            // The tolerance is there because the colour is read while the flash is still running,
            // when it is close to the warning colour but need not equal it.
            EXPECT_NEAR(colored->getColor().g, warning.g, 10) << c.what;
            EXPECT_NEAR(colored->getColor().b, warning.b, 20) << c.what;
            // This makes 0.54 seconds since the tap, by which time the hint must be fully visible
            // in its normal colour.
            harness->advance(0.3f);
            EXPECT_EQ(colored->getOpacity(), 255) << c.what << ": the hint comes back";
            EXPECT_EQ(colored->getColor(), sColorList[11]) << c.what;
        }
        // Each case starts with a new dialog, so no text and no running flash carries over.
        dialog->removeFromParent(true);
        dialog = nullptr;
    }
    EXPECT_EQ(cancels, 0);
}

TEST_F(RegisterTest, AFullFieldRefusesTypingButTakesOneCommittedPieceWhole) {
    open();
    engine::TextField* field = dialog->getTextField();
    ASSERT_NE(field, nullptr);
    // Thirteen separate insertions: the last one finds 12 characters held and is taken, and the
    // "y" that follows finds 13 and is refused.
    type(std::vector<std::string>(13, "x"));
    EXPECT_EQ(field->getCharCount(), 13u);
    keyboard().insertText("y");
    EXPECT_EQ(field->getCharCount(), 13u) << "the 14th character is refused";

    dialog->setText(repeated("a", 12));
    // One insertion of three characters. The limit looks at the 12 already held, not at the sum,
    // so the piece goes in whole and gives 12 + 3 = 15.
    keyboard().insertText("中文字");
    EXPECT_EQ(dialog->getText(), repeated("a", 12) + "中文字") << "committed text is taken while 12 or fewer are held";
    // The same text is 12 + 9 = 21 bytes long, so 15 proves that characters are counted.
    EXPECT_EQ(RegisterLayer::countCharacters(dialog->getText()), 15);
}

TEST_F(RegisterTest, TypedCharactersFlyInFromAboveAndDeletedOnesFlyAwayLeft) {
    open();
    engine::TextField* field = dialog->getTextField();
    keyboard().insertText("K");
    std::vector<engine::LabelTTF*> flying = flyingLabels();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->getString(), "K");
    // Read before time advances, so this is the scale at the start of the flight.
    EXPECT_FLOAT_EQ(flying[0]->getScale(), 8.0f);
    EXPECT_GT(flying[0]->getPosition().y, field->getPosition().y);
    harness->advance(0.6f);
    EXPECT_TRUE(flyingLabels().empty()) << "the character is gone once it arrived";

    keyboard().deleteBackward();
    EXPECT_EQ(dialog->getText(), "");
    // Read as a label, the field shows its placeholder, although the dialog's text is empty.
    EXPECT_EQ(static_cast<engine::LabelTTF*>(field)->getString(), "_") << "the placeholder shows again";
    flying = flyingLabels();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->getString(), "K");
    const float startX = flying[0]->getPosition().x;
    // Half a second is still within the flight, so the label found above is still there to be
    // read. After 0.6 seconds more it must be gone.
    harness->advance(0.5f);
    EXPECT_LT(flying[0]->getPosition().x, startX);
    // The character may sink a little on its way left, but not below half the field's height.
    EXPECT_GT(flying[0]->getPosition().y, field->getPosition().y * 0.5f);
    harness->advance(0.6f);
    EXPECT_TRUE(flyingLabels().empty());
}

TEST_F(RegisterTest, TheKeyboardOpensOnEntryAndATapOnTheFieldReopensItAfterALineFeed) {
    open();
    engine::TextField* field = dialog->getTextField();
    EXPECT_EQ(keyboard().attachedField(), field);
    EXPECT_TRUE(dialog->isBlinking());
    harness->advance(0.25f);
    EXPECT_LT(field->getOpacity(), 30) << "the field blinks";

    // The line feed comes in the same piece as the name: the letters before it are kept and the
    // feed itself does not enter the text.
    keyboard().insertText("Ann\n");
    EXPECT_EQ(dialog->getText(), "Ann");
    EXPECT_EQ(keyboard().attachedField(), nullptr) << "a line feed closes the keyboard";
    EXPECT_FALSE(dialog->isBlinking());
    EXPECT_EQ(field->getOpacity(), 255);
    // Longer than the quarter second after which the running blink had almost hidden the field, so
    // a blink left on would show here.
    harness->advance(0.3f);
    EXPECT_EQ(field->getOpacity(), 255) << "a closed keyboard leaves the field still";

    harness->tap(onScreen(dialog->getTextFieldRect()));
    EXPECT_EQ(keyboard().attachedField(), field);
    EXPECT_TRUE(dialog->isBlinking());
    // Both counters only go up, so a zero sum means that neither handler ran while the field was
    // used.
    EXPECT_EQ(confirms + cancels, 0);

    // Leaving the stage closes the keyboard with it.
    dialog->removeFromParent(true);
    dialog = nullptr;
    EXPECT_EQ(keyboard().attachedField(), nullptr);
}

TEST_F(RegisterTest, CancelRunsItsHandlerAndNullHandlersCloseTheDialog) {
    open();
    harness->tap(onScreen(dialog->getCancelRect()));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(dialog->getParent(), screen) << "the handler decides the end";
    // The recording handler leaves the dialog on the screen, so it is taken off by hand before the
    // loop opens others.
    dialog->removeFromParent(true);

    for (const bool viaConfirm : {true, false}) {
        open(true);
        // Closing takes the dialog off the screen, which could free it. This reference keeps it
        // alive so that its parent can still be read after the tap.
        const engine::RefPtr<RegisterLayer> keep(dialog);
        // Five characters lie within 3 to 12, so the confirm pass is not stopped by the length
        // rule.
        dialog->setText("Valid");
        harness->tap(onScreen(viaConfirm ? dialog->getConfirmRect() : dialog->getCancelRect()));
        EXPECT_EQ(dialog->getParent(), nullptr) << (viaConfirm ? "confirm" : "cancel");
        // The dialog has already left the screen, so TearDown must not remove it again.
        dialog = nullptr;
    }
}

TEST_F(RegisterTest, ThePackHoldsTheDialogsScriptMetaDataAndWords) {
    screens_test::expectScriptHolds({"script_arena_register.plist", {"0", "1", "2", "3"}, {1, 2, 3}});
    const json::Object meta = Utility::getJsonObject("UI/uiScript/arena_register_metaData.json", false);
    for (const char* member : {"title", "request", "params"}) {
        // The checks stop the test here because the code below reads these members without looking
        // again.
        ASSERT_TRUE(meta.contains(member)) << member;
        ASSERT_TRUE(meta[member].is<json::Object>()) << member;
    }
    const json::Object& params = meta["params"].as<json::Object>();
    for (const char* member : {"pos", "textPos"}) EXPECT_EQ(params[member].as<json::Array>().size(), 2u) << member;
    EXPECT_GT(params["textFontsize"].as<json::Number>().value(), 0);
    for (const char* member : {"textColor", "requestChangeColor"}) {
        const double index = params[member].as<json::Number>().value();
        // The colour numbers are held to 0 to 16.
        EXPECT_TRUE(index >= 0 && index < 17) << member;
    }
    for (const char* part : {"title", "request"}) {
        const json::Object& node = meta[part].as<json::Object>();
        // The text is found in two steps: the node names a word file and a key, and the word is
        // then looked up in that file.
        const std::string word = Utility::getWordWithFile(node["wordFile"].as<json::String>().value(),
                                                          node["word"].as<json::String>().value());
        EXPECT_FALSE(word.empty()) << part;
    }
    // The data checks are followed by a real dialog, which shows that it builds its title, hint
    // and touch areas from the pack.
    open();
    auto* title = dynamic_cast<engine::LabelTTF*>(dialog->getChildByTag(10));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->getString().empty());
    EXPECT_NE(dialog->getHintNode(), nullptr);
    // Taking these addresses works because the getters return references; the rectangles stay in
    // the dialog, which must be alive during the loop.
    for (const engine::Rect* rect : {&dialog->getConfirmRect(), &dialog->getCancelRect(), &dialog->getTextFieldRect()})
        EXPECT_GT(rect->size.width, 0);
}

}  // namespace
