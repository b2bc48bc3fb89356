#pragma once

// RQShopListItem: one offer of the shop's consumable-item list: icon, name, pack size, gold price
// and a "buy" button. Tapping the button buys the pack for gold at the shop's price factor; when
// the gold is short, a confirm box offers the diamond shop. The list's parent is the shop screen.
//
// Node paths from the cell: "333" the content, "333,888" the buy button, "333,989" the flying
// icon of the purchase animation, "333,400" the coin, "333,401" the price.

#include "engine/base/geometry.h"
#include "src/widgets/list_widget.h"

namespace engine {
class Sprite;
}

class RQItem;

class RQShopListItem : public RQListItem {
public:
    // Takes the item's reference. The rectangle given is replaced by the background's.
    RQShopListItem(RQItem* item, int x, int y, int width, int height);
    ~RQShopListItem() override;

    engine::Sprite* creatEquipmentSprite(RQItem* item);
    // The price label becomes (gold price x pack size) x factor, truncated.
    void setPriceDiscount(float factor) override;
    void touchBeganCallBack(engine::Point point) override;
    // A tap on the buy strip: the press feedback, then the purchase.
    void touchEndedCallBack(engine::Point point) override;
    void handleBuyItem();
    void handleRecharge();
    void setBuyEffect();

    RQItem* getItem() const { return item_; }

private:
    engine::Node* shopScreen() const;
    int priceAt(float factor) const;

    RQItem* item_;
};
