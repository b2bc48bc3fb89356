#pragma once

// The shop screen (MapShopLayer) as the shop cells and the equipment popup talk to it: the node
// that holds their list (or the popup) implements this. Anything else (a test's plain layer, a
// list outside the shop) is no shop, and the cells then use the fallbacks their comments name.

namespace engine {
class Node;
}

class RQListItem;

class ShopScreen {
public:
    virtual ~ShopScreen() = default;
    // The price factor: 1.0, or 0.7 while the shop's discount runs. No shop: 1.0.
    virtual float shopDiscount() = 0;
    // Redraws the refresh button with the refresh cards left.
    virtual void setRefreshCardNum() = 0;
    // MapShopLayer::refreshFatherMoney: the opener's money display and the shop's own money panel.
    virtual void refreshFatherMoney() = 0;
    // Opens the diamond shop over the shop: ChargeLayer at priority -100, added to the shop's parent
    // at z 50 with tag 50, that parent as its father node, refreshFatherMoney as its close callback.
    virtual void openDiamondShop() = 0;
    // MapShopLayer::buyEquipment (the cell as data). It clears the list's busy flag when done.
    // No shop: nothing is bought and the busy flag is cleared so the cell can be tapped again.
    virtual void buyEquipment(RQListItem* cell) = 0;
    // MapShopLayer::handleBuyEquipment: buys the selected cell's piece and closes the popup. No
    // shop: the popup just closes.
    virtual void handleBuyEquipment(engine::Node* popup) = 0;
    // MapShopLayer::setIsShowPanel.
    virtual void setIsShowPanel(bool shown) = 0;
};

// The shop screen that the node is, or null.
ShopScreen* shopScreenOf(engine::Node* node);
