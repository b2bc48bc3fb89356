#pragma once

// RQNoticePanel: the modal box for long coloured text. A framed panel centred in the window, a
// clipped text area the player drags up and down, and one or two buttons. Tagged 10091.
//
// The class also owns the process-wide link state that coloured texts use wherever they are
// shown: the e-mail and web-address link counters and the address list.
//
// Node paths from the box: "1" the frame, "1,2" the bottom frame, "1,2,3" the clip layer,
// "1,2,3,0" the text layer, "1,2,3,0,0" its label panel with link lines 900 + n (e-mail) and
// 1000 + n (web), "1,1" the confirm (or buy) button, "1,3" the close mark; the cancel button is
// the frame's child 2.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/bind_member.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "src/widgets/touch_area.h"

namespace engine {
class Sprite;
}

// One record of the address list.
struct sAddress {
    char text[128];  // zero-terminated, at most 127 bytes
    int number;      // the link-line tag the address belongs to
};

class RQNoticePanel : public engine::Layer {
public:
    static constexpr int kTag = 10091;
    static constexpr int kEmailLinkBase = 900;
    static constexpr int kWebLinkBase = 1000;

    using Callback = std::function<void()>;

    // Mode 0 "confirm" and "cancel", 1 "confirm", 2 "buy". Sizes below 300 x 180 pixels are raised
    // to that. Autoreleased; null when the box cannot be built.
    static RQNoticePanel* NoticeLayerWithCallFunc(const std::string& text, int mode, engine::Ref* target,
                                                  Callback confirm, bool closeBox, int width, int height);
    template <class T>
    static RQNoticePanel* NoticeLayerWithCallFunc(const std::string& text, int mode, T* target,
                                                  void (T::*confirm)(), bool closeBox, int width, int height) {
        return NoticeLayerWithCallFunc(text, mode, target, engine::bindMember(target, confirm), closeBox, width, height);
    }

    // --- link counters and address list (process-wide) ----------------------------------------
    // Kind 1000 counts a web-address link line, 900 an e-mail one; other kinds change nothing.
    static void plusHMnumber(int kind);
    // The counter of that kind; 0 for other kinds.
    static int getHMnumber(int kind);
    // Appends a record, the text cut to 127 bytes. The list is never cleared.
    static void setAddress(const char* text, int number);
    static const std::vector<sAddress>& getAddressList();
    // The index in the address list of the newest record of that link number; -1 when none.
    static int sendNoticeEMail(int number);
    static void resetLinkCounters();

    // The priority of every box that enters the stage from now on.
    static void setTouchPriority(int priority);

    void setCancelCallBack(engine::Ref* target, Callback callback);
    void setLeftBtnSoundEffect(const std::string& sound) { confirmSound_ = sound; }
    // 0: the confirm caption, 1: the cancel caption; others change nothing.
    void setButtonString(int which, const std::string& caption);
    void setLeftButtonString(const std::string& caption) { setButtonString(0, caption); }
    void setCenterButtonString(const std::string& caption) { setButtonString(0, caption); }
    void setRightButtonString(const std::string& caption) { setButtonString(1, caption); }

    // Removes the box from its parent, when it has one.
    void handleBack();
    // The tap at the GL point.
    void handleTouchSpritePool(engine::Point point);
    // Moves every link area (tag 900 and above) by dy points.
    void resetMHPos(float dy);
    // Asks the player, showing the address, before anything is opened.
    void handleOpenUrl(int linkTag);
    void handleSendEmail(int linkTag);
    // Sends the support mail with the hero's name.
    void sendEMail();

    const std::vector<widgets::TouchArea>& getTouchAreas() const { return touchAreas_; }
    engine::Node* getContent() const { return content_; }
    engine::Size getTextAreaSize() const { return textAreaSize_; }

    virtual bool initNoticePanel();
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    RQNoticePanel() = default;
    ~RQNoticePanel() override = default;

private:
    engine::Node* createBackFrame(int width, int height, const std::string& text, int mode, bool closeBox);
    // Settles the content inside its range at the end of a drag.
    void settleContent();
    engine::Rect boxRect() const;
    engine::Rect textAreaRect() const;
    // Pixels from the content's top to its last line's bottom.
    float contentHeight() const;

    std::vector<widgets::TouchArea> touchAreas_;
    int width_ = 300;
    int height_ = 180;
    int mode_ = 1;
    std::string text_;
    bool closeBox_ = false;
    engine::Ref* target_ = nullptr;
    Callback confirmCallback_;
    engine::Node* content_ = nullptr;  // child of the clip layer
    engine::Node* clip_ = nullptr;
    engine::Sprite* cancelButton_ = nullptr;
    engine::Point lastTouchPoint_;
    engine::Size textAreaSize_;        // pixels
    engine::Point dragStartPosition_;  // the content's position (pixels) when this touch went down
    engine::Ref* cancelTarget_ = nullptr;
    Callback cancelCallback_;
    std::string confirmSound_ = "UI_confirm.wav";
};
