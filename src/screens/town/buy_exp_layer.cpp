/*
 * Sells three packs of experience for diamonds to the main hero. Setup loads the pictures and the
 * scripted nodes first, because the touch rectangles and the text on the cards are then attached
 * to those nodes by path. A touch is matched to a rectangle's tag and goes through the button
 * feedback to buyPack, which checks level, earlier sale and diamonds before it takes payment and
 * gives the experience. The numbers shown depend on the hero's level, so they are redone after a
 * purchase and again when the level-up panel ends. Closing refreshes the money of the node that
 * opened the layer and then removes the layer.
 */
#include "src/screens/town/buy_exp_layer.h"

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
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/buy_exp_tables.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/widget_parts.h"
#include "src/widgets/level_up_panel.h"

namespace {

// Indexed by pack, like kEvents, kPrices and the table functions, so all of them must keep the
// same order. The same paths serve the touch rectangles, the text put on the cards and the later
// search for that text.
const char* const kPackButtons[3] = {"0,6,2", "0,7,2", "0,8,2"};
const char* const kEvents[3] = {"exp1", "exp2", "exp3"};
// A pack card is 160 pixels wide: its title and its wrapped description stand in its middle,
// with a margin, so the doubled fonts stay on the card.
constexpr float kCardMiddle = 80;
// Centred on 80, a text 144 wide runs from 8 to 152, which leaves 8 pixels free on each side of
// the card.
constexpr float kCardTextWidth = 144;

// Without a hero the level counts as 1, the lowest the tables cover, so the labels still get a
// number.
int heroLevel() {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    return hero ? hero->getLevel() : 1;
}

}  // namespace

// A layer whose init fails is deleted here and the caller gets null. A finished one is
// autoreleased, so the caller has to add it to a parent or retain it to keep it alive.
BuyExpLayer* BuyExpLayer::node() {
    auto* layer = new BuyExpLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

int BuyExpLayer::GetAddExp(int pack, int level) { return buy_exp::addExp(pack, level); }

int BuyExpLayer::GetMonNum(int pack, int level) { return buy_exp::monNum(pack, level); }

bool BuyExpLayer::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIImages/charge_dia.plist");
    Utility::createAniWithFile("UIImages/charge_ani.plist");
    GameTools::addGeneralFrame(this);
    Utility::addChildFromScript(this, "UI/uiScript/script_buyexp.plist");
    // Must follow the script, which supplies this child. InitBuyExpScene does nothing when it is
    // null.
    root_ = getChildByTag(0);
    Utility::addTouchRect(51, this, kPackButtons[0], touchRects_);
    Utility::addTouchRect(52, this, kPackButtons[1], touchRects_);
    Utility::addTouchRect(53, this, kPackButtons[2], touchRects_);
    Utility::addTouchRect(99, this, "0,10,0", touchRects_);
    Utility::addTouchRect(100, this, "0,10,4", touchRects_);
    InitBuyExpScene();
    GameTools::refreshMoney(this);
    if (RQHero* hero = RQDataBase::sharedDataBase()->getHero()) {
        // The star flag stays off: the star picture is a mercenary's rank, and the main hero's
        // experience points would name a rank picture the pack does not have.
        if (engine::Layer* frame = GameTools::createRoleInfoFrame(hero, true, true, true, false, false)) {
            const float windowHeight = engine::Director::shared()->getWinSizeInPixels().height;
            // In a window 640 high the frame stands at y 480, or at 520 when iPlatfrom is 0.
            frame->setPositionInPixels({35, windowHeight - 160 + (iPlatfrom == 0 ? 40.0f : 0.0f)});
            addChild(frame, 201, kHeroFrameTag);
        }
    }
    RefreshExpNum();
    return true;
}

BuyExpLayer::~BuyExpLayer() {
    widgets::releaseChildrenAndTextures(this);
}

// Puts the pack's number for the level in place of the first '@' of the shared text: with the
// number 250, "a @ b" becomes "a 250 b". A text without '@' is returned as it is.
std::string BuyExpLayer::description(int pack, int level) const {
    std::string text = Utility::getWordWithFile("buyexp.plist", "cnt");
    // In language 4 the pack's title goes in front with nothing added between them. This happens
    // before the search, so an '@' in the title would be the one replaced. The title names count
    // from 1, hence pack + 1.
    if (iLanguage == 4)
        text =
            Utility::getWordWithFile(name_families::kExpPackTitle.where, name_families::kExpPackTitle.name(pack + 1)) +
            text;
    const std::size_t at = text.find('@');
    if (at != std::string::npos) text.replace(at, 1, std::to_string(GetMonNum(pack, level)));
    return text;
}

