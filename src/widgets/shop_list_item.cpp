/*
 * Builds one shop row as a small node tree and carries out its purchase. Construction draws the
 * row and records its touch rectangle; a tap inside the buy strip goes through the press feedback
 * to handleBuyItem, which either offers a recharge or takes the gold, delivers the pack and
 * refreshes the shop. The label and the charge share one price formula, but each gets its factor
 * separately: the label when setPriceDiscount is called, the charge from the shop screen at the
 * moment of buying.
 */
#include "src/widgets/shop_list_item.h"

#include <string>

#include "engine/actions/actions.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/links/board_links.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/model/item.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/shop_screen.h"
#include "src/widgets/widget_seams.h"

namespace {

// These tags also appear as digits in the path strings passed to getNodeByTag, such as "333,401",
// so a changed value must be changed there too.
constexpr int kContentTag = 333;
constexpr int kBuyButtonTag = 888;
constexpr int kFlyingIconTag = 989;
constexpr int kCoinTag = 400;
constexpr int kPriceTag = 401;

engine::LabelTTF* label(const std::string& text, const char* font, int size, engine::Color3B color,
                        engine::Point anchor, engine::Point pixels) {
    engine::LabelTTF* made = engine::LabelTTF::create(text, font, static_cast<float>(size));
    made->setColor(color);
    made->setAnchorPoint(anchor);
    made->setPositionInPixels(pixels);
    return made;
}

}  // namespace

// item_ is set before the body runs, which matters because creatEquipmentSprite prints the price
// through priceAt, and that reads item_ and not its argument. The content is centred on the cell's
// origin, so the row reaches equally far left and right of it.
RQShopListItem::RQShopListItem(RQItem* item, int x, int y, int width, int height)
    : RQListItem(x, y, width, height), item_(item) {
    engine::Sprite* content = creatEquipmentSprite(item);
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(0, 0);
    addChild(content, 0, kContentTag);
}

// Gives back the reference taken over at construction; a cell may also have no item.
RQShopListItem::~RQShopListItem() {
    if (item_) {
        item_->release();
    }
}

int RQShopListItem::priceAt(float factor) const {
    // In single precision, as the shop's factor is: 15000 x 0.7 gives 10500 exactly.
    return item_ ? static_cast<int>(static_cast<float>(item_->goldPrice * item_->count) * factor) : 0;
}

// Besides building the row, this sets the touch rectangle from the background's size, replacing
// the one given to the base. A null item still gives a full row, with an empty name, count 0 and
// no icons.
engine::Sprite* RQShopListItem::creatEquipmentSprite(RQItem* item) {
    engine::Sprite* background = engine::Sprite::create("UIImages/shopItemBack.png");
    // Without the picture an empty sprite stands in, so the size query and the child below still
    // have a node to work on.
    if (!background) {
        background = engine::Sprite::create();
    }
    const engine::Size backSize = background->getContentSizeInPixels();
    engine::Sprite* content = engine::Sprite::create();
    content->setColor({0, 0, 0});
    const engine::Size strip = GameTools::RQ_SIZE_PIXELS_TO_POINTS({backSize.width + 90, backSize.height});
    content->setTextureRect({0, 0, strip.width, strip.height});

    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    content->addChild(background);
    if (item) {
        if (engine::Sprite* icon = item->getIconSprite()) {
            icon->setScale(0.9f);
            icon->setAnchorPoint({0, 0.5f});
            icon->setPositionInPixels({8, 26});
            content->addChild(icon);
        }
        // A second icon waits hidden for setBuyEffect, so the animation can move and fade it while
        // the first stays in the row.
        if (engine::Sprite* flying = item->getIconSprite()) {
            flying->setVisible(false);
            content->addChild(flying, 0, kFlyingIconTag);
        }
    }
    if (engine::Sprite* buy = engine::Sprite::create("UIImages/yuankuang.png")) {
        buy->setAnchorPoint({0, 0});
        buy->setPositionInPixels({388, 0});
        content->addChild(buy, 0, kBuyButtonTag);
    }
    content->addChild(label(Utility::getWordWithFile("customWord.plist", "buy"), sFontButton, custom_font_size[6],
                            {255, 248, 214}, {0, 0}, {406, 20}));
    const std::string name = item ? item->name : std::string();
    const int count = item ? item->count : 0;
    content->addChild(label(name, sFontNormal, iFontSize[18], {240, 232, 193}, {0, 0.5f}, {70, 35}));
    content->addChild(label("*" + std::to_string(count), sFontNormal, iFontSize[22], {0, 228, 255}, {0, 0.5f}, {70, 13}));
    if (engine::Sprite* coin = widgetSeams().spriteWithSpriteFile(sCommonSpriteFile, "clip6")) {
        coin->setAnchorPoint({0, 0.5f});
        coin->setPositionInPixels({280, 26});
        content->addChild(coin, 400, kCoinTag);
    }
    // Left alignment in a box 200 pixels wide keeps the first digit in place when a discount
    // changes the number of digits.
    const engine::Size box = GameTools::RQ_SIZE_PIXELS_TO_POINTS({200, 0});
    // The label starts at the full price; a running discount shows after setPriceDiscount has been
    // called.
    engine::LabelTTF* price = engine::LabelTTF::create(std::to_string(priceAt(1.0f)), sFontNormal,
                                                       static_cast<float>(iFontSize[20]), {box.width, 0},
                                                       engine::TextAlignment::Left);
    price->setColor({255, 241, 210});
    price->setAnchorPoint({0, 0.5f});
    price->setPositionInPixels({310, 26});
    content->addChild(price, 0, kPriceTag);

    // The content is 90 pixels wider than the background and centred, so its left edge lies 45
    // pixels beyond half the background's width. A background 370 wide gives collx -185 - 45 =
    // -230.
    collx = static_cast<int>(-backSize.width / 2 - 45);
    colly = static_cast<int>(-backSize.height / 2);
    collw = static_cast<int>(backSize.width);
    collh = static_cast<int>(backSize.height);
    return content;
}

