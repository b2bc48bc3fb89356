/*
 * Runs a shop of three tabs: rolled pieces for gold, rolled suit pieces for diamonds, and a fixed
 * list of items. init builds the scene, the tabs and the lists in that order, after which run
 * calls countRefreshTime about once a second to show the countdown and roll new offers when the
 * stored period is over. Presses are handled in ccTouchBegan, while purchases of pieces come
 * together in buyPiece. Discount, current tab, refresh flags and list pointers are static, so they
 * are shared beyond one layer and must be reset with care. In the tutorial one prepared piece
 * replaces the offers, the timer is held, and a chain of steps leads from its panel through the
 * purchase to closing.
 */
#include "src/screens/town/adr_middle.h"
#include "src/core/name_families.h"
#include "src/screens/town/map_shop_layer.h"

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "engine/resources/texture_cache.h"
#include "src/battle/scorll_text_layer.h"
#include "src/core/button_feedback.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/links/board_links.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/model/item.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/town_screen_steps.h"
#include "src/screens/town/shop_offers.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/shop_list_item.h"

namespace {

const char kScript[] = "UI/uiScript/script_map_shop.plist";
const char kWords[] = "shop.plist";
constexpr int kConfirmZ = 20000;
constexpr int kTeachZ = 1000;
constexpr int kTeachPanelZ = 500;
constexpr int kTabLabelTag = 88;

// Returns null and adds nothing if the label cannot be made, so callers that go on to use the
// label test it first.
engine::LabelTTF* addLabel(engine::Node* parent, const std::string& text, const char* font, int size,
                           engine::Color3B colour, engine::Point anchor, engine::Point at, int z, int tag) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, font, static_cast<float>(size));
    if (!label) return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPositionInPixels(at);
    parent->addChild(label, z, tag);
    return label;
}

RQEquipListItem* pieceCell(RQListItem* cell) { return dynamic_cast<RQEquipListItem*>(cell); }

// The header colour of a plain piece's quality (index 3 + quality of the header colours).
std::string pieceColourCode(const RQEquipment& piece) {
    // Belonging to a suit overrides quality.
    if (piece.suitId != -1) return "#F36D00";
    static const char* const kByQuality[] = {"#FFF1D2", "#05DC00", "#05DC00", "#107ABA", "#B75AFF"};
    // Clamped to the table's five colours: -2 is read as 0 and 7 as 4.
    const int quality = piece.quality < 0 ? 0 : (piece.quality > 4 ? 4 : piece.quality);
    return kByQuality[quality];
}

// The diamond shop's close callback, for a diamond shop that takes one.
template <class Charge>
void setChargeCloseCallback(Charge* charge, MapShopLayer* shop) {
    // Decided at compile time. For a type without a matching setCloseCallback the body is empty,
    // and the call still compiles.
    if constexpr (requires { charge->setCloseCallback(shop, &MapShopLayer::refreshFatherMoney); }) {
        charge->setCloseCallback(shop, &MapShopLayer::refreshFatherMoney);
    }
}

}  // namespace

float MapShopLayer::discount_ = 1.0f;
bool MapShopLayer::isShowPanel_ = false;
bool MapShopLayer::pendingRefresh_ = false;
int MapShopLayer::curLable_ = 0;
RQListWidget* MapShopLayer::equList_ = nullptr;
RQListWidget* MapShopLayer::suitList_ = nullptr;
RQListWidget* MapShopLayer::itemList_ = nullptr;

MapShopLayer* MapShopLayer::create() { return town::createScreen<MapShopLayer>(); }