// Adds the notice and, on each card, a title and a description. It needs root_ and the buttons
// from the script, and a card whose button is not found is left out. The labels are created here
// once; later changes of level go through RefreshMonNum.
void BuyExpLayer::InitBuyExpScene() {
    if (!root_) return;
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    if (engine::LabelTTF* notice = GameTools::createWord(
            Utility::getWordWithFile("buyexp.plist", "notice"), GameTools::RQ_SIZE_PIXELS_TO_POINTS({450, 56}),
            engine::TextAlignment::Left, "Helvetica", custom_font_size[13], {255, 255, 255})) {
        // In a window of 960 by 640 this is x 608, y 456; with iPlatfrom 0 the notice moves to
        // 638, 580.
        engine::Point at{window.width / 2 + 128, window.height - 184};
        if (iPlatfrom == 0) at = at + engine::Point{30, 124};
        notice->setPositionInPixels(at);
        root_->addChild(notice, 666, 556);
    }
    const int level = heroLevel();
    for (int pack = 0; pack < 3; ++pack) {
        engine::Node* button = Utility::getNodeByTag(this, kPackButtons[pack], 0);
        if (!button) continue;
        if (engine::LabelTTF* title =
                GameTools::createWord(Utility::getWordWithFile(name_families::kExpPackTitle.where,
                                                               name_families::kExpPackTitle.name(pack + 1)),
                                      "Helvetica-Bold", custom_font_size[13], {255, 168, 0})) {
            title->setPositionInPixels({kCardMiddle, 190});
            button->addChild(title, 201, 555);
        }
        if (engine::LabelTTF* text = GameTools::createWord(description(pack, level), GameTools::RQ_SIZE_PIXELS_TO_POINTS({kCardTextWidth, 100}),
                                                           engine::TextAlignment::Left, "Helvetica",
                                                           iLanguage == 4 ? 14 : custom_font_size[13], {255, 255, 255})) {
            text->setPositionInPixels({kCardMiddle, 120});
            // RefreshMonNum finds the description again by tag 556 under the button, so the two
            // numbers have to change together. The notice also has tag 556 but hangs under root_,
            // so the two are not confused.
            button->addChild(text, 201, 556);
        }
    }
}

// The labels are direct children of the layer, 1906 for pack 0 up to 1908 for pack 2. A missing
// child, or one that is no label, is passed over.
void BuyExpLayer::RefreshExpNum() {
    const int level = heroLevel();
    for (int pack = 0; pack < 3; ++pack) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(1906 + pack))) {
            label->setString(GameTools::intToString(GetAddExp(pack, level)));
        }
    }
}

// Rewrites only the descriptions, since the titles do not depend on the level.
void BuyExpLayer::RefreshMonNum() {
    const int level = heroLevel();
    for (int pack = 0; pack < 3; ++pack) {
        engine::Node* button = Utility::getNodeByTag(this, kPackButtons[pack], 0);
        auto* label = button ? dynamic_cast<engine::LabelTTF*>(button->getChildByTag(556)) : nullptr;
        if (label) label->setString(description(pack, level));
    }
}

// Brings everything that shows level or experience up to date. buyPack calls it right after the
// purchase, and the level-up panel calls it once more as its end callback.
void BuyExpLayer::refreashHeadInfo() {
    if (engine::Node* frame = getChildByTag(kHeroFrameTag)) {
        if (RQHero* hero = RQDataBase::sharedDataBase()->getHero()) GameTools::refreshRoleInfoFrame(frame, hero);
    }
    RefreshExpNum();
    RefreshMonNum();
}

