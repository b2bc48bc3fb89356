/*
 * Builds a modal name prompt from a layout script and a JSON metadata file, then runs it from
 * touch and keyboard events. createFrame() collects the tap rectangles first and reads the
 * metadata afterwards, because the metadata moves the dialog and places its text field. Entering
 * the stage opens the keyboard, and the field's delegate callbacks start or stop the blink and
 * launch the flying characters. A tap goes to confirm, cancel or the field, and confirm measures
 * the text before it lets the handler run.
 */
#include "src/screens/hub/register_layer.h"

#include <cstdlib>
#include <iterator>
#include <memory>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "src/core/shared_constants.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "src/core/utility_json.h"
#include "src/core/utility_nodes.h"
#include "src/presentation/dynamic_sprite_wrapper.h"
#include "src/widgets/touch_area.h"

namespace {

constexpr const char* kScriptName = "script_arena_register.plist";
constexpr const char* kMetaDataFile = "UI/uiScript/arena_register_metaData.json";
constexpr int kCancelTouch = 1, kConfirmTouch = 2, kFieldTouch = 3;
// The field stands this far below "textPos", in pixels.
constexpr float kFieldDrop = 45;
constexpr engine::Color3B kFlyingInColor{226, 121, 7};
constexpr float kBlinkHalf = 0.25f;
constexpr float kFlyInSeconds = 0.5f;
constexpr float kFlyInScale = 8;
constexpr float kFlyAwaySeconds = 1.0f;
constexpr float kTurnSeconds = 0.2f;
constexpr unsigned kTurns = 5;
constexpr float kHintFlashHalf = 0.25f;

// Members of the metadata read leniently: a missing or mistyped one reads as 0.
double numberIn(const json::Object& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->element.is<json::Number>() ? found->element.as<json::Number>().value() : 0;
}

// Reads an [x, y] array as leniently as numberIn(): anything but an array gives the default point,
// and a missing or mistyped entry zeroes that coordinate alone, so [120] becomes (120, 0).
engine::Point pointIn(const json::Object& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->element.is<json::Array>()) return {};
    const json::Array& xy = found->element.as<json::Array>();
    const auto at = [&xy](std::size_t i) {
        return i < xy.size() && xy[i].is<json::Number>() ? static_cast<float>(xy[i].as<json::Number>().value()) : 0.0f;
    };
    return {at(0), at(1)};
}

}  // namespace

RegisterLayer* RegisterLayer::layerWithHandlers(engine::Layer* opener, IPromptHandler* confirm, IPromptHandler* cancel) {
    auto* dialog = new RegisterLayer(opener, confirm, cancel);
    if (!dialog->init()) {
        // Deleted directly, because the dialog is handed to the autorelease pool only after init()
        // and createFrame() have run.
        delete dialog;
        return nullptr;
    }
    dialog->createFrame();
    dialog->autorelease();
    return dialog;
}

RegisterLayer::RegisterLayer(engine::Layer* opener, IPromptHandler* confirm, IPromptHandler* cancel)
    : RQArenaPromptLayer(opener, confirm, cancel) {}

RegisterLayer::~RegisterLayer() {
    // This runs before the base destructor lets go of the children, so the field, a child, is
    // still alive and loses its pointer to the dialog in time.
    if (textField_) textField_->setDelegate(nullptr);
}

int RegisterLayer::countCharacters(const std::string& utf8) {
    int count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte gives the length of a sequence: from 0xF0 four bytes, from 0xE0 three,
        // from 0xC0 two, otherwise one. The bytes 61 C3 A9 advance by 1 and then by 2, so they
        // count as 2 characters. A stray continuation byte counts as one, and a truncated last
        // sequence simply ends the loop.
        at += lead > 239 ? 4 : lead > 223 ? 3 : lead > 191 ? 2 : 1;
    }
    return count;
}

void RegisterLayer::createFrame() {
    const std::string script = std::string(sPathUIScript) + kScriptName;
    Utility::addChildFromScript(this, script);
    // The dialog still stands at its origin, so the rectangles are its own coordinates.
    TouchRectList rects;
    Utility::addTouchRectFromScript(script, this, rects);
    for (const TouchRect& rect : rects) {
        if (rect.tag == kCancelTouch) cancelRect_ = rect.rect;
        if (rect.tag == kConfirmTouch) confirmRect_ = rect.rect;
        if (rect.tag == kFieldTouch) textFieldRect_ = rect.rect;
    }
    readMetaData();
    // Moving the dialog does not invalidate the rectangles, since ccTouchEnded() subtracts the
    // dialog's position from the tap before testing them.
    setPositionInPixels(pointIn(params_, "pos"));

    fontSize_ = static_cast<int>(numberIn(params_, "textFontsize"));
    textField_ = engine::TextField::create("_", sFontNormal, static_cast<float>(fontSize_));
    // The dialog still stands without a field: getText() then returns an empty string, so
    // confirm() counts 0 characters and only flashes the hint.
    if (!textField_) {
        engine::log("RegisterLayer: no text field of font size %d", fontSize_);
        return;
    }
    const engine::Point at = pointIn(params_, "textPos");
    // The y axis points up, so the subtraction lowers the field: a "textPos" of [300, 200] puts it
    // at (300, 155).
    textField_->setPositionInPixels({at.x, at.y - kFieldDrop});
    textField_->setColor(paramColor("textColor"));
    addChild(textField_, kTextFieldZ);
    textField_->setDelegate(this);
}