MapShopLayer::~MapShopLayer() {
    // The game data must never reach a list of a shop that is gone.
    equList_ = suitList_ = itemList_ = nullptr;
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool MapShopLayer::init() {
    if (!engine::Layer::init()) return false;
    tickSum_ = 0;
    // initListWidget skips a list whose pointer is already set, so pointers left from an earlier
    // layer would keep the new one from getting its own lists.
    equList_ = suitList_ = itemList_ = nullptr;
    // The screen opens on the plain pieces whatever tab the last one ended on.
    curLable_ = 0;
    // Without its script the shop has no way out: it does not open.
    if (!Utility::addChildFromScript(this, kScript)) return false;
    // Some places below count from the shop, others from its frame: they line up only while both
    // stand at the same place, so the shop stands where its script puts the frame.
    if (engine::Node* frame = getChildByTag(kFrameTag)) setPositionInPixels(frame->getPositionInPixels());
    Utility::addTouchRectFromScript(kScript, this, touchRects_);
    RQDataBase* data = RQDataBase::sharedDataBase();
    // Zero means that no period has been started yet. It starts now; otherwise the elapsed time
    // would count from zero and bring on a refresh at once.
    if (data->getShopRefreshTime() == 0) {
        RQUserDefault::SaveCounter batch;
        data->setShopRefreshTime(static_cast<double>(GameTools::secondsNow()));
    }
    initShopSence();
    initAllLable();
    initListWidget();
    // Needs the three lists, of which it leaves only the first visible.
    setListWidget(0);
    // Called directly so that the label does not show its placeholder for the first second. If the
    // period ended while the shop was closed, the new offers are rolled here.
    countRefreshTime();
    schedule(&MapShopLayer::run);
    if (isTeachStatus) {
        showTeachScript("teach_shop_4.plist", &MapShopLayer::showTeachEquInfo);
        // countRefreshTime does nothing during the tutorial, so this flag waits. Being static it
        // outlasts the layer, and the first count after the tutorial rolls real offers.
        pendingRefresh_ = true;
    }
    // The question before paying diamonds is asked afresh for each opening of the shop.
    askBeforeDiaRefresh_ = true;
    closeTarget_ = nullptr;
    closeCallback_ = nullptr;
    return true;
}

// Must be called after create, because init clears both fields.
void MapShopLayer::setCloseCallback(engine::Ref* target, std::function<void()> callback) {
    closeTarget_ = target;
    closeCallback_ = std::move(callback);
}

// --- building ---

void MapShopLayer::initShopSence() {
    const engine::Point shopAt = getPositionInPixels();
    engine::Node* frame = getChildByTag(kFrameTag);
    const engine::Point frameAt = frame ? frame->getPositionInPixels() : engine::Point{0, 0};
    const std::string tip =
        Utility::getWordWithFile(kWords, name_families::kShopTip.name(GameTools::getIntRandom(1, 10)));
    if (ClipLayer* tipLayer = ScorllTextLayer::makeScorllDiffColorTextLayer(tip.c_str(), 255, 150, 95, 15.0f,
                                                                        {shopAt.x + 454, shopAt.y + 642}, 18)) {
        addChild(tipLayer, 201);
    }
    engine::LabelTTF* word = addLabel(this, Utility::getWordWithFile(kWords, "refreshWord"), sFontButton,
                                      custom_font_size[6], {208, 105, 0}, {0, 0.5f},
                                      {frameAt.x + 364, frameAt.y + 138}, 201, kRefreshWordTag);
    // The countdown follows the word, whose length depends on the language. The word starts at
    // 364, so 374 plus its width leaves a gap of 10; without the word the width is 0.
    const float wordWidth = word ? word->getContentSizeInPixels().width : 0;
    addLabel(this, "00:00", sFontNormal, iFontSize[28], {255, 219, 110}, {0, 0.5f},
             {shopAt.x + wordWidth + 374, shopAt.y + 138}, 201, kCountdownTag);
    const float buttonX = shopAt.x + 718 + (iLanguage == 5 ? 40 : 0);
    if (engine::LabelTTF* button = addLabel(this, Utility::getWordWithFile(kWords, "refreshButton"), sFontButton,
                                            custom_font_size[5], {255, 248, 214}, {0, 0.5f},
                                            {buttonX, shopAt.y + 141}, 201, kRefreshButtonTag)) {
        GameTools::refreshRefreshBtn(button);
    }
    if (engine::Sprite* corner = engine::Sprite::create("UIImages/lottery_corner.png")) {
        // Its height counts in the shop, which stands at its frame's place, so the ribbon stands on
        // the list's first row, clear of the head-up strip; counted from the window it ran over the
        // strip. It keeps to the window's left edge, which the shop stands 16 points past.
        corner->setAnchorPoint({0, 0});
        corner->setPositionInPixels({-shopAt.x, 428});
        if (engine::Sprite* half = engine::Sprite::create("UIImages/halfprice.png")) {
            half->setAnchorPoint({0, 0});
            half->setPositionInPixels({20, 65});
            corner->addChild(half);
        }
        addChild(corner, 300, kDiscountSignTag);
        // The discount is static and may have been set before this layer existed, so the ribbon
        // takes its state from it.
        corner->setVisible(discount_ < 1.0f);
    }
    if (iPlatfrom == 0 && frame) {
        if (engine::Sprite* panel = GameTools::getCustomBankPanel()) {
            panel->setPositionInPixels({30, 100});
            frame->addChild(panel, 300, kMoneyPanelTag);
            moneyPanel_ = panel;
            // Tag 100 is the one ccTouchBegan answers with handleRecharge.
            if (engine::Node* charge = panel->getChildByTag(0)) Utility::addTouchRect(100, charge, touchRects_);
        }
    }
}

void MapShopLayer::initAllLable() {
    engine::Node* frame = getChildByTag(kFrameTag);
    const engine::Point frameAt = frame ? frame->getPositionInPixels() : engine::Point{0, 0};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* button = i == 0 ? Utility::spriteWithSpriteFile("lankuang.sprite", "clip10_95")
                                        : Utility::spriteWithSpriteFile("gongyong1.sprite", "clip4");
        // Without the sheet's entries the tab's own face texture stands in; setCurLable sets it anyway.
        if (!button) button = engine::Sprite::create("ChessBoardRes/images/gongyongUI.png",
                                                     GameTools::RQ_RECT_PIXELS_TO_POINTS({266, 137, 196, 77}));
        if (!button) button = engine::Sprite::create();
        // The tabs start as if the first were chosen, at 236, 408 and 548. The 32 is the same
        // shift that setCurLable gives an active first tab.
        const float x = i == 0 ? 268 - 32 : 268 + 140.0f * static_cast<float>(i);
        button->setPositionInPixels({frameAt.x + x, frameAt.y + 613});
        button->setScale(i == 0 ? 1.0f : 0.8f);
        // Falling z values let each tab lie over the one to its right.
        addChild(button, 120 - i, kFirstTabTag + i);
        addLabel(button, Utility::getWordWithFile(kWords, name_families::kShopTab.name(i)), sFontButton,
                 custom_font_size[2], {255, 210, 153}, {0.5f, 0.5f}, {95, 45}, 0, kTabLabelTag);
        const engine::Rect onScreen = Utility::getNodeTouchRect(button);
        const float scale = button->getScale();
        const engine::Size size = button->getContentSize();
        // The area is centred on the tab but 20 units narrower before scaling. A face 196 wide at
        // scale 0.8 gives 176 * 0.8 = 140.8, about the spacing of 140, so neighbours hardly
        // overlap. It is measured once and does not follow the later changes of scale and place.
        const engine::Rect area{onScreen.getMidX() - (size.width - 20) * scale / 2,
                                onScreen.getMidY() - size.height * scale / 2, (size.width - 20) * scale,
                                size.height * scale};
        Utility::addTouchRect(area, kFirstTabTag + i, button, touchRects_);
    }
    setCurLable(0);
}

