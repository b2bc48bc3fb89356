/*
 * Draws six mercenaries for hire, keeps their hourly clock and moves a hired one from the shared
 * game data to the hero. init builds the cells first, then initData loads the saved offers and
 * either shows them or has refreshMercenary draw new ones, and run counts down from there. A tap
 * sets selected_, handleChooseMercenary opens the sheet for that cell, and the sheet calls
 * handleBuy. The cells mirror the game data's mercenaryList by index, so code that changes one has
 * to change the other. countdown_ does double duty: it is the time left on display, and
 * refreshMercenary also reads it on entry to set the saved stamp.
 */
#include "src/screens/town/adr_middle.h"
#include "src/core/name_families.h"
#include "src/screens/town/map_mercenary_market_layer.h"

#include <algorithm>

#include <cstdio>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/battle/scorll_text_layer.h"
#include "src/core/button_feedback.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/town_screen_steps.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/role_property.h"

namespace {

const char kScript[] = "UI/uiScript/script_map_mercenary_market.plist";
// Cell positions relative to the frame, in two columns and three rows from the upper left: index 0
// is upper left, 1 upper right, 2 below 0. offerArea depends on the spacing of 290 by 100.
constexpr engine::Point kOfferPlaces[] = {{183, 359}, {473, 359}, {183, 259}, {473, 259}, {183, 159}, {473, 159}};
// Stays below kBoxZ (20000), so a question box opened over a mercenary's sheet is drawn above it.
constexpr int kSheetZ = 1000;

RQDataBase* data() { return RQDataBase::sharedDataBase(); }

}  // namespace

MapMercenaryMarketLayer* MapMercenaryMarketLayer::create() { return town::createScreen<MapMercenaryMarketLayer>(); }

MapMercenaryMarketLayer::~MapMercenaryMarketLayer() { engine::TextureCache::getInstance().removeUnusedTextures(); }

// Call this after create(): init clears both fields at its end, so a callback set earlier would be
// lost. The target is kept as a plain pointer and is not retained here.
void MapMercenaryMarketLayer::setCloseCallback(engine::Ref* target, std::function<void()> callback) {
    closeTarget_ = target;
    closeCallback_ = std::move(callback);
}

bool MapMercenaryMarketLayer::init() {
    if (!engine::Layer::init()) return false;
    // Without its script the market has no way out (its close area is the script's): it does not open.
    if (!Utility::addChildFromScript(this, kScript)) return false;
    frame_ = getChildByTag(kFrameTag);
    Utility::addTouchRectFromScript(kScript, this, touchRects_);
    GameTools::refreshRefreshBtn(Utility::getNodeByTag(this, "9,0,134,0", 0));
    initListWidget();
    // The panel's top right corner is pinned to the window size, and its touch area gets tag 100,
    // which ccTouchBegan maps to handleRecharge. On other platforms moneyPanel_ stays null.
    if (iPlatfrom == 0 && frame_) {
        if (engine::Sprite* panel = GameTools::getCustomBankPanel()) {
            const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
            panel->setAnchorPoint({1, 1});
            panel->setPositionInPixels({window.width, window.height});
            frame_->addChild(panel, 300);
            moneyPanel_ = panel;
            Utility::addTouchRect(100, panel, "0", touchRects_);
        }
    }
    // Has to follow initListWidget, because both showOffers and refreshMercenary write into
    // offerCells_ without a null check.
    initData();
    schedule(&MapMercenaryMarketLayer::run);
    // The step ends in handleChooseMercenary, which takes no argument, so the first offer is
    // selected beforehand. The offers are already loaded here, so the sheet has a mercenary to
    // show.
    if (isTeachStatus) {
        selected_ = 0;
        town::showTeachStep(this, "mercenary/teach_mercenary_enter1.plist", TeachLayer::kZOrder,
                            &MapMercenaryMarketLayer::handleChooseMercenary, TeachLayer::kTag);
    }
    closeTarget_ = nullptr;
    closeCallback_ = nullptr;
    // The field's default is false; from here the first diamond refresh of this visit asks, and
    // handleDiaRefresh turns the question off again.
    askBeforePaying_ = true;
    return true;
}

