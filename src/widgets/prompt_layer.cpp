/*
 * Runs modal dialogs whose two choices are handler objects. The base class turns the end of a
 * touch or the back key into a call of one handler, with the dialog as sender; the general dialog
 * draws the panel and records the button rectangles that the base tests. Its factories pass a new
 * dialog through one build step, which returns null if the frame cannot be completed. A handler
 * may close the dialog that owns it, so the input methods hold a reference while it runs.
 */
#include "src/widgets/prompt_layer.h"

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/touch_area.h"
#include "src/widgets/widget_seams.h"

// Replacing null handlers here means both pointers are set for the dialog's whole life, so they
// are called without a check. The two arguments must be different objects, because the destructor
// deletes each of them.
RQArenaPromptLayer::RQArenaPromptLayer(engine::Layer* owner, IPromptHandler* confirm, IPromptHandler* cancel)
    : ownerLayer_(owner),
      cancelHandler_(cancel ? cancel : new RQRemoveHandler(this)),
      confirmHandler_(confirm ? confirm : new RQRemoveHandler(this)) {}

RQArenaPromptLayer::~RQArenaPromptLayer() {
    delete cancelHandler_;
    delete confirmHandler_;
}

// The handler's result is passed back, but the input methods here ignore it, so a nonzero value
// does not make the handler run again. Callers must hold a reference to the dialog, or a handler
// that closes it could be deleted while still running.
int RQArenaPromptLayer::handleConfirm() { return confirmHandler_->execute(this); }

int RQArenaPromptLayer::handleCancel() { return cancelHandler_->execute(this); }

void RQArenaPromptLayer::keyBackClicked() {
    // A handler may close the dialog; it stays alive until this returns.
    engine::RefPtr<RQArenaPromptLayer> self(this);
    engine::Node* parent = getParent();
    // A general dialog gives itself this tag, so as long as it keeps the tag under its parent, its
    // own back key confirms, even when it has a cancel button.
    if (parent && parent->getChildByTag(RQGenralConfirmLayer::kTag)) {
        handleConfirm();
        GameTools::playSysSoundEffect("UI_confirm.wav");
    } else if (parent && parent->getChildByTag(ConfirmLayer::kTag)) {
        return;
    } else {
        handleCancel();
        GameTools::playSysSoundEffect("UI_cancel.wav");
    }
}

void RQArenaPromptLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void RQArenaPromptLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// Claiming every touch, wherever it falls, keeps it from what lies behind and brings its end to
// ccTouchEnded.
bool RQArenaPromptLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

void RQArenaPromptLayer::ccTouchEnded(engine::Touch* touch) {
    engine::RefPtr<RQArenaPromptLayer> self(this);
    const engine::Point origin = Utility::getabsolutePos(this);
    const engine::Point location = touch->getLocation();
    // The rectangles are in the dialog's own coordinates, so its origin is subtracted first: with
    // the dialog at (280, 220), a touch at (420, 225) is tested as (140, 5). Only the point where
    // the touch ends counts, and confirm is tested first.
    const engine::Point point{location.x - origin.x, location.y - origin.y};
    if (widgets::rectHolds(confirmRect_, point)) {
        handleConfirm();
        GameTools::playSysSoundEffect("UI_confirm.wav");
    } else if (widgets::rectHolds(cancelRect_, point)) {
        handleCancel();
        GameTools::playSysSoundEffect("UI_cancel.wav");
    }
}

engine::Rect RQArenaPromptLayer::getTouchSpriteRect(engine::Sprite* sprite) {
    return sprite ? Utility::getNodeTouchRect(sprite) : rectZero;
}

// --- the general dialog -----------------------------------------------------------------------

RQGenralConfirmLayer::RQGenralConfirmLayer(engine::Layer* owner, IPromptHandler* confirm, IPromptHandler* cancel,
                                           int width, int height, const std::string& text, bool hasCancel)
    : RQArenaPromptLayer(owner, confirm, cancel), width_(width), height_(height), text_(text), hasCancel_(hasCancel) {}