void MapShopLayer::initListWidget() {
    engine::Node* frame = getChildByTag(kFrameTag);
    const engine::Point frameAt = frame ? frame->getPositionInPixels() : engine::Point{0, 0};
    // The list is taken by reference and assigned before fill runs, because the create functions
    // work on the static pointer and return at once while it is null.
    auto make = [&](RQListWidget*& list, int z, int tag, void (MapShopLayer::*fill)()) {
        if (list) return;
        list = RQListWidget::listWidgetWithWidthHeight(940, 350, 470, 70, false, -3);
        if (!list) return;
        list->setPositionInPixels({frameAt.x + 45, frameAt.y + 191});
        addChild(list, z, tag);
        (this->*fill)();
    };
    make(equList_, 202, kEquListTag, &MapShopLayer::createEquList);
    make(suitList_, 201, kSuitListTag, &MapShopLayer::createSuitList);
    make(itemList_, 200, kItemListTag, &MapShopLayer::createItemList);
}

void MapShopLayer::createEquList() {
    if (!equList_) return;
    equList_->removeAllItems();
    if (isTeachStatus) {
        RQDataBase* data = RQDataBase::sharedDataBase();
        // The piece is held in teachPiece_ beyond the list cell, since the later steps show it in
        // a panel and then sell it.
        teachPiece_ = engine::adopt(data->creatEquipmentWith(10, -1, 2, 0));
        // A table without an every-profession piece of that kind gives the hero's own.
        if (!teachPiece_ && data->getHero()) {
            teachPiece_ = engine::adopt(data->creatEquipmentWith(10, data->getHero()->getProfession(), 2, 0));
        }
        if (teachPiece_) equList_->addItem(new RQEquipListItem(teachPiece_.get(), 2, 0, 0, 0, 0));
        return;
    }
    // A result of 0 from the stored offers leads to a fresh roll. Otherwise the player finds the
    // same offers on coming back.
    if (RQDataBase::sharedDataBase()->readShopEquList(1) == 0) createEquListWidget();
}

