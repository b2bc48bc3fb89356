/*
 * Builds the screen that sells four seven-day privileges, one by one or all together, for
 * diamonds. Building lays out the panels and fills a list of touch rectangles; a tap is looked up
 * there and turned into help, shop, closing or a purchase of kind 1 to 5. A purchase first checks
 * the diamonds, then sends a day list to the server, and the reply handler stores the returned
 * days, takes the diamonds and refreshes the counts. Entering the screen sends the same request
 * with zero days, which just updates the display. pendingKind ties these steps together: 0 means
 * no purchase is under way, and another value blocks further taps.
 */
#include "src/screens/hero/vip_layer.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/frame_animations.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/net/commands.h"
#include "src/net/net_agent.h"
#include "src/net/net_manager.h"
#include "src/net/response.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hero/touch_rect_lookup.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/prompt_handler.h"

namespace {

constexpr int kHelpCloseTag = 333;
constexpr int kHubUiTag = 1600;
constexpr engine::Color3B kButtonCaption{255, 248, 214};
// Moves the positions set in code 32 pixels left and 64 down; the panels, the title and the
// buy-all text add it by hand.
const engine::Point kOffset{-32, -64};

std::string vipWord(const std::string& key) {
    return GameTools::valueForKey(key, RQDataBase::JsonParse("word/vip.json"));
}

// A day list of exactly four decimal counts.
bool isFourDayCounts(const std::string& text) {
    // The count of fields is tested first, then each field for digits alone, so "7,0,0,0" passes
    // while "7,0,0", "-1,0,0,0" and an empty reply fail. The size of a number is not limited here.
    const std::vector<std::string> fields = GameTools::splitString(text, ",");
    if (fields.size() != 4) return false;
    for (const std::string& field : fields) {
        if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) return false;
    }
    return true;
}

// Works in two passes: the first puts the price in for "@", the second puts the 7 days in for an
// "@" that is still left. The price must therefore come first in the text.
std::string priceWord(const std::string& key, int price) {
    return GameTools::replaceString(GameTools::replaceString(vipWord(key), "@", std::to_string(price)), "@", "7");
}

}  // namespace

// iVipDiscount counts tenths of the price, so 8 turns 55 into 440 / 10 = 44. Integer division
// rounds down: 9 turns 55 into 49. A value outside 1 to 9 means no discount. The price words and
// the purchase both use this, so the shown and the charged price agree.
int VIPLayer::getDiscountPrice(int basePrice) {
    return iVipDiscount >= 1 && iVipDiscount <= 9 ? basePrice * iVipDiscount / 10 : basePrice;
}

// Position kind - 1 carries the days for a single privilege: kind 3 gives "0,0,7,0". Kind 5 fills
// all four. Other kinds, including the 0 sent on entering, ask for no days.
std::string VIPLayer::dayListOfKind(int kind) {
    switch (kind) {
        case 1: return "7,0,0,0";
        case 2: return "0,7,0,0";
        case 3: return "0,0,7,0";
        case 4: return "0,0,0,7";
        case 5: return "7,7,7,7";
        default: return "0,0,0,0";
    }
}