// Takes over a newly allocated dialog. On failure it deletes the dialog and with it both handlers,
// so the caller must not use the handlers after a null result.
RQGenralConfirmLayer* RQGenralConfirmLayer::build(RQGenralConfirmLayer* dialog) {
    if (!dialog->Layer::init()) {
        delete dialog;
        return nullptr;
    }
    dialog->createFrame();
    // createFrame returns nothing, so this flag is how it reports success.
    if (!dialog->framed_) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

RQGenralConfirmLayer* RQGenralConfirmLayer::layerWithHandlers(engine::Layer* owner, IPromptHandler* confirm,
                                                              IPromptHandler* cancel, int width, int height,
                                                              const std::string& text) {
    return build(new RQGenralConfirmLayer(owner, confirm, cancel, width, height, text, true));
}

RQGenralConfirmLayer* RQGenralConfirmLayer::infolayerWithHandlers(engine::Layer* owner, IPromptHandler* confirm,
                                                                  int width, int height, const std::string& text) {
    // The null cancel handler becomes one that closes the dialog, so handleCancel works even
    // without a cancel button.
    return build(new RQGenralConfirmLayer(owner, confirm, nullptr, width, height, text, false));
}

// The button rectangles are taken while the dialog is still at the origin and has no parent, so
// screen and dialog coordinates agree. Placing the dialog must therefore stay after them, or its
// offset would be counted twice when a touch is tested.
void RQGenralConfirmLayer::createFrame() {
    const WidgetSeams& links = widgetSeams();
    engine::Node* panel = links.createGeneralBottomFrame(width_, height_, false, true);
    engine::Sprite* confirm = links.createGeneralButton2(Utility::getWordWithFile("customWord.plist", "confirm"));
    engine::Sprite* cancel =
        hasCancel_ ? links.createGeneralButton2(Utility::getWordWithFile("customWord.plist", "cancel")) : nullptr;
    if (!panel || !confirm || (hasCancel_ && !cancel)) {
        return;
    }
    addChild(panel);
    // The frame is drawn in small pieces; one opaque back under them keeps the screen behind from
    // showing where they meet when the window is stretched.
    const engine::Size back = GameTools::RQ_SIZE_PIXELS_TO_POINTS({static_cast<float>(width_ - 2 * kBackInset),
                                                                   static_cast<float>(height_ - 2 * kBackInset)});
    // A panel of 8 pixels or less in either direction leaves nothing inside the two insets, so it
    // gets no back.
    if (back.width > 0 && back.height > 0) {
        engine::LayerColor* body = engine::LayerColor::create(kBodyColour, back.width, back.height);
        body->setPositionInPixels({static_cast<float>(kBackInset), static_cast<float>(kBackInset)});
        panel->addChild(body, -1);
    }
    setTag(kTag);

    // The text wraps 100 pixels short of the panel's width, for example at 400 in a panel of 500.
    const engine::Size box = GameTools::RQ_SIZE_PIXELS_TO_POINTS({static_cast<float>(width_ - 100), 0});
    engine::LabelTTF* label = engine::LabelTTF::create(text_, sFontNormal, static_cast<float>(iFontSize[20]),
                                                       {box.width, 0}, engine::TextAlignment::Left);
    label->setPositionInPixels({static_cast<float>(width_ / 2), static_cast<float>(height_ / 2)});
    panel->addChild(label);

    if (hasCancel_) {
        // Both centres use the confirm button's scaled width. With width 400 and b 101 the integer
        // halves give 140 and 260, equally far from the middle.
        const int b = static_cast<int>(confirm->getContentSizeInPixels().width * confirm->getScaleX());
        confirm->setPositionInPixels({static_cast<float>(width_ / 2 - b / 2 - 10), 0});
        panel->addChild(confirm);
        confirmButton_ = confirm;
        // Read only after the button is placed and attached, since the rectangle depends on both.
        confirmRect_ = getTouchSpriteRect(confirm);
        cancel->setPositionInPixels({static_cast<float>(width_ / 2 + b / 2 + 10), 0});
        panel->addChild(cancel);
        cancelButton_ = cancel;
        cancelRect_ = getTouchSpriteRect(cancel);
    } else {
        confirm->setPositionInPixels({static_cast<float>(width_ / 2), 0});
        panel->addChild(confirm);
        confirmButton_ = confirm;
        confirmRect_ = getTouchSpriteRect(confirm);
        cancelButton_ = nullptr;
        cancelRect_ = rectZero;
        // The sound belongs to the information box and plays when it is built, not when it enters
        // the stage.
        GameTools::playSysSoundEffect("condition_no_reach.mp3");
    }
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    setPositionInPixels({(window.width - static_cast<float>(width_)) / 2, (window.height - static_cast<float>(height_)) / 2});
    framed_ = true;
}
