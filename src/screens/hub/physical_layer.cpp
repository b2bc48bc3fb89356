/*
 * Shows how much stamina the player has, sells the day's next refill for diamonds and redraws
 * itself after each sale. A touch is matched against touchRects and ends in handleBack or
 * handleAddPhysical; the latter opens a confirm box whose callback, handleEnoughPrice, does the
 * buying. Too few diamonds lead on to handleNotEnoughDia and from there to the charge shop.
 * Stamina and refills left are read afresh from RQDataBase at each step, so the popup keeps no
 * copy of them. init must build the script's nodes before refreshContent looks them up.
 */
#include "src/screens/hub/physical_layer.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_words.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr const char* kScript = "UI/uiScript/script_map_physical.plist";
constexpr const char* kWords = "PhysicalWord.plist";
constexpr int kBoxZ = 100;

// Indexed by refills left - 1: the first refill of a day is the cheapest.
constexpr std::array<PhysicalLayer::Refill, PhysicalLayer::kRefillsPerDay> kRefills{{{100, 30}, {100, 20}, {100, 10}}};

// Each "@" in turn takes the next value; extra "@" stay.
std::string fillInOrder(std::string text, std::initializer_list<std::string> values) {
    // The search resumes behind the inserted value, so an "@" inside a value is not taken for the
    // next slot. With fewer "@" than values, the surplus values are dropped.
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = text.find('@', from);
        if (at == std::string::npos) break;
        text.replace(at, 1, value);
        from = at + value.size();
    }
    return text;
}

// The refill's two numbers in the order of the language: the stamina first in language 2.
std::string fillRefill(const std::string& text, std::initializer_list<std::string> before, PhysicalLayer::Refill refill) {
    // The values in before take the first "@"; the second pass then starts at the first one still
    // open. With {"100"} and the 10 diamond refill the slots become 100, 10, 100, 3, and in
    // language 2 they become 100, 100, 10, 3.
    const std::string price = std::to_string(refill.price), stamina = std::to_string(refill.stamina);
    const bool staminaFirst = iLanguage == 2;
    std::string filled = text;
    if (before.size() > 0) filled = fillInOrder(filled, before);
    return fillInOrder(filled, {staminaFirst ? stamina : price, staminaFirst ? price : stamina,
                                std::to_string(PhysicalLayer::kRefillsPerDay)});
}

// Null for a null button, or when child 0 is not a label.
engine::LabelTTF* captionOf(engine::Sprite* button) {
    return button ? dynamic_cast<engine::LabelTTF*>(button->getChildByTag(0)) : nullptr;
}

}  // namespace

PhysicalLayer::Refill PhysicalLayer::refillFor(int refillsLeft) {
    // Out-of-range counts are clamped so the index stays inside the table: 3 left gives row 2 (10
    // diamonds), 1 left gives row 0 (30 diamonds). 0 left takes row 2 as well, so there is a price
    // to write into the text even when nothing is on sale.
    const int n = std::clamp(refillsLeft, 0, kRefillsPerDay);
    return kRefills[static_cast<std::size_t>(n == 0 ? kRefillsPerDay - 1 : n - 1)];
}

PhysicalLayer* PhysicalLayer::create() {
    auto* popup = new PhysicalLayer();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

PhysicalLayer::~PhysicalLayer() {
    // The children go first, so that frames held only by them count as unused in the sweep that
    // follows.
    widgets::releaseChildrenAndTextures(this);
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
}

void PhysicalLayer::onEnter() {
    Layer::onEnter();
    // Priority 0 and swallowing, together with ccTouchBegan returning true, keep touches from
    // delegates that come later, such as the hub below.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void PhysicalLayer::onExit() {
    Layer::onExit();
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
}

bool PhysicalLayer::init() {
    if (!Layer::init()) return false;
    // The nodes must exist before the rectangles and the path lookups that refer to them. A
    // missing add button does not fail init; refreshContent copes with null.
    Utility::addChildFromScript(this, kScript);
    Utility::addTouchRectFromScript(kScript, this, touchRects);
    root = getChildByTag(0);
    addButton = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "0,0,61", 0));
    priceBadge = nullptr;
    timesLabel = nullptr;
    staminaLabel = nullptr;
    refreshContent();
    return true;
}