void RegisterLayer::readMetaData() {
    json::Object metaData = Utility::getJsonObject(kMetaDataFile, false);
    // Both wrappers are destroyed when this function ends. The hint's sprite stays behind as a
    // child of the dialog, and hintNode_ is a plain pointer to it.
    const std::unique_ptr<DynamicSpriteWrapper> title(DynamicSpriteWrapper::createWrapper(metaData, "title", this, nullptr));
    title->setWord();
    const std::unique_ptr<DynamicSpriteWrapper> hint(DynamicSpriteWrapper::createWrapper(metaData, "request", this, nullptr));
    hint->setWord();
    hintNode_ = hint->getTargetSprite();
    const auto params = metaData.find("params");
    // Without a "params" object params_ keeps its default, and later reads fall back to 0, which
    // for a colour means entry 0 of sColorList.
    if (params != metaData.end() && params->element.is<json::Object>()) params_ = params->element.as<json::Object>();
}

engine::Color3B RegisterLayer::paramColor(const char* key) const {
    const auto index = static_cast<int>(numberIn(params_, key));
    // Both ends are checked before the array is indexed. White is the answer for an index outside
    // the list only; a missing key reads as 0 and silently picks the first entry.
    if (index < 0 || index >= static_cast<int>(std::size(sColorList))) {
        engine::log("RegisterLayer: colour %d of \"%s\" is not in the colour list", index, key);
        return engine::colors::white;
    }
    return sColorList[index];
}

std::string RegisterLayer::getText() const { return textField_ ? textField_->getString() : std::string(); }

void RegisterLayer::setText(const std::string& text) {
    if (textField_) textField_->setString(text);
}

void RegisterLayer::confirm() {
    const int count = countCharacters(getText());
    // Both limits are inclusive and count characters, not bytes: two 3-byte characters fill 6
    // bytes and are still too short.
    if (count < kShortestName || count > kLongestName) {
        flashHint();
        return;
    }
    const engine::RefPtr<RegisterLayer> keep(this);  // the handler may remove the dialog
    handleConfirm();
}

void RegisterLayer::cancel() {
    const engine::RefPtr<RegisterLayer> keep(this);
    handleCancel();
}

void RegisterLayer::flashHint() {
    if (!hintNode_) return;
    const engine::Color3B warning = paramColor("requestChangeColor");
    const engine::Color3B normal = paramColor("textColor");
    // The flash lasts half a second: 0.25 s towards the warning colour while fading out, then 0.25
    // s back while fading in. The hint therefore ends visible and in "textColor", the entry the
    // field uses too.
    hintNode_->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::TintTo::create(kHintFlashHalf, warning.r, warning.g, warning.b),
                              engine::FadeOut::create(kHintFlashHalf)),
        engine::Spawn::create(engine::TintTo::create(kHintFlashHalf, normal.r, normal.g, normal.b),
                              engine::FadeIn::create(kHintFlashHalf))));
}

void RegisterLayer::callbackRemoveNodeWhenDidAction(engine::Node* node) { removeChild(node, true); }

void RegisterLayer::onEnter() {
    RQArenaPromptLayer::onEnter();
    // Built before the keyboard is attached, because onTextFieldAttachWithIME() starts the blink
    // only when blinkAction_ is set. The RefPtr keeps the action alive between a detach, which
    // stops it on the field, and the next attach, which runs the same object again.
    blinkAction_.reset(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(kBlinkHalf), engine::FadeIn::create(kBlinkHalf))));
    isBlinking_ = false;
    if (textField_) textField_->attachWithIME();
}

void RegisterLayer::onExit() {
    // Detached before the field leaves the stage, which would drop the keyboard without telling
    // the dialog and leave the blink running into the next entry.
    if (textField_) textField_->detachWithIME();
    RQArenaPromptLayer::onExit();
}

bool RegisterLayer::onTextFieldAttachWithIME(engine::TextField* sender) {
    // The flag keeps a repeated attach from running the same action object twice.
    if (!isBlinking_ && blinkAction_) {
        sender->runAction(blinkAction_.get());
        isBlinking_ = true;
    }
    return false;
}

