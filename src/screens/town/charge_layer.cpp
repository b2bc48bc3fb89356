/*
 * Runs the diamond shop, where diamonds are bought for money, diamonds are exchanged for gold, and
 * the gift packs, experience packs and mail box are opened. A touch becomes a tag, then a button
 * feedback, then an action; for a purchase that is startPurchase, which enters it in the ledger
 * before calling the Java side. The answer comes later and only raises a flag, which run looks at
 * each frame to refresh the money and end the wait. While buyWaiting is set, touches other than on
 * the close button are ignored. These flags belong to no single shop, so init, handleBack and
 * resetPurchaseFlags have to clear them.
 */
#include "src/screens/town/charge_layer.h"

#include <array>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/frame_animations.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_values.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/save/rq_data_base.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/buy_exp_layer.h"
#include "src/screens/town/purchase_ledger.h"
#include "src/screens/town/town_debug.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/widget_parts.h"

namespace {

// Each entry is a store tag and an amount, found by index and not by tag: index 3 is tag 4 with
// 1150 diamonds. Indexes 1 to 5 equal the touch tags of the diamond products, and at index 6, the
// exchange, the amount is gold.
constexpr std::array<ChargeLayer::Product, 10> kProducts{{
    {0, 1}, {1, 100}, {3, 550}, {4, 1150}, {7, 6500}, {8, 14000}, {0, 10000}, {0, 10000}, {0, 0}, {9, 0},
}};

// Raised by setBuyResult and lowered by run once handled, or by startPurchase so that an old
// answer is not taken for the new one.
bool buyFinished = false;
// Set only by pressProduct; the gift packs rely on the ledger instead.
bool buyWaiting = false;

const engine::Point kCentre{0.5f, 0.5f};

void setLabel(engine::Node* parent, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(parent->getChildByTag(tag))) label->setString(text);
}

}  // namespace

// Shared by all shops: init loads it from the save, and crediting the super pack sets it.
bool ChargeLayer::superPackSold_ = false;

// An index outside 0 to 9 gives tag 0 and amount 0 instead of reading past the table.
ChargeLayer::Product ChargeLayer::product(int index) {
    return index >= 0 && index < int(kProducts.size()) ? kProducts[index] : Product{0, 0};
}

ChargeLayer* ChargeLayer::node() {
    auto* shop = new ChargeLayer();
    if (!shop->init()) {
        delete shop;
        return nullptr;
    }
    shop->autorelease();
    return shop;
}

// The value is used when a shop enters the scene, so a shop already on screen keeps the priority
// it registered with.
int ChargeLayer::setTouchPriority(int priority) {
    touch_priority_charge = priority;
    return priority;
}

void ChargeLayer::setBuyResult() { buyFinished = true; }
bool ChargeLayer::isBuyFinished() { return buyFinished; }
bool ChargeLayer::isBuyWaiting() { return buyWaiting; }

// Puts back the state that outlives a single shop, including the open purchases in the ledger and
// the usual priority of -100.
void ChargeLayer::resetPurchaseFlags() {
    buyFinished = false;
    buyWaiting = false;
    superPackSold_ = false;
    touch_priority_charge = -100;
    purchase_ledger::clear();
}

// The script has to be loaded before the rectangles and labels, which look up its nodes by path or
// tag.
bool ChargeLayer::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIImages/charge_dia.plist");
    Utility::createAniWithFile("UIImages/charge_ani.plist");
    GameTools::addGeneralFrame(this);
    Utility::addChildFromScript(this, "UI/uiScript/script_charge.plist");

    Utility::addTouchRect(99, this, "0,9,0", touchRects_);
    Utility::addTouchRect(0, this, "0,1,2", touchRects_);
    for (int product = 1; product <= 6; ++product) {
        // Product 1 has its button at "0,2,2" and the exchange, 6, at "0,7,2".
        Utility::addTouchRect(product, this, "0," + std::to_string(product + 1) + ",2", touchRects_);
    }
    Utility::addTouchRect(7, this, "0,0,42", touchRects_);
    Utility::addTouchRect(8, this, "0,0,43", touchRects_);
    Utility::addTouchRect(9, this, "0,9,14", touchRects_);

    schedule(&ChargeLayer::run);
    GameTools::refreshMoney(this);
    // Products 1 to 5 and the exchange, whose second number is the gold it gives.
    for (int i = 0; i < 6; ++i) setLabel(this, 11 + i, std::to_string(product(i + 1).diamonds));

    if (auto* giftButton = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "0,1,2", 0))) {
        giftButton->setTexture(engine::TextureCache::getInstance().addImage("UIImages/charge_box.png"));
        giftButton->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS(engine::Rect{0, 0, 140, 130}));
        giftButton->setPositionInPixels(giftButton->getPositionInPixels() + engine::Point{22, 0});
    }
    superPackSold_ = RQDataBase::sharedDataBase()->getGiftPacketSold(0) == 1;
    if (superPackSold_) setSGPSold();
    // The links to the opener are cleared here, so setFatherNode and setCloseCallback have to be
    // called after node(), not before init.
    fatherNode_ = nullptr;
    closeTarget_ = nullptr;
    closeCallback_ = nullptr;
    if (engine::Node* hidden = Utility::getNodeByTag(this, "110", 0)) hidden->setVisible(false);
    // A shop closed while it waited must not leave the next one deaf to every touch.
    buyWaiting = false;
    return true;
}

