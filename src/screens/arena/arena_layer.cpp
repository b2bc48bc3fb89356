/*
 * Runs the arena screen as a small state machine driven by run(). init() builds the nodes and
 * tabs, then either sets chooseAgentRequested or opens the register dialog, whose success sets the
 * same flag. The next run() calls chooseAgent(), which uploads the queue if there is one; the
 * reply empties the queue and sets the flag again, so the following pass finds nothing to send and
 * opens the page through changeLayer(). While agent is set, the tabs neither run nor receive
 * touches. Touches are matched against touchRects, which changeLayer() rebuilds for each page.
 */
#include "src/screens/arena/arena_layer.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/image_tools.h"
#include "src/core/name_families.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"
#include "src/core/utility_json.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/net/commands.h"
#include "src/net/net_agent.h"
#include "src/net/net_cache.h"
#include "src/net/net_manager.h"
#include "src/net/response.h"
#include "src/presentation/dynamic_sprite_wrapper.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/arena/rank_tab.h"
#include "src/screens/arena/record_tab.h"
#include "src/screens/arena/rivals_tab.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/front/screen_factory.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/hub/register_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/prompt_layer.h"
#include "src/widgets/widget_parts.h"

namespace {

constexpr const char* kScriptFolder = "UI/uiScript/";
// pageScript() indexes the names without a check and init() asks for every page below kPageCount,
// so the two sizes must agree.
static_assert(name_families::kArenaPageNames.size() == ArenaLayer::kPageCount);
// The position of a name here is its index in panelWrappers: refreshPlayer() writes 0 to 10 and
// init() writes 13 and 14. Inserting or moving a name shifts the texts to other elements.
constexpr const char* kPanelElements[] = {"role_head",     "role_name",     "role_level",   "role_grade",
                                          "role_rank",     "role_winRatio", "role_gradeText", "role_point",
                                          "role_nextGrade", "role_nextPoint", "role_curPoint", "role_dia",
                                          "role_gold",     "word_charge",   "word_back"};
constexpr int kShareTag = 55;
// The debug rectangles take this tag plus their index, so the third one has tag 102.
constexpr int kDebugRectTag = 100;
// init() stores the gray head texture under this key and the destructor removes it by the same
// key.
constexpr const char* kGrayHeadKey = "HeadGrayBuffer";

using Handler = PromptFunHandler<ArenaLayer>;

std::string pageScript(int page) {
    return std::string(name_families::kArenaPageScript.where) +
           name_families::kArenaPageScript.name(name_families::kArenaPageNames[std::size_t(page)]);
}

RQHero* currentHero() { return RQDataBase::sharedDataBase()->getHero(); }

}  // namespace

engine::Scene* ArenaLayer::scene() { return sceneHolding(createScreen<ArenaLayer>()); }

bool ArenaLayer::checkChanllengeTime() { return RQUserDefault::getIntegerForKey("chTime") < iMaxChanllengePerDay; }

ArenaLayer::ArenaLayer() = default;