// The stamina label is rebuilt on each call, while the price badge and the count are created once
// and then only get new text. It can therefore be called again after every purchase.
void PhysicalLayer::refreshContent() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    const int stamina = data->getPhyscial();
    const int left = data->getAddPhyscialTimesDays();
    const Refill next = refillFor(left);

    // The pointer is cleared along with the node, because the anchor may be missing and the old
    // label must not be reached again.
    if (staminaLabel) staminaLabel->removeFromParent(true);
    staminaLabel = nullptr;
    if (engine::Node* anchor = Utility::getNodeByTag(this, "0,0,59", 0)) {
        staminaLabel = GameTools::createDiffColorWord("#00cfff" + std::to_string(stamina) + "#bbbbbb/" +
                                                          std::to_string(kStaminaCap),
                                                      "Helvetica", iFontSize[20], {0, 0}, 0, false);
        if (staminaLabel) {
            staminaLabel->setPositionInPixels({330, 30});
            anchor->addChild(staminaLabel);
        }
    }
    // "100" fills the first "@" ahead of the refill's own numbers.
    if (auto* text = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "0,0,60,1", 0))) {
        text->setString(fillRefill(Utility::getWordWithFile(kWords, "physical_content"), {"100"}, next));
    }
    if (!root || !addButton || !addButton->getParent()) return;
    // The price and the count stand beside the button, in the panel that holds it.
    engine::Node* panel = addButton->getParent();
    const engine::Point buttonAt = addButton->getPositionInPixels();
    // Touches are matched against touchRects, not against the button's look, so the rectangle has
    // to go as well as the enabled state.
    if (left <= 0) {
        if (priceBadge) priceBadge->setVisible(false);
        GameTools::setButtonIsEnable(addButton, captionOf(addButton), false);
        Utility::removeTouchRect(kTouchAdd, touchRects);
    } else if (priceBadge) {
        if (auto* number = dynamic_cast<engine::LabelTTF*>(priceBadge->getChildByTag(0))) {
            number->setString(std::to_string(next.price));
        }
    } else if ((priceBadge = GameTools::createDiaWithNum(next.price))) {
        priceBadge->setAnchorPoint({0, 0});
        priceBadge->setPositionInPixels(buttonAt + engine::Point{170, -60});
        panel->addChild(priceBadge);
    }
    // The caption is laid out once; later refreshes rewrite only child 2, the count. Opened with
    // no refills left, the popup still shows "x0".
    const std::string times = "x" + std::to_string(std::max(left, 0));
    if (timesLabel) {
        if (auto* count = dynamic_cast<engine::LabelTTF*>(timesLabel->getChildByTag(2))) count->setString(times);
    } else if ((timesLabel = GameTools::createDiffColorWord(
                    "#ffb701" + Utility::getWordWithFile(kWords, "physical_times") + "#ffffff" + times, "Helvetica",
                    iFontSize[25], {0, 0}, 0, false))) {
        timesLabel->setPositionInPixels(buttonAt + engine::Point{-245, -62});
        panel->addChild(timesLabel);
    }
}

void PhysicalLayer::keyBackClicked() {
    // While a confirm box is up, the back key does not close the popup beneath it.
    if (getChildByTag(ConfirmLayer::kTag)) return;
    handleBack();
}

bool PhysicalLayer::ccTouchBegan(engine::Touch* touch) {
    // The press itself triggers the action; moving and lifting the finger do nothing.
    handleTouchSpritePool(touch->getLocation());
    return true;
}

void PhysicalLayer::ccTouchMoved(engine::Touch* /*touch*/) {}
void PhysicalLayer::ccTouchEnded(engine::Touch* /*touch*/) {}

