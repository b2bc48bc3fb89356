/*
 * Draws one piece of equipment as a list cell, in a bag look or a shop look, and answers taps on
 * it. Mode 0 opens a popup whose buttons come back to handleLoad and handleSell, shop cells open a
 * buying popup or buy directly from the button at the right, and mode 4 shows a text panel as soon
 * as the touch begins. The look's builder sets the collision numbers that all tap tests are
 * measured from, so it runs in the constructor. Panels and popups hang on the list's parent, so a
 * cell without a list shows none. The cell holds a reference to its piece until it is destroyed or
 * reset swaps the piece.
 */
#include "src/widgets/equip_list_item.h"

#include <cstdio>
#include <string>

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/widget_parts.h"
#include "src/widgets/shop_screen.h"

namespace {

RQHero* currentHero() { return RQDataBase::sharedDataBase()->getHero(); }

// With no hero loaded nothing counts as wearable, so bag icons are then tinted red.
bool mayWear(const RQEquipment* piece) {
    RQHero* hero = currentHero();
    return hero && hero->canEquipment(piece);
}

// Returns the sprite it was given so that creating, placing and adding can be written as one
// expression.
engine::Sprite* placed(engine::Sprite* sprite, engine::Point anchor, float x, float y) {
    sprite->setAnchorPoint(anchor);
    sprite->setPositionInPixels({x, y});
    return sprite;
}

engine::LabelTTF* label(const std::string& text, int fontSize, engine::Point anchor, float x, float y) {
    engine::LabelTTF* made = engine::LabelTTF::create(text, "Helvetica", static_cast<float>(fontSize));
    placed(made, anchor, x, y);
    return made;
}

engine::LabelTTF* nameBox(const std::string& text, float boxHeightPixels) {
    const engine::Size box = GameTools::RQ_SIZE_PIXELS_TO_POINTS({400, boxHeightPixels});
    return engine::LabelTTF::create(text, "Helvetica", static_cast<float>(iFontSize[18]), box,
                                    engine::TextAlignment::Left);
}

}  // namespace

engine::Color3B RQEquipListItem::nameColour(const RQEquipment* piece) {
    // The suit is checked before the quality: a suit piece of quality 4 gets the suit's orange,
    // not the violet of quality 4.
    if (piece->suitId != -1) return {243, 109, 0};
    switch (piece->quality) {
        case 2: return {5, 220, 0};
        case 3: return {16, 122, 186};
        case 4: return {183, 90, 255};
        default: return {255, 241, 210};  // quality 0, and 1 (which has no colour of its own)
    }
}

RQEquipListItem::RQEquipListItem(RQEquipment* piece, int cellMode, int x, int y, int width, int height)
    : RQListItem(x, y, width, height), equipment(piece), mode(cellMode) {
    // This reference is paired with the release in the destructor. A null piece is allowed, and
    // the builders then leave the texts blank or use defaults.
    if (equipment) equipment->retain();
    cellSprite = creatEquipmentSprite(piece);
    cellSprite->setAnchorPoint({0.5f, 0.5f});
    // The sprite's centre sits on the cell's origin, which is why the collision rectangle starts
    // at negative coordinates.
    cellSprite->setPositionInPixels({0, 0});
    addChild(cellSprite, 0, kCellSpriteTag);
}

RQEquipListItem::~RQEquipListItem() {
    if (equipment) equipment->release();
}

engine::Sprite* RQEquipListItem::creatEquipmentSprite(RQEquipment* piece) {
    // Each builder assigns cellSprite itself, along with the collision numbers; the return value
    // is that same sprite.
    if (isShopLook()) buildShopLook(piece);
    else buildBagLook(piece);
    return cellSprite;
}

// Falls back to an empty sprite when there is no piece or no icon, so callers can always place the
// result. The icon is anchored at the middle of its left edge, so middleY is the row's centre
// line.
engine::Sprite* RQEquipListItem::makeIcon(RQEquipment* piece, bool tintWhenUnwearable, float middleY) {
    engine::Sprite* icon = piece ? piece->getIconSprite() : nullptr;
    if (!icon) icon = engine::Sprite::create();
    // A missing icon keeps an icon's room (64 pixels square): the piece is still dragged by it.
    if (icon->getTexture() == nullptr) icon->setContentSizeInPixels({64, 64});
    icon->setScale(0.9f);
    placed(icon, {0, 0.5f}, 8, middleY);
    // Only the bag look asks for the tint. Shop cells leave it off, so a piece the hero can't wear
    // looks normal there.
    if (tintWhenUnwearable && piece && !mayWear(piece)) icon->setColor({255, 0, 0});
    return icon;
}