void MapShopLayer::createSuitList() {
    if (!suitList_) return;
    suitList_->removeAllItems();
    // The tutorial is about a single piece, so this list stays empty.
    if (isTeachStatus) return;
    if (RQDataBase::sharedDataBase()->readShopEquList(2) == 0) createSuitListWidget();
}

void MapShopLayer::createItemList() {
    if (!itemList_) return;
    itemList_->removeAllItems();
    // Six items in amounts of 1, 10 and 99 make 18 cells, grouped by item. They are not rolled, so
    // the timed refresh leaves them alone.
    for (int index = 0; index < 6; ++index) {
        for (int count : {1, 10, 99}) itemList_->addItem(new RQShopListItem(new RQItem(index, count), 0, 0, 0, 0));
    }
}

void MapShopLayer::createEquListWidget() {
    if (!equList_) return;
    equList_->removeAllItems();
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    // Without a hero the offers are rolled for level 1 and profession -1.
    const int heroLevel = hero ? hero->getLevel() : 1;
    const int profession = hero ? hero->getProfession() : -1;
    for (int i = 0; i < kOffersPerList; ++i) {
        const int level = shop_offers::offerLevel(heroLevel, shop_offers::kEquLowerBandChance);
        const int quality = shop_offers::offerQuality();
        const int type = GameTools::getIntRandom(0, 5);
        RQEquipment* piece = data->creatEquipmentWith(level, profession, type, quality);
        // A roll that yields no piece is skipped and not repeated, so the list can end up shorter
        // than kOffersPerList.
        if (!piece) continue;
        equList_->addItem(new RQEquipListItem(piece, 2, 0, 0, 0, 0));
        // Gives up the reference that came with creation; from here the piece depends on its cell.
        piece->release();
    }
    // Stored once after the loop, when the list is complete. The number 1 stands for this list and
    // 2 for the suits, as when reading.
    data->saveShopEqu(1);
}

void MapShopLayer::createSuitListWidget() {
    if (!suitList_) return;
    suitList_->removeAllItems();
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    const int heroLevel = hero ? hero->getLevel() : 1;
    const int profession = hero ? hero->getProfession() : -1;
    for (int i = 0; i < kOffersPerList; ++i) {
        const int level = shop_offers::offerLevel(heroLevel, shop_offers::kSuitLowerBandChance);
        const int type = GameTools::getIntRandom(0, 5);
        // Differs from the plain roll in the creating call, the band chance and the missing
        // quality roll. The type is again drawn from 0 to 5.
        RQEquipment* piece = data->creatSuitEquipmentWith(level, profession, type, -1, false);
        if (!piece) continue;
        suitList_->addItem(new RQEquipListItem(piece, 3, 0, 0, 0, 0));
        piece->release();
    }
    data->saveShopEqu(2);
}

// --- tabs ---

void MapShopLayer::setCurLable(int tab) {
    GameTools::playSysSoundEffect("UI_sys_click.wav");
    // How far a tab moves left when active. The third stands at 268 + 280 = 548 and, chosen, at
    // 538.
    static const int kActiveShift[] = {32, 20, 10};
    // One row per chosen tab. The chosen one gets 120 and the others drop with distance, so
    // choosing the middle gives 119, 120, 118.
    static const int kZ[3][3] = {{120, 119, 118}, {119, 120, 118}, {118, 119, 120}};
    engine::Node* frame = getChildByTag(kFrameTag);
    const engine::Point frameAt = frame ? frame->getPositionInPixels() : engine::Point{0, 0};
    for (int i = 0; i < 3; ++i) {
        auto* button = dynamic_cast<engine::Sprite*>(getChildByTag(kFirstTabTag + i));
        if (!button) continue;
        const bool active = i == tab;
        const float x = 268 + 140.0f * static_cast<float>(i) - (active ? static_cast<float>(kActiveShift[i]) : 0);
        button->setPositionInPixels({frameAt.x + x, frameAt.y + 613});
        button->setScale(active ? 1.0f : 0.8f);
        const char* texture = active ? "ChessBoardRes/images/lankuang.png" : "ChessBoardRes/images/gongyongUI.png";
        if (engine::Texture2D* image = engine::TextureCache::getInstance().addImage(texture)) {
            button->setTexture(image);
            // The two faces come from different sheets, so texture and rectangle must change
            // together. If the sheet cannot be loaded, the old face stays whole.
            button->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS(active ? engine::Rect{284, 172, 196, 77}
                                                                              : engine::Rect{266, 137, 196, 77}));
        }
        if (auto* label = dynamic_cast<engine::LabelTTF*>(button->getChildByTag(kTabLabelTag))) {
            label->setColor(active ? engine::Color3B{255, 210, 153} : engine::Color3B{160, 184, 188});
        }
        reorderChild(button, kZ[tab][i]);
    }
}

