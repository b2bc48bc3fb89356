/*
 * Shows the popup in front of the tower, where the player goes on with an open run or buys one of
 * the remaining entries. init reads entriesLeft once, and that number then decides texts, price,
 * question and currency: 2 means gold, 1 diamonds, 0 no entry. A tap on the enter button leads
 * through the confirm box to handleEnoughPrice, which pays and opens the run, then to
 * handleEnterTower; an open run skips box and payment. When money is short, a second box leads to
 * the charge screen on top of the popup.
 */
#include "src/screens/tower/map_tower_entry_layer.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/tower/tower_routes.h"
#include "src/screens/tower/tower_rules.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr const char* kScript = "UI/uiScript/script_map_tower.plist";
constexpr engine::Color3B kTextColour{254, 228, 193};
constexpr engine::Color4B kSeparatorColour{47, 0, 0, 255};

// The node's (0, 0) in world space, in pixels.
engine::Point worldPixels(engine::Node* node) {
    if (!node) return {};
    return GameTools::RQ_POINT_POINTS_TO_PIXELS(node->convertToWorldSpace({0, 0}));
}

// "#fee4c1" + the word, its "@" replaced by the highlighted value.
std::string colouredCount(const std::string& key, int value) {
    // For a word "Left: @" and the value 2 this gives "#fee4c1Left: #f7a0012#fee4c1": a colour
    // code has six digits, so the 2 after it is the figure.
    return GameTools::replaceString("#fee4c1" + tower::word(key), "@", "#f7a001" + std::to_string(value) + "#fee4c1");
}

engine::Layer* addColouredText(engine::Node* parent, const std::string& text, engine::Point pixels) {
    engine::Layer* label = GameTools::createDiffColorWord(text, "Helvetica", custom_font_size[10], {0, 0}, 0, false);
    if (!label) return nullptr;
    label->setPositionInPixels(pixels);
    parent->addChild(label, 2);
    return label;
}

void addHighlight(engine::Layer* label) {
    engine::Node* piece = label ? label->getChildByTag(2) : nullptr;
    engine::Sprite* highlight = engine::Sprite::create("UIImages/lv_bottom.png");
    if (!piece || !highlight) return;
    const engine::Size size = piece->getContentSize();
    highlight->setPosition({size.width / 2, size.height / 2});
    // Our badge is drawn for a level tag: narrowed to the figure, it leaves the words beside it.
    const float badgeWidth = highlight->getContentSize().width;
    // A figure 12 wide and a badge 40 wide give (12 + 8) / 40 = 0.5; the limit of 1 keeps a narrow
    // badge from being stretched.
    if (badgeWidth > 0) highlight->setScaleX(std::min(1.0f, (size.width + 8) / badgeWidth));
    piece->addChild(highlight, -1);
}

// Returns the line's own position, from which the caller places the next text. LayerColor takes
// points, so the 545 by 1 pixels are converted first.
engine::Point addSeparator(engine::Node* parent, engine::Point pixels) {
    const engine::Size size = GameTools::RQ_SIZE_PIXELS_TO_POINTS({545, 1});
    engine::LayerColor* line = engine::LayerColor::create(kSeparatorColour, size.width, size.height);
    line->setPositionInPixels(pixels);
    parent->addChild(line, 2);
    return pixels;
}

}  // namespace

MapTowerEntryLayer* MapTowerEntryLayer::create() {
    auto* popup = new MapTowerEntryLayer();
    // A popup that fails here is not in the autorelease pool yet and must be deleted by hand; a
    // good one has to be added to a parent before the pool lets it go.
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

MapTowerEntryLayer::~MapTowerEntryLayer() {
    widgets::releaseChildrenAndTextures(this);
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
}

void MapTowerEntryLayer::onEnter() {
    Layer::onEnter();
    // Registered at priority 0 with swallowing on: ccTouchBegan accepts each touch, so delegates
    // served after the popup do not get it.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void MapTowerEntryLayer::onExit() {
    Layer::onExit();
    // Undoes onEnter; left registered, the popup would still be sent touches after leaving the
    // scene.
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
}

bool MapTowerEntryLayer::init() {
    if (!Layer::init()) return false;
    Utility::addChildFromScript(this, kScript);
    Utility::addTouchRectFromScript(kScript, this, touchRects);
    RQDataBase* data = RQDataBase::sharedDataBase();
    entriesLeft = data->getEnterTowerTimes();

    // An open run needs no price or count, so this branch shows one line of text, changes the
    // enter button's caption and keeps its touch area, even with entriesLeft at 0.
    if (data->getTowerContinueStatus()) {
        const engine::Size box = GameTools::RQ_SIZE_PIXELS_TO_POINTS({544, 0});
        engine::LabelTTF* label = GameTools::createWord(tower::word("continue_tower"), box, engine::TextAlignment::Left,
                                                        "Helvetica", custom_font_size[10], kTextColour);
        if (label) {
            label->setAnchorPoint({0.5f, 0.5f});
            const float x = engine::Director::shared()->getWinSizeInPixels().width / 2;
            label->setPositionInPixels({x, iPlatfrom == 0 ? 276.0f : 340.0f});
            addChild(label, 2);
        }
        if (auto* caption = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "0,0,54,0", 0))) {
            caption->setString(tower::word("continue"));
        }
        return true;
    }
    addEntryTexts();
    return true;
}