void RQEquipListItem::buildBagLook(RQEquipment* piece) {
    cellSprite = widgets::spriteOf("gerenziliao.sprite", "clip0");
    const engine::Size size = cellSprite->getContentSizeInPixels();
    // The rectangle is centred on the cell's origin: a banner 62 high gives colly = -31 and collh
    // = 62. touchEndedCallBack tests taps against it.
    collx = static_cast<int>(-size.width / 2);
    colly = static_cast<int>(-size.height / 2);
    collw = static_cast<int>(size.width);
    collh = static_cast<int>(size.height);

    // Created hidden and left in place; select and unSelect only switch its visibility.
    selectSprite = placed(widgets::imageSprite("UIImages/banner_selelct.png"), {0, 0}, 0, 0);
    selectSprite->setVisible(false);
    cellSprite->addChild(selectSprite);

    // The look is laid out for a banner 52 high whose level tag hangs 9 below it into the gap
    // between the rows, and whose icon (57.6 high at 0.9) passes it by 3 above and below. Our
    // banner holds them: 62 high, with the icon and the name centred on it and the level tag in its
    // bottom-left corner, over the corner of the icon that our icons leave free of words.
    const float middle = size.height / 2;
    iconSprite = makeIcon(piece, true, middle);
    cellSprite->addChild(iconSprite, 0);
    splitMark = placed(widgets::imageSprite("UIImages/split_equ.png"), {0, 0}, 252, -2);
    cellSprite->addChild(splitMark, 1);
    cellSprite->addChild(placed(widgets::imageSprite("UIImages/equipCover1.png"), {0, 0}, 0, 0), 1);
    levelLabel = label("", iFontSize[16], {0, 0}, 0, 0);
    cellSprite->addChild(levelLabel, 1);
    upgradeBadge = placed(widgets::imageSprite("UIImages/equipCover2.png"), {0.5f, 0}, 60, 41);
    cellSprite->addChild(upgradeBadge, 1);
    upgradeLabel = label("", iFontSize[16], {0.5f, 0}, 60, 43);
    upgradeLabel->setColor({255, 192, 0});
    cellSprite->addChild(upgradeLabel, 1);
    nameLabel = nameBox(piece ? piece->name : "", 24);
    placed(nameLabel, {0, 0.5f}, 75, middle);
    if (piece) nameLabel->setColor(nameColour(piece));
    cellSprite->addChild(nameLabel, 1);
    if (piece) {
        levelLabel->setString("Lv." + GameTools::ConvertToString(piece->level));
        upgradeLabel->setString("+" + GameTools::ConvertToString(piece->upgradeLevel));
        upgradeBadge->setVisible(piece->upgradeLevel != 0);
        upgradeLabel->setVisible(piece->upgradeLevel != 0);
        // The mark appears once upgradeAttempts or resetTimes is above or below zero, even if
        // upgradeLevel is 0 and the badge stays hidden.
        splitMark->setVisible(piece->upgradeAttempts != 0 || piece->resetTimes != 0);
        if (piece->worn) {
            cellSprite->addChild(placed(widgets::imageSprite("UIImages/equipFlag.png"), {1, 1},
                                        static_cast<float>(collw), static_cast<float>(collh)));
        }
    }
}