// Cells and list are children of the layer, not of the frame, so the frame's position is added by
// hand. The six cells start without a mercenary and are filled by initData.
void MapMercenaryMarketLayer::initListWidget() {
    const engine::Point at = frame_ ? frame_->getPositionInPixels() : engine::Point{0, 0};
    for (int i = 0; i < kOffers; ++i) {
        auto* cell = new RQMercenaryListItem(nullptr, 1, 0, 0, 0, 0);
        cell->setPositionInPixels({at.x + kOfferPlaces[i].x, at.y + kOfferPlaces[i].y});
        addChild(cell, 3);
        offerCells_[static_cast<std::size_t>(i)] = cell;
    }
    // The hero's own mercenaries are listed once here; later hires are appended by handleBuy, not
    // by rebuilding the list.
    ownList_ = RQListWidget::listWidgetWithWidthHeight(262, 360, 262, 80, false, -3);
    if (ownList_) {
        ownList_->setPositionInPixels({at.x + 640, at.y + 81});
        addChild(ownList_, 3);
        if (RQHero* hero = data()->getHero()) {
            for (RQHero* mercenary : hero->getMercenaryList()) {
                auto* cell = new RQMercenaryListItem(mercenary, 0, 0, 0, 0, 0);
                // By the team's entries, as the hero screen marks them: the battle order
                // (`getTeamMember`) puts slot 2 first whenever it was filled last.
                for (int slot : {1, 2}) {
                    if (hero->getTeamList()[static_cast<std::size_t>(slot)].hero == mercenary) cell->setMember(true, slot);
                }
                ownList_->addItem(cell);
            }
        }
    }
    const std::string tip = Utility::getWordWithFile(name_families::kMarketTip.where,
                                                     name_families::kMarketTip.name(GameTools::getIntRandom(1, 2)));
    if (ClipLayer* tipLayer = ScorllTextLayer::makeScorllDiffColorTextLayer(tip.c_str(), 255, 120, 95, 15.0f, {258, 516}, 18))
        addChild(tipLayer, 4);
}

engine::Rect MapMercenaryMarketLayer::teachHole(const std::string& script) const {
    if (script != "mercenary/teach_mercenary_enter1.plist" || offerCells_[0] == nullptr) return {};
    // The first offer's card as drawn, and the area a tap on it lands in.
    const engine::Rect card = offerCells_[0]->hitRectOnScreen();
    // offerArea answers in the layer's own coordinates while the card's rectangle is on screen, so
    // the layer's origin is added before the two are joined.
    const engine::Point origin = Utility::getabsolutePos(this);
    const engine::Rect area = offerArea(0);
    const engine::Rect tapped{area.getMinX() + origin.x, area.getMinY() + origin.y, area.size.width, area.size.height};
    // The smallest rectangle holding both: the lower of the two left and bottom edges, the higher
    // of the two right and top edges. Highlighting the card alone could leave out part of the area
    // that takes the tap.
    const float left = std::min(card.getMinX(), tapped.getMinX()), bottom = std::min(card.getMinY(), tapped.getMinY());
    return TeachLayer::shownArea({left, bottom, std::max(card.getMaxX(), tapped.getMaxX()) - left,
                                  std::max(card.getMaxY(), tapped.getMaxY()) - bottom},
                                 offerCells_[0]);
}

// A 280 by 100 pixel box centred on the cell, converted to points. With the frame at 0,0, offer 0
// covers x 43 to 323 and offer 1 x 333 to 613, leaving a gap of 10, while rows 100 apart meet edge
// to edge. Widening the box past 290 would make columns overlap, and the lower index would win.
engine::Rect MapMercenaryMarketLayer::offerArea(int i) const {
    const engine::Point at = offerCells_[static_cast<std::size_t>(i)]->getPositionInPixels();
    return GameTools::RQ_RECT_PIXELS_TO_POINTS({at.x - 140, at.y - 50, 280, 100});
}

// --- the hourly offers ---