void MapShopLayer::showRefresh(bool shown) {
    for (int tag : {kCountdownTag, kRefreshWordTag, kRefreshButtonTag}) {
        if (engine::Node* node = getChildByTag(tag)) node->setVisible(shown);
    }
    if (engine::Node* node = Utility::getNodeByTag(this, "11,0,144", 0)) node->setVisible(shown);
}

void MapShopLayer::handleSetLable(int tab) {
    // The item tab has nothing to roll, so countdown, word and button go away with it.
    showRefresh(tab != 2);
    setCurLable(tab);
    setListWidget(tab);
}

void MapShopLayer::setListWidget(int tab) {
    // handleRefresh and the purchase functions read the tab from here, so it must match the list
    // in view.
    curLable_ = tab;
    static const int kZ[3][3] = {{202, 201, 200}, {201, 202, 200}, {200, 201, 202}};
    RQListWidget* lists[] = {equList_, suitList_, itemList_};
    for (int i = 0; i < 3; ++i) {
        if (!lists[i]) continue;
        lists[i]->setVisible(i == tab);
        reorderChild(lists[i], kZ[tab][i]);
    }
}

// Counts lists from 1, while tabs count from 0: callers pass curLable_ + 1. Zero also gives the
// plain pieces, and an unknown number gives null.
RQListWidget* MapShopLayer::getWidget(int list) {
    switch (list) {
        case 0:
        case 1: return equList_;
        case 2: return suitList_;
        case 3: return itemList_;
        default: return nullptr;
    }
}

// These values outlive the layer, so they have to be put back separately. The list pointers are
// left alone, as init and the destructor look after them.
void MapShopLayer::resetData() {
    discount_ = 1.0f;
    isShowPanel_ = false;
    pendingRefresh_ = false;
    curLable_ = 0;
}

void MapShopLayer::deleteLists() {}

void MapShopLayer::setDiscount(float factor) {
    discount_ = factor;
    if (engine::Node* sign = getChildByTag(kDiscountSignTag)) sign->setVisible(factor < 1.0f);
    // Cells keep their own factor, so it has to be handed to those present now. Cells added later
    // need another call, which refreshShop makes.
    for (RQListWidget* list : {equList_, suitList_, itemList_}) {
        if (!list) continue;
        for (int i = 0; i < list->getListSize(); ++i) list->getListItem(i)->setPriceDiscount(factor);
    }
}

// --- the hourly refresh ---

void MapShopLayer::run(float dt) {
    tickSum_ += dt;
    if (tickSum_ < 1.0f) return;
    countRefreshTime();
    tickSum_ = 0;
}

void MapShopLayer::countRefreshTime() {
    // A roll empties the lists, so it waits while the tutorial or an information panel is dealing
    // with one of the pieces.
    if (isTeachStatus || isShowPanel_) return;
    // The postponed roll happens once and leaves the stored period untouched. The countdown goes
    // on with the next tick.
    if (pendingRefresh_) {
        pendingRefresh_ = false;
        refreshShop();
        return;
    }
    RQDataBase* data = RQDataBase::sharedDataBase();
    const long now = static_cast<long>(GameTools::secondsNow());
    const long elapsed = now - data->getShopRefreshTime();
    long remaining = kRefreshPeriod - elapsed;
    if (elapsed >= kRefreshPeriod) {
        // Keeps the rhythm of the periods instead of starting anew. With a period of 3600 and 7500
        // seconds elapsed, 300 are left over: the start is stored as 300 seconds ago and the label
        // shows 55:00. Several missed periods bring only one roll.
        const long intoPeriod = elapsed % kRefreshPeriod;
        {
            RQUserDefault::SaveCounter batch;
            data->setShopRefreshTime(static_cast<double>(now - intoPeriod));
        }
        refreshShop();
        remaining = kRefreshPeriod - intoPeriod;
    }
    // A clock set back makes the elapsed time negative and the remainder longer than a period. The
    // label then keeps its last text, as it also does in the very second a period starts.
    if (remaining < 0 || remaining >= kRefreshPeriod) return;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(kCountdownTag))) {
        char text[16];
        std::snprintf(text, sizeof text, "%02ld:%02ld", remaining / 60, remaining % 60);
        label->setString(text);
    }
}