VIPLayer* VIPLayer::create() {
    auto* screen = new VIPLayer();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

VIPLayer::~VIPLayer() {
    // onExit has normally deleted the agent and cleared the pointer already; this covers a screen
    // that is destroyed without having been entered, where the pointer is expected to be null.
    delete agent;
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool VIPLayer::init() {
    if (!engine::Layer::init()) return false;
    // The diamond frames and animation are loaded before the scene is built, because buildPanel
    // looks "charge_dia" up in the animation cache and leaves the diamond still when it is not
    // found.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIImages/charge_dia.plist");
    Utility::createAniWithFile("UIImages/charge_ani.plist");
    GameTools::addGeneralFrame(this);
    Utility::addChildFromScript(this, "UI/uiScript/script_vip.plist");
    // The script's top node has tag 0. Titles, prices and panels hang below it, so it has to be
    // fetched before InitVIPScene, which does nothing without it.
    root = getChildByTag(0);
    InitVIPScene();
    GameTools::refreshMoney(this);
    pendingKind = 0;
    return true;
}

void VIPLayer::InitVIPScene() {
    if (root == nullptr) return;
    const float w = engine::Director::shared()->getWinSizeInPixels().width;
    if (engine::LabelTTF* title = engine::LabelTTF::create(vipWord("title"), sFontTitle, static_cast<float>(custom_font_size[7]))) {
        title->setColor({255, 168, 0});
        // Centred on half the window width when iPlatfrom is 0, otherwise 32 pixels further left.
        title->setPositionInPixels({iPlatfrom == 0 ? w / 2 : w / 2 + kOffset.x, 645 + kOffset.y});
        root->addChild(title, 41, 555);
    }
    // A path such as "0,0,61" lists child tags from the given node downwards: child 0, its child
    // 0, then that one's child 61.
    if (engine::Node* allBuy = Utility::getNodeByTag(this, "0,0,61", 0)) {
        if (engine::LabelTTF* caption =
                engine::LabelTTF::create(vipWord("btnWord_allbuy"), sFontButton, static_cast<float>(custom_font_size[5]))) {
            caption->setColor(kButtonCaption);
            const engine::Size size = allBuy->getContentSizeInPixels();
            caption->setPositionInPixels({size.width / 2, size.height / 2 + 4});
            allBuy->addChild(caption, 201, 555);
        }
    }
    if (engine::LabelTTF* offer = engine::LabelTTF::create(vipWord("content_buyall"), sFontNormal,
                                                           static_cast<float>(custom_font_size[10]),
                                                           GameTools::RQ_SIZE_PIXELS_TO_POINTS({350, 45}),
                                                           engine::TextAlignment::Left)) {
        offer->setColor({255, 221, 158});
        // Above the buy-all button, which it would otherwise cover.
        offer->setPositionInPixels({w / 2 + 80 + kOffset.x, 216 + kOffset.y});
        root->addChild(offer, 41, 556);
    }
    if (engine::Node* help = Utility::getNodeByTag(this, "0,1,16", 0)) {
        if (engine::LabelTTF* mark = engine::LabelTTF::create("?", sFontButton, static_cast<float>(custom_font_size[7]))) {
            mark->setColor(kButtonCaption);
            const engine::Size size = help->getContentSizeInPixels();
            mark->setPositionInPixels({size.width / 2, size.height / 2});
            help->addChild(mark, 201, 555);
        }
    }
    if (engine::Node* anchor = Utility::getNodeByTag(this, "0,0,62", 0)) {
        anchor->setScale(0.7f);
        engine::Layer* price = GameTools::createDiffColorWord(priceWord("price_all", getDiscountPrice(kAllPrivilegesPrice)),
                                                              sFontNormal, iFontSize[24], {0, 1}, 0, false);
        if (price) {
            const engine::Point at = anchor->getPositionInPixels();
            price->setPositionInPixels({at.x + anchor->getContentSizeInPixels().width + 20, at.y - 30});
            root->addChild(price, 202);
        }
    }
    for (int k = 0; k < 4; ++k) buildPanel(k, w);

    // Rectangles are registered after all the panels exist, since they are found by node path. The
    // numbers 50 to 53, 0, 99, 100 and 101 are the cases of the switch in handleTouchSpritePool
    // and must change together with it.
    for (int k = 0; k < 4; ++k) {
        Utility::addTouchRect(50 + k, root->getChildByTag(kPanelTagBase + k), "0,10", touchRects);
    }
    Utility::addTouchRect(0, this, "0,1,16", touchRects);
    Utility::addTouchRect(99, this, "0,1,17", touchRects);
    Utility::addTouchRect(100, this, "0,0,61", touchRects);
    Utility::addTouchRect(101, this, "0,1,18", touchRects);
}

// Panel k, counted from 0, sells kind k + 1 and takes its words from the keys ending in k + 1. If
// the map cannot be loaded the panel is left out.
void VIPLayer::buildPanel(int k, float w) {
    engine::Layer* panel = Utility::layerWithFile("UI/VIP.map", false);
    if (panel == nullptr) return;
    panel->setAnchorPoint({0.5f, 0.5f});
    // Lays the panels out two by two: k % 2 picks the column and the integer k / 2 the row, with
    // higher rows further up. Panel 0 sits at (-2, 176), and panel 3 at (w / 2 - 2, 366).
    panel->setPositionInPixels({static_cast<float>(k % 2) * w / 2 + 30 + kOffset.x,
                                static_cast<float>(k / 2) * 190 + 240 + kOffset.y});
    root->addChild(panel, 40 + k, kPanelTagBase + k);
    const std::string n = std::to_string(k + 1);
    if (engine::Node* diamond = Utility::getNodeByTag(panel, "0,11", 0)) {
        diamond->setScale(0.7f);
        if (engine::Animation* animation = engine::AnimationCache::getInstance().animationByName("charge_dia")) {
            diamond->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
        engine::Layer* price = GameTools::createDiffColorWord(priceWord("price", getDiscountPrice(kOnePrivilegePrice)),
                                                              sFontNormal, iFontSize[24], {0, 1}, 0, false);
        if (price) {
            const engine::Point at = diamond->getPositionInPixels();
            price->setPositionInPixels({at.x + diamond->getContentSizeInPixels().width + 20, at.y - 30});
            panel->addChild(price, 202);
        }
    }
    if (engine::Node* buy = Utility::getNodeByTag(panel, "0,10", 0)) {
        if (engine::LabelTTF* caption =
                engine::LabelTTF::create(vipWord("btnWord_buy"), sFontButton, static_cast<float>(custom_font_size[5]))) {
            caption->setColor(kButtonCaption);
            const engine::Size size = buy->getContentSizeInPixels();
            caption->setPositionInPixels({size.width / 2, size.height / 2});
            buy->addChild(caption, 201);
        }
    }
    if (engine::Node* anchor = Utility::getNodeByTag(panel, "0,0", 0)) {
        if (engine::LabelTTF* title =
                engine::LabelTTF::create(vipWord("vip" + n), sFontButton, static_cast<float>(custom_font_size[11]))) {
            title->setColor({255, 162, 0});
            const engine::Point at = anchor->getPositionInPixels();
            title->setPositionInPixels({at.x + 108, at.y - 24});
            panel->addChild(title, 201);
        }
    }
    if (engine::Node* holder = Utility::getNodeByTag(panel, "0,9", 0)) {
        const std::string validity = GameTools::replaceString(vipWord("validity"), "@", GetValidityDays(k));
        // Tag 99 is part of the path dayCountLabel follows to reach the number, so it must stay
        // the same in both places.
        if (engine::Layer* days = GameTools::createDiffColorWord(validity, sFontButton, iFontSize[24], {0.5f, 0.5f}, 0, false)) {
            days->setPositionInPixels({-245, 45});
            holder->addChild(days, 201, 99);
        }
        if (engine::Layer* text = GameTools::createDiffColorWord(vipWord("content" + n), sFontNormal, custom_font_size[13],
                                                                 {0.5f, 0.5f}, 380, false)) {
            const engine::Size size = text->getContentSizeInPixels();
            // Placed from its measured size, so longer text moves up and left: 380 by 60 pixels
            // gives (-325, 130).
            text->setPositionInPixels({-size.width / 2 - 135, size.height / 2 + 100});
            holder->addChild(text, 202);
        }
    }
}

// --- entering and touches ---

void VIPLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    // Asks for the current days without buying. pendingKind is 0 on a new screen, so
    // handleVipResponse stops after refreshing the counts and takes no diamonds.
    AddVipConnect(dayListOfKind(0));
    engine::Layer::onEnter();
}

void VIPLayer::onExit() {
    delete agent;
    // Cleared because the destructor and AddVipConnect also delete this pointer.
    agent = nullptr;
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    engine::Layer::onExit();
}

// Buttons react when the finger goes down, not when it lifts. The result is true even when no
// rectangle was hit, so the screen claims the touch in either case.
bool VIPLayer::ccTouchBegan(engine::Touch* touch) {
    handleTouchSpritePool(touch->getLocation());
    return true;
}

// The query sent on entering counts as well, so taps on the buttons have no effect until its agent
// has stopped running.
bool VIPLayer::isBusy() const { return isConneting || pendingKind != 0 || (agent && agent->isRunning()); }

void VIPLayer::handleTouchSpritePool(engine::Point point) {
    const TouchRect* hit = hero_screens::firstRectHolding(touchRects, point);
    if (hit == nullptr) return;
    // With the help panel open, its close button is the one tag that is acted on, and this comes
    // before the busy test so that the panel can be closed during a request.
    if (getChildByTag(kHelpPanelTag)) {
        if (hit->tag == kHelpCloseTag) CloseHelpPanel();
        return;
    }
    // While a request runs nothing may pay or send again.
    if (isBusy()) return;
    void (VIPLayer::*action)() = nullptr;
    switch (hit->tag) {
        case 0: action = &VIPLayer::HandleVipHelp; break;
        case 50: action = &VIPLayer::HandleBuyPri1; break;
        case 51: action = &VIPLayer::HandleBuyPri2; break;
        case 52: action = &VIPLayer::HandleBuyPri3; break;
        case 53: action = &VIPLayer::HandleBuyPri4; break;
        case 99: action = &VIPLayer::handleBack; break;
        case 100: action = &VIPLayer::HandleBuyAll; break;
        // The shop is opened directly and returns here, as it has no member function to hand to
        // the button callback below.
        case 101:
            if (ChargeLayer* shop = ChargeLayer::node()) {
                addChild(shop, 2000, kShopTag);
                shop->setFatherNode(this);
            }
            return;
        default: return;
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(hit->node);
    Utility::handleBtnCallBack(sprite, this, action, {0.5f, 0.5f}, "UI_click.wav");
}

void VIPLayer::keyBackClicked() {
    // A message box or the shop lies above this screen, so the key must not close the screen
    // beneath them. After that the help panel goes first, and the next press leaves the screen.
    if (getChildByTag(kConfirmTag) || getChildByTag(kShopTag)) return;
    if (getChildByTag(kHelpPanelTag)) {
        CloseHelpPanel();
        return;
    }
    handleBack();
}

// --- purchases ---

void VIPLayer::buy(int kind) {
    if (isBusy()) return;
    pendingKind = kind;
    CheckandBuy(getDiscountPrice(kind == 5 ? kAllPrivilegesPrice : kOnePrivilegePrice), dayListOfKind(kind), kind);
}

void VIPLayer::showBox(const std::string& text, int width, int height, int buttonMode, void (VIPLayer::*confirm)()) {
    // Set before the box is created, so that the new box can take it up.
    ConfirmLayer::setTouchPriority(-200);
    // With a null confirm the callback stays empty and the box just shows its message.
    ConfirmLayer::Callback callback;
    if (confirm) callback = engine::bindMember(this, confirm);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, width, height, buttonMode, this, callback, false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, buttonMode == 0 ? 20000 : 10000, kConfirmTag);
    }
}

// Checks the balance but takes nothing yet. When diamonds are short, pendingKind must be reset, or
// isBusy would stay true and block every button; the box then leads to the shop through
// handleCharge.
void VIPLayer::CheckandBuy(int price, const std::string& dayList, int kind) {
    if (RQDataBase::sharedDataBase()->getDiaNum() < price) {
        pendingKind = 0;
        showBox(Utility::getWordWithFile("shop.plist", "diamondWorning"), 500, 300, 0, &VIPLayer::handleCharge);
        return;
    }
    pendingKind = kind;
    // Kept so that the reply handler charges the price that was checked here, even if iVipDiscount
    // changes while the request runs.
    pendingPrice = price;
    // Recorded when the request is sent, before the reply is known. The temporary string behind
    // c_str() lives until the call returns, so the pointer is valid only during the call.
    AdrMiddle::recordItem(kind == 5 ? "vipall" : ("vip" + std::to_string(kind)).c_str(), 1);
    AddVipConnect(dayList);
}

// Replaces the previous agent, so the screen holds one at a time. Both handlers are set before
// start, so a reply cannot arrive without one.
void VIPLayer::AddVipConnect(const std::string& dayList) {
    const int userId = RQUserDefault::getIntegerForKey("user_id");
    delete agent;
    agent = new RQNet::NetAgent(new RQNet::VipCommand(userId, dayList), this, "Vip");
    agent->addSuccessHandler(new PromptFunHandler<VIPLayer>(this, &VIPLayer::handleVipResponse));
    agent->setFailHandler(new PromptFunHandler<VIPLayer>(this, &VIPLayer::handleNetWorkProblem));
    agent->start();
}

int VIPLayer::handleVipResponse(void* /*reply*/) {
    // Stays empty when there is no response, no "vip" entry or an entry that is not a string;
    // isFourDayCounts then rejects it and the stored days are left alone.
    std::string days;
    if (RQNet::Response* response = RQNet::NetManager::getInstance()->getResponse()) {
        const json::Object& info = response->getInfo();
        const auto found = info.find("vip");
        if (found != info.end() && found->element.is<json::String>()) days = found->element.as<json::String>().value();
    }
    const bool accepted = isFourDayCounts(days);
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (accepted) data->setVip(days);
    refreshVip();
    // Copied and cleared before the early returns below, so no outcome leaves the screen marked as
    // buying. A kind of 0 is the query from onEnter, which ends here without a message.
    const int kind = pendingKind;
    pendingKind = 0;
    if (kind == 0) return 0;
    // A purchase is paid only once the server has answered with the days.
    if (!accepted || !GameTools::spendDiamond(pendingPrice)) {
        showBox(Utility::getWordWithFile("ArenaWord.plist", "netError"), 500, 200, 1, nullptr);
        return 0;
    }
    GameTools::refreshMoney(this);
    showBox(vipWord("buyok"), 500, 200, 1, nullptr);
    engine::AudioEngine::getInstance().playEffect("sound/lUpB.mp3");
    for (int k = 0; k < 4; ++k) {
        // Kind 5 celebrates on all four panels; a single kind only on its own, so kind 3 matches k
        // = 2.
        if (kind != 5 && kind - 1 != k) continue;
        engine::Node* label = dayCountLabel(k);
        if (label == nullptr) continue;
        if (engine::ParticleSystem* fireworks = engine::ParticleSystem::create("UIImages/LevelUp/yanhua 3.plist")) {
            label->addChild(fireworks, 10001);
        }
    }
    return 0;
}

// Also reached when the query sent on entering fails. Confirming the box closes the whole screen
// through handleBack, unlike the error box in handleVipResponse, which has no callback.
int VIPLayer::handleNetWorkProblem(void* /*reply*/) {
    pendingKind = 0;
    showBox(Utility::getWordWithFile("ArenaWord.plist", "netError"), 500, 200, 1, &VIPLayer::handleBack);
    return 0;
}

engine::Node* VIPLayer::dayCountLabel(int k) {
    return Utility::getNodeByTag(root, std::to_string(kPanelTagBase + k) + ",0,9,99,2", 0);
}

// Used both for the first text of a panel and for later refreshes. The cases follow the panel
// order, so k = 0 is the privilege bought as kind 1; another k gives "0".
std::string VIPLayer::GetValidityDays(int k) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    switch (k) {
        case 0: return std::to_string(data->getDays_Vip_arena_time());
        case 1: return std::to_string(data->getDays_Vip_pvp());
        case 2: return std::to_string(data->getDays_Vip_game());
        case 3: return std::to_string(data->getDays_Vip_reward());
        default: return "0";
    }
}