ChargeLayer::~ChargeLayer() {
    widgets::releaseChildrenAndTextures(this);
}

// Both parts are needed: handleBack runs the callback only when the target is not null as well.
void ChargeLayer::setCloseCallback(engine::Ref* target, std::function<void()> callback) {
    closeTarget_ = target;
    closeCallback_ = std::move(callback);
}

void ChargeLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, touch_priority_charge, true);
    Layer::onEnter();
}

void ChargeLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// The first rectangle in the list that contains the point wins; -1 means no button, which the
// handlers ignore.
int ChargeLayer::touchedTag(engine::Point point) const {
    for (const TouchRect& rect : touchRects_) {
        if (rect.rect.containsPoint(point)) return rect.tag;
    }
    return -1;
}

engine::Sprite* ChargeLayer::touchedSprite(int tag) const {
    for (const TouchRect& rect : touchRects_) {
        if (rect.tag == tag) return dynamic_cast<engine::Sprite*>(rect.node);
    }
    return nullptr;
}

// Returns true even while waiting, so that the end of the touch is still delivered and the close
// button can act on it.
bool ChargeLayer::ccTouchBegan(engine::Touch* touch) {
    if (!buyWaiting) touchBegan(touchedTag(touch->getLocation()));
    return true;
}

void ChargeLayer::ccTouchMoved(engine::Touch* /*touch*/) {}

void ChargeLayer::ccTouchEnded(engine::Touch* touch) {
    const int tag = touchedTag(touch->getLocation());
    // The close button stays live while a purchase is awaited, so a store that never answers
    // cannot lock the player in.
    if (!buyWaiting || tag == 99) touchEnded(tag);
}

// An open gift popup takes over: only its buy and close buttons react, and the shop's own buttons
// beneath it stay silent. Without a popup the tag picks the shop's action. The close button, 99,
// is left to touchEnded.
void ChargeLayer::touchBegan(int tag) {
    const bool superOpen = getChildByTag(kSuperPackTag) != nullptr;
    if (superOpen || getChildByTag(kDailyPackTag) != nullptr) {
        if (tag == kBuyTouch) {
            Utility::handleBtnCallBack(touchedSprite(tag), this,
                                       superOpen ? &ChargeLayer::HandelBuySuperGiftPacket
                                                 : &ChargeLayer::HandelBuyDailyGiftPacket,
                                       kCentre, "UI_click.wav");
        } else if (tag == kCloseTouch) {
            Utility::handleBtnCallBack(touchedSprite(tag), this,
                                       superOpen ? &ChargeLayer::CloseSuperGiftPacket : &ChargeLayer::CloseDailyGiftPacket,
                                       kCentre, "UI_click.wav");
        }
        return;
    }
    switch (tag) {
        case 0:
            // One button serves both packs: the super pack until it is sold, then the daily pack
            // if it is available, else a warning.
            if (!superPackSold_) {
                ShowSuperGiftPacket();
            } else if (isDailyPacketAvailable) {
                ShowDailyGiftPacket();
            } else {
                showWarning("shop.plist", "warning");
            }
            break;
        case 1: case 2: case 3: case 4: case 5:
            pressProduct(tag);
            break;
        case 6:
            Utility::handleBtnCallBack(touchedSprite(tag), this, &ChargeLayer::ExchangeCoin, kCentre, "UI_click.wav");
            break;
        case 7: case 8:
            openExpPacks();
            break;
        case 9:
            openMailBox();
            break;
        default:
            break;
    }
}

void ChargeLayer::touchEnded(int tag) {
    if (tag == 99) Utility::handleBtnCallBack(touchedSprite(tag), this, &ChargeLayer::handleBack, kCentre, "UI_click.wav");
}