void MapTowerEntryLayer::addEntryTexts() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    std::string entries = colouredCount(entriesLeft < 1 ? "today_no_count" : "today_count", entriesLeft);
    if (entriesLeft < 2) entries = GameTools::replaceString(entries, "times", "time");
    const engine::Point textAt = worldPixels(Utility::getNodeByTag(this, "0,0,52", 0)) + engine::Point{50, -35};
    engine::Layer* entriesLabel = addColouredText(this, entries, textAt);
    // With entries left there is a badge unless iLanguage is 4 or 5; with none left there is one
    // only for iLanguage 2.
    if (entriesLeft >= 1 ? iLanguage != 4 && iLanguage != 5 : iLanguage == 2) addHighlight(entriesLabel);

    engine::Node* priceAnchor = Utility::getNodeByTag(this, "0,0,65", 0);
    const engine::Point P = worldPixels(priceAnchor);
    // Only the last entry, paid in diamonds, can be discounted. The full price is then crossed out
    // beside the reduced one, which comes from the same tower::secondEntryPrice() that
    // handleEnoughPrice spends.
    const bool discounted = isTowerDiscount && entriesLeft == 1;
    if (discounted) {
        if (engine::Sprite* full = GameTools::createDiaWithNum(iEnterTowerPrice[1])) {
            full->setPositionInPixels(P + engine::Point{-140, -35});
            addChild(full, 2);
            if (engine::Sprite* cross = engine::Sprite::create("UIImages/tower_discount_red.png")) {
                cross->setAnchorPoint({0, 0.5f});
                cross->setPositionInPixels({-10, GameTools::pixelSizeOf(full).height / 2});
                full->addChild(cross);
            }
        }
        if (engine::Sprite* half = GameTools::createDiaWithNum(tower::secondEntryPrice())) {
            half->setAnchorPoint({0, 0});
            half->setPositionInPixels(P + engine::Point{-50, -35});
            addChild(half, 2);
        }
    } else if (entriesLeft >= 1) {
        engine::Sprite* price = entriesLeft == 2 ? GameTools::createGoldWithNum(iEnterTowerPrice[0])
                                                 : GameTools::createDiaWithNum(iEnterTowerPrice[1]);
        if (price) {
            price->setPositionInPixels(P + engine::Point{-20, -35});
            addChild(price, 2);
        }
    }

    const engine::Point firstLine = addSeparator(this, textAt + engine::Point{0, -8});
    const int highest = data->getTowerHighestFloor();
    const engine::Point recordAt = firstLine + engine::Point{0, -float(custom_font_size[10] + 12)};
    engine::Layer* record = addColouredText(this, colouredCount(highest < 1 ? "no_highest_record" : "highest_record", highest),
                                            recordAt);
    if (highest > 0 && iLanguage != 4 && iLanguage != 5) addHighlight(record);
    addSeparator(this, recordAt + engine::Point{0, -8});

    if (discounted) {
        if (engine::Sprite* badge = engine::Sprite::create("UIImages/tower_discount.png")) {
            badge->setAnchorPoint({1, 1});
            badge->setPositionInPixels({P.x + GameTools::pixelSizeOf(priceAnchor).width + 5, P.y + 10});
            addChild(badge, 2);
        }
    }
    if (entriesLeft < 1) {
        auto* button = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "0,0,54", 0));
        if (button) GameTools::setButtonIsEnable(button, dynamic_cast<engine::LabelTTF*>(button->getChildByTag(0)), false);
        // Greying the button does not take its touch area away; without area 1 a tap can't reach
        // handleEnter, while area 0 still closes the popup.
        Utility::removeTouchRect(1, touchRects);
    }
}

void MapTowerEntryLayer::keyBackClicked() {
    // A confirm box or charge screen is a child of this popup, so going back now would take it
    // away too.
    if (getChildByTag(ConfirmLayer::kTag) || getChildByTag(kChargeTag)) return;
    handleBack();
}