// The tabs hold a pointer to this layer and the wrappers work on its nodes, so both go before the
// children are released. Left to the automatic member destruction, they would outlive those nodes.
// The caches are cleaned last, when the children no longer use their frames and textures.
ArenaLayer::~ArenaLayer() {
    rivalsTab.reset();
    recordTab.reset();
    rankTab.reset();
    panelWrappers.clear();
    delete agent;
    agent = nullptr;
    engine::TextureCache::getInstance().removeTextureForKey(kGrayHeadKey);
    delete selectorHandler;
    selectorHandler = nullptr;
    widgets::releaseChildrenAndTextures(this);
    engine::AnimationCache::purge();
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

bool ArenaLayer::init() {
    if (!Layer::init()) return false;
    boxWidth = arena::kBoxWidth;
    boxHeight = arena::kBoxHeight;
    currentPage = 0;

    if (engine::Sprite* background = engine::Sprite::create("UIImages/jjc-di.jpg")) {
        background->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = background->getContentSizeInPixels();
        background->setPositionInPixels({size.width / 2, size.height / 2});
        addChild(background, 0);
    }
    Utility::addChildFromScript(this, std::string(kScriptFolder) + "script_arena_menu.plist");
    for (int page = 0; page < kPageCount; ++page) Utility::addChildFromScript(this, pageScript(page));
    if (engine::Node* hidden = Utility::getNodeByTag(this, "3,0,200", 0)) hidden->setVisible(false);
    // The menu has child tag 0 and the pages follow it, so page 0 is the child with tag 1 and page
    // 4 the one with tag 5.
    for (int page = 0; page < kPageCount; ++page) pageNodes[static_cast<std::size_t>(page)] = getChildByTag(page + 1);
    menuNode = getChildByTag(0);

    shareButton = engine::Sprite::create("UIImages/share.png");
    if (shareButton) {
        shareButton->setPositionInPixels({50, engine::Director::shared()->getWinSizeInPixels().height - 188});
        addChild(shareButton, 1, kShareTag);
        shareButton->setVisible(openShare);
        Utility::addTouchRect(kShareTag, shareButton, touchRects);
    }
    ImageTools::getGrayTexture("ChessBoardRes/images/fang touxiang.png", kGrayHeadKey);

    rivalsTab = std::make_unique<RQArenaRivalsTab>(this);
    rivalsTab->init();
    recordTab = std::make_unique<RQRecordTab>(this);
    recordTab->init();
    rankTab = std::make_unique<RQRankTab>(this, true);
    rankTab->init();
    // No tab is current until changeLayer() runs, so run() and handleTouchAt() have no tab to call
    // during the entry upload.
    currentTab = nullptr;

    if (menuNode) menuNode->setPositionInPixels({0, 0});
    for (engine::Node* page : pageNodes)
        if (page) page->setVisible(false);
    // "revenge" opens the records page and "rank" the rankings; a missing or different mode falls
    // back to page 0. Only the page node is shown here, its tab is entered later by changeLayer().
    const std::string mode = arena::textOf(RQNet::NetManager::getInstance()->getArenaParams(), sParamKey_BattleMode);
    currentPage = mode == sParamKey_BattleMode_revenge ? 1 : mode == sParamKey_BattleMode_rank ? 2 : 0;
    if (engine::Node* page = pageNodes[static_cast<std::size_t>(currentPage)]) page->setVisible(true);

    selectMarker = engine::Sprite::create("UIImages/hong.png");
    if (selectMarker) {
        // The marker starts hidden because changeLayer() takes a hidden marker as the sign that no
        // page button has been marked yet.
        selectMarker->setVisible(false);
        engine::Node* markerParent = menuNode ? menuNode->getChildByTag(0) : nullptr;
        (markerParent ? markerParent : this)->addChild(selectMarker, 21);
    }

    panelMetaData = Utility::getJsonObject(std::string(kScriptFolder) + "arena_menu_metaData.json", false);
    for (const char* element : kPanelElements) {
        panelWrappers.emplace_back(DynamicSpriteWrapper::createWrapper(panelMetaData, element,
                                                                       static_cast<engine::Layer*>(menuNode), nullptr));
    }
    // markPageButton() reads the marker offset "selPos" from this copy. Without a "Params" object
    // the copy stays empty and no offset is read.
    if (auto found = panelMetaData.find("Params"); found != panelMetaData.end() && found->element.is<json::Object>())
        params = found->element.as<json::Object>();

    RQNet::NetCache::getInstance()->updateHero();

    chooseAgentRequested = false;
    userId = RQUserDefault::getIntegerForKey("user_id");
    // An id of 0 means that no player is registered. Otherwise the saved player is drawn at once
    // and the upload is left to the first run(), after init() has finished.
    if (userId != 0) {
        refreshPlayer();
        agent = nullptr;
        chooseAgentRequested = true;
    } else {
        showRegisterDialog();
    }

    panelWrappers[13]->setText(Utility::getWordWithFile("customWord.plist", "charge"));
    panelWrappers[14]->setText(Utility::getWordWithFile("customWord.plist", "back"));
    schedule(&ArenaLayer::run);
    setTouchEnabled(true);
    GameTools::playBgSound("arena.mp3");
    GameTools::refreshMoney(this);
    return true;
}

// Opened by init() when no id is saved and again by handleRegFailInfo() after the server refused a
// name.
void ArenaLayer::showRegisterDialog() {
    RegisterLayer* dialog =
        RegisterLayer::layerWithHandlers(this, new Handler(this, &ArenaLayer::handleDiaRegisterResponse),
                                         new Handler(this, &ArenaLayer::handleDiaRegisterFailResponse));
    if (dialog) addChild(dialog, 10000);
}

// Redraws the panel from the user record in NetManager; the hero supplies only the head and the
// level, which keep their old contents when there is no hero. Code that changes the record has to
// call setUser() before this, or the old values are drawn again.
void ArenaLayer::refreshPlayer() {
    RQHero* hero = currentHero();
    const json::Object& user = RQNet::NetManager::getInstance()->getUser();
    const int grade = arena::gradeOf(user);
    if (hero) {
        panelWrappers[0]->setImageByName(Utility::getHeadWithFrameByPro(hero->getProfession(), hero->getSex()));
        panelWrappers[2]->setText("LV." + std::to_string(hero->getLevel()));
    }
    panelWrappers[1]->setText(arena::textOf(user, "name"));
    panelWrappers[3]->setSprite(arena::kGradeFile, arena::gradeEntry(grade));
    panelWrappers[4]->setText(arena::textOf(user, "rank"));
    // A hero without arena battles has no ratio yet; a bare "%" reads as a missing figure.
    const std::string winning = arena::textOf(user, "winning");
    panelWrappers[5]->setText((winning.empty() ? "0" : winning) + "%");
    panelWrappers[6]->setText(arena::word(name_families::kGradeName.name(grade)));
    panelWrappers[7]->setText(std::to_string(GameTools::convertToPoint(grade)));
    // The highest grade has no successor, so the next grade's name and points are left blank
    // instead of being looked up with grade + 1.
    const bool top = grade == arena::kHighestGrade;
    panelWrappers[8]->setText(top ? std::string() : arena::word(name_families::kGradeName.name(grade + 1)));
    panelWrappers[9]->setText(top ? std::string() : std::to_string(GameTools::convertToPoint(grade + 1)));
    panelWrappers[10]->setText(std::to_string(arena::pointOf(user)));
    GameTools::refreshMoney(this);
    resetScorebar();
}

// Scales the bar to the share of the current grade already covered. If the grade starts at 1000
// points and the next at 1500, a player with 1200 gets (1200 - 1000) / 500 = 0.4.
void ArenaLayer::resetScorebar() {
    engine::Node* bar = Utility::getNodeByTag(this, "0,3,1", 0);
    if (!bar) return;
    const json::Object& user = RQNet::NetManager::getInstance()->getUser();
    const int grade = arena::gradeOf(user);
    const int point = arena::pointOf(user);
    const int base = GameTools::convertToPoint(grade);
    const int next = GameTools::convertToPoint(grade + 1);
    // The comparison prevents a division by zero or a negative span when the next grade's
    // threshold is not above this one.
    const float scale = next > base ? static_cast<float>(point - base) / static_cast<float>(next - base) : 0.0f;
    bar->setScaleX(std::clamp(scale, 0.0f, 1.0f));
    // The bar is hidden at the highest grade, and also when the points lie below the start of the
    // stated grade, where the clamp would show an empty bar.
    bar->setVisible(point >= base && grade != arena::kHighestGrade);
}

// The previous handler is deleted before the new one is stored, so the argument must not be the
// handler that is already set.
void ArenaLayer::setSelector(float interval, IPromptHandler* handler) {
    stopSelector();
    selectorHandler = handler;
    schedule(&ArenaLayer::handleSelector, interval);
}

// May be called with no selector running: deleting a null pointer does nothing. Clearing the
// pointer also makes isSelectorRunning() report false.
void ArenaLayer::stopSelector() {
    unschedule(&ArenaLayer::handleSelector);
    delete selectorHandler;
    selectorHandler = nullptr;
}

void ArenaLayer::handleSelector(float dt) {
    // A handler ends itself by returning non-zero. Calling stopSelector() or setSelector() from
    // inside execute() would delete it while it is still running.
    if (selectorHandler && selectorHandler->execute(&dt) != 0) stopSelector();
}

int ArenaLayer::showNetWorkProblem(engine::Layer* host) {
    // The host may be a different layer, so there may be no ArenaLayer to bind a Handler to; this
    // handler needs no object of its own.
    struct ToMainMap : IPromptHandler {
        int execute(void*) override {
            arena::enterThroughLoading(static_cast<int>(SceneCode::LandMainMap), nullptr);
            return 0;
        }
    };
    arena::showInfoBox(host, arena::word("netError"), new ToMainMap(), 1000);
    RQNet::NetManager::getInstance()->clearRecords();
    return 0;
}

int ArenaLayer::handleNetWorkProblem(void* /*sender*/) {
    arena::showInfoBox(this, arena::word("netError"), new Handler(this, &ArenaLayer::handleNetWorkProblemConfirmed),
                       1000);
    RQNet::NetManager::getInstance()->clearRecords();
    // The agent's own response tells the cache whether the server answered. It is null without an
    // agent, so the agent has to be still in place here.
    const RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr;
    RQNet::NetCache::getInstance()->removeAllAfterReply(response);
    return 0;
}

int ArenaLayer::handleQueryProblem(void* /*sender*/) {
    arena::showInfoBox(this, arena::word("netError"), new Handler(this, &ArenaLayer::handleNetWorkProblemConfirmed),
                       1000);
    RQNet::NetManager::getInstance()->clearRecords();
    return 0;
}

int ArenaLayer::handleNetWorkProblemConfirmed(void* /*sender*/) {
    enterMainMapScene();
    return 0;
}

void ArenaLayer::enterMainMapScene() {
    arena::enterThroughLoading(static_cast<int>(SceneCode::LandMainMap), nullptr);
}

// Takes ownership of the new agent and deletes the one before it, so at most one request belongs
// to the screen.
void ArenaLayer::startAgent(RQNet::NetAgent* next) {
    delete agent;
    // The response handlers read the member agent, so it is set before start() can lead to any of
    // them.
    agent = next;
    agent->start();
}

// Called from run() and not from a response handler, so the finished agent is deleted here after
// its callback has returned. Clearing the pointer also lets the current tab run and take touches
// again.
void ArenaLayer::chooseAgent() {
    delete agent;
    agent = nullptr;
    RQNet::Command* command = RQNet::NetCache::getInstance()->getCombinedCommand();
    // With nothing to upload the entry is complete and the page can open. This is also how the
    // pass after a successful upload ends, since handleUpdateResponse() has emptied the queue.
    if (!command) {
        changeLayer(currentPage);
        return;
    }
    auto* next = new RQNet::NetAgent(command, this, "update");
    next->addSuccessHandler(new Handler(this, &ArenaLayer::handleUpdateResponse));
    next->setFailHandler(new Handler(this, &ArenaLayer::handleNetWorkProblem));
    startAgent(next);
    chooseAgentRequested = false;
}

int ArenaLayer::handleUpdateResponse(void* /*sender*/) {
    // Asks run() for another chooseAgent() pass, which deletes this agent and opens the page.
    chooseAgentRequested = true;
    RQNet::NetManager* net = RQNet::NetManager::getInstance();
    RQNet::Response* response = agent ? agent->getOwnResponse() : net->getResponse();
    if (!response) return 0;
    const json::Object& info = response->getInfo();
    // This is a copy, so the changes below reach the shared user record only through setUser().
    json::Object user = net->getUser();
    RQHero* hero = currentHero();
    const int grade = arena::intOf(info, "grade");
    // A grade outside 0 to kHighestGrade is ignored, and both the hero and the user record keep
    // the one they had. The points below are treated alike: 59999 is accepted, 60000 is not.
    if (grade >= 0 && grade <= arena::kHighestGrade) {
        if (hero) hero->setGrade(grade);
        user["grade"] = std::to_string(grade);
    }
    const int point = arena::intOf(info, "point");
    if (point >= 0 && point <= 59999) {
        user["point"] = std::to_string(point);
        if (hero) hero->setScorepoint(point);
    }
    const int rank = arena::intOf(info, "rank");
    user["rank"] = std::to_string(rank);
    if (hero) hero->setScorerank(rank);
    RQDataBase::sharedDataBase()->setVip(arena::textOf(info, "vip"));
    // The profile fields come from the local hero, not from the reply.
    if (hero) {
        user["career"] = std::to_string(hero->getProfession());
        user["sex"] = std::to_string(hero->getSex());
        user["level"] = std::to_string(hero->getLevel());
    }
    // The record must be stored before refreshPlayer(), which reads it back from NetManager.
    net->setUser(user);
    refreshPlayer();
    net->clearRecords();
    // The server has taken the queued data; if it stayed queued, the next chooseAgent() would
    // upload it again instead of opening the page.
    RQNet::NetCache::getInstance()->removeAll();
    return 0;
}

// Rebuilds the touch rectangles for the page and hands over from the old tab to the new one.
// chooseAgent() can pass the page whose tab is already current; that tab then exits and enters
// again.
void ArenaLayer::changeLayer(int page) {
    // The debug layers are found by the size of the old list, so they have to be removed before it
    // is cleared.
    for (std::size_t i = 0; i < touchRects.size(); ++i) removeChildByTag(kDebugRectTag + static_cast<int>(i), true);
    touchRects.clear();
    if (shareButton) Utility::addTouchRect(kShareTag, shareButton, touchRects);
    for (engine::Node* node : pageNodes)
        if (node) node->setVisible(false);
    if (engine::Node* node = pageNodes[static_cast<std::size_t>(page)]) node->setVisible(true);
    Utility::addTouchRectFromScript(std::string(kScriptFolder) + "script_arena_menu.plist", this, touchRects);
    Utility::addTouchRectFromScript(pageScript(page), this, touchRects);
    reOrderTouchRect();
    if (isShowTouchRect) {
        for (std::size_t i = 0; i < touchRects.size(); ++i) {
            engine::LayerColor* shown = engine::LayerColor::create({255, 255, 255, 128});
            shown->setPosition(touchRects[i].rect.origin);
            shown->setContentSize(touchRects[i].rect.size);
            addChild(shown, 10, kDebugRectTag + static_cast<int>(i));
        }
    }
    for (TouchRect& rect : touchRects) {
        // Tags below 5 are the page buttons; they get a centred anchor. The first call also marks
        // the button of the opening page, and later changes are marked by handleTouchAt().
        if (rect.tag >= 5) continue;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(rect.node)) Utility::setExistSpriteAnchorPoint(sprite, {0.5f, 0.5f});
        if (selectMarker && !selectMarker->isVisible() && rect.tag == currentPage) markPageButton(rect.tag);
    }
    RQArenaTab* pageTab = page == 0 ? rivalsTab.get() : page == 1 ? recordTab.get() : page == 2 ? rankTab.get() : nullptr;
    // The old tab leaves only after the new rectangles are in place, and before the new tab
    // enters.
    if (currentTab) currentTab->onExit();
    if (pageTab) {
        currentTab = pageTab;
        currentTab->onEnter();
    }
}