void MapShopLayer::refreshShop() {
    if (equList_ && suitList_ && itemList_) GameTools::playSysSoundEffect("item_record.mp3");
    // Puts the saving of both lists into one batch.
    RQUserDefault::SaveCounter batch;
    createEquListWidget();
    createSuitListWidget();
    // The new cells do not know the running discount, so it is applied again.
    setDiscount(discount_);
}

void MapShopLayer::restartPeriod() {
    RQDataBase::sharedDataBase()->setShopRefreshTime(static_cast<double>(GameTools::secondsNow()));
}

void MapShopLayer::handleRefresh() {
    if (curLable_ == 2) return;
    RQUserDefault::SaveCounter batch;
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    // The card is tried before diamonds. A successful useItem has already spent it, so the refresh
    // must follow without another condition.
    if (hero && hero->useItem(5)) {
        restartPeriod();
        refreshShop();
        setRefreshCardNum();
        return;
    }
    const std::string price = std::to_string(kDiamondRefreshPrice);
    // Too few diamonds turns the box into an offer to recharge, with the price put in place of
    // "@".
    if (data->getDiaNum() < kDiamondRefreshPrice) {
        showMoneyBox(GameTools::replaceString(Utility::getWordWithFile("customWord.plist", "refresh_dia_not_enough"), "@",
                                              price),
                     &MapShopLayer::handleRecharge);
        return;
    }
    // Asked until the first paid refresh of this opening; handleDiaRefresh then clears the flag
    // and later presses pay straight away.
    if (askBeforeDiaRefresh_) {
        showMoneyBox(GameTools::replaceString(Utility::getWordWithFile("customWord.plist", "spend_dia_for_refresh"), "@",
                                              price),
                     &MapShopLayer::handleDiaRefresh);
        return;
    }
    handleDiaRefresh();
}

void MapShopLayer::handleDiaRefresh() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    // Checked again because this also runs as the answer to a box, and the balance may have
    // changed since it was opened.
    if (data->getDiaNum() < kDiamondRefreshPrice) {
        showMoneyBox(Utility::getWordWithFile(kWords, "diamondWorning"), &MapShopLayer::handleRecharge);
        return;
    }
    RQUserDefault::SaveCounter batch;
    data->addDiaNum(-kDiamondRefreshPrice);
    refreshFatherMoney();
    // A paid refresh starts a full new period, so the free one does not follow shortly after.
    restartPeriod();
    refreshShop();
    askBeforeDiaRefresh_ = false;
}

void MapShopLayer::showMoneyBox(const std::string& text, void (MapShopLayer::*confirm)()) {
    // A static setting, so it has to be made before the box is created.
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 300, 0, this, confirm, false,
                                                            engine::TextAlignment::Center)) {
        addOverWindow(box, kConfirmZ);
    }
}

// --- money ---

void MapShopLayer::setRefreshCardNum() { GameTools::refreshRefreshBtn(getChildByTag(kRefreshButtonTag)); }

// Money can be shown twice, in the screen beneath and in the shop's own panel, and both must agree
// after a payment.
void MapShopLayer::refreshFatherMoney() {
    if (fatherNode_) GameTools::refreshMoney(fatherNode_);
    GameTools::refreshCustomBankPanel(moneyPanel_);
}

void MapShopLayer::handleRecharge() {
    // Opened on the shop's parent and not inside the shop. Its close callback brings the displayed
    // balance up to date.
    if (ChargeLayer* charge = town::openDiamondShop(getParent(), 50, getParent())) setChargeCloseCallback(charge, this);
}

// --- buying ---

void MapShopLayer::handleBuyEquipment(engine::Node* popup) {
    // Keeps the shop alive while the purchase and the removal of the popup run.
    engine::RefPtr<MapShopLayer> keepAlive(this);
    RQListWidget* list = getWidget(curLable_ + 1);
    buyPiece(list ? list->getSelectItem() : nullptr);
    if (popup) popup->removeFromParent(true);
    // Lets countRefreshTime work again, whether or not the purchase went through.
    isShowPanel_ = false;
}

