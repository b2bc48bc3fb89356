#pragma once

// VIPLayer: the VIP privileges screen over the hub. Four privileges (arena time, pvp, game,
// reward) are bought for 7 days, singly or all together; the server keeps the days. Opening the
// screen and every purchase send one "SetVip" request with the days to add; the reply's "vip"
// holds the days that remain. The diamonds of a purchase are taken only once a reply with four
// day counts has come, and the buttons rest while a request is outstanding.

#include <string>

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace RQNet {
class NetAgent;
}

class VIPLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -99;  // just behind the network mask, which wins ties
    static constexpr int kHelpPanelTag = 50001;
    static constexpr int kShopTag = 2500;
    static constexpr int kConfirmTag = 10086;
    static constexpr int kPanelTagBase = 500;
    static constexpr int kOnePrivilegePrice = 1000;
    static constexpr int kAllPrivilegesPrice = 2000;

    // The price charged for a base price under the global discount (tenths, 1 to 9 apply).
    static int getDiscountPrice(int basePrice);
    // The day list of a purchase kind 1 to 5 ("7,0,0,0" ... "7,7,7,7"); "0,0,0,0" otherwise.
    static std::string dayListOfKind(int kind);

    // Autoreleased; null when the layer cannot be initialised.
    static VIPLayer* create();
    // The hub that opened the screen (not retained); its money, head and VIP button follow.
    void setFatherNode(engine::Node* node) { fatherNode_ = node; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;
    ~VIPLayer() override;

    void handleTouchSpritePool(engine::Point point);
    void HandleBuyPri1() { buy(1); }
    void HandleBuyPri2() { buy(2); }
    void HandleBuyPri3() { buy(3); }
    void HandleBuyPri4() { buy(4); }
    void HandleBuyAll() { buy(5); }
    // Sends the purchase when the diamonds suffice; they are taken when the reply confirms it.
    void CheckandBuy(int price, const std::string& dayList, int kind);
    void AddVipConnect(const std::string& dayList);
    int handleVipResponse(void* reply);
    int handleNetWorkProblem(void* reply);
    static std::string GetValidityDays(int k);
    void refreshVip();
    void HandleVipHelp() { ShowHelpPanel(); }
    void ShowHelpPanel();
    void CloseHelpPanel();
    void handleCharge();
    void handleBack();

    int getPendingKind() const { return pendingKind; }
    // A purchase or the query is outstanding: the buttons do nothing.
    bool isBusy() const;
    RQNet::NetAgent* getAgent() const { return agent; }
    engine::Node* getRoot() const { return root; }
    const TouchRectList& getTouchRects() const { return touchRects; }

private:
    VIPLayer() = default;
    void InitVIPScene();
    void buildPanel(int k, float windowWidth);
    void buy(int kind);
    void showBox(const std::string& text, int width, int height, int buttonMode, void (VIPLayer::*confirm)());
    engine::Node* dayCountLabel(int k);

    engine::Node* root = nullptr;
    RQNet::NetAgent* agent = nullptr;
    TouchRectList touchRects;
    engine::Node* fatherNode_ = nullptr;
    int pendingKind = 0;
    int pendingPrice = 0;
};