// Moves the marker to the button with this tag, shifted by "selPos". A button at (100, 40) with
// selPos [5, -3] puts the marker at (105, 37). The marker stays as it was when no rectangle has
// the tag or its node is not a sprite.
void ArenaLayer::markPageButton(int tag) {
    for (TouchRect& rect : touchRects) {
        if (rect.tag != tag) continue;
        selectedButton = dynamic_cast<engine::Sprite*>(rect.node);
        if (!selectMarker || !selectedButton) return;
        engine::Point offset;
        if (auto found = params.find("selPos"); found != params.end() && found->element.is<json::Array>()) {
            const json::Array& pos = found->element.as<json::Array>();
            if (pos.size() >= 2 && pos[0].is<json::Number>() && pos[1].is<json::Number>())
                offset = {static_cast<float>(pos[0].as<json::Number>().value()),
                          static_cast<float>(pos[1].as<json::Number>().value())};
        }
        // This position counts from the button's parent, so it suits the marker only while the
        // parents of both share the same origin.
        const engine::Point at = selectedButton->getPositionInPixels();
        selectMarker->setPositionInPixels({at.x + offset.x, at.y + offset.y});
        selectMarker->setVisible(true);
        return;
    }
}

// Sorts by ascending tag, so tags 55, 0, 6, 2 become 0, 2, 6, 55. handleTouchAt() stops at the
// first hit, which means that the lowest tag wins where rectangles overlap.
void ArenaLayer::reOrderTouchRect() {
    for (std::size_t i = 0; i < touchRects.size(); ++i)
        for (std::size_t j = i + 1; j < touchRects.size(); ++j)
            if (touchRects[j].tag < touchRects[i].tag) std::swap(touchRects[i], touchRects[j]);
}