void VIPLayer::refreshVip() {
    for (int k = 0; k < 4; ++k) {
        // A panel that was not built gives a null label, and the cast passes that on, so it is
        // skipped.
        if (auto* label = dynamic_cast<engine::LabelTTF*>(dayCountLabel(k))) label->setString(GetValidityDays(k));
    }
    // The cast also covers a father that is missing or is another kind of screen; then there is no
    // hub to update.
    if (auto* hub = dynamic_cast<MainMapLayer*>(fatherNode_)) hub->refreshVipInfo();
}

// --- help, shop, closing ---

void VIPLayer::ShowHelpPanel() {
    const bool wide = iLanguage == 4;
    const int width = wide ? 414 : 354, height = wide ? 500 : 478;
    engine::Sprite* frame = GameTools::createConfirmAgainFrame(width, height, "", 1, true, engine::TextAlignment::Center);
    if (frame == nullptr) return;
    if (engine::Node* buyButton = frame->getChildByTag(1)) buyButton->setVisible(false);
    // One opaque body under the tiled frame: the cards' words stay hidden behind the whole box.
    const engine::Size body = GameTools::RQ_SIZE_PIXELS_TO_POINTS({static_cast<float>(width), static_cast<float>(height)});
    frame->addChild(engine::LayerColor::create({30, 26, 42, 255}, body.width, body.height), -1);
    float top = static_cast<float>(height) - 70;
    for (int i = 1; i <= 4; ++i) {
        engine::LabelTTF* line = engine::LabelTTF::create(
            vipWord(name_families::kVipHelpLine.name(i)), sFontNormal, static_cast<float>(iFontSize[20]),
            GameTools::RQ_SIZE_PIXELS_TO_POINTS({wide ? 354.0f : 294.0f, 0}), engine::TextAlignment::Left);
        if (line == nullptr) continue;
        line->setColor({248, 242, 193});
        line->setAnchorPoint({0.5f, 0});
        const float lineHeight = line->getContentSizeInPixels().height;
        line->setPositionInPixels({wide ? 217.0f : 187.0f, top - lineHeight});
        top -= lineHeight + 10;
        frame->addChild(line, 5);
    }
    addChild(frame, 804, kHelpPanelTag);
    // The path starts at this screen, so the frame must already be its child when the close button
    // is looked up.
    Utility::addTouchRect(kHelpCloseTag, this, std::to_string(kHelpPanelTag) + ",3", touchRects);
}

void VIPLayer::CloseHelpPanel() {
    removeChildByTag(kHelpPanelTag, true);
    // The rectangle must go with the panel: the entry refers to the button's node, which has just
    // been removed.
    Utility::removeTouchRect(kHelpCloseTag, touchRects);
}

void VIPLayer::handleCharge() {
    // Set before the shop is created, as in showBox. This is the way in from the box about missing
    // diamonds.
    ChargeLayer::setTouchPriority(-100);
    if (ChargeLayer* shop = ChargeLayer::node()) {
        addChild(shop, 50, kShopTag);
        shop->setFatherNode(this);
    }
}

void VIPLayer::handleBack() {
    if (fatherNode_) {
        // The hub keeps its money and head display under this child; without it the father itself
        // is refreshed, so that it shows the diamonds left after a purchase.
        engine::Node* ui = fatherNode_->getChildByTag(kHubUiTag);
        GameTools::refreshMoney(ui ? ui : fatherNode_);
        GameTools::refreshHead(ui ? ui : fatherNode_);
    }
    // Must stay last: the parent may hold the final reference, so this object can be destroyed by
    // the call.
    removeFromParent(true);
}