void MapShopLayer::buyEquipment(RQListItem* cell) {
    buyPiece(cell);
    // Cleared after every outcome, since buyPiece also returns early when the piece is sold or the
    // money is short.
    if (cell && cell->getParentListWidget()) cell->getParentListWidget()->isBusy = false;
}

void MapShopLayer::buyPiece(RQListItem* cell) {
    // The item tab has no pieces, and the tab also decides the currency below.
    if (curLable_ != 0 && curLable_ != 1) return;
    RQEquipListItem* offer = pieceCell(cell);
    RQEquipment* piece = offer ? offer->getEquipment() : nullptr;
    // The sold mark stops a second payment for the same offer.
    if (!piece || piece->sold) return;
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    if (!hero) return;
    const bool suits = curLable_ == 1;
    const int price = suits ? piece->diamondPrice : piece->goldPrice;
    // Fractions are cut off in the player's favour: 25 at a factor of 0.5 costs 12.
    const int cost = static_cast<int>(static_cast<float>(price) * discount_);
    const int balance = suits ? data->getDiaNum() : data->getGoldNum();
    if (balance < cost) {
        showMoneyBox(Utility::getWordWithFile(kWords, suits ? "diamondWorning" : "coinWorning"),
                     &MapShopLayer::handleRecharge);
        return;
    }
    if (suits) AdrMiddle::recordItem("tao", 1);
    {
        // One batch: leaving between the payment and the delivery would lose the money.
        RQUserDefault::SaveCounter batch;
        if (suits) {
            data->addDiaNum(-cost);
        } else {
            data->setGoldNum(data->getGoldNum() - cost);
        }
        const engine::Dictionary* row =
            data->equipmentTable ? data->equipmentTable->dictionaryForKey(std::to_string(piece->id)) : nullptr;
        if (row) {
            // The hero gets a new piece with the same id, quality and attributes. The offered one
            // stays in its cell, which goes on showing it as sold.
            auto* bought = new RQEquipment(row, piece->id, piece->quality, 0, piece->randomAttributes,
                                           piece->baseAttribute1);
            hero->addEquipToStorage(bought, -1);
            // The creation reference is dropped once the storage has the piece.
            bought->release();
        }
        // Marked before the list is saved, so that the stored offers carry the mark too.
        offer->setItemSold();
        data->saveShopEqu(suits ? 2 : 1);
        if (suits) data->addEquBuy(1);
    }
    refreshFatherMoney();
    GameTools::playSysSoundEffect("get_gold.mp3");
    // The codes colour only the name: a plain piece of quality 3 becomes "#107ABA", the name, then
    // "#EDD488" for the rest of the message.
    const std::string name = pieceColourCode(*piece) + piece->name + "#EDD488";
    boardLinks().addChessBoardLog(
        GameTools::replaceString(Utility::getWordWithFile("word.plist", "getShopItem"), "@", name), true);
}

// --- touches and leaving ---

void MapShopLayer::onEnter() {
    town::registerTouches(this);
    engine::Layer::onEnter();
}

void MapShopLayer::onExit() {
    town::unregisterTouches(this);
    engine::Layer::onExit();
}

bool MapShopLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    for (const TouchRect& area : touchRects_) {
        // Areas are tried in the order they were added, and the first hit ends the search even if
        // its tag has no action.
        if (!area.rect.containsPoint(point)) continue;
        auto* button = dynamic_cast<engine::Sprite*>(area.node);
        switch (area.tag) {
            case 10: Utility::handleBtnCallBack(button, this, &MapShopLayer::handleBack, {0.5f, 0.5f}, "UI_click.wav"); break;
            case 100:
                Utility::handleBtnCallBack(button, this, &MapShopLayer::handleRecharge, {0.5f, 0.5f}, "UI_click.wav");
                break;
            case 101:
                // The area stays in the list when the button is hidden on the item tab, so the tab
                // is checked here.
                if (curLable_ != 2) {
                    Utility::handleBtnCallBack(button, this, &MapShopLayer::handleRefresh, {0.5f, 0.5f},
                                               "UI_click.wav");
                }
                break;
            case kFirstTabTag:
            case kFirstTabTag + 1:
            case kFirstTabTag + 2:
                // Pressing the tab already open does nothing, not even the click sound.
                if (area.tag - kFirstTabTag != curLable_) handleSetLable(area.tag - kFirstTabTag);
                break;
            default: break;
        }
        break;
    }
    // Claimed even when no area was hit, so a press beside the buttons is still the shop's.
    return true;
}