void ArenaLayer::handleHome() {
    // A tap on the page already shown is dropped, so its tab is not exited and entered again.
    if (currentPage == 0) return;
    // Stored before changeLayer(), which compares the button tags with currentPage.
    currentPage = 0;
    changeLayer(0);
}

// Opens page 1, which belongs to the record tab.
void ArenaLayer::handleFight() {
    if (currentPage == 1) return;
    currentPage = 1;
    changeLayer(1);
}

// Opens page 2, which belongs to the rank tab.
void ArenaLayer::handleTop() {
    if (currentPage == 2) return;
    currentPage = 2;
    changeLayer(2);
}

void ArenaLayer::run(float /*dt*/) {
    if (chooseAgentRequested) {
        chooseAgent();
        chooseAgentRequested = false;
    }
    // When the pass above found nothing to upload, the agent is already null and the newly entered
    // tab gets its first run in this same call.
    if (currentTab && !agent) currentTab->run();
    // The hero is saved on every pass, so the response handlers can change it without saving it
    // themselves.
    RQDataBase::sharedDataBase()->saveHero();
}

void ArenaLayer::ccTouchesBegan(const engine::TouchList& touches) {
    if (isConneting || touches.empty()) return;
    handleTouchAt(touches.front()->getLocation());
}

void ArenaLayer::handleTouchAt(engine::Point point) {
    if (isConneting) return;
    int tag = -1;
    engine::Sprite* sprite = nullptr;
    for (const TouchRect& rect : touchRects) {
        if (rect.rect.containsPoint(point)) {
            tag = rect.tag;
            sprite = dynamic_cast<engine::Sprite*>(rect.node);
            break;
        }
    }
    // Brings the anchors of the page buttons back to the centre before one of them is animated.
    for (TouchRect& rect : touchRects)
        if (rect.tag <= 4)
            if (auto* button = dynamic_cast<engine::Sprite*>(rect.node)) Utility::setExistSpriteAnchorPoint(button, {0.5f, 0.5f});
    // The tag of a page button equals its page index, so the marker moves at once while the page
    // change itself is left to the button callback.
    if (tag >= 0 && tag <= 2) {
        markPageButton(tag);
        void (ArenaLayer::*action)() = tag == 0 ? &ArenaLayer::handleHome : tag == 1 ? &ArenaLayer::handleFight : &ArenaLayer::handleTop;
        Utility::handleBtnCallBack("ChessBoardRes/actions/btnEffect.plist", sprite, this, action, {0.5f, 0.5f},
                                   "UI_click.wav");
        return;
    }
    // These two buttons belong to pages without a tab, so the tap is dropped here.
    if (tag == 3 || tag == 4) return;
    if (tag == 5) {
        Utility::handleBtnCallBack(sprite, this, &ArenaLayer::handleCharge, {-1, -1}, "UI_click.wav");
        return;
    }
    if (tag == 6) {
        Utility::handleBtnCallBack(sprite, this, &ArenaLayer::handleBack, {-1, -1}, "UI_click.wav");
        return;
    }
    if (tag == 8) {
        GameTools::playSysSoundEffect("UI_click.wav");
        if (RoleSkillLayer* skills = RoleSkillLayer::create()) addChild(skills, 10, 30);
        return;
    }
    if (tag == 11) {
        GameTools::playSysSoundEffect("UI_click.wav");
        RoleInfoLayer* info = RoleInfoLayer::sharedRoleInfoLayer();
        // The info layer is a shared instance, so it is added only while it has no parent; a
        // second tap must not attach it twice.
        if (info && !info->getParent()) addChild(info, 50, 51);
        return;
    }
    if (tag == kShareTag && openShare) return;
    // The tab receives whatever tag was not handled above, including -1 for a tap outside every
    // rectangle, so handle_touch() has to cope with unknown tags.
    if (!agent && currentTab) {
        GameTools::playSysSoundEffect("UI_click.wav");
        currentTab->handle_touch(tag);
    }
}