// With debug credits the diamonds are added at once. Otherwise the wait starts before the
// feedback, so that a failed send in startPurchase can end it and nothing sets it again
// afterwards. A non-zero result from the feedback ends it here.
void ChargeLayer::pressProduct(int tag) {
    if (town::debugCreditsAllowed()) {
        RQDataBase::sharedDataBase()->addDiaNum(product(tag).diamonds);
        GameTools::refreshMoney(this);
        return;
    }
    buyWaiting = true;
    // The pointer carries the product index itself, not an address; BuyProduct turns it back into
    // a number and must not dereference it.
    if (Utility::handleBtnCallBack(touchedSprite(tag), this, &ChargeLayer::BuyProduct, reinterpret_cast<void*>(intptr_t(tag)),
                                   kCentre, "UI_click.wav") != 0) {
        buyWaiting = false;
    }
}

void ChargeLayer::BuyProduct(engine::Node* /*node*/, void* data) { startPurchase(int(reinterpret_cast<intptr_t>(data))); }

// Takes an index into kProducts and is shared by the diamond products and both gift packs.
void ChargeLayer::startPurchase(int index) {
    const Product item = product(index);
    buyFinished = false;
    engine::log("start buy tag: %d, diamond: %d", item.tag, item.diamonds);
    // Entered before the call goes out, because a result is credited only when it answers a
    // purchase the ledger knows.
    purchase_ledger::started(item.tag, item.diamonds);
    if (!AdrMiddle::buyProduct(item.tag, item.diamonds)) {
        // No result will ever come for a call that did not go out.
        engine::log("buy tag %d not sent: the store cannot be reached", item.tag);
        // Taking the entry back keeps a purchase that was not sent from counting as open, which
        // would block another try at a gift pack.
        purchase_ledger::withdrawn(item.tag);
        buyWaiting = false;
    }
}

void ChargeLayer::ExchangeCoin() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    // 100 diamonds are enough and leave 0; 99 bring the warning. The 10000 gold repeats the amount
    // at index 6 of kProducts, which the label shows, so a change must be made in both places.
    if (data->getDiaNum() > 99) {
        data->addDiaNum(-100);
        data->addGoldNum(10000);
        GameTools::refreshMoney(this);
    } else {
        showWarning("shop.plist", "diamondExchangeWorning");
    }
}

void ChargeLayer::showWarning(const char* wordFile, const char* key) {
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(wordFile, key), 500, 200, 1, nullptr,
                                                            ConfirmLayer::Callback(), false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, 20000, ConfirmLayer::kTag);
    }
}

// The packs get this shop as their father node so that closing them refreshes the diamonds shown
// here. The tag lets keyBackClicked see that they are open.
void ChargeLayer::openExpPacks() {
    BuyExpLayer* packs = BuyExpLayer::node();
    if (!packs) return;
    addChild(packs, 8888, kExpPacksTag);
    packs->setFatherNode(this);
}

// The mail goes out only through the box's callback, sendEMail. The box has its own tag, so
// keyBackClicked checks for it separately from the other message boxes.
void ChargeLayer::openMailBox() {
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("MapSceneWord.plist", "SendEmail"), 500,
                                                            200, 0, this, &ChargeLayer::sendEMail, false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, 20000, kMailBoxTag);
    }
}

void ChargeLayer::sendEMail() { AdrMiddle::sendMail(RQDataBase::sharedDataBase()->readHeroName().c_str()); }

// Scheduled in init. It acts on the static flags because a result reaches them without a pointer
// to the shop. superPackSold_ is not lowered, so the daily pack's words are set again on each
// call.
void ChargeLayer::run(float /*dt*/) {
    if (buyFinished) {
        buyWaiting = false;
        GameTools::refreshMoney(this);
        buyFinished = false;
        if (engine::Node* child = getChildByTag(1)) child->removeFromParent(true);
    }
    if (superPackSold_) setSGPSold();
}

// Ends the wait, removes the shop and then tells whoever set the close callback, so that the
// callback runs with the shop already off the scene.
void ChargeLayer::handleBack() {
    if (fatherNode_) GameTools::refreshMoney(fatherNode_);
    // Holds the target through the removal, so the callback does not run on an object freed by it.
    const engine::RefPtr<engine::Ref> keepTarget(closeTarget_);
    const std::function<void()> callback = std::move(closeCallback_);
    buyWaiting = false;
    // The parent may hold the last reference. Without this one the shop could be destroyed by the
    // removal, and closeTarget_ is still read after it.
    const engine::RefPtr<ChargeLayer> keep(this);
    removeFromParent(true);
    if (closeTarget_ && callback) callback();
}

// Closes one level at a time: an open gift popup first, and the shop only when no popup,
// experience packs, message box or mail box lies over it.
void ChargeLayer::keyBackClicked() {
    if (getChildByTag(kSuperPackTag)) {
        CloseSuperGiftPacket();
    } else if (getChildByTag(kDailyPackTag)) {
        CloseDailyGiftPacket();
    } else if (!getChildByTag(kExpPacksTag) && !getChildByTag(ConfirmLayer::kTag) && !getChildByTag(kMailBoxTag)) {
        handleBack();
    }
}
