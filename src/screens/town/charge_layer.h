#pragma once

// ChargeLayer: the diamond shop. Five diamond products bought through the Java part, the gift-pack
// button, the 100-diamond to 10000-gold exchange, the experience packs and a mail to support.
// A product press starts the purchase and the shop waits, frame by frame, for the purchase-finished
// flag the bridge raises on either result. The product table lives here.
//
// Node paths from the shop: "0,9,0" close, "0,1,2" gift packs, "0,2,2" to "0,6,2" products 1 to 5,
// "0,7,2" exchange, "0,0,42" and "0,0,43" experience packs, "0,9,14" mail. Children 1000 and 1001
// are the money labels, 11 to 16 the amounts, 1801 and 1901 the gift-pack caption and price.

#include <functional>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/touch_rect.h"

class ChargeLayer : public engine::Layer {
public:
    static constexpr int kSuperPackTag = 50001;
    static constexpr int kDailyPackTag = 50002;
    static constexpr int kExpPacksTag = 867;
    static constexpr int kMailBoxTag = 2500;
    static constexpr int kBuyTouch = 222;
    static constexpr int kCloseTouch = 333;

    struct Product {
        int tag;
        int diamonds;
    };
    // Indexed by the button index BuyProduct takes.
    static Product product(int index);

    // new, init, autorelease; null when init fails.
    static ChargeLayer* node();
    static int setTouchPriority(int priority);
    static void setBuyResult();
    static bool isBuyFinished();
    static bool isBuyWaiting();
    // The credits of the gift packs (the bridge calls them on a completed purchase).
    static void buySuperGiftPacket();
    static void buyDailyGiftPacket();
    // Puts the process-wide flags back to their start (tests and account changes).
    static void resetPurchaseFlags();

    bool init() override;
    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    void setCloseCallback(engine::Ref* target, std::function<void()> callback);
    template <class T>
    void setCloseCallback(T* target, void (T::*callback)()) {
        setCloseCallback(target, target && callback ? std::function<void()>([target, callback] { (target->*callback)(); })
                                                    : std::function<void()>());
    }

    // Starts the purchase of the product at the table index carried by data.
    void BuyProduct(engine::Node* node, void* data);
    void ExchangeCoin();
    void sendEMail();
    void handleBack();
    void run(float dt);

    // Gift packs.
    void ShowSuperGiftPacket();
    void ShowDailyGiftPacket();
    void HandelBuySuperGiftPacket();
    void HandelBuyDailyGiftPacket();
    void CloseSuperGiftPacket();
    void CloseDailyGiftPacket();
    void setSGPSold();

    const TouchRectList& getTouchRects() const { return touchRects_; }

    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    ChargeLayer() = default;
    ~ChargeLayer() override;

private:
    int touchedTag(engine::Point point) const;
    engine::Sprite* touchedSprite(int tag) const;
    void touchBegan(int tag);
    void touchEnded(int tag);
    void pressProduct(int tag);
    void openExpPacks();
    void openMailBox();
    void showWarning(const char* wordFile, const char* key);
    void startPurchase(int index);
    void showPackPopup(bool daily);
    void closePackPopup(int popupTag);

    static bool superPackSold_;

    TouchRectList touchRects_;
    engine::Node* fatherNode_ = nullptr;
    engine::Ref* closeTarget_ = nullptr;
    std::function<void()> closeCallback_;
};