void ArenaLayer::handleCharge() {
    ChargeLayer::setTouchPriority(-100);
    ChargeLayer* shop = ChargeLayer::node();
    if (!shop) return;
    shop->setFatherNode(this);
    shop->setCloseCallback(this, &ArenaLayer::closeChargeCallBack);
    // The tag 50 is in the list of hasBlockingChild(), so the back key is ignored while the shop
    // is open.
    addChild(shop, 50, 50);
}

void ArenaLayer::closeChargeCallBack() { GameTools::refreshMoney(this); }

// With an empty queue the screen is left at once. Otherwise the main map opens after the upload,
// whether it succeeds or fails; a failure shows no box and does not clear the queue here.
void ArenaLayer::handleBack() {
    RQNet::Command* command = RQNet::NetCache::getInstance()->getCombinedCommand();
    if (!command) {
        enterMainMapScene();
        return;
    }
    auto* next = new RQNet::NetAgent(command, this, "update");
    next->addSuccessHandler(new Handler(this, &ArenaLayer::handleBackUpdateResponse));
    next->setFailHandler(new Handler(this, &ArenaLayer::handleNetWorkProblemConfirmed));
    startAgent(next);
}

int ArenaLayer::handleBackUpdateResponse(void* /*sender*/) {
    // Clears what has just been uploaded, so that it is not sent a second time on the next entry.
    RQNet::NetCache::getInstance()->removeAll();
    RQNet::NetManager::getInstance()->clearRecords();
    enterMainMapScene();
    return 0;
}

