#pragma once

// RQEquipListItem: a grid-list cell showing one piece of equipment: its icon, level, upgrade level
// and name in its quality's colour. Mode 0 the hero's bag (a tap opens the wear and sell popup),
// 1 the pieces the hero can wear (the hero screen handles taps), 2 and 3 the shop priced in gold
// or diamonds (a tap on the piece opens the buy popup, a tap on the buy strip buys), 4 the forge
// (touching down shows the piece's description beside the list).
//
// Positions are pixels of the 960 x 640 design. Popups and panels go to the list's parent, which
// in the shop is the shop screen.

#include "engine/base/geometry.h"
#include "src/widgets/list_widget.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class RQEquipment;

class RQEquipListItem : public RQListItem {
public:
    static constexpr int kCellSpriteTag = 333;
    static constexpr int kInfoPanelTag = 1234;
    static constexpr int kBuyFrameTag = 888;
    static constexpr int kBuyCaptionTag = 889;
    static constexpr int kGoldIconTag = 400;
    static constexpr int kGoldPriceTag = 401;
    static constexpr int kDiamondIconTag = 402;
    static constexpr int kDiamondPriceTag = 403;

    // The name colour of a piece: by quality, a suit piece in orange.
    static engine::Color3B nameColour(const RQEquipment* piece);

    // Retains the piece. Only modes 0 to 4 are valid; every caller passes a zero rectangle, which
    // the look replaces. Autoreleased by the base.
    RQEquipListItem(RQEquipment* equipment, int mode, int x, int y, int width, int height);
    ~RQEquipListItem() override;

    void select() override;
    void unSelect() override;
    void touchBeganCallBack(engine::Point point) override;
    void touchEndedCallBack(engine::Point point) override;
    void setPriceDiscount(float factor) override;
    void drawInfoPanel() override;

    // Another piece in the same cell; the look follows only in modes 0 and 4. Null: nothing.
    void reset(RQEquipment* equipment);
    // A shop cell's piece is sold: the buy strip and price give way to the sold mark.
    void setItemSold();
    // The popup's buttons in mode 0; the node is the popup.
    void handleLoad(engine::Node* popup);
    void handleSell(engine::Node* popup);

    RQEquipment* getEquipment() const { return equipment; }
    int getMode() const { return mode; }
    engine::Sprite* getCellSprite() const { return cellSprite; }
    engine::Sprite* getIconSprite() const { return iconSprite; }
    engine::LabelTTF* getNameLabel() const { return nameLabel; }
    engine::LabelTTF* getLevelLabel() const { return levelLabel; }
    engine::LabelTTF* getUpgradeLabel() const { return upgradeLabel; }
    engine::Sprite* getUpgradeBadge() const { return upgradeBadge; }
    engine::Sprite* getSplitMark() const { return splitMark; }
    engine::Sprite* getSelectSprite() const { return selectSprite; }

private:
    bool isShopLook() const { return mode == 2 || mode == 3; }
    engine::Sprite* creatEquipmentSprite(RQEquipment* piece);
    void buildBagLook(RQEquipment* piece);
    void buildShopLook(RQEquipment* piece);
    // The icon with its left edge 8 pixels in and its middle `middleY` pixels up.
    engine::Sprite* makeIcon(RQEquipment* piece, bool tintWhenUnwearable, float middleY);
    void showInfoPanel();
    void removeInfoPanel();
    // Opens the popup over the list's parent; null without a list.
    class RQEquipInforPanel* openPopup(int popupMode);
    engine::Node* listParent() const;

    RQEquipment* equipment = nullptr;
    engine::Sprite* iconSprite = nullptr;
    engine::LabelTTF* levelLabel = nullptr;
    engine::LabelTTF* upgradeLabel = nullptr;
    engine::Sprite* upgradeBadge = nullptr;
    engine::Sprite* splitMark = nullptr;
    engine::LabelTTF* nameLabel = nullptr;
    engine::Sprite* cellSprite = nullptr;
    int mode = 0;
    engine::Sprite* selectSprite = nullptr;
};