void MapShopLayer::keyBackClicked() {
    // The tutorial has to be played to its end, and an open box or panel must be closed before the
    // shop.
    if (isTeachStatus || getChildByTag(ConfirmLayer::kTag) || getChildByTag(RQEquipInforPanel::kTag)) return;
    handleBack();
}

void MapShopLayer::handleBack() {
    // The callback or the removal may drop the last reference while this function still needs the
    // layer.
    engine::RefPtr<MapShopLayer> keepAlive(this);
    if (isTeachStatus) {
        // Leaving is what completes the tutorial: the flag is cleared and the step recorded before
        // the callback runs, so the opener already sees the new state.
        isTeachStatus = false;
        RQDataBase::sharedDataBase()->setTeachRecord(2);
    }
    if (closeCallback_) closeCallback_();
    removeFromParent(true);
}

// --- tutorial ---

engine::Rect MapShopLayer::teachHole(const std::string& script) const {
    // The cell's hit rectangle, where it is drawn and touched: its node's box lies elsewhere.
    if (script == "teach_shop_4.plist" && equList_ && equList_->getListSize() > 0) {
        return TeachLayer::shownArea(equList_->getListItem(0)->hitRectOnScreen(), equList_->getListItem(0));
    }
    auto* panel = dynamic_cast<RQEquipInforPanel*>(teachPanel_);
    // The panel's button can be marked only once teachPanel_ is set, so the panel has to come
    // before its script.
    if (script == "teach_shop_6.plist" && panel && panel->getButton1()) {
        return TeachLayer::shownArea(panel->getButton1());
    }
    // Other steps, such as teach_shop_8.plist, get an empty rectangle.
    return {};
}

void MapShopLayer::showTeachScript(const std::string& name, void (MapShopLayer::*next)()) {
    TeachLayer* teach = town::showTeachStep(this, name, kTeachZ, next);
    if (teach == nullptr) return;
    moveOntoWindow(teach);
    // Moved, its hole and box are put again.
    teach->holdHoleOver(teachHole(name));
    teach->keepBoxClear();
}

void MapShopLayer::moveOntoWindow(engine::Node* node) const {
    // The shop itself is shifted, so a child meant in window coordinates has that shift taken off.
    // With the shop at x = 16, a node for window x 500 is put at 484.
    node->setPositionInPixels(node->getPositionInPixels() - getPositionInPixels());
}

void MapShopLayer::addOverWindow(engine::Node* node, int z, int tag) {
    if (tag < 0) {
        addChild(node, z);  // keeps the node's own tag
    } else {
        addChild(node, z, tag);
    }
    moveOntoWindow(node);
}

void MapShopLayer::showTeachEquInfo() {
    if (!teachPiece_) return;
    auto* panel = new RQEquipInforPanel(teachPiece_.get(), 1, true);
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    // Centred across the window and 64 pixels below the middle. A panel 400 wide in a window of
    // 960 starts at 280.
    panel->setPositionInPixels({(window.width - static_cast<float>(panel->getFrameWidth())) / 2,
                                (window.height - static_cast<float>(panel->getFrameHeight())) / 2 - 64});
    addOverWindow(panel, kTeachPanelZ, RQEquipInforPanel::kTag);
    // Stored before the next step is shown, because teachHole looks for the button in it.
    teachPanel_ = panel;
    showTeachScript("teach_shop_6.plist", &MapShopLayer::buyTeachEquInfo);
}

void MapShopLayer::buyTeachEquInfo() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    if (!teachPiece_ || !hero || data->getGoldNum() < teachPiece_->goldPrice) return;
    {
        RQUserDefault::SaveCounter batch;
        // The cell goes first, so the list no longer shows the piece when it passes to the hero.
        if (equList_) equList_->removeAllItems();
        // The full gold price is taken here; the discount plays no part.
        data->setGoldNum(data->getGoldNum() - teachPiece_->goldPrice);
        // The hero receives this very piece and not a copy as in buyPiece. The shop gives up its
        // own hold only afterwards.
        hero->addEquipToStorage(teachPiece_.get(), 0);
    }
    teachPiece_.reset();
    refreshFatherMoney();
    if (teachPanel_) {
        teachPanel_->removeFromParent(true);
        // Cleared with the panel, since teachHole would otherwise follow a pointer to a removed
        // node.
        teachPanel_ = nullptr;
    }
    // The last step ends in handleBack, which also finishes the tutorial.
    showTeachScript("teach_shop_8.plist", &MapShopLayer::handleBack);
}
