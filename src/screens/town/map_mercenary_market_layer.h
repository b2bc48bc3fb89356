#pragma once

// MapMercenaryMarketLayer: the mercenary market. Six offers for gold beside the hero's own
// mercenaries, renewed every hour while the market is open or on opening after the hour, or on
// demand for a refresh card or 5 diamonds. The offers and their stamp live in the game data and
// the save, so reopening shows the same six until the hour is over.
//
// Node paths: 9 the frame, "9,0,134,0" the refresh label, "9,0,200" the countdown.

#include <array>
#include <functional>
#include <string>

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/screens/tower/end_callback.h"

class RQHero;
class RQListWidget;
class RQMercenaryListItem;

class MapMercenaryMarketLayer : public engine::Layer {
public:
    static constexpr int kFrameTag = 9;
    static constexpr int kOffers = 6;
    static constexpr int kRefreshPrice = 5;
    static constexpr int kRefreshPeriod = 3600;  // seconds
    static constexpr int kBoxZ = 20000;

    // new, init, autorelease; null when init fails.
    static MapMercenaryMarketLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    void setCloseCallback(engine::Ref* target, std::function<void()> callback);
    template <class T>
    void setCloseCallback(T* target, void (T::*callback)()) {
        setCloseCallback(target, bindEndCallBack(target, callback));
    }

    void selectOffer(int index) { selected_ = index; }
    void handleChooseMercenary();
    void handleBuy(engine::Node* sheet);
    void handleRefresh();
    void handleDiaRefresh();
    void handleRecharge();
    void refreshCustomBankPanel();
    void handleBack();
    const TouchRectList& getTouchRects() const { return touchRects_; }
    // Where the tutorial step of the script points, in GL points (empty: nowhere on this screen).
    engine::Rect teachHole(const std::string& script) const;
    // Where a tap picks offer i, in the screen's own points.
    engine::Rect offerArea(int i) const;

    int getCountdown() const { return countdown_; }
    RQMercenaryListItem* getOfferCell(int index) const { return offerCells_[static_cast<std::size_t>(index)]; }
    RQListWidget* getOwnList() const { return ownList_; }
    std::string countdownText() const;

    MapMercenaryMarketLayer() = default;
    ~MapMercenaryMarketLayer() override;

private:
    void initListWidget();
    void initData();
    void refreshMercenary();
    void showOffers();
    void showCountdown();
    void run(float dt);
    void showBox(const std::string& text, void (MapMercenaryMarketLayer::*confirm)());
    void handleGetRewardCompleteBuyMercenary();
    void handleCompleteBuyMercenary();

    TouchRectList touchRects_;
    std::array<RQMercenaryListItem*, kOffers> offerCells_{};
    RQListWidget* ownList_ = nullptr;
    engine::Node* frame_ = nullptr;
    engine::Node* moneyPanel_ = nullptr;
    engine::Node* fatherNode_ = nullptr;
    engine::Ref* closeTarget_ = nullptr;
    std::function<void()> closeCallback_;
    int countdown_ = 0;
    float tickSum_ = 0;
    int selected_ = 0;
    bool askBeforePaying_ = false;
};
