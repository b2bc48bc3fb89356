#pragma once

// RQEquipInforPanel: the modal popup that describes one piece of equipment over the dimmed screen,
// with up to two buttons (buy; wear and sell; take off) and, when asked, the description of the
// piece the hero wears in the same slot on its left. A touch outside the frame closes it. The
// buttons only run their owner's callbacks; the callback removes the popup.

#include <functional>

#include "engine/base/bind_member.h"
#include "engine/scene/layer.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class RQEquipment;
class RQLabelPanel;

class RQEquipInforPanel : public engine::Layer {
public:
    static constexpr int kTag = 10087;
    static constexpr int kTouchPriority = -102;

    using Callback = std::function<void(engine::Node*)>;

    // Mode 0 view only, 1 buy, 2 wear and sell, 3 take off, 4 a sold shop piece. The piece is not
    // retained: its owner keeps it while the popup is open. Autoreleased; the caller places it.
    RQEquipInforPanel(RQEquipment* equipment, int mode, bool compare);
    ~RQEquipInforPanel() override;

    // A null target means no action. The callback gets the popup.
    void setSelector1(engine::Ref* target, Callback callback);
    // Ignored without a second button (every mode but 2).
    void setSelector2(engine::Ref* target, Callback callback);
    template <class T>
    void setSelector1(T* target, void (T::*callback)(engine::Node*)) { setSelector1(target, engine::bindMember(target, callback)); }
    template <class T>
    void setSelector2(T* target, void (T::*callback)(engine::Node*)) { setSelector2(target, engine::bindMember(target, callback)); }
    void handleBtn1();
    void handleBtn2();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;

    RQLabelPanel* getInfoPanel() const { return infoPanel; }
    engine::LayerColor* getFrameLayer() const { return frameLayer; }
    engine::Sprite* getButton1() const { return button1; }
    engine::Sprite* getButton2() const { return button2; }
    engine::Node* getComparisonBox() const { return comparisonBox; }
    int getMode() const { return mode; }
    // The frame's size in pixels.
    int getFrameWidth() const { return frameWidth; }
    int getFrameHeight() const { return frameHeight; }

private:
    // Closing by the outside touch or the back key.
    void close();
    bool buttonHolds(engine::Sprite* button, engine::Point local) const;

    RQLabelPanel* infoPanel = nullptr;
    RQEquipment* equipment = nullptr;
    int mode = 0;
    Callback btn1Callback;
    engine::Ref* btn1Target = nullptr;
    Callback btn2Callback;
    engine::Ref* btn2Target = nullptr;
    engine::LayerColor* frameLayer = nullptr;
    engine::Sprite* closeBox = nullptr;
    engine::Sprite* button1 = nullptr;
    engine::Sprite* button2 = nullptr;
    engine::Node* comparisonBox = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
};