void RQEquipListItem::buildShopLook(RQEquipment* piece) {
    engine::Sprite* background = placed(widgets::imageSprite("UIImages/shopItemBack.png"), {0, 0}, 0, 0);
    const engine::Size size = background->getContentSizeInPixels();
    // The whole cell is 90 pixels wider than the background and is centred, so its left edge moves
    // a further 45 to the left. For a background 380 wide the cell is 470 wide and runs from -235
    // to 235, with the background covering -235 to 145.
    collx = static_cast<int>(-size.width / 2 - 45);
    colly = static_cast<int>(-size.height / 2);
    collw = static_cast<int>(size.width);
    collh = static_cast<int>(size.height);
    // 90 pixels wider than the background: the black strip on the right holds the buy button.
    cellSprite = widgets::solidSprite({0, static_cast<float>(colly), static_cast<float>(collw + 90), static_cast<float>(collh)},
                                      {0, 0, 0});
    cellSprite->addChild(background);

    // Centred on our background, 64 high, which the icon would otherwise pass by 3 below.
    iconSprite = makeIcon(piece, false, size.height / 2);
    cellSprite->addChild(iconSprite, 0);
    // The plate stands under its label at the corner, as in the bag's look: 9 lower, the label
    // stood half off it and the plate ran 3 points into the next row's cell.
    cellSprite->addChild(placed(widgets::imageSprite("UIImages/equipCover1.png"), {0, 0}, 0, 0), 1);
    // The frame and its caption carry tags because they are looked up later: the frame for the
    // press feedback of a purchase, both to be hidden once the piece is sold.
    cellSprite->addChild(placed(widgets::imageSprite("UIImages/yuankuang.png"), {0, 0}, 388, 0), 1, kBuyFrameTag);
    engine::LabelTTF* caption = GameTools::createWord(Utility::getWordWithFile("customWord.plist", "buy"), "Helvetica-Bold",
                                                    custom_font_size[6], {255, 248, 214});
    cellSprite->addChild(placed(caption, {0, 0}, 406, 20), 1, kBuyCaptionTag);
    levelLabel = label(piece ? "Lv." + GameTools::ConvertToString(piece->level) : "", iFontSize[16], {0, 0}, 0, 0);
    cellSprite->addChild(levelLabel, 1);
    nameLabel = nameBox(piece ? piece->name : "", 0);
    placed(nameLabel, {0, 0.5f}, 80, 26);
    if (piece) nameLabel->setColor(nameColour(piece));
    cellSprite->addChild(nameLabel, 1);

    // Mode 2 prices in gold, any other shop mode in diamonds. The icon and label get tags that
    // differ by currency, so setPriceDiscount and setItemSold have to choose by mode in the same
    // way.
    const bool gold = mode == 2;
    engine::Sprite* icon = widgets::spriteOf("gongyong1.sprite", gold ? "clip6" : "clip5");
    cellSprite->addChild(placed(icon, {0, 0.5f}, 280, 26), 400, gold ? kGoldIconTag : kDiamondIconTag);
    const int price = piece ? (gold ? piece->goldPrice : piece->diamondPrice) : 0;
    engine::LabelTTF* priceLabel = label(GameTools::ConvertToString(price), iFontSize[20], {0, 0.5f}, 310, 26);
    priceLabel->setColor({255, 241, 210});
    cellSprite->addChild(priceLabel, 1, gold ? kGoldPriceTag : kDiamondPriceTag);
}

// Gives null while the cell is in no list or the list has no parent; callers then do nothing.
engine::Node* RQEquipListItem::listParent() const {
    return parentListWidget ? parentListWidget->getParent() : nullptr;
}

void RQEquipListItem::removeInfoPanel() {
    if (engine::Node* parent = listParent()) parent->removeChildByTag(kInfoPanelTag, true);
}

void RQEquipListItem::showInfoPanel() {
    engine::Node* parent = listParent();
    if (!parent) return;
    // The panel is found by tag on the shared parent, so this also clears one that another cell
    // opened, and two never stand on top of each other.
    parent->removeChildByTag(kInfoPanelTag, true);
    RQLabelPanel* panel = widgets::equipmentPanel(equipment);
    // The panel hangs down from its position: on Android the forge's layout offset (-32, -75) moves
    // the (655, 655) corner to (623, 585), under the window's top.
    panel->setPositionInPixels(iPlatfrom == 0 ? engine::Point{623, 585} : engine::Point{655, 655});
    parent->addChild(panel, 3, kInfoPanelTag);
}

void RQEquipListItem::select() {
    isSelected = true;
    // The flag is kept in both looks, but only the bag look has a highlight to show.
    if (!isShopLook() && selectSprite) selectSprite->setVisible(true);
}

void RQEquipListItem::unSelect() {
    isSelected = false;
    if (!isShopLook() && selectSprite) selectSprite->setVisible(false);
    // This removes whichever panel carries the tag, even another cell's. When the selection moves,
    // the old cell has to be unselected before the new one shows its panel.
    removeInfoPanel();
}

void RQEquipListItem::touchBeganCallBack(engine::Point /*point*/) {
    // The panel opens when the finger goes down, not when it lifts; drawInfoPanel does the same
    // without a touch.
    if (mode == 4) showInfoPanel();
}

void RQEquipListItem::drawInfoPanel() {
    if (mode == 4) showInfoPanel();
}