// The first rectangle containing the point ends the search, so where areas overlap the earlier
// entry wins.
void PhysicalLayer::handleTouchSpritePool(engine::Point point) {
    for (const TouchRect& area : touchRects) {
        if (!area.rect.containsPoint(point)) continue;
        auto* sprite = dynamic_cast<engine::Sprite*>(area.node);
        if (area.tag == kTouchClose) {
            Utility::handleBtnCallBack(sprite, this, &PhysicalLayer::handleBack, {0.5f, 0.5f}, "UI_click.wav");
        } else if (area.tag == kTouchAdd) {
            Utility::handleBtnCallBack(sprite, this, &PhysicalLayer::handleAddPhysical, {0.5f, 0.5f}, "UI_click.wav");
        }
        return;
    }
}

void PhysicalLayer::handleAddPhysical() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    const int stamina = data->getPhyscial();
    // At the cap the box carries an empty callback: it informs and sells nothing.
    if (stamina >= kStaminaCap) {
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(kWords, "physical_confirm3"), 500,
                                                                300, 1, this, ConfirmLayer::Callback(), false,
                                                                engine::TextAlignment::Center)) {
            addChild(box, kBoxZ, ConfirmLayer::kTag);
        }
        return;
    }
    // Above 300 a refill of 100 would pass the cap (350 + 100 = 450), so another wording is used;
    // at exactly 300 it still fits. The box gets only text, and handleEnoughPrice works out the
    // price again.
    const char* key = stamina > kStaminaCap - 100 ? "physical_confirm2" : "physical_confirm";
    const std::string text = fillRefill(Utility::getWordWithFile(kWords, key), {}, refillFor(data->getAddPhyscialTimesDays()));
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 300, 0, this, &PhysicalLayer::handleEnoughPrice,
                                                            false, engine::TextAlignment::Center)) {
        addChild(box, kBoxZ, ConfirmLayer::kTag);
    }
}

void PhysicalLayer::handleEnoughPrice() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    const int left = data->getAddPhyscialTimesDays();
    // A tap that reached here with no refill left (a stale box) buys nothing.
    if (left <= 0) return;
    const Refill refill = refillFor(left);
    {
        // The diamonds, the stamina and the count of the day reach the disk together.
        RQUserDefault::SaveCounter batch;
        // Payment comes first: a refusal returns before stamina or count is touched. The batch
        // closes at the end of this block, ahead of the redraws below.
        if (!GameTools::spendDiamond(refill.price)) {
            handleNotEnoughDia();
            return;
        }
        data->addPhysical(refill.stamina);
        data->saveAddPhysicalTimesDays(std::max(left - 1, 0));
    }
    if (data->getPhyscial() > kStaminaCap - 1 && addButton) {
        GameTools::setButtonIsEnable(addButton, captionOf(addButton), false);
    }
    // Under a parent that is not a MainMapLayer the purchase stands and only the hub's displays
    // are skipped.
    auto* hub = dynamic_cast<MainMapLayer*>(getParent());
    if (hub) GameTools::refreshMoney(hub->getUILayer());
    refreshContent();
    if (hub) hub->refreashHeadInfo();
    // left still holds the count from before the purchase, so the day's first refill (3 left) is
    // recorded as "str1" and the last (1 left) as "str3".
    AdrMiddle::recordItem(("str" + std::to_string(kRefillsPerDay + 1 - left)).c_str(), 1);
}

void PhysicalLayer::handleNotEnoughDia() {
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("customWord.plist", "no_dia"), 500,
                                                            250, 0, this, &PhysicalLayer::handleCharge, false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, kBoxZ, ConfirmLayer::kTag);
    }
}

void PhysicalLayer::handleCharge() {
    // Set before the shop is created. A lower number is served earlier, so -100 puts the shop
    // ahead of this popup, which swallows touches at 0.
    ChargeLayer::setTouchPriority(-100);
    ChargeLayer* shop = ChargeLayer::node();
    if (!shop) return;
    addChild(shop, kBoxZ);
    // The shop hangs on the popup but is given the popup's parent as its father node.
    shop->setFatherNode(getParent());
}

// The parent may hold the last reference, so callers must not touch the popup after this.
void PhysicalLayer::handleBack() { removeFromParent(true); }