void MapMercenaryMarketLayer::initData() {
    tickSum_ = 0;
    RQDataBase* game = data();
    game->readMerShopData();
    const long now = static_cast<long>(GameTools::secondsNow());
    // A stamp of zero or less counts as no earlier renewal; elapsed is then the whole clock time,
    // which leads to a first draw stamped with the present.
    const long stamp = game->mercenaryShopRefreshTime > 0 ? game->mercenaryShopRefreshTime : 0;
    const long elapsed = now - stamp;
    if (stamp != 0) {
        if (elapsed >= kRefreshPeriod) {
            // Keeps the stamp on whole periods from the old one. With 8000 seconds gone, 8000 %
            // 3600 = 800, so refreshMercenary stamps now - 800, which is the old stamp plus 7200.
            countdown_ = static_cast<int>(elapsed % kRefreshPeriod);
            refreshMercenary();
            return;
        }
        // Still within the hour: after 1000 seconds, 2600 remain and the label reads 43:20.
        countdown_ = static_cast<int>(kRefreshPeriod - elapsed);
    } else {
        countdown_ = 0;
        if (elapsed >= kRefreshPeriod) {
            refreshMercenary();
            return;
        }
    }
    // A valid stamp without offers would open the market with six empty cells. A list whose
    // mercenaries were hired is not empty, since handleBuy leaves null entries in place, so buying
    // does not bring a renewal forward.
    if (game->mercenaryList.empty()) {
        refreshMercenary();
        return;
    }
    showOffers();
    showCountdown();
}

// A null entry, or an index past the end of a shorter list, clears its cell.
void MapMercenaryMarketLayer::showOffers() {
    const std::vector<RQHero*>& offers = data()->mercenaryList;
    for (int i = 0; i < kOffers; ++i) {
        RQHero* offer = i < static_cast<int>(offers.size()) ? offers[static_cast<std::size_t>(i)] : nullptr;
        offerCells_[static_cast<std::size_t>(i)]->reset(offer, 1);
    }
}

// Replaces all six offers, hired slots included. On entry countdown_ is the number of seconds to
// date the stamp back, so a caller wanting a fresh hour from now sets it to 0 first, as
// handleRefresh and handleDiaRefresh do.
void MapMercenaryMarketLayer::refreshMercenary() {
    RQUserDefault::SaveCounter batch;
    RQDataBase* game = data();
    std::vector<RQHero*>& offers = game->mercenaryList;
    if (!offers.empty()) {
        GameTools::playSysSoundEffect("item_record.mp3");
        for (RQHero*& offer : offers) {
            // The list owns one reference to each offer and gives it up here; entries of hired
            // mercenaries are already null, and their reference was released in handleBuy.
            if (offer) offer->release();
            offer = nullptr;
        }
    }
    offers.assign(kOffers, nullptr);
    RQHero* hero = game->getHero();
    const int level = hero ? hero->getLevel() : 1;
    for (int i = 0; i < kOffers; ++i) {
        // During the tutorial the first offer is created with a different third argument and gets
        // a fixed price of 500 gold, the amount handleBuy checks and takes.
        RQHero* offer = (i == 0 && isTeachStatus) ? game->creatMercenaryWith(level, true, 0, -1, -1)
                                                  : game->creatMercenaryWith(level, true, -1, -1, -1);
        if (offer && i == 0 && isTeachStatus) {
            offer->setGold(500);
            offer->setDiamond(5);
        }
        offers[static_cast<std::size_t>(i)] = offer;
        offerCells_[static_cast<std::size_t>(i)]->reset(offer, 1);
    }
    // The stamp must be computed before the next line, which overwrites countdown_ with the full
    // period.
    game->mercenaryShopRefreshTime = static_cast<int>(GameTools::secondsNow()) - countdown_;
    countdown_ = kRefreshPeriod;
    game->saveMerShopData();
    showCountdown();
}

// Minutes are not wrapped into hours, so a full period reads 60:00 and 125 seconds read 02:05.
// Values below zero show as 00:00.
std::string MapMercenaryMarketLayer::countdownText() const {
    const int left = countdown_ < 0 ? 0 : countdown_;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    return text;
}

void MapMercenaryMarketLayer::showCountdown() {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "9,0,200", 0))) {
        label->setString(countdownText());
    }
}

// Called with the frame time; the countdown moves one step when the sum reaches a second. On
// reaching 0 it goes into refreshMercenary as 0, so the new stamp is the present moment.
void MapMercenaryMarketLayer::run(float dt) {
    tickSum_ += dt;
    if (tickSum_ < 1.0f) return;
    --countdown_;
    if (countdown_ <= 0) refreshMercenary();
    showCountdown();
    tickSum_ = 0;
}

// --- buying ---

