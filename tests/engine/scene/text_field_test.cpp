/*
 * Drives a text field through the shared input dispatcher, as a keyboard would, and checks its
 * text, its look and the questions it puts to its delegate. Typing goes to the dispatcher, which
 * passes it to the attached field; the field asks the delegate before it changes. The field must
 * therefore be attached before typed text counts.
 */
#include "engine/scene/text_field.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace engine;

// Writes down what the field asked and refuses what it is told to.
class RecordingDelegate : public TextFieldDelegate {
public:
    bool onTextFieldAttachWithIME(TextField*) override { events.push_back("attach"); return refuseAttach; }
    bool onTextFieldDetachWithIME(TextField*) override { events.push_back("detach"); return false; }
    bool onTextFieldInsertText(TextField*, const char* text, int length) override {
        events.push_back("insert:" + std::string(text, std::size_t(length)));
        // True means refused: text equal to refusedText is recorded but does not enter the field.
        return std::string(text, std::size_t(length)) == refusedText;
    }
    bool onTextFieldDeleteBackward(TextField*, const char* text, int length) override {
        events.push_back("delete:" + std::string(text, std::size_t(length)));
        return refuseDelete;
    }

    std::vector<std::string> events;
    bool refuseAttach = false;
    bool refuseDelete = false;
    std::string refusedText;
};

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        field_ = TextField::create("_", "Helvetica", 20);
        field_->setDelegate(&delegate_);
        scene_ = Scene::create();
        scene_->addChild(field_);
        harness_.runScene(scene_);
    }
    ImeDispatcher& ime() { return ImeDispatcher::shared(); }

    rqtest::EngineHarness harness_;
    RecordingDelegate delegate_;
    TextField* field_ = nullptr;
    Scene* scene_ = nullptr;
};

TEST_F(TextFieldTest, TypedTextReplacesThePlaceholderAndCountsCharacters) {
    const float placeholderWidth = field_->getContentSize().width;
    EXPECT_EQ(field_->getString(), "");
    EXPECT_EQ(field_->getColor(), colors::gray);
    ASSERT_TRUE(field_->attachWithIME());
    ime().insertText("Ab");
    ime().insertText("确定");
    EXPECT_EQ(field_->getString(), "Ab确定");
    // Characters, not bytes: the string holds two one-byte and two three-byte UTF-8 characters, 8
    // bytes in all, and the delete below takes the last character whole.
    EXPECT_EQ(field_->getCharCount(), 4u);
    EXPECT_GT(field_->getContentSize().width, placeholderWidth);
    EXPECT_EQ(field_->getColor(), colors::white);
    ime().deleteBackward();
    EXPECT_EQ(field_->getString(), "Ab确");
    EXPECT_EQ(delegate_.events.back(), "delete:定");
}

TEST_F(TextFieldTest, DelegateMayRefuseAndLineFeedDetaches) {
    delegate_.refuseAttach = true;
    EXPECT_FALSE(field_->attachWithIME());
    // Nothing is attached, so this text is dropped without asking the delegate; the event list
    // below has no entry for it.
    ime().insertText("lost");
    EXPECT_EQ(field_->getString(), "");
    delegate_.refuseAttach = false;
    ASSERT_TRUE(field_->attachWithIME());

    delegate_.refusedText = "!";
    ime().insertText("!");
    ime().insertText("ok");
    delegate_.refuseDelete = true;
    ime().deleteBackward();
    EXPECT_EQ(field_->getString(), "ok");

    // The delegate is asked about the line feed first; as it does not refuse, the field detaches
    // and its text stays without the feed.
    ime().insertText("\n");
    EXPECT_FALSE(field_->isAttachedWithIME());
    EXPECT_EQ(ime().attachedField(), nullptr);
    EXPECT_EQ(field_->getString(), "ok");
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{"attach", "attach", "insert:!", "insert:ok", "delete:k",
                                                          "insert:\n", "detach"}));
}

TEST_F(TextFieldTest, LeavingTheStageDetaches) {
    ASSERT_TRUE(field_->attachWithIME());
    // With no delegate to ask, leaving the scene must still clear the dispatcher's field, or later
    // typing would go to a field that has left.
    field_->setDelegate(nullptr);
    field_->removeFromParent();
    harness_.step();
    EXPECT_EQ(ime().attachedField(), nullptr);
    ime().insertText("nobody listens");  // no field, no crash
}

}  // namespace