bool MapTowerEntryLayer::ccTouchBegan(engine::Touch* touch) {
    handleTouchSpritePool(touch->getLocation(), false);
    return true;
}

void MapTowerEntryLayer::ccTouchMoved(engine::Touch* /*touch*/) {}

void MapTowerEntryLayer::ccTouchEnded(engine::Touch* touch) { handleTouchSpritePool(touch->getLocation(), true); }

// Runs when the finger goes down and again when it lifts: area 1 answers the first, area 0 the
// second. The first area under the finger ends the search, even if it has nothing to do in that
// phase.
void MapTowerEntryLayer::handleTouchSpritePool(engine::Point point, bool ended) {
    for (const TouchRect& area : touchRects) {
        if (!area.rect.containsPoint(point)) continue;
        auto* sprite = dynamic_cast<engine::Sprite*>(area.node);
        if (!ended && area.tag == 1) {
            Utility::handleBtnCallBack(sprite, this, &MapTowerEntryLayer::handleEnter, {0.5f, 0.5f}, "UI_click.wav");
        } else if (ended && area.tag == 0) {
            Utility::handleBtnCallBack(sprite, this, &MapTowerEntryLayer::handleBack, {0.5f, 0.5f}, "UI_click.wav");
        }
        return;
    }
}

void MapTowerEntryLayer::handleEnter() {
    // An open run was paid for when it began, so it is entered without a question.
    if (RQDataBase::sharedDataBase()->getTowerContinueStatus()) {
        handleEnterTower();
        return;
    }
    const std::string key = entriesLeft == 2 ? "enter_gold_confirm" : "enter_dia_confirm";
    const std::string text = GameTools::replaceString(tower::word(key), "@", std::to_string(tower::entryPrice(entriesLeft)));
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 250, 0, this, &MapTowerEntryLayer::handleEnoughPrice,
                                                            false, engine::TextAlignment::Center)) {
        addChild(box, 10, ConfirmLayer::kTag);
    }
}

void MapTowerEntryLayer::handleEnoughPrice() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    bool paid = false;
    {
        // The payment and the opened run reach the disk together: a stop between the two would
        // otherwise keep the money and lose the entry.
        RQUserDefault::SaveCounter batch;
        if (entriesLeft == 2) {
            paid = GameTools::spendGold(iEnterTowerPrice[0]);
            if (!paid) handleNotEnoughGold();
        } else if (entriesLeft == 1) {
            paid = GameTools::spendDiamond(tower::secondEntryPrice());
            if (!paid) handleNotEnoughDia();
        }
        if (paid) {
            // From here the run counts as open: if loading is cut short, the popup next offers to
            // continue, and handleEnter charges nothing.
            data->saveTowerContinueStatus(true);
            data->saveTowerCurSceneId(0);
        }
    }
    GameTools::refreshMoney(hubInterface());
    if (!paid) return;
    // entriesLeft still holds the count read in init, so 2 is recorded as tower1 and 1 as tower2.
    AdrMiddle::recordItem(entriesLeft == 2 ? "tower1" : "tower2", 1);
    handleEnterTower();
}

// Both shortages share this box. Confirming it only opens the charge screen; the purchase is not
// resumed, and the player has to press enter again.
void MapTowerEntryLayer::showShortage(const char* wordKey) {
    const std::string text = Utility::getWordWithFile("customWord.plist", wordKey);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 250, 0, this, &MapTowerEntryLayer::handleCharge, false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, 10, ConfirmLayer::kTag);
    }
}

void MapTowerEntryLayer::handleNotEnoughGold() { showShortage("no_gold"); }

void MapTowerEntryLayer::handleNotEnoughDia() { showShortage("no_dia"); }

void MapTowerEntryLayer::handleCharge() {
    // Lower numbers are served first, so -100 puts the charge screen ahead of this popup, which
    // takes each touch at priority 0.
    ChargeLayer::setTouchPriority(-100);
    ChargeLayer* shop = ChargeLayer::node();
    if (!shop) return;
    addChild(shop, 10, kChargeTag);
    shop->setFatherNode(hubInterface());
}

void MapTowerEntryLayer::handleEnterTower() { tower::replaceThroughLoading(static_cast<int>(SceneCode::TowerEntry)); }

void MapTowerEntryLayer::handleBack() { removeFromParent(true); }

// Looks among the popup's siblings on each call, so no pointer is kept that could go stale. Gives
// null while the popup has no parent.
engine::Node* MapTowerEntryLayer::hubInterface() const {
    return getParent() ? getParent()->getChildByTag(kHubInterfaceTag) : nullptr;
}