// Shows a message box over the packs. With backOnConfirm the box's callback is handleBack, which
// leads back to the node that opened this layer; otherwise it has no callback and the packs stay
// open. The priority is set before the box is created, at -200 against the -100 this layer
// registers with.
void BuyExpLayer::refuse(const char* wordFile, const char* key, int buttonMode, int height, bool backOnConfirm) {
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = backOnConfirm
                            ? ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(wordFile, key), 500, height, buttonMode,
                                                              this, &BuyExpLayer::handleBack, false,
                                                              engine::TextAlignment::Center)
                            : ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(wordFile, key), 500, height, buttonMode,
                                                              nullptr, ConfirmLayer::Callback(), false,
                                                              engine::TextAlignment::Center);
    if (box) addChild(box, 20000, ConfirmLayer::kTag);
}

void BuyExpLayer::buyPack(int pack) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    if (!hero || pack < 0 || pack > 2) return;
    RQUserDefault::SaveCounter batch;
    // Read once, so the limit of 70 and the amount of experience are judged by the level the hero
    // had before the purchase.
    const int level = hero->getLevel();
    if (level >= 70) {
        refuse("buyexp.plist", "levelWarning", 1, 200, false);
        return;
    }
    if (data->getExpPacketSold(pack) == 1) {
        refuse("buyexp.plist", "warning", 1, 200, false);
        return;
    }
    // Having exactly the price is enough: with 300 diamonds pack 1 is sold and 0 remain, with 299
    // it is refused.
    if (data->getDiaNum() < kPrices[pack]) {
        refuse("shop.plist", "diamondWorning", 0, 300, true);
        return;
    }
    data->addDiaNum(-kPrices[pack]);
    AdrMiddle::recordItem(kEvents[pack], 1);
    GameTools::refreshMoney(this);
    // The experience is written straight into the hero, and addExp(0) below then adds nothing more
    // but returns the list that decides whether the level-up panel opens. Passing the amount there
    // as well would count it twice.
    hero->setExp(hero->getExp() + GetAddExp(pack, level));
    data->saveHeroAtt();
    const std::vector<int> levelUp = hero->addExp(0);
    if (!levelUp.empty()) {
        auto* panel = new RQLevelUpPanel(levelUp, nullptr, false);
        panel->autorelease();
        panel->setEndCallBack(this, &BuyExpLayer::refreashHeadInfo);
        addChild(panel, 1000, kLevelUpTag);
    }
    refreashHeadInfo();
    // This is the mark the check for an earlier sale finds on the next try. The refusals above
    // return before it, so a refused pack stays on sale.
    data->setExpPacketSold(pack);
}

// The opener's money is refreshed first, because removal can destroy this layer and no member may
// be used after it.
void BuyExpLayer::handleBack() {
    if (fatherNode_) GameTools::refreshMoney(fatherNode_);
    removeFromParent(true);
}

// The back key does nothing while a message box or the level-up panel is open, so the packs cannot
// be closed from under them.
void BuyExpLayer::keyBackClicked() {
    if (getChildByTag(ConfirmLayer::kTag) || getChildByTag(kLevelUpTag)) return;
    handleBack();
}

// Registration lasts exactly as long as the layer is on the running scene; onExit takes back what
// is added here.
void BuyExpLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, -100, true);
    Layer::onEnter();
}

void BuyExpLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// The first rectangle that contains the point decides, and the button reacts when the touch
// begins, not when it ends. The result is true even when nothing was hit, so the layer claims
// touches beside its buttons too.
bool BuyExpLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    for (const TouchRect& rect : touchRects_) {
        if (!rect.rect.containsPoint(point)) continue;
        auto* sprite = dynamic_cast<engine::Sprite*>(rect.node);
        const engine::Point centre{0.5f, 0.5f};
        switch (rect.tag) {
            case 99: case 100:
                Utility::handleBtnCallBack(sprite, this, &BuyExpLayer::handleBack, centre, "UI_click.wav");
                break;
            case 51:
                Utility::handleBtnCallBack(sprite, this, &BuyExpLayer::HandleBuyExp1, centre, "UI_click.wav");
                break;
            case 52:
                Utility::handleBtnCallBack(sprite, this, &BuyExpLayer::HandleBuyExp2, centre, "UI_click.wav");
                break;
            case 53:
                Utility::handleBtnCallBack(sprite, this, &BuyExpLayer::HandleBuyExp3, centre, "UI_click.wav");
                break;
            default:
                break;
        }
        break;
    }
    return true;
}

void BuyExpLayer::ccTouchMoved(engine::Touch* /*touch*/) {}

void BuyExpLayer::ccTouchEnded(engine::Touch* /*touch*/) {}