RQEquipInforPanel* RQEquipListItem::openPopup(int popupMode) {
    engine::Node* parent = listParent();
    if (!parent) return nullptr;
    auto* popup = new RQEquipInforPanel(equipment, popupMode, true);
    const engine::Size window = widgets::winSizeInPixels();
    RQLabelPanel* text = popup->getInfoPanel();
    // Centres the text in the window and then lowers it by 64 pixels: in a window of 960 by 640 a
    // text of 300 by 240 gives (330, 136).
    engine::Point at{(window.width - static_cast<float>(text->getWidth())) / 2,
                     (window.height - static_cast<float>(text->getHeight())) / 2 - 64};
    // The shop's popup counts in the shop, which stands left of and below the window's corner, so
    // its comparing box covers the list's left column to the edge (the level tags start 13 points
    // into the window). The bag's stays centred in the window: its tab stands 30 points left of
    // the window, which would push the comparing box past the window's edge.
    if (!isShopLook()) {
        const engine::Point origin = parent->convertToWorldSpace({0, 0});
        const float scale = engine::Director::shared()->getContentScaleFactor();
        // Subtracting the parent's world position, converted from points to pixels, turns a window
        // position into one relative to the parent. With the parent 30 points left of the window
        // and a scale of 2, x goes from 330 to 390.
        at = {at.x - origin.x * scale, at.y - origin.y * scale};
    }
    popup->setPositionInPixels(at);
    parent->addChild(popup, 1000);
    return popup;
}

void RQEquipListItem::touchEndedCallBack(engine::Point point) {
    const engine::Point at = getPosition();
    // Makes the point relative to the cell's origin, the same base as the collision rectangle.
    const engine::Point local{point.x - at.x, point.y - at.y};
    auto rectOf = [](float x, float y, float w, float h) { return GameTools::RQ_RECT_PIXELS_TO_POINTS({x, y, w, h}); };
    const float x = static_cast<float>(collx), y = static_cast<float>(colly);
    const float w = static_cast<float>(collw), h = static_cast<float>(collh);
    // The shop look's outer area is 94 pixels wider than the background so that it takes in the
    // buy button; a tap beyond it does nothing.
    if (!widgets::rectHolds(rectOf(x, y, isShopLook() ? w + 94 : w, h), local)) return;

    if (mode == 0) {
        if (RQEquipInforPanel* popup = openPopup(2)) {
            // Both actions come back to this cell, which knows the piece and the list it has to
            // leave.
            popup->setSelector1(this, &RQEquipListItem::handleLoad);
            popup->setSelector2(this, &RQEquipListItem::handleSell);
        }
        return;
    }
    if (!isShopLook() || !equipment) return;
    engine::Node* shop = listParent();
    ShopScreen* shopScreen = shopScreenOf(shop);
    if (widgets::rectHolds(rectOf(x, y, w, h), local)) {
        const bool sold = equipment->sold;
        // A sold piece can still be looked at, but its popup has mode 4, which shows no button,
        // and gets no selector.
        RQEquipInforPanel* popup = openPopup(sold ? 4 : 1);
        if (!popup) return;
        if (!sold) {
            popup->setSelector1(shop, [shopScreen](engine::Node* node) {
                // Without a shop screen there is nobody to handle the purchase, so pressing the
                // button just closes the popup.
                if (shopScreen) shopScreen->handleBuyEquipment(node);
                else node->removeFromParent(true);
            });
        }
        // The popup's close clears this flag again in modes 1 and 4.
        if (shopScreen) shopScreen->setIsShowPanel(true);
        return;
    }
    // The rectangle is wider than the button, but the outer test above has already cut it off at x
    // + w + 94, leaving a strip 74 pixels wide. With x = -235 and w = 380 it runs from 165 to 239.
    if (!parentListWidget->isBusy && !equipment->sold && widgets::rectHolds(rectOf(x + w + 20, y, w + 94, h), local)) {
        RQListWidget* list = parentListWidget;
        // Set before the press feedback starts, so that a further tap on a buy button in this list
        // is refused. The handler clears it itself only when there is no shop screen.
        list->isBusy = true;
        auto* frame = static_cast<engine::Sprite*>(cellSprite->getChildByTag(kBuyFrameTag));
        // The handler captures this reference, so the cell stays alive until the handler is done,
        // even if it leaves the list meanwhile.
        engine::RefPtr<RQEquipListItem> cell(this);
        Utility::handleBtnCallBack(frame, shop, Utility::PressHandler([shopScreen, cell, list] {
                                       if (shopScreen) {
                                           shopScreen->buyEquipment(cell.get());
                                       } else {
                                           list->isBusy = false;
                                       }
                                   }),
                                   {0.5f, 0.5f}, "UI_click.wav");
        std::printf("equ.name = %s\n", equipment->name.c_str());
    }
}

