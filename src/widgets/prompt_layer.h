#pragma once

// RQArenaPromptLayer: the base of the modal dialogs whose two choices are prompt handlers, both
// owned by the dialog. It swallows every touch while it is open and runs the handler of the
// rectangle a touch ends in, with the dialog as the argument. Derived classes draw themselves and
// set the two rectangles in createFrame.
//
// RQGenralConfirmLayer: the general confirm dialog ("confirm" and "cancel") and the information
// box ("confirm" alone), tagged 100108.

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class Sprite;
}

class IPromptHandler;

class RQArenaPromptLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -99;

    // Takes both handlers; a null one is replaced by a handler that closes the dialog.
    RQArenaPromptLayer(engine::Layer* owner, IPromptHandler* confirm, IPromptHandler* cancel);
    ~RQArenaPromptLayer() override;

    int handleConfirm();
    int handleCancel();

    // The back key: confirms when the parent holds a general dialog (tag 100108), does nothing
    // when it holds a confirm box (tag 10086), cancels otherwise.
    void keyBackClicked() override;
    virtual void createFrame() = 0;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    // The sprite's rectangle on the screen; empty for null.
    static engine::Rect getTouchSpriteRect(engine::Sprite* sprite);

    engine::Layer* getOwnerLayer() const { return ownerLayer_; }
    const engine::Rect& getConfirmRect() const { return confirmRect_; }
    const engine::Rect& getCancelRect() const { return cancelRect_; }

protected:
    engine::Layer* ownerLayer_;  // not retained
    engine::Rect confirmRect_;   // points, in the dialog's own coordinates
    engine::Rect cancelRect_;
    IPromptHandler* cancelHandler_;
    IPromptHandler* confirmHandler_;
};

class RQGenralConfirmLayer : public RQArenaPromptLayer {
public:
    static constexpr int kTag = 100108;

    // Autoreleased; null when it cannot be built. Sizes in pixels.
    static RQGenralConfirmLayer* layerWithHandlers(engine::Layer* owner, IPromptHandler* confirm,
                                                   IPromptHandler* cancel, int width, int height,
                                                   const std::string& text);
    static RQGenralConfirmLayer* infolayerWithHandlers(engine::Layer* owner, IPromptHandler* confirm, int width,
                                                       int height, const std::string& text);

    void createFrame() override;
    engine::Sprite* getConfirmButton() const { return confirmButton_; }
    engine::Sprite* getCancelButton() const { return cancelButton_; }

    RQGenralConfirmLayer(engine::Layer* owner, IPromptHandler* confirm, IPromptHandler* cancel, int width, int height,
                         const std::string& text, bool hasCancel);
    ~RQGenralConfirmLayer() override = default;

private:
    static RQGenralConfirmLayer* build(RQGenralConfirmLayer* dialog);

    static constexpr int kBackInset = 4;  // pixels inside the frame's border
    static constexpr engine::Color4B kBodyColour = {30, 26, 42, 255};  // the frame pieces' own fill

    engine::Sprite* confirmButton_ = nullptr;
    engine::Sprite* cancelButton_ = nullptr;
    int width_;
    int height_;
    std::string text_;
    bool hasCancel_;
    bool framed_ = false;
};