void MapMercenaryMarketLayer::handleChooseMercenary() {
    // selectOffer stores any index unchecked, so the range is tested here. A cell whose mercenary
    // was hired has no hero, and a tap on it does nothing.
    if (selected_ < 0 || selected_ >= kOffers) return;
    RQHero* offer = offerCells_[static_cast<std::size_t>(selected_)]->getHero();
    if (!offer) return;
    auto* sheet = new RQRoleProperty(offer, 0);
    if (sheet->getPanelRoot() == nullptr) {
        // Its script cannot be read: a sheet with no button to hire or close by does not open,
        // and the tutorial that asked for it waits, its record kept, for the next visit.
        if (isTeachStatus) {
            engine::log("market: the mercenary sheet cannot open; the tutorial waits for the next visit");
            isTeachStatus = false;
        }
        return;
    }
    sheet->setSelector(this, &MapMercenaryMarketLayer::handleBuy);
    addChild(sheet, kSheetZ);
}

void MapMercenaryMarketLayer::handleBuy(engine::Node* sheet) {
    // Holds the layer until the end of the call, since removing the sheet and starting the
    // tutorial step below still use it.
    engine::RefPtr<MapMercenaryMarketLayer> keepAlive(this);
    RQDataBase* game = data();
    RQHero* hero = game->getHero();
    RQMercenaryListItem* cell = selected_ >= 0 && selected_ < kOffers ? offerCells_[static_cast<std::size_t>(selected_)]
                                                                      : nullptr;
    RQHero* offer = cell ? cell->getHero() : nullptr;
    if (!offer || !hero) return;
    // Too little gold changes nothing in the data: the box leads to the shop, and the sheet closes
    // below as it does after a purchase.
    if (game->getGoldNum() < offer->getGold()) {
        showBox(Utility::getWordWithFile("customWord.plist", "no_gold"), &MapMercenaryMarketLayer::handleRecharge);
    } else {
        RQUserDefault::SaveCounter batch;
        AdrMiddle::recordItem("yong", 1);
        // Keeps the mercenary alive through the handover, while the cell is cleared and the
        // market's reference is released.
        engine::RefPtr<RQHero> bought(offer);
        if (isTeachStatus) {
            hero->insertMercenary(offer, 0);
        } else {
            hero->addMercenary(offer);
        }
        game->addGoldNum(-offer->getGold());
        if (ownList_) ownList_->addItem(new RQMercenaryListItem(offer, 0, 0, 0, 0, 0));
        cell->reset(nullptr, 1);
        std::vector<RQHero*>& offers = game->mercenaryList;
        // Compares the pointer before releasing, so the reference is given up only if this very
        // mercenary still sits in that slot. The slot becomes null rather than being erased,
        // because erasing would shift later offers away from their cells.
        if (selected_ < static_cast<int>(offers.size()) && offers[static_cast<std::size_t>(selected_)] == offer) {
            offers[static_cast<std::size_t>(selected_)] = nullptr;
            offer->release();  // the market list's reference; the hero holds its own
        }
        GameTools::refreshMoney(fatherNode_);
        refreshCustomBankPanel();
        // Saved after the slot was emptied, so that the saved offers no longer contain the hired
        // mercenary.
        game->saveMerShopData();
        game->addMerBuy(1);
    }
    if (sheet) sheet->removeFromParent(true);
    if (isTeachStatus) handleGetRewardCompleteBuyMercenary();
}

// --- refreshing by hand ---

void MapMercenaryMarketLayer::handleRefresh() {
    RQUserDefault::SaveCounter batch;
    RQDataBase* game = data();
    RQHero* hero = game->getHero();
    // A refresh card goes first and is used without asking. If there is none, or useItem fails,
    // the code goes on to the diamond price.
    if (hero && hero->getItemNum(5) > 0 && hero->useItem(5)) {
        countdown_ = 0;
        refreshMercenary();
        GameTools::refreshRefreshBtn(Utility::getNodeByTag(this, "9,0,134,0", 0));
        return;
    }
    const std::string price = std::to_string(kRefreshPrice);
    if (game->getDiaNum() < kRefreshPrice) {
        showBox(GameTools::replaceString(Utility::getWordWithFile("customWord.plist", "refresh_dia_not_enough"), "@", price),
                &MapMercenaryMarketLayer::handleRecharge);
        return;
    }
    // Only the first diamond refresh of a visit asks; after one has been paid, later presses pay
    // the 5 diamonds at once.
    if (askBeforePaying_) {
        showBox(GameTools::replaceString(Utility::getWordWithFile("customWord.plist", "spend_dia_for_refresh"), "@", price),
                &MapMercenaryMarketLayer::handleDiaRefresh);
        return;
    }
    handleDiaRefresh();
}