// These are tags of child layers that keep the back key from leaving the screen; 50, 30 and 51 are
// the shop, skill and info layers added above.
bool ArenaLayer::hasBlockingChild() const {
    for (int tag : {10086, 50, 30, 51, 100112, 6, 100108})
        if (getChildByTag(tag)) return true;
    // Tag 1 is the node of page 0, and the last blocking layer is looked for there instead of on
    // the screen itself.
    engine::Node* home = getChildByTag(1);
    return home && home->getChildByTag(100107);
}

void ArenaLayer::keyBackClicked() {
    if (hasBlockingChild()) return;
    handleBack();
}

int ArenaLayer::handleDiaRegisterResponse(void* dialog) {
    auto* input = static_cast<RegisterLayer*>(dialog);
    RQHero* hero = currentHero();
    if (!hero) return 0;
    auto* next = new RQNet::NetAgent(new RQNet::RegisterCommand(input->getText(), *hero), this, "register");
    next->addSuccessHandler(new Handler(this, &ArenaLayer::handleRegResponse));
    next->setFailHandler(new Handler(this, &ArenaLayer::handleRegFailResponse));
    startAgent(next);
    // The dialog is removed after its text has been read, since removal may destroy it. Without a
    // hero the method returns earlier and the dialog stays open.
    input->removeFromParent(true);
    return 0;
}

