#pragma once

// MapShopLayer: the town's equipment shop. Three tabs: ten plain pieces priced in gold, ten suit
// pieces priced in diamonds (both renewed every hour, by a refresh card or for 5 diamonds) and
// eighteen packs of consumable items. The offers and their sold marks are saved, so the offer
// survives until the next refresh; the game data reaches the two equipment lists through
// TownLinks::shopList (filled by installTownLinks) while a shop is open, and through nothing otherwise.
//
// Child tags: 11 the frame, 555 the refresh word, 666 the countdown, 777 the refresh button, 3000
// the discount sign, 1000 to 1002 the tab buttons, 2008 to 2010 the lists, 1000 + TeachLayer the
// tutorial overlay. The tutorial's piece stays with the shop until it is bought or the shop goes.

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/screens/tower/end_callback.h"
#include "src/widgets/shop_screen.h"

class RQEquipment;
class RQListWidget;
class ShopEquipmentList;

class MapShopLayer : public engine::Layer, public ShopScreen {
public:
    static constexpr int kEquListTag = 2008;
    static constexpr int kSuitListTag = 2009;
    static constexpr int kItemListTag = 2010;
    static constexpr int kFrameTag = 11;
    static constexpr int kRefreshWordTag = 555;
    static constexpr int kCountdownTag = 666;
    static constexpr int kRefreshButtonTag = 777;
    static constexpr int kDiscountSignTag = 3000;
    static constexpr int kMoneyPanelTag = 300;
    static constexpr int kFirstTabTag = 1000;
    static constexpr int kOffersPerList = 10;
    static constexpr int kDiamondRefreshPrice = 5;
    static constexpr int kRefreshPeriod = 3600;  // seconds

    // new, init, autorelease; null when the screen cannot be built.
    static MapShopLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;

    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    engine::Node* getFatherNode() const { return fatherNode_; }
    // Called by handleBack before the shop removes itself; the target is not retained.
    void setCloseCallback(engine::Ref* target, std::function<void()> callback);
    template <class T>
    void setCloseCallback(T* target, void (T::*callback)()) {
        setCloseCallback(target, bindEndCallBack(target, callback));
    }
    // Shows the discount sign below 1 and re-prices every cell.
    void setDiscount(float factor);
    static float getDiscount() { return discount_; }
    // The list of a tab's number: 1 plain pieces, 2 suits, 3 items (also 0 for plain pieces, as
    // the tabs count); null while no shop has built it.
    static RQListWidget* getWidget(int list);
    // The file statics back to a fresh account's: factor 1.0, no panel, no pending refresh, tab 0.
    static void resetData();
    // Nothing to free: each shop builds its own lists and clears the statics when it goes.
    static void deleteLists();
    // The game data's view of list 1 (plain) or any other number (suits); null without a shop.
    static ShopEquipmentList* shopEquipmentList(int list);

    // ShopScreen
    float shopDiscount() override { return discount_; }
    void setRefreshCardNum() override;
    void refreshFatherMoney() override;
    void openDiamondShop() override { handleRecharge(); }
    void buyEquipment(RQListItem* cell) override;
    void handleBuyEquipment(engine::Node* popup) override;
    void setIsShowPanel(bool shown) override { isShowPanel_ = shown; }

    // The hourly step (also run once at opening): a pending refresh, the hour grid, the countdown.
    void countRefreshTime();
    void refreshShop();
    void handleRefresh();
    void handleDiaRefresh();
    void handleRecharge();
    void handleBack();
    const TouchRectList& getTouchRects() const { return touchRects_; }
    // Where the tutorial step of the script points, in GL points (empty: nowhere on this screen).
    engine::Rect teachHole(const std::string& script) const;
    void setListWidget(int tab);
    int getCurLable() const { return curLable_; }
    engine::Node* getMoneyPanel() const { return moneyPanel_; }
    RQEquipment* getTeachPiece() const { return teachPiece_.get(); }

    MapShopLayer() = default;
    ~MapShopLayer() override;

private:
    void run(float dt);
    void initShopSence();
    void initAllLable();
    void initListWidget();
    void createEquList();
    void createSuitList();
    void createItemList();
    void createEquListWidget();
    void createSuitListWidget();
    void setCurLable(int tab);
    void showRefresh(bool shown);
    void handleSetLable(int tab);
    void buyPiece(RQListItem* cell);
    void showMoneyBox(const std::string& text, void (MapShopLayer::*confirm)());
    void restartPeriod();
    // Tutorial steps.
    void showTeachEquInfo();
    void buyTeachEquInfo();
    void showTeachScript(const std::string& name, void (MapShopLayer::*next)());
    // The shop does not stand at the window's corner (see init): what it shows over the whole
    // window (confirm boxes, tutorial overlays and panels) is moved back onto the window.
    void moveOntoWindow(engine::Node* node) const;
    void addOverWindow(engine::Node* node, int z, int tag = -1);

    static float discount_;
    static bool isShowPanel_;
    static bool pendingRefresh_;
    static int curLable_;
    static RQListWidget* equList_;
    static RQListWidget* suitList_;
    static RQListWidget* itemList_;

    TouchRectList touchRects_;
    engine::Node* fatherNode_ = nullptr;
    engine::Node* moneyPanel_ = nullptr;
    engine::Ref* closeTarget_ = nullptr;
    std::function<void()> closeCallback_;
    float tickSum_ = 0;
    bool askBeforeDiaRefresh_ = false;
    engine::RefPtr<RQEquipment> teachPiece_;
    engine::Node* teachPanel_ = nullptr;
};