void MapMercenaryMarketLayer::handleDiaRefresh() {
    RQDataBase* game = data();
    // The box may be confirmed after the diamonds were spent elsewhere.
    if (game->getDiaNum() < kRefreshPrice) return;
    game->addDiaNum(-kRefreshPrice);
    GameTools::refreshMoney(fatherNode_);
    refreshCustomBankPanel();
    // Zero makes refreshMercenary stamp the present, so a paid refresh starts a full new hour
    // whatever time was left.
    countdown_ = 0;
    refreshMercenary();
    askBeforePaying_ = false;
}

void MapMercenaryMarketLayer::showBox(const std::string& text, void (MapMercenaryMarketLayer::*confirm)()) {
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 300, 0, this, confirm, false,
                                                            engine::TextAlignment::Left)) {
        addChild(box, kBoxZ);
    }
}

void MapMercenaryMarketLayer::refreshCustomBankPanel() { GameTools::refreshCustomBankPanel(moneyPanel_); }

// Shared end of three paths: too little gold for a hire, too few diamonds for a refresh, and a tap
// on the money panel. The shop is handed this layer's parent, so the layer must be in the scene.
void MapMercenaryMarketLayer::handleRecharge() {
    town::openDiamondShop(getParent(), 50, fatherNode_);
}

// --- touches and leaving ---

void MapMercenaryMarketLayer::onEnter() {
    town::registerTouches(this);
    engine::Layer::onEnter();
}

void MapMercenaryMarketLayer::onExit() {
    town::unregisterTouches(this);
    engine::Layer::onExit();
}

// Buttons react on press, and the first matching area ends the search. The touch is claimed even
// when nothing is hit, because the offers are picked on release and ccTouchEnded would not arrive
// otherwise.
bool MapMercenaryMarketLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    for (const TouchRect& area : touchRects_) {
        if (!area.rect.containsPoint(point)) continue;
        auto* button = dynamic_cast<engine::Sprite*>(area.node);
        if (area.tag == 0) Utility::handleBtnCallBack(button, this, &MapMercenaryMarketLayer::handleBack, {0.5f, 0.5f}, "UI_click.wav");
        if (area.tag == 1) Utility::handleBtnCallBack(button, this, &MapMercenaryMarketLayer::handleRefresh, {0.5f, 0.5f}, "UI_click.wav");
        if (area.tag == 100) Utility::handleBtnCallBack(button, this, &MapMercenaryMarketLayer::handleRecharge, {0.5f, 0.5f}, "UI_click.wav");
        break;
    }
    return true;
}

void MapMercenaryMarketLayer::ccTouchEnded(engine::Touch* touch) {
    const engine::Point origin = Utility::getabsolutePos(this);
    // Turns the screen point into the layer's own coordinates, the reverse of the shift in
    // teachHole. Only the release point counts, not where the press began.
    const engine::Point point{touch->getLocation().x - origin.x, touch->getLocation().y - origin.y};
    for (int i = 0; i < kOffers; ++i) {
        if (!offerArea(i).containsPoint(point)) continue;
        // Set before the callback, which reads the index from here. No button sprite is passed, as
        // the whole card area takes the tap.
        selected_ = i;
        Utility::handleBtnCallBack(nullptr, this, &MapMercenaryMarketLayer::handleChooseMercenary, {0.5f, 0.5f},
                                   "UI_click.wav");
        return;
    }
}

void MapMercenaryMarketLayer::handleBack() {
    // Removal may drop the last reference to the layer, and closeCallback_ is a member read
    // afterwards. The callback runs once the layer has left its parent.
    engine::RefPtr<MapMercenaryMarketLayer> keepAlive(this);
    removeFromParent(true);
    if (closeCallback_) closeCallback_();
}

// --- tutorial ---

void MapMercenaryMarketLayer::handleGetRewardCompleteBuyMercenary() {
    town::showPrizeStep(this, 9, 9000, &MapMercenaryMarketLayer::handleCompleteBuyMercenary);
}

// After a hire, selected_ still points at the emptied cell, so when this step ends
// handleChooseMercenary finds no mercenary and opens no second sheet, unless another offer was
// picked or the cell was refilled meanwhile.
void MapMercenaryMarketLayer::handleCompleteBuyMercenary() {
    town::showTeachStep(this, "mercenary/teach_mercenary_enter3.plist", TeachLayer::kZOrder,
                        &MapMercenaryMarketLayer::handleChooseMercenary, TeachLayer::kTag);
}
