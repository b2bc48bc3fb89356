#pragma once

// ConfirmLayer: the common modal message box. A text on a framed panel over the dimmed window,
// with a confirm button, optionally a cancel button and a close mark. While it is on the stage it
// swallows every touch; a tapped button gives its press feedback, then runs the caller's callback
// and closes the box. Tagged 10086 so that screens can find an open box.
//
// Node paths from the box: "1" the panel, "1,0" the text, "1,1" confirm, "1,2" cancel, "1,3" the
// close mark, "1,1,0" and "1,2,0" the captions.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/bind_member.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/resources/text_layout.h"
#include "engine/scene/layer.h"
#include "src/widgets/touch_area.h"

class ConfirmLayer : public engine::Layer {
public:
    static constexpr int kTag = 10086;

    using Callback = std::function<void()>;
    using DataCallback = std::function<void(engine::Node*, void*)>;

    // The target receives the callbacks and is kept alive while one runs; it is not retained
    // otherwise. Button mode 0: confirm and cancel; 1: confirm alone. Autoreleased; null when the
    // box cannot be built.
    static ConfirmLayer* layerWithCallFunc(const std::string& text, int width, int height, int buttonMode,
                                           engine::Ref* target, Callback callback, bool closeMark,
                                           engine::TextAlignment alignment);
    template <class T>
    static ConfirmLayer* layerWithCallFunc(const std::string& text, int width, int height, int buttonMode, T* target,
                                           void (T::*callback)(), bool closeMark, engine::TextAlignment alignment) {
        return layerWithCallFunc(text, width, height, buttonMode, target, engine::bindMember(target, callback), closeMark, alignment);
    }
    // The callback gets the box and the data (not owned).
    static ConfirmLayer* layerWithCallFuncND(const std::string& text, int width, int height, int buttonMode,
                                             engine::Ref* target, DataCallback callback, void* data, bool closeMark,
                                             engine::TextAlignment alignment);
    template <class T>
    static ConfirmLayer* layerWithCallFuncND(const std::string& text, int width, int height, int buttonMode, T* target,
                                             void (T::*callback)(engine::Node*, void*), void* data, bool closeMark,
                                             engine::TextAlignment alignment) {
        return layerWithCallFuncND(text, width, height, buttonMode, target, engine::bindMember(target, callback), data,
                                   closeMark, alignment);
    }
    // The panel holds coloured text (the notice body).
    static ConfirmLayer* NoticeLayerWithCallFunc(const std::string& text, int buttonMode, engine::Ref* target,
                                                 Callback callback, bool closeMark, int width, int height);
    template <class T>
    static ConfirmLayer* NoticeLayerWithCallFunc(const std::string& text, int buttonMode, T* target,
                                                 void (T::*callback)(), bool closeMark, int width, int height) {
        return NoticeLayerWithCallFunc(text, buttonMode, target, engine::bindMember(target, callback), closeMark, width, height);
    }

    // The priority of every box that enters the stage from now on (touch_priority_confirm).
    static void setTouchPriority(int priority);

    void setCancelCallBack(engine::Ref* target, Callback callback);
    template <class T>
    void setCancelCallBack(T* target, void (T::*callback)()) {
        setCancelCallBack(target, engine::bindMember(target, callback));
    }
    void setLeftBtnSoundEffect(const std::string& sound) { confirmSound_ = sound; }
    // 0: the confirm caption, 1: the cancel caption; other indices change nothing.
    void setButtonString(int index, const std::string& caption);
    void setLeftButtonString(const std::string& caption) { setButtonString(0, caption); }
    void setCenterButtonString(const std::string& caption) { setButtonString(0, caption); }
    void setRightButtonString(const std::string& caption) { setButtonString(1, caption); }
    // Replaces the text label by the node (null: only removes it), at the point in pixels, or
    // where the label was for (-1, -1).
    void setContent(engine::Node* node, engine::Point point);

    // Removes the box from its parent; nothing without one.
    void handleBack();
    // Run the callback, then close, as actions on the box.
    void composeSelector();
    void composeCancelSelector();
    // The tap at the GL point; returns 0.
    int handleTouchSpritePool(engine::Point point);

    const std::vector<widgets::TouchArea>& getTouchAreas() const { return touchAreas_; }

    virtual bool initConfirmLayer();
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    ConfirmLayer() = default;
    ~ConfirmLayer() override = default;

private:
    static ConfirmLayer* build(ConfirmLayer* box);

    std::vector<widgets::TouchArea> touchAreas_;
    int width_ = 0;
    int height_ = 0;
    int buttonMode_ = 0;
    std::string text_;
    bool closeMark_ = false;
    bool isNotice_ = false;
    engine::Ref* target_ = nullptr;
    Callback callback_;
    engine::TextAlignment alignment_ = engine::TextAlignment::Center;
    void* data_ = nullptr;
    DataCallback dataCallback_;
    engine::Ref* cancelTarget_ = nullptr;
    Callback cancelCallback_;
    std::string confirmSound_;
};