int ArenaLayer::handleDiaRegisterFailResponse(void* /*dialog*/) {
    enterMainMapScene();
    return 0;
}

int ArenaLayer::handleRegResponse(void* /*sender*/) {
    RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr;
    RQHero* hero = currentHero();
    if (!response || !hero) return 0;
    // The reply becomes the new user record, so the career and sex are added from the hero before
    // it is stored.
    json::Object info = response->getInfo();
    info["career"] = std::to_string(hero->getProfession());
    info["sex"] = std::to_string(hero->getSex());
    auto id = info.find("_id");
    // A numeric "_id" is converted directly and any other kind goes through the string helper. A
    // missing one gives 0, and init() then asks for registration again on the next entry.
    userId = id == info.end() ? 0
             : id->element.is<json::Number>() ? static_cast<int>(id->element.as<json::Number>().value())
                                               : Utility::getIntFromJsonString(id->element);
    RQUserDefault::setIntegerForKey("user_id", userId);
    RQNet::NetManager::getInstance()->setUser(info);
    hero->setName(arena::textOf(info, "name"));
    hero->assignNetProperties(info);
    refreshPlayer();
    // From here registration joins the normal entry path: the next run() deletes this agent and
    // uploads or opens the page.
    chooseAgentRequested = true;
    return 0;
}

int ArenaLayer::handleRegFailResponse(void* /*sender*/) {
    RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr;
    // A missing response counts as a network error, so the test below stops at its first condition
    // and does not dereference the null pointer.
    const auto error = response ? response->getError() : RQNet::Resource::ERROR_NETWORK;
    // Only the server's whole "f" reply refuses the name; an error page, a redirect or a reply
    // that breaks off is a fault on the way, and asking for another name would not mend it.
    if (error != RQNet::Resource::ERROR_NONE || !response->isWholeReply() || !response->hasOutcome()) {
        arena::showInfoBox(this, arena::word("netError"), new Handler(this, &ArenaLayer::handleNetWorkProblemConfirmed),
                           1000);
        return 0;
    }
    // Only this exact text selects the message about a filtered name; other refusals get the
    // general one.
    const bool filtered = arena::textOf(response->getInfo(), "info") == "name contains filter";
    arena::showInfoBox(this, arena::word(filtered ? "regname_filter" : "RegFailConfirmInfo"),
                       new Handler(this, &ArenaLayer::handleRegFailInfo), 1000);
    return 0;
}

int ArenaLayer::handleRegFailInfo(void* dialog) {
    // A new dialog is needed because handleDiaRegisterResponse() removed the previous one when it
    // sent the name.
    showRegisterDialog();
    if (auto* box = static_cast<engine::Node*>(dialog)) box->removeFromParent(true);
    return 0;
}