bool RegisterLayer::onTextFieldDetachWithIME(engine::TextField* sender) {
    if (isBlinking_) {
        sender->stopAction(blinkAction_.get());
        // The blink can be stopped halfway through a fade, so full opacity is restored or the text
        // would stay dim.
        sender->setOpacity(255);
        isBlinking_ = false;
    }
    return false;
}

// A 13th character is still taken: the field refuses only once it holds more than 12, and a
// text the keyboard commits in one piece is taken whole. Confirm refuses such a name.
bool RegisterLayer::onTextFieldInsertText(engine::TextField* sender, const char* text, int length) {
    if (length > 0 && text[0] == '\n') return false;
    if (sender->getCharCount() > static_cast<std::size_t>(kLongestName)) return true;
    engine::LabelTTF* label = engine::LabelTTF::create(std::string(text, static_cast<std::size_t>(length)), sFontNormal,
                                                       static_cast<float>(fontSize_));
    if (!label) return false;
    label->setColor(kFlyingInColor);
    addChild(label, kFlyingZ);
    engine::Point target = sender->getPosition();
    // The field has not taken the new character yet, so half its width aims at the end of the old
    // text. An empty field is aimed at directly, as its width then does not measure typed text.
    if (!sender->getString().empty()) target.x += sender->getContentSize().width / 2;
    const engine::Size window = engine::Director::shared()->getWinSize();
    // The flight starts two label heights below the window's height: with a window 600 high and a
    // label 20 high, at y = 560 from the dialog's origin.
    label->setPosition({target.x, window.height - label->getContentSize().height * 2});
    label->setScale(kFlyInScale);
    // The move, the shrinking from 8 to 1 and the fade run together; the sequence then removes the
    // label, so finished characters do not pile up as children.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlyInSeconds, target), engine::ScaleTo::create(kFlyInSeconds, 1),
                              engine::FadeOut::create(kFlyInSeconds)),
        engine::CallFunctionWithNode::create(this, &RegisterLayer::callbackRemoveNodeWhenDidAction)));
    return false;
}

bool RegisterLayer::onTextFieldDeleteBackward(engine::TextField* sender, const char* deletedText, int length) {
    engine::LabelTTF* label = engine::LabelTTF::create(std::string(deletedText, static_cast<std::size_t>(length)),
                                                       sFontNormal, static_cast<float>(fontSize_));
    if (!label) return false;
    addChild(label, kFlyingZ);
    const engine::Point from = sender->getPosition();
    // With both nodes anchored at their centres this lines up their right edges: a field at x =
    // 300 and 100 wide with a label 20 wide gives 340, and both end at 350.
    label->setPosition({from.x + (sender->getContentSize().width - label->getContentSize().width) / 2, from.y});
    const engine::Size window = engine::Director::shared()->getWinSize();
    // lrand48() returns 0 to 2^31 - 1, so the quotient stays below 0.5 and share runs from 0.5 to
    // just under 1. In a window 600 high the target y lies between 300 and 600.
    const double share = static_cast<double>(lrand48()) / 4294967296.0 + 0.5;
    const engine::Point target{-window.width / 4, static_cast<float>(window.height * share)};
    // The lowest bit picks the direction of the spin. Five turns of 0.2 s last as long as the 1 s
    // move and fade, so all three end together; change these constants as a set.
    const float turn = lrand48() % 2 == 1 ? 360.0f : -360.0f;
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlyAwaySeconds, target), engine::FadeOut::create(kFlyAwaySeconds),
                              engine::Repeat::create(engine::RotateBy::create(kTurnSeconds, turn), kTurns)),
        engine::CallFunctionWithNode::create(this, &RegisterLayer::callbackRemoveNodeWhenDidAction)));
    return false;
}

bool RegisterLayer::onDraw(engine::TextField* /*sender*/) { return false; }

void RegisterLayer::ccTouchEnded(engine::Touch* touch) {
    // Keeps the dialog alive until this function returns, since the references held by confirm()
    // and cancel() end with those calls.
    const engine::RefPtr<RegisterLayer> keep(this);
    const engine::Point origin = Utility::getabsolutePos(this);
    const engine::Point location = touch->getLocation();
    // The rectangles are in the dialog's own coordinates: with the origin at (200, 100), a tap at
    // (500, 400) is tested as (300, 300).
    const engine::Point point{location.x - origin.x, location.y - origin.y};
    if (widgets::rectHolds(confirmRect_, point)) {
        confirm();
    } else if (widgets::rectHolds(cancelRect_, point)) {
        cancel();
    } else if (widgets::rectHolds(textFieldRect_, point) && textField_) {
        textField_->attachWithIME();
    }
}