// Only the label changes. The figure is always worked out from the full stored price, so repeated
// calls don't compound: a factor of 0.5 applied twice to 1000 still shows 500.
void RQEquipListItem::setPriceDiscount(float factor) {
    if (!equipment || equipment->sold) return;
    // Single precision throughout: 0.7 x 15000 shows 10500, 0.8 x 999 shows 799.
    if (mode == 2) {
        auto* price = static_cast<engine::LabelTTF*>(cellSprite->getChildByTag(kGoldPriceTag));
        price->setString(GameTools::ConvertToString(static_cast<int>(factor * static_cast<float>(equipment->goldPrice))));
    } else if (mode == 3) {
        auto* price = static_cast<engine::LabelTTF*>(cellSprite->getChildByTag(kDiamondPriceTag));
        price->setString(GameTools::ConvertToString(static_cast<int>(factor * static_cast<float>(equipment->diamondPrice))));
    }
}

void RQEquipListItem::setItemSold() {
    if (!isShopLook()) return;
    // The flag is set on the piece itself, so later taps open the view-only popup, the buy strip
    // stops responding and setPriceDiscount leaves the cell alone.
    if (equipment) equipment->sold = true;
    for (int tag : {kBuyFrameTag, kBuyCaptionTag}) cellSprite->getChildByTag(tag)->setVisible(false);
    const int priceTags[2] = {mode == 2 ? kGoldIconTag : kDiamondIconTag, mode == 2 ? kGoldPriceTag : kDiamondPriceTag};
    for (int tag : priceTags) {
        if (engine::Node* node = cellSprite->getChildByTag(tag)) node->setVisible(false);
    }
    // The sold stamp takes the place of the price icon hidden just above, at the same position and
    // depth.
    cellSprite->addChild(placed(widgets::imageSprite("UIImages/sold.png"), {0, 0.5f}, 280, 26), 400);
}

void RQEquipListItem::reset(RQEquipment* piece) {
    if (!piece) return;
    // The new piece is retained before the old one is released, so passing the piece already held
    // can't free it in between.
    piece->retain();
    if (equipment) equipment->release();
    equipment = piece;
    // The other modes get the new pointer only: the upgrade badge, upgrade label and split mark
    // used below are created by the bag look alone.
    if (mode != 0 && mode != 4) return;
    // A new icon is built at the old one's height and added at depth 0, which keeps it below the
    // tags at depth 1.
    engine::Sprite* icon = makeIcon(piece, true, iconSprite->getPositionInPixels().y);
    engine::Node* parent = iconSprite->getParent();
    parent->addChild(icon, 0);
    parent->removeChild(iconSprite, true);
    iconSprite = icon;
    nameLabel->setString(piece->name);
    levelLabel->setString("Lv." + GameTools::ConvertToString(piece->level));
    upgradeLabel->setString("+" + GameTools::ConvertToString(piece->upgradeLevel));
    upgradeBadge->setVisible(piece->upgradeLevel != 0);
    upgradeLabel->setVisible(piece->upgradeLevel != 0);
    splitMark->setVisible(piece->upgradeAttempts != 0 || piece->resetTimes != 0);
}

void RQEquipListItem::handleLoad(engine::Node* popup) {
    // Removing the cell from its list may free it: hold it until the end.
    engine::RefPtr<RQEquipListItem> keepAlive(this);
    // Read before the cell is removed, since leaving the list may clear the member.
    RQListWidget* list = parentListWidget;
    if (RQHero* hero = currentHero()) hero->loadEquipment(equipment, true);
    if (list) list->removeItem(this);
    if (popup) popup->removeFromParent(true);
}

void RQEquipListItem::handleSell(engine::Node* popup) {
    engine::RefPtr<RQEquipListItem> keepAlive(this);
    // The hero's storage may drop its reference on removal, so the piece is held separately until
    // the sale is finished.
    engine::RefPtr<RQEquipment> piece(equipment);
    RQListWidget* list = parentListWidget;
    const int price = piece->goldPrice;
    if (RQHero* hero = currentHero()) hero->removeEquipFromStorage(piece.get());
    // Half the price, truncated, as the popup showed it: 25 pays 12. The payment comes after the
    // removal because addGoldNum also saves the hero; the other way round, the save would contain
    // both the piece and its gold.
    RQDataBase::sharedDataBase()->addGoldNum(price / 2);
    if (list) list->removeItem(this);
    if (popup) popup->removeFromParent(true);
}