void RQShopListItem::setPriceDiscount(float factor) {
    if (auto* price = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "333,401", 0))) {
        price->setString(std::to_string(priceAt(factor)));
    }
}

void RQShopListItem::touchBeganCallBack(engine::Point /*point*/) {}

void RQShopListItem::touchEndedCallBack(engine::Point point) {
    // Brings the point into the cell's own coordinates, where the row's centre is the origin and
    // collx and colly are negative.
    const engine::Point p{point.x - getPosition().x, point.y - getPosition().y};
    const engine::Rect row = GameTools::RQ_RECT_PIXELS_TO_POINTS(
        {static_cast<float>(collx), static_cast<float>(colly), static_cast<float>(collw + 94), static_cast<float>(collh)});
    if (!row.containsPoint(p)) {
        return;
    }
    // The buy strip starts 20 pixels right of the background's right edge. With a background 370
    // wide it runs from -230 + 370 + 20 = 160 to -230 + 464 = 234; a tap further left does
    // nothing.
    const float buyStrip = GameTools::RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(collx + collw + 20));
    if (p.x < buyStrip) {
        return;
    }
    auto* button = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "333,888", 0));
    // The callback holds its own reference, so the cell still exists when the feedback runs it,
    // even if the list has dropped the cell by then.
    engine::RefPtr<RQShopListItem> self(this);
    widgets::pressFeedback("", button, [self] { self->handleBuyItem(); }, {0.5f, 0.5f}, "UI_click.wav");
}

engine::Node* RQShopListItem::shopScreen() const {
    return getParentListWidget() ? getParentListWidget()->getParent() : nullptr;
}

// Order matters here: the price is fixed and checked first, then payment and delivery are saved
// together, and the display is refreshed last so that it reads the new amounts.
void RQShopListItem::handleBuyItem() {
    // The calls to the shop screen may affect the list, and item_ is still read after them for the
    // log line.
    engine::RefPtr<RQShopListItem> self(this);
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    engine::Node* shop = shopScreen();
    if (!item_ || !hero) {
        return;
    }
    // The plain node is kept beside the cast result: a parent that is no ShopScreen sells at
    // factor 1.0 and can still carry the confirm box.
    ShopScreen* shopScreen = shopScreenOf(shop);
    const float factor = shopScreen ? shopScreen->shopDiscount() : 1.0f;
    const int price = priceAt(factor);
    const int gold = data->getGoldNum();
    // Gold equal to the price is enough, and the check keeps the balance from going below zero.
    if (gold < price) {
        ConfirmLayer::setTouchPriority(-200);
        ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("shop.plist", "coinWorning"), 500,
                                                            300, 0, this, &RQShopListItem::handleRecharge, false,
                                                            engine::TextAlignment::Left);
        if (box && shop) {
            shop->addChild(box, 20000);
        }
        return;
    }
    {
        // One batch: leaving between the payment and the delivery would lose the gold.
        RQUserDefault::SaveCounter batch;
        // The scope ends right after the delivery, so the batch covers these two changes and not
        // the refresh or the sound.
        data->setGoldNum(gold - price);
        // The hero receives the id and the count, not item_ itself, so the cell keeps its offer
        // and can sell it again.
        hero->addItem(item_->id, item_->count);
    }
    if (shopScreen) shopScreen->setRefreshCardNum();
    GameTools::playSysSoundEffect("get_gold.mp3");
    if (shopScreen) shopScreen->refreshFatherMoney();
    setBuyEffect();
    // The codes colour the item inside the message: three of "Potion" give "#FF0000Potion x
    // 3#EDD488", which then replaces the "@" of the sentence.
    const std::string bought = "#FF0000" + item_->name + " x " + std::to_string(item_->count) + "#EDD488";
    boardLinks().addChessBoardLog(GameTools::replaceString(Utility::getWordWithFile("word.plist", "getShopItem"), "@", bought),
                                  true);
}

// The shop is looked up again because the box is answered later; if the cell has left its list by
// then, nothing opens.
void RQShopListItem::handleRecharge() {
    if (ShopScreen* shop = shopScreenOf(shopScreen())) shop->openDiamondShop();
}

// An earlier run leaves the icon raised and fully faded, and a quick second purchase may interrupt
// one midway, so actions, scale, position and opacity are all reset before the new run.
void RQShopListItem::setBuyEffect() {
    auto* flying = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "333,989", 0));
    if (!flying) {
        return;
    }
    flying->stopAllActions();
    flying->setScale(0.9f);
    flying->setAnchorPoint({0.5f, 0.5f});
    flying->setPositionInPixels({flying->getContentSizeInPixels().width * 0.5f + 5, 26});
    flying->setOpacity(255);
    flying->setVisible(false);
    engine::ScaleBy* grow = engine::ScaleBy::create(0.1f, 1.5f);
    const float rise = GameTools::RQ_NUM_PIXELS_TO_POINTS(50);
    // Runs for 1.2 seconds: 0.2 hidden, 0.1 growing from 0.9 to 1.35, 0.1 shrinking back, then 0.8
    // rising by 50 pixels while fading out.
    flying->runAction(engine::Sequence::create(
        engine::Delay::create(0.2f), engine::Show::create(), grow, grow->reverse(),
        engine::Spawn::create(engine::MoveBy::create(0.8f, {0, rise}), engine::FadeOut::create(0.8f))));
}
